<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>plimo::CardPart</name>
    <message>
        <source>カード</source>
        <translation>Card</translation>
    </message>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>シール1のタイトル</source>
        <translation>Seal 1 title</translation>
    </message>
    <message>
        <source>シール2のタイトル</source>
        <translation>Seal 2 title</translation>
    </message>
    <message>
        <source>テープ・バイアスと時間</source>
        <translation>Tape bias and time</translation>
    </message>
    <message>
        <source>A面のNRと曲目</source>
        <translation>Side A NR and songs</translation>
    </message>
    <message>
        <source>A面の日付</source>
        <translation>Side A date</translation>
    </message>
    <message>
        <source>A面の音源</source>
        <translation>Side A source</translation>
    </message>
    <message>
        <source>A面の曲目</source>
        <translation>Side A songs</translation>
    </message>
    <message>
        <source>B面のNRと曲目</source>
        <translation>Side B NR and songs</translation>
    </message>
    <message>
        <source>B面の日付</source>
        <translation>Side B date</translation>
    </message>
    <message>
        <source>B面の音源</source>
        <translation>Side B source</translation>
    </message>
    <message>
        <source>B面の曲目</source>
        <translation>Side B songs</translation>
    </message>
    <message>
        <source>挿絵</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>plimo::DatabaseWindow</name>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>検索文字</source>
        <translation>Search text</translation>
    </message>
</context>
<context>
    <name>plimo::MainWindow</name>
    <message>
        <source>その他のボタン</source>
        <translation>More buttons</translation>
    </message>
    <message>
        <source>ステータスバー</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>カードの表示</source>
        <translation>Card view</translation>
    </message>
</context>
<context>
    <name>plimo::PrintPreview</name>
    <message>
        <source>ページ番号</source>
        <translation>Page number</translation>
    </message>
    <message>
        <source>印刷の見本</source>
        <translation>Pages</translation>
    </message>
</context>
<context>
    <name>plimo::SheetOptionsBox</name>
    <message>
        <source>続けて並べるラベル</source>
        <translation>Other labels</translation>
    </message>
</context>
<context>
    <name>plimo::TrackImportDialog</name>
    <message>
        <source>A面の曲目</source>
        <translation>Side A songs</translation>
    </message>
    <message>
        <source>B面の曲目</source>
        <translation>Side B songs</translation>
    </message>
</context>
</TS>
