<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>plimo::CalibrationDialog</name>
    <message>
        <source>%1は -%2 から %2 までの数 (mm) で入力してください。</source>
        <translation>%1 must be a number from -%2 to %2 (mm).</translation>
    </message>
    <message>
        <source>%1は %2 から %3 までの数 (%) で入力してください。</source>
        <translation>%1 must be a number from %2 to %3 (%).</translation>
    </message>
    <message>
        <source>印刷位置の補正</source>
        <translation>Print Position</translation>
    </message>
    <message>
        <source>プリンター:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>横のずれ (mm):</source>
        <translation>Offset X (mm):</translation>
    </message>
    <message>
        <source>縦のずれ (mm):</source>
        <translation>Offset Y (mm):</translation>
    </message>
    <message>
        <source>横の倍率 (%):</source>
        <translation>Scale X (%):</translation>
    </message>
    <message>
        <source>縦の倍率 (%):</source>
        <translation>Scale Y (%):</translation>
    </message>
    <message>
        <source>ずれは右と下がプラス。0 mm と 100 % で補正なし。</source>
        <translation>Right and down are +. 0 mm and 100 % = none.</translation>
    </message>
    <message>
        <source>テスト印刷</source>
        <translation>Test Print</translation>
    </message>
    <message>
        <source>横のずれ</source>
        <translation>Offset X</translation>
    </message>
    <message>
        <source>縦のずれ</source>
        <translation>Offset Y</translation>
    </message>
    <message>
        <source>横の倍率</source>
        <translation>Scale X</translation>
    </message>
    <message>
        <source>縦の倍率</source>
        <translation>Scale Y</translation>
    </message>
    <message>
        <source>補正の値を設定ファイルに保存できませんでした。</source>
        <translation>Could not save the correction to the settings file.</translation>
    </message>
</context>
<context>
    <name>plimo::CalibrationPage</name>
    <message>
        <source>PLIMO 印刷位置の補正 テスト印刷</source>
        <translation>PLIMO print position test page</translation>
    </message>
    <message>
        <source>枠の大きさ: 横 %1 mm × 縦 %2 mm</source>
        <translation>Frame size: %1 mm wide × %2 mm high</translation>
    </message>
    <message>
        <source>目盛りは用紙の印刷できる範囲の左上からの距離 (mm)</source>
        <translation>The scales measure from the top left of the printable area (mm)</translation>
    </message>
    <message>
        <source>今の補正: 横のずれ %1、縦のずれ %2</source>
        <translation>Current correction: offset X %1, offset Y %2</translation>
    </message>
    <message>
        <source>今の補正: 横の倍率 %1 %、縦の倍率 %2 %</source>
        <translation>Current correction: scale X %1 %, scale Y %2 %</translation>
    </message>
</context>
<context>
    <name>plimo::CardExport</name>
    <message>
        <source>メモリが足りません</source>
        <translation>Out of memory</translation>
    </message>
    <message>
        <source>メモリが足りません: %1を確保できませんでした</source>
        <translation>Out of memory: could not allocate %1</translation>
    </message>
    <message>
        <source>カードを描けませんでした</source>
        <translation>Could not draw the card</translation>
    </message>
</context>
<context>
    <name>plimo::CardPrinter</name>
    <message>
        <source>ケースの種類「%1」は %2・%3・%4 のどれでもないので、カードを描けません</source>
        <translation>Cannot draw the card: the case kind “%1” is none of %2, %3 and %4</translation>
    </message>
</context>
<context>
    <name>plimo::ExportCommand</name>
    <message>
        <source>PDFﾌｧｲﾙ(*.PDF)</source>
        <translation>PDF Files (*.PDF)</translation>
    </message>
    <message>
        <source>PNGﾌｧｲﾙ(*.PNG)</source>
        <translation>PNG Files (*.PNG)</translation>
    </message>
    <message>
        <source>SVGﾌｧｲﾙ(*.SVG)</source>
        <translation>SVG Files (*.SVG)</translation>
    </message>
    <message>
        <source>書き出しに失敗しました。
%1
%2</source>
        <translation>The export failed.
%1
%2</translation>
    </message>
    <message>
        <source>%1 を書き出しました（%2）</source>
        <translation>Exported %1 (%2)</translation>
    </message>
    <message>
        <source>書き出し</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>書き出せるのは PDF（.pdf）、PNG（.png）と SVG（.svg）のファイルです</source>
        <translation>Only PDF (.pdf), PNG (.png) and SVG (.svg) files can be exported</translation>
    </message>
    <message>
        <source>%1
