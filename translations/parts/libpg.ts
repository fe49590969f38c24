<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>plimo::DatabaseCommands</name>
    <message>
        <source>ライブラリの場所を読めません。%1
%2 を開きます。</source>
        <translation>Cannot read the library location. %1
Opening %2.</translation>
    </message>
</context>
<context>
    <name>plimo::DatabaseOpening</name>
    <message>
        <source>%1 のレコードを取り込んでいます…</source>
        <translation>Importing the records of %1…</translation>
    </message>
    <message>
        <source>%1
空のデータベース %2 で始めます。</source>
        <translation>%1
Starting with the empty database %2.</translation>
    </message>
</context>
<context>
    <name>plimo::DatabaseWindow</name>
    <message>
        <source>データベース操作</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>データベース=%1</source>
        <translation>Database=%1</translation>
    </message>
    <message>
        <source>データベースファイル=%1</source>
        <translation>Database file=%1</translation>
    </message>
    <message>
        <source>データベース=%1（読み取り専用）</source>
        <translation>Database=%1 (read-only)</translation>
    </message>
    <message>
        <source>データベースファイル=%1（読み取り専用）</source>
        <translation>Database file=%1 (read-only)</translation>
    </message>
    <message>
        <source>データベース=%1（開いていません）</source>
        <translation>Database=%1 (not open)</translation>
    </message>
    <message>
        <source>データベースファイル=（開いていません）</source>
        <translation>Database file=(not open)</translation>
    </message>
    <message>
        <source>このレコードはほかで変更されていたため、表示し直しました。</source>
        <translation>This record was changed elsewhere and is shown again.</translation>
    </message>
    <message>
        <source>タイトル:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>検索文字 =</source>
        <translation>Search =</translation>
    </message>
    <message>
        <source>検索開始</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>次を検索</source>
        <translation>Find Next</translation>
    </message>
    <message>
        <source>データベース追加</source>
        <translation>Add Record</translation>
    </message>
    <message>
        <source>データベース読込</source>
        <translation>Load Record</translation>
    </message>
    <message>
        <source>データベース削除</source>
        <translation>Delete Record</translation>
    </message>
    <message>
        <source>タイトルが長すぎるため、先頭の %L1 文字だけを表示しています（ここでは編集できません）</source>
        <translation>The title is too long: only its first %L1 characters are shown (it cannot be edited here)</translation>
    </message>
    <message>
        <source>このレコードのタイトルは、表示したあとにほかで変更されています。
変更したタイトルで上書きしますか？</source>
        <translation>The title of this record was changed elsewhere after it was shown.
Overwrite it with your title?</translation>
    </message>
    <message>
        <source>タイトルの変更を書き込めませんでした（%1）</source>
        <translation>Could not write the changed title (%1)</translation>
    </message>
    <message>
        <source>このレコードはほかで削除されていたため、タイトルの変更は書き込まれませんでした。</source>
        <translation>This record was deleted elsewhere, so the changed title was not written.</translation>
    </message>
</context>
<context>
    <name>plimo::LabelStore</name>
    <message>
        <source>データベースが開いていません</source>
        <translation>The database is not open</translation>
    </message>
    <message>
        <source>表 %1 を読むことが許されていません</source>
        <translation>Not allowed to read the table %1</translation>
    </message>
    <message>
        <source>書き込みが許されていません</source>
        <translation>Writing is not allowed</translation>
    </message>
    <message>
        <source>%1 を開けません（%2）</source>
        <translation>Cannot open %1 (%2)</translation>
    </message>
    <message>
        <source>%1 を読み取り専用で開きました（%2）</source>
        <translation>Opened %1 read-only (%2)</translation>
    </message>
    <message>
        <source>NUL 文字を含むテキストは PostgreSQL のデータベースに書き込めません</source>
        <translation>A text with a NUL character cannot be written to a PostgreSQL database</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>%1 はネットワーク上のフォルダ（%2）にあるため、WAL を使わずに開きました。ほかのコピーが書き込んでいる間、読み込みは待たされます。</source>
        <translation>%1 is in a network folder (%2), so it was opened without WAL. Reading waits while another copy writes.</translation>
    </message>
    <message>
        <source>%1 を作成できません（%2）</source>
        <translation>Cannot create %1 (%2)</translation>
    </message>
    <message>
        <source>%1 に書き込めないため、読み取り専用で開きました（%2）</source>
        <translation>Cannot write %1, so it was opened read-only (%2)</translation>
    </message>
    <message>
        <source>表 %1 がありません</source>
        <translation>There is no table %1</translation>
    </message>
    <message>
        <source>%1 は読み取り専用で開いているため、変更できません</source>
        <translation>%1 is open read-only and cannot be changed</translation>
    </message>
