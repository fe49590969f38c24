<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>plimo::LibraryCli</name>
    <message>
        <source>%1: ライブラリがありません</source>
        <translation>%1: no such library</translation>
    </message>
    <message>
        <source>--library には SQLite のファイルか postgresql:// の URI を指定します</source>
        <translation>--library takes a SQLite file or a postgresql:// URI</translation>
    </message>
    <message>
        <source>%1: 書き出し先がライブラリ %2 のファイルです</source>
        <translation>%1: writing here would replace the library %2</translation>
    </message>
    <message>
        <source>--library-export には番号と書き出すファイルを一つずつ指定します</source>
        <translation>--library-export takes one ID and one output file</translation>
    </message>
    <message>
        <source>%1: ラベルの番号ではありません</source>
        <translation>%1: not a label ID</translation>
    </message>
    <message>
        <source>%1: 書き出すファイルは .cab、.pdf、.png、.svg のどれかです</source>
        <translation>%1: the output is a .cab, .pdf, .png or .svg file</translation>
    </message>
    <message>
        <source>%1: 番号 %2 のラベルはありません</source>
        <translation>%1: no label with ID %2</translation>
    </message>
</context>
<context>
    <name>plimo::LibraryStore</name>
    <message>
        <source>データベースのエラーです（%1）</source>
        <translation>Database error (%1)</translation>
    </message>
    <message>
        <source>ライブラリに使えません: %1</source>
        <translation>Cannot be used as a library: %1</translation>
    </message>
    <message>
        <source>ライブラリに使えません: 表 %1 には番号の列 ID（INTEGER PRIMARY KEY）がありません</source>
        <translation>Cannot be used as a library: table %1 has no number column ID (INTEGER PRIMARY KEY)</translation>
    </message>
    <message>
        <source>拡張機能 pg_trgm を使えません（サーバーに入れて、管理者が CREATE EXTENSION pg_trgm を実行してください）: %1</source>
        <translation>The extension pg_trgm is not available (install it on the server and have an administrator run CREATE EXTENSION pg_trgm): %1</translation>
    </message>
    <message>
        <source>読み取りが許可されていません</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>ありません</source>
        <translation>No such file</translation>
    </message>
    <message>
        <source>リンクが循環しています</source>
        <translation>Link loop</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>フォルダーを読めません</source>
        <translation>Cannot read the folder</translation>
    </message>
    <message>
        <source>リンクが指すファイルはフォルダーの外にあります</source>
        <translation>The link points outside the folder</translation>
    </message>
    <message>
        <source>ラベルのファイルではありません</source>
        <translation>Not a label file</translation>
    </message>
    <message>
        <source>ライブラリが開かれていません</source>
        <translation>The library is not open</translation>
    </message>