%2
挿絵なしで書き出します。</source>
        <translation>%1
%2
Exporting without the picture.</translation>
    </message>
</context>
<context>
    <name>plimo::ExportOptionsDialog</name>
    <message>
        <source>書き出し</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>挿絵も描く</source>
        <translation>Draw the picture too</translation>
    </message>
    <message>
        <source>PNGの解像度:</source>
        <translation>PNG resolution:</translation>
    </message>
    <message>
        <source>用紙:</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>plimo::ImportProgressWindow</name>
    <message>
        <source>曲目の取込</source>
        <translation>Track Import</translation>
    </message>
    <message>
        <source>曲目を読み込んでいます…</source>
        <translation>Reading the tracks…</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>plimo::PictureCommand</name>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込</source>
        <translation>Open Bitmap</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)</source>
        <translation>Bitmap Files (*.BMP)</translation>
    </message>
</context>
<context>
    <name>plimo::PngExport</name>
    <message>
        <source>%1 dpi のページを描く帯 (%2 × %3 ドット、%4 MiB) </source>
        <translation>a band of the %1 dpi page (%2 × %3 dots, %4 MiB)</translation>
    </message>
    <message>
        <source>PNG ファイルを組み立てる領域</source>
        <translation>room to build the PNG file</translation>
    </message>
    <message>
        <source>%1 dpi のページを描く領域</source>
        <translation>room to draw the %1 dpi page</translation>
    </message>
</context>
<context>
    <name>plimo::PrintCommands</name>
    <message numerus="yes">
        <source>「プリンタ設定」で選んだとおり %n 部印刷します。</source>
        <translation>
            <numerusform>Printing %n copy, as chosen in “Printer Setup”.</numerusform>
            <numerusform>Printing %n copies, as chosen in “Printer Setup”.</numerusform>
        </translation>
    </message>
    <message>
        <source>印刷位置を補正するプリンターがありません。「プリンタ設定」でプリンターを選んでください。</source>
        <translation>There is no printer to correct. Choose a printer in “Printer Setup”.</translation>
    </message>
    <message>
        <source>%1
このまま印刷しますか？</source>
        <translation>%1
Print anyway?</translation>
    </message>
</context>
<context>
    <name>plimo::PrintJob</name>
    <message>
        <source>プリンター「%1」には、カード (%2) の収まる用紙がありません。</source>
        <translation>Printer “%1” has no paper that holds the card (%2).</translation>
    </message>
    <message>
        <source>カード (%1) が用紙「%2」の印刷できる範囲 (%3 × %4 mm) に収まりません。「プリンタ設定」で大きな用紙を選んでください。</source>
        <translation>The card (%1) does not fit the printable area of paper “%2” (%3 × %4 mm). Choose a larger paper in “Printer Setup”.</translation>
    </message>
    <message>
        <source>プリンターのエラーです。</source>
        <translation>Printer error.</translation>
    </message>
    <message>
        <source>外側の切り取り線とトンボ</source>
        <translation>outer cut lines and crop marks</translation>
    </message>
    <message>
        <source>外側の切り取り線</source>
        <translation>outer cut lines</translation>
    </message>
    <message>
        <source>トンボ</source>
        <translation>crop marks</translation>
    </message>
    <message>
        <source>シートの%1の一部が、プリンターの印刷できる範囲（用紙「%2」の端から左 %3・上 %4・右 %5・下 %6 mm の内側）の外にあり、印刷されません。</source>
        <translation>Part of the sheet’s %1 lies outside the printer’s printable area (inside %3 mm left, %4 top, %5 right and %6 bottom of the edges of paper “%2”) and will not print.</translation>
    </message>
</context>
<context>
    <name>plimo::PrintPreview</name>
    <message>
        <source>印刷プレビュー：挿絵付印刷</source>
        <translation>Print Preview: Print with Picture</translation>
    </message>
    <message>
        <source>印刷プレビュー：挿絵無し印刷</source>
        <translation>Print Preview: Print without Picture</translation>
    </message>
    <message numerus="yes">
        <source>%1（%n 部）</source>
        <translation>
            <numerusform>%1 (%n copy)</numerusform>
            <numerusform>%1 (%n copies)</numerusform>
        </translation>
    </message>
    <message>
        <source>挿絵付き</source>
        <translation>With Picture</translation>
    </message>
    <message>
        <source>挿絵付印刷のページを見る</source>
        <translation>Show the page as Print with Picture prints it</translation>
    </message>
