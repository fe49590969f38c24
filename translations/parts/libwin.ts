<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>plimo::LibraryListModel</name>
    <message>
        <source>カード</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>テープ</source>
        <translation>Tape</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>曲数</source>
        <translation>Songs</translation>
    </message>
    <message>
        <source>追加日</source>
        <translation>Added</translation>
    </message>
</context>
<context>
    <name>plimo::LibraryMatchModel</name>
    <message>
        <source>カード</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>場所</source>
        <translation>Where</translation>
    </message>
    <message>
        <source>一致した行</source>
        <translation>Matching line</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>plimo::LibraryModel</name>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>A面</source>
        <translation>Side A</translation>
    </message>
    <message>
        <source>B面</source>
        <translation>Side B</translation>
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
    <message>
        <source>%1 か所が見つかりました。</source>
        <translation>%1 matches found.</translation>
    </message>
    <message>
        <source>%1 枚のレーベル</source>
        <translation>%1 labels</translation>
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
    <message>
        <source>選んだ %1 枚のレーベルをライブラリから削除しますか？</source>
        <translation>Delete the %1 chosen labels from the library?</translation>
    </message>
    <message>
        <source>削除できませんでした: %1</source>
        <translation>Could not delete: %1</translation>
    </message>
</context>
</TS>
