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
    <message>
        <source>拡張機能 pg_trgm を使えません（サーバーに入れて、管理者が CREATE EXTENSION pg_trgm を実行してください）: %1</source>
        <translation>The extension pg_trgm is not available (install it on the server and have an administrator run CREATE EXTENSION pg_trgm): %1</translation>
    </message>
</context>
</TS>