</context>
<context>
    <name>plimo::SheetDialog</name>
    <message>
        <source>ﾗﾍﾞﾙﾌｧｲﾙ(*.CAB)</source>
        <translation>Label Files (*.CAB)</translation>
    </message>
    <message>
        <source>すべてのﾌｧｲﾙ(*.*)</source>
        <translation>All Files (*.*)</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1
%2
挿絵なしで描きます。</source>
        <translation>%1
%2
Drawing without the picture.</translation>
    </message>
    <message>
        <source>レター (8.5 × 11 インチ)</source>
        <translation>Letter (8.5 × 11 in)</translation>
    </message>
</context>
<context>
    <name>plimo::SheetOptionsBox</name>
    <message>
        <source>シートに並べる</source>
        <translation>Arrange on a sheet</translation>
    </message>
    <message>
        <source> 枚ずつ</source>
        <translation> of each label</translation>
    </message>
    <message>
        <source>各ラベルを:</source>
        <translation>Copies:</translation>
    </message>
    <message>
        <source>トンボ（裁ち落としの目印）を付ける</source>
        <translation>Add crop marks (trim guides)</translation>
    </message>
    <message>
        <source>追加…</source>
        <translation>Add…</translation>
    </message>
    <message>
        <source>削除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>続けて並べるラベル:</source>
        <translation>Further labels:</translation>
    </message>
    <message>
        <source>シートに並べるラベル</source>
        <translation>Label for the Sheet</translation>
    </message>
</context>
<context>
    <name>plimo::SheetPrintDialog</name>
    <message>
        <source>シート印刷</source>
        <translation>Sheet Print</translation>
    </message>
    <message>
        <source>挿絵も印刷する</source>
        <translation>Print the picture too</translation>
    </message>
    <message>
        <source>用紙:</source>
        <translation>Paper:</translation>
    </message>
</context>
<context>
    <name>plimo::SheetPrinter</name>
    <message>
        <source>カードが用紙より大きいので、シートに並べられません</source>
        <translation>The card is larger than the paper and cannot go on a sheet</translation>
    </message>
    <message numerus="yes">
        <source>カード %n 枚は用紙 %1 枚に分かれますが、%2 ファイルには用紙 1 枚しか入りません。PDF に書き出すか、ラベルを減らしてください</source>
        <translation>
            <numerusform>%n card needs %1 sheets of paper, but %2 files hold only one. Export to PDF or use fewer labels</numerusform>
            <numerusform>%n cards need %1 sheets of paper, but %2 files hold only one. Export to PDF or use fewer labels</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plimo::SideTotals</name>
    <message numerus="yes">
        <source>（時間なし %n 曲）</source>
        <translation>
            <numerusform> (%n untimed)</numerusform>
            <numerusform> (%n untimed)</numerusform>
        </translation>
    </message>
    <message>
        <source>（%1 超過）</source>
        <translation> (%1 over)</translation>
    </message>
    <message>
        <source>合計 %1</source>
        <translation>Total %1</translation>
    </message>
    <message>
        <source>／片面 %1</source>
        <translation> / side %1</translation>
    </message>
</context>
<context>
    <name>plimo::SvgExport</name>
    <message>
        <source>SVG ファイルを組み立てる領域</source>
        <translation>room to build the SVG file</translation>
    </message>
</context>
<context>
    <name>plimo::TapeAdvice</name>
    <message numerus="yes">
        <source>▼ 入らない %n 行</source>
        <translation>
            <numerusform>▼ %n line does not fit</numerusform>
            <numerusform>▼ %n lines do not fit</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>◀▶ はみ出す %n 行</source>
        <translation>
            <numerusform>◀▶ %n line too wide</numerusform>
            <numerusform>◀▶ %n lines too wide</numerusform>
        </translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>A面</source>
        <translation>Side A</translation>
    </message>
    <message>
        <source>B面</source>
        <translation>Side B</translation>
    </message>
    <message>
        <source>テープ %1（片面 %2）</source>
        <translation>Tape %1 (%2 a side)</translation>
    </message>
    <message>
        <source>テープ時間なし</source>
        <translation>No tape length</translation>
    </message>
    <message>
        <source>%1 なら収まります</source>
        <translation>It fits on a %1</translation>
    </message>
    <message>
        <source>一覧のどのテープにも収まりません</source>
        <translation>It fits on no tape in the list</translation>
    </message>