</context>
<context>
    <name>plimo::LibraryWindow</name>
    <message>
        <source>ライブラリの場所が正しくありません。</source>
        <translation>The library location is not valid.</translation>
    </message>
    <message>
        <source>設定ファイル %1 に書き込めません。</source>
        <translation>Cannot write the settings file %1.</translation>
    </message>
    <message>
        <source>ライブラリ</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>フォルダを追加</source>
        <translation>Add Folder</translation>
    </message>
    <message>
        <source>ライブラリ %1 を開けません: %2</source>
        <translation>Cannot open the library %1: %2</translation>
    </message>
    <message>
        <source>ライブラリを読めません: %1</source>
        <translation>Cannot read the library: %1</translation>
    </message>
    <message>
        <source>設定にあるライブラリの場所は使えません: %1</source>
        <translation>The library location in the settings cannot be used: %1</translation>
    </message>
    <message>
        <source>場所:</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>ファイル、または postgresql://…</source>
        <translation>A file, or postgresql://…</translation>
    </message>
    <message>
        <source>ライブラリの場所</source>
        <translation>Library location</translation>
    </message>
    <message>
        <source>参照…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>切り替え</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>検索:</source>
        <translation>Search:</translation>
    </message>
    <message>
        <source>タイトルと A面・B面の曲名</source>
        <translation>Titles and songs of sides A and B</translation>
    </message>
    <message>
        <source>検索</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>ライブラリのレーベル</source>
        <translation>Labels in the library</translation>
    </message>
    <message>
        <source>検索で見つかった行</source>
        <translation>Lines found</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>このレーベルを追加</source>
        <translation>Add This Label</translation>
    </message>
    <message>
        <source>フォルダを追加…</source>
        <translation>Add Folder…</translation>
    </message>
    <message>
        <source>PDFに書き出し…</source>
        <translation>Export PDF…</translation>
    </message>
    <message>
        <source>シートに書き出し…</source>
        <translation>Export Sheet…</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>ライブラリ %1 を開いています…</source>
        <translation>Opening the library %1…</translation>
    </message>
    <message>
        <source>ライブラリ(*.sqlite)|*.sqlite|すべてのファイル(*.*)|*.*</source>
        <translation>Library (*.sqlite)|*.sqlite|All files (*.*)|*.*</translation>
    </message>
    <message>
        <source>よく一致する順に最初の %1 か所を表示しています。</source>
        <translation>Showing the %1 best matches.</translation>
    </message>
    <message numerus="yes">
        <source>%n か所が見つかりました。</source>
        <translation>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 枚のレーベル</source>
        <translation>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>検索できません: %1</source>
        <translation>Cannot search: %1</translation>
    </message>
    <message>
        <source>レーベルを読めません: %1</source>
        <translation>Cannot read the label: %1</translation>
    </message>
    <message>
        <source>このレーベルはもうライブラリにありません。</source>
        <translation>This label is no longer in the library.</translation>
    </message>
    <message>
        <source>ライブラリのレーベルを読めません: %1</source>
        <translation>Cannot read the label from the library: %1</translation>
    </message>
    <message>
        <source>ライブラリに追加できません: %1</source>
        <translation>Cannot add to the library: %1</translation>
    </message>
    <message>
        <source>このレーベルはもうライブラリにあります。</source>
        <translation>This label is already in the library.</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 のレーベルを追加しています…</source>
        <translation>Adding the labels in %1…</translation>
    </message>
    <message>
        <source>追加を中止しました。</source>
        <translation>Adding was cancelled.</translation>
    </message>
    <message>
        <source>追加: %1 件
スキップ（ライブラリにあるもの）: %2 件
失敗: %3 件</source>
        <translation>Added: %1
Skipped (already in the library): %2
Failed: %3</translation>
    </message>
    <message>
        <source>ほか %1 件</source>
        <translation>and %1 more</translation>
    </message>
    <message>
        <source>シートに書き出し</source>
        <translation>Export Sheet</translation>
    </message>
    <message>
        <source>PDFに書き出し</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>PDFファイル(*.pdf)|*.pdf</source>
        <translation>PDF file (*.pdf)|*.pdf</translation>
    </message>
    <message>
        <source>%1 枚のカードを書き出しています…</source>
        <translation>Exporting %1 cards…</translation>
    </message>
    <message>
        <source>%1 番はもうありません</source>
        <translation>Label %1 is no longer there</translation>
    </message>
    <message>
        <source>%1 番は読めません</source>
        <translation>Label %1 cannot be read</translation>
    </message>
    <message>
        <source>%1 番は形状「%2」のため印刷できません</source>
        <translation>Label %1 cannot be printed: its case kind is &quot;%2&quot;</translation>
    </message>
    <message>
        <source>書き出しを中止しました。</source>
        <translation>Export was cancelled.</translation>
    </message>
    <message>
        <source>書き出すレーベルがありません。</source>
        <translation>There is no label to export.</translation>
    </message>
    <message>
        <source>%1 に書き出せません: %2</source>
        <translation>Cannot export to %1: %2</translation>
    </message>
    <message>
        <source>%1 枚のカードをシートに並べて %2 に書き出しました。</source>
        <translation>Exported %1 cards on a sheet to %2.</translation>
    </message>
    <message>
        <source>%1 枚のカードを %2 に書き出しました（1 ページに 1 枚）。</source>
        <translation>Exported %1 cards to %2 (one card a page).</translation>
    </message>
    <message numerus="yes">
        <source>選んだ %n 枚のレーベルをライブラリから削除しますか？</source>
        <translation>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>削除できませんでした: %1</source>
        <translation>Could not delete: %1</translation>
    </message>