</context>
<context>
    <name>plimo::LabelTable</name>
    <message>
        <source>%1 は表ではなくビューです</source>
        <translation>%1 is a view, not a table</translation>
    </message>
    <message>
        <source>表 %1 に列 %2 がありません</source>
        <translation>The table %1 has no column %2</translation>
    </message>
    <message>
        <source>表 %1 にはレコードを区別する行番号がありません</source>
        <translation>The table %1 has no row numbers to tell records apart</translation>
    </message>
</context>
<context>
    <name>plimo::RecordNavigator</name>
    <message>
        <source>最初のレコード</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>前のレコード</source>
        <translation>Previous record</translation>
    </message>
    <message>
        <source>次のレコード</source>
        <translation>Next record</translation>
    </message>
    <message>
        <source>最後のレコード</source>
        <translation>Last record</translation>
    </message>
</context>
<context>
    <name>plimo::SqliteConnection</name>
    <message>
        <source>メモリが足りません</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>ほかのプログラムが使用中です</source>
        <translation>In use by another program</translation>
    </message>
    <message>
        <source>SQLite の接続を設定できません</source>
        <translation>Cannot set up the SQLite connection</translation>
    </message>
    <message>
        <source>表の制約により、列 %1 に値のないレコードは書き込めません</source>
        <translation>The table&apos;s constraints refuse a record without a value in column %1</translation>
    </message>
    <message>
        <source>表の制約により、列 %1 の値がほかのレコードと同じになるレコードは書き込めません</source>
        <translation>The table&apos;s constraints refuse a record whose value in column %1 another record has</translation>
    </message>
    <message>
        <source>表の検査条件 %1 に合わないため、書き込めません</source>
        <translation>Cannot write: the table&apos;s check %1 is not met</translation>
    </message>
    <message>
        <source>表の制約に合わないため、書き込めません</source>
        <translation>Cannot write: the table&apos;s constraints are not met</translation>
    </message>
    <message>
        <source>SQLite のドライバ（QSQLITE）が見つかりません</source>
        <translation>The SQLite driver (QSQLITE) is not installed</translation>
    </message>
    <message>
        <source>書き込みが許されていません</source>
        <translation>Writing is not allowed</translation>
    </message>
    <message>
        <source>入出力エラーです</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <source>ファイルが壊れています</source>
        <translation>The file is damaged</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>ファイルを開けません</source>
        <translation>Cannot open the file</translation>
    </message>
    <message>
        <source>データベースのファイルではありません</source>
        <translation>Not a database file</translation>
    </message>
    <message>
        <source>表の制約により、列 %1 に値のないレコードは書き込めません（このプログラムが書き込むのは Title, SideA, SideB だけです）</source>
        <translation>The table&apos;s constraints refuse a record without a value in column %1 (this program writes only Title, SideA and SideB)</translation>
    </message>
    <message>
        <source>共有フォルダにある他のユーザーのシンボリックリンクなので、その先は開きません</source>
        <translation>It is another user&apos;s symbolic link in a shared folder, so its target is not opened</translation>
    </message>
    <message>
        <source>%1 が共有フォルダにある他のユーザーのシンボリックリンクなので、開きません</source>
        <translation>%1 is another user&apos;s symbolic link in a shared folder, so it is not opened</translation>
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