</context>
<context>
    <name>plimo::TrackImport</name>
    <message>
        <source>曲目の取込</source>
        <translation>Track Import</translation>
    </message>
    <message>
        <source>曲目リスト・プレイリスト・CUE・音声ファイル</source>
        <translation>Track Lists, Playlists, CUE Sheets, Audio Files</translation>
    </message>
    <message>
        <source>すべてのファイル</source>
        <translation>All Files</translation>
    </message>
    <message>
        <source>%1: 思わぬ誤りで読めませんでした</source>
        <translation>%1: could not be read (unexpected error)</translation>
    </message>
    <message>
        <source>%1。ラベルは元のままです。</source>
        <translation>%1. The label is unchanged.</translation>
    </message>
    <message numerus="yes">
        <source>同じフォルダの音声ファイル %n 曲をすべて取り込みますか？
「いいえ」ならこのファイルだけを取り込みます。</source>
        <translation>
            <numerusform>Import the %n audio file in this folder?
“No” imports this file only.</numerusform>
            <numerusform>Import all %n audio files in this folder?
“No” imports this file only.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plimo::TrackImportDialog</name>
    <message numerus="yes">
        <source>%1（%n 曲）</source>
        <translation>
            <numerusform>%1 (%n song)</numerusform>
            <numerusform>%1 (%n songs)</numerusform>
        </translation>
    </message>
    <message>
        <source>曲目の取込</source>
        <translation>Track Import</translation>
    </message>
    <message>
        <source>取込元: %1</source>
        <translation>Source: %1</translation>
    </message>
    <message>
        <source>A面とB面の曲名を次の行で置き換えます。分けるところを選べます。</source>
        <translation>These lines replace the songs of sides A and B. You can choose where to split them.</translation>
    </message>
    <message>
        <source>%1面の曲名を次の行で置き換えます。</source>
        <translation>These lines replace the songs of side %1.</translation>
    </message>
    <message numerus="yes">
        <source>次の %n 件は見つからないか読めませんでした（プレイリストの項目はその曲名かファイル名で取り込みます）:</source>
        <translation>
            <numerusform>This %n item was not found or could not be read (a playlist entry comes in by its title or file name):</numerusform>
            <numerusform>These %n items were not found or could not be read (playlist entries come in by their title or file name):</numerusform>
        </translation>
    </message>
    <message>
        <source>A面の曲数:</source>
        <translation>Songs on side A:</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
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
    <name>plimo::TrackReaders</name>
    <message>
        <source>取り消しました。</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>ファイルを開けません（%1）。</source>
        <translation>Cannot open the file (%1).</translation>
    </message>
    <message>
        <source>ファイルではありません。</source>
        <translation>Not a file.</translation>
    </message>
    <message>
        <source>曲目リストとしては大きすぎます。</source>
        <translation>Too large for a track list.</translation>
    </message>
    <message>
        <source>ファイルを読めません（%1）。</source>
        <translation>Cannot read the file (%1).</translation>
    </message>
    <message>
        <source>曲目リストとしては行が多すぎます（%1 行まで）。</source>
        <translation>Too many lines for a track list (at most %1).</translation>
    </message>
    <message>
        <source>曲目リストでも音声ファイルでもありません。</source>
        <translation>Neither a track list nor an audio file.</translation>
    </message>
    <message>
        <source>曲が一つもありません。</source>
        <translation>There are no songs in it.</translation>
    </message>
    <message>
        <source>空のファイルです。</source>
        <translation>The file is empty.</translation>
    </message>
    <message>
        <source>先頭が 0 ばかりで、音声ファイルではありません。</source>
        <translation>Not an audio file: it starts with nothing but zeros.</translation>
    </message>
    <message>
        <source>音声ファイルとして読めません（%1 MiB か %2 秒で読み終わりません）。</source>
        <translation>Cannot read it as an audio file (not done within %1 MiB or %2 seconds).</translation>
    </message>
    <message>
        <source>音声ファイルとして読めません。</source>
        <translation>Cannot read it as an audio file.</translation>
    </message>
    <message>
        <source>フォルダを開けません（%1）。</source>
        <translation>Cannot open the folder (%1).</translation>
    </message>
    <message>
        <source>%1: 見つからない項目「%2」</source>
        <translation>%1: entry not found “%2”</translation>
    </message>
    <message>
        <source>フォルダがありません。</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>音声ファイルがありません。</source>
        <translation>There are no audio files.</translation>
    </message>
    <message>
        <source>読める音声ファイルがありません。</source>
        <translation>There are no readable audio files.</translation>
    </message>
</context>
</TS>