</context>
<context>
    <name>plimo::StoreLocation</name>
    <message>
        <source>URI にパスワードは書けません。パスワードは ~/.pgpass か環境変数 PGPASSWORD に置いてください</source>
        <translation>A URI cannot hold a password. Put the password in ~/.pgpass or the PGPASSWORD environment variable</translation>
    </message>
    <message>
        <source>PostgreSQL の URI を読めません（%1）</source>
        <translation>Cannot read the PostgreSQL URI (%1)</translation>
    </message>
    <message>
        <source>ホスト %1 の ] がありません</source>
        <translation>The host %1 has no ]</translation>
    </message>
    <message>
        <source>ホスト %1 が正しくありません</source>
        <translation>The host %1 is not valid</translation>
    </message>
    <message>
        <source>ポート番号 %1 が正しくありません</source>
        <translation>The port number %1 is not valid</translation>
    </message>
    <message>
        <source>ホスト %1 の % の後に 16 進数 2 桁がありません</source>
        <translation>In the host %1, % is not followed by two hexadecimal digits</translation>
    </message>
    <message>
        <source>データベースの場所が空です</source>
        <translation>The database location is empty</translation>
    </message>
    <message>
        <source>postgresql:// で始まっていません</source>
        <translation>It does not start with postgresql://</translation>
    </message>
    <message>
        <source># は使えません（名前の中の # は %23 と書きます）</source>
        <translation># is not allowed (write a # in a name as %23)</translation>
    </message>
    <message>
        <source>データベース名の % の後に 16 進数 2 桁がありません</source>
        <translation>In the database name, % is not followed by two hexadecimal digits</translation>
    </message>
    <message>
        <source>ユーザー名の % の後に 16 進数 2 桁がありません</source>
        <translation>In the user name, % is not followed by two hexadecimal digits</translation>
    </message>
    <message>
        <source>パラメータ %1 に = がありません</source>
        <translation>The parameter %1 has no =</translation>
    </message>
    <message>
        <source>パラメータ %1 の % の後に 16 進数 2 桁がありません</source>
        <translation>In the parameter %1, % is not followed by two hexadecimal digits</translation>
    </message>
    <message>
        <source>パラメータ名 %1 が正しくありません</source>
        <translation>The parameter name %1 is not valid</translation>
    </message>
    <message>
        <source>パラメータ %1 の値に ; は使えません</source>
        <translation>The value of the parameter %1 cannot hold ;</translation>
    </message>
    <message>
        <source>; は使えません</source>
        <translation>It cannot hold ;</translation>
    </message>
    <message>
        <source>PostgreSQL のドライバ（QPSQL）が見つかりません</source>
        <translation>The PostgreSQL driver (QPSQL) is not installed</translation>
    </message>
    <message>
        <source>%1 に接続できません（データベースがありません）</source>
        <translation>Cannot connect to %1 (no such database)</translation>
    </message>
    <message>
        <source>%1 に接続できません（ログインが拒否されました）</source>
        <translation>Cannot connect to %1 (login refused)</translation>
    </message>
    <message>
        <source>%1 に接続できません（サーバーが応答しません）</source>
        <translation>Cannot connect to %1 (the server does not answer)</translation>
    </message>
    <message>
        <source>%1 に接続できません（ホストが見つかりません）</source>
        <translation>Cannot connect to %1 (host not found)</translation>
    </message>
    <message>
        <source>%1 に接続できません（サーバーが動いていません）</source>
        <translation>Cannot connect to %1 (the server is not running)</translation>
    </message>
    <message>
        <source>%1 に接続できません（%2）</source>
        <translation>Cannot connect to %1 (%2)</translation>
    </message>
    <message>
        <source>サーバーとの接続が切れました</source>
        <translation>The connection to the server was lost</translation>
    </message>
    <message>
        <source>書き込みが許されていません</source>
        <translation>Writing is not allowed</translation>
    </message>
    <message>
        <source>ほかのプログラムが使用中です</source>
        <translation>In use by another program</translation>
    </message>
    <message>
        <source>サーバーのディスクに空きがありません</source>
        <translation>The server&apos;s disk is full</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>表 %1 がありません</source>
        <translation>There is no table %1</translation>
    </message>
    <message>
        <source>表の制約に合わないため、書き込めません</source>
        <translation>Cannot write: the table&apos;s constraints are not met</translation>
    </message>
    <message>
        <source>サーバーのエラーです（%1）</source>
        <translation>Server error (%1)</translation>
    </message>
</context>
</TS>
