<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>plimo::AboutBox</name>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>plimo::AccessImport</name>
    <message>
        <source>%1 を取り込めませんでした（%2）</source>
        <translation>Could not import %1 (%2)</translation>
    </message>
    <message>
        <source>理由は分かりません</source>
        <translation>reason unknown</translation>
    </message>
    <message>
        <source>取り込み処理 %1 を起動できません: %2</source>
        <translation>cannot start the import program %1: %2</translation>
    </message>
    <message>
        <source>%1 秒たっても終わらないため中止しました</source>
        <translation>stopped: not finished after %1 seconds</translation>
    </message>
    <message>
        <source>読み込みの途中で異常終了しました。ファイルが壊れています</source>
        <translation>crashed while reading; the file is damaged</translation>
    </message>
    <message>
        <source>取り込み処理の答えが読めません</source>
        <translation>cannot read the import program&apos;s answer</translation>
    </message>
    <message>
        <source>%1 から %2 件のレコードを取り込みました。</source>
        <translation>Imported %2 records from %1.</translation>
    </message>
</context>
<context>
    <name>plimo::AccessReader</name>
    <message>
        <source>Access のデータベースファイルではありません</source>
        <translation>not an Access database file</translation>
    </message>
    <message>
        <source>Access ファイルの目録を読めません（ファイルが壊れています）</source>
        <translation>cannot read the Access file&apos;s catalog (the file is damaged)</translation>
    </message>
    <message>
        <source>表 %1 がありません</source>
        <translation>there is no table %1</translation>
    </message>
    <message>
        <source>表 %1 の列を読めません（ファイルが壊れています）</source>
        <translation>cannot read the columns of table %1 (the file is damaged)</translation>
    </message>
    <message>
        <source>表 %1 に列 %2 がありません</source>
        <translation>table %1 has no column %2</translation>
    </message>
    <message>
        <source>列 %1 が文字列ではありません</source>
        <translation>column %1 is not text</translation>
    </message>
    <message>
        <source>%1 件目の %2 が長すぎて取り込めません</source>
        <translation>%2 of record %1 is too long to import</translation>
    </message>
    <message>
        <source>表 %1 の %2 件のうち %3 件しか読めません（ファイルが壊れています）</source>
        <translation>only %3 of the %2 records of table %1 can be read (the file is damaged)</translation>
    </message>
</context>
<context>
    <name>plimo::Backup</name>
    <message>
        <source>バックアップファイル %1 を書き込めませんでした。
%2</source>
        <translation>Could not write the backup file %1.
%2</translation>
    </message>
</context>
<context>
    <name>plimo::CalibrationCard</name>
    <message>
        <source>実寸合わせのカード枠</source>
        <translation>Calibration card outline</translation>
    </message>
</context>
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
    <name>plimo::CardPrinter</name>
    <message>
        <source>ケースの種類「%1」は %2・%3・%4 のどれでもないので、カードを描けません</source>
        <translation>Cannot draw the card: the case kind “%1” is none of %2, %3 and %4</translation>
    </message>
</context>
<context>
    <name>plimo::CardZoom</name>
    <message>
        <source>&amp;I/拡大</source>
        <translation>Zoom &amp;In</translation>
    </message>
    <message>
        <source>&amp;O/縮小</source>
        <translation>Zoom &amp;Out</translation>
    </message>
    <message>
        <source>&amp;A/実寸</source>
        <translation>&amp;Actual Size</translation>
    </message>
    <message>
        <source>&amp;W/ウィンドウに合わせる</source>
        <translation>Fit to &amp;Window</translation>
    </message>
</context>
<context>
    <name>plimo::CaseStyleDialog</name>
    <message>
        <source>実線</source>
        <translation>Solid</translation>
    </message>
    <message>
        <source>鎖線</source>
        <translation>Dashed</translation>
    </message>
    <message>
        <source>点線</source>
        <translation>Dotted</translation>
    </message>
    <message>
        <source>一点鎖線</source>
        <translation>Dash-dot</translation>
    </message>
    <message>
        <source>二点鎖線</source>
        <translation>Dash-dot-dot</translation>
    </message>
    <message>
        <source>透明</source>
        <translation>Invisible</translation>
    </message>
    <message>
        <source>無し</source>
        <translation>None</translation>
    </message>
    <message>
        <source>１枚</source>
        <translation>1 label</translation>
    </message>
    <message>
        <source>２枚</source>
        <translation>2 labels</translation>
    </message>
    <message>
        <source>ﾗﾍﾞﾙ形状の設定</source>
        <translation>Case Style</translation>
    </message>
    <message>
        <source>ｹｰｽの種類:</source>
        <translation>Case:</translation>
    </message>
    <message>
        <source>枠線:</source>
        <translation>Border:</translation>
    </message>
    <message>
        <source>ｼ-ﾙ数:</source>
        <translation>Labels:</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>ｽﾘﾑ1</source>
        <translation>Slim 1</translation>
    </message>
    <message>
        <source>ｽﾘﾑ2</source>
        <translation>Slim 2</translation>
    </message>
</context>
<context>
    <name>plimo::CommandLineLoad</name>
    <message>
        <source>%1: 書き出し先が読み込むラベルファイル %2 と同じファイルです</source>
        <translation>%1: the output is the same file as the label file %2 it reads</translation>
    </message>
</context>
<context>
    <name>plimo::CommonDialog</name>
    <message>
        <source>プリンタ設定</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>フォルダー</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation>File</translation>
    </message>
    <message>
        <source>%1 ファイル</source>
        <translation>%1 File</translation>
    </message>
</context>
<context>
    <name>plimo::Console</name>
    <message>
        <source>メモリが足りません</source>
        <translation>Out of memory</translation>
    </message>
</context>
<context>
    <name>plimo::CsvCommands</name>
    <message>
        <source>CSVﾌｧｲﾙ(*.CSV)|*.CSV</source>
        <translation>CSV Files (*.CSV)|*.CSV</translation>
    </message>
    <message>
        <source>CSVﾌｧｲﾙの保存</source>
        <translation>Save CSV File</translation>
    </message>
    <message>
        <source>CSVﾌｧｲﾙの読込</source>
        <translation>Load CSV File</translation>
    </message>
    <message>
        <source>CSVﾌｧｲﾙを読み込みました。<byte value="xd"/></source>
        <translation>The CSV file has been loaded.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>plimo::CsvFile</name>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>A面の曲名</source>
        <translation>Side A songs</translation>
    </message>
    <message>
        <source>B面の曲名</source>
        <translation>Side B songs</translation>
    </message>
    <message>
        <source>%1が %2 行あります（CSVファイルに書けるのは %3 行までです）</source>
        <translation>%1 has %2 lines (a CSV file holds at most %3)</translation>
    </message>
    <message>
        <source>%1が改行の途中（CR の後に LF がない）で終わっています</source>
        <translation>%1 ends inside a line break (a CR without its LF)</translation>
    </message>
    <message>
        <source>ファイルが空です</source>
        <translation>The file is empty</translation>
    </message>
    <message>
        <source>ファイルが途中で終わっています（%1がありません）</source>
        <translation>The file ends early (%1 is missing)</translation>
    </message>
    <message>
        <source>文字として読めないバイトが %1 個あり、「�」に置き換えました。</source>
        <translation>Bytes that are not text: %1. Each was replaced with &quot;�&quot;.</translation>
    </message>
</context>
<context>
    <name>plimo::DatabaseCli</name>
    <message>
        <source>Access ファイルを読む途中で異常終了しました（ファイルが壊れています）</source>
        <translation>crashed while reading the Access file (the file is damaged)</translation>
    </message>
    <message>
        <source>書き込めません（%1）</source>
        <translation>cannot write (%1)</translation>
    </message>
</context>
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
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>検索文字</source>
        <translation>Search text</translation>
    </message>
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
    <name>plimo::DateDialog</name>
    <message>
        <source>日付の設定 </source>
        <translation>Date</translation>
    </message>
    <message>
        <source>日付:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>日付の設定 %1面</source>
        <translation>Side %1 Date</translation>
    </message>
</context>
<context>
    <name>plimo::DocumentTexts</name>
    <message>
        <source>レコードがありません。</source>
        <translation>There is no record.</translation>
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
    <name>plimo::FileCommands</name>
    <message>
        <source>メモリが足りません。ラベルは元のままです。</source>
        <translation>Out of memory. The label is unchanged.</translation>
    </message>
</context>
<context>
    <name>plimo::FileName</name>
    <message>
        <source>ファイル名に使えない文字が含まれています</source>
        <translation>The file name contains a character that cannot be used</translation>
    </message>
</context>
<context>
    <name>plimo::FileResult</name>
    <message>
        <source>ファイルが大きすぎます（%1 MiB まで）</source>
        <translation>The file is too large (%1 MiB at most)</translation>
    </message>
</context>
<context>
    <name>plimo::FileSelectionDialog</name>
    <message>
        <source>ﾌｧｲﾙ選択</source>
        <translation>Select File</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>ﾄﾞﾗｲﾌﾞ:</source>
        <translation>Drive:</translation>
    </message>
    <message>
        <source>ﾃﾞｨﾚｸﾄﾘ:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>ﾒｯｾｰｼﾞ:</source>
        <translation>Message:</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ選択:</source>
        <translation>Files:</translation>
    </message>
    <message>
        <source>前回のパスが存在しませんので、起動パスに変更します。</source>
        <translation>The last folder no longer exists, so the start-up folder is used.</translation>
    </message>
    <message>
        <source>File Select</source>
        <translation>File Select</translation>
    </message>
    <message>
        <source>Drive not ready</source>
        <translation>Drive not ready</translation>
    </message>
    <message>
        <source>保存するﾌｧｲﾙを選択</source>
        <translation>Select the file to save</translation>
    </message>
    <message>
        <source>読込するﾌｧｲﾙを選択</source>
        <translation>Select the file to load</translation>
    </message>
    <message>
        <source>%1するﾌｧｲﾙを選択</source>
        <translation>Select a file (%1)</translation>
    </message>
    <message>
        <source>ファイルを置くフォルダがありません。ﾃﾞｨﾚｸﾄﾘの一覧でフォルダを選んでください。</source>
        <translation>There is no folder to put the file in. Choose a folder in the folder list.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>File Mode Error</source>
        <translation>File Mode Error</translation>
    </message>
    <message>
        <source>保存中</source>
        <translation>Saving</translation>
    </message>
    <message>
        <source>レーベルファイルの保存に失敗しました。</source>
        <translation>Could not save the label file.</translation>
    </message>
    <message>
        <source>読込中</source>
        <translation>Loading</translation>
    </message>
</context>
<context>
    <name>plimo::FontFallback</name>
    <message>
        <source>Font Error</source>
        <translation>Font Error</translation>
    </message>
    <message>
        <source>存在しないフォント名ですので、フォント名をSystemに設定します。</source>
        <translation>This font does not exist, so the font is set to System.</translation>
    </message>
</context>
<context>
    <name>plimo::FontFields</name>
    <message>
        <source>ｻｲｽﾞには 1 から %1 までの数を入力してください。</source>
        <translation>Enter a size from 1 to %1.</translation>
    </message>
</context>
<context>
    <name>plimo::FormDialog</name>
    <message>
        <source>了解</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sample サンプル</source>
        <translation>Sample Text</translation>
    </message>
</context>
<context>
    <name>plimo::GuardedApplication</name>
    <message>
        <source>%1。操作を取りやめました。</source>
        <translation>%1. The operation was cancelled.</translation>
    </message>
    <message>
        <source>思わぬ誤りで操作を取りやめました（%1）。</source>
        <translation>An unexpected error cancelled the operation (%1).</translation>
    </message>
    <message>
        <source>思わぬ誤りで操作を取りやめました。</source>
        <translation>An unexpected error cancelled the operation.</translation>
    </message>
</context>
<context>
    <name>plimo::HelpController</name>
    <message>
        <source>ヘルプファイル %1 を開けません。
%2</source>
        <translation>Cannot open the help file %1.
%2</translation>
    </message>
    <message>
        <source>PLIMOヘルプ</source>
        <translation>PLIMO Help</translation>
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
    <name>plimo::ImportWriter</name>
    <message>
        <source>作成できません（%1）</source>
        <translation>cannot create (%1)</translation>
    </message>
    <message>
        <source>書き込めません（%1）</source>
        <translation>cannot write (%1)</translation>
    </message>
    <message>
        <source>名前が長すぎて、SQLite が書き込みに使うファイル（名前に -journal を付けたもの）をそばに作れません</source>
        <translation>the name is too long for SQLite to make the file it writes through (the name with -journal added) beside it</translation>
    </message>
    <message>
        <source>ファイル名がありません</source>
        <translation>no file name given</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>not a regular file</translation>
    </message>
</context>
<context>
    <name>plimo::LabelFile</name>
    <message>
        <source>タイトル</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>タイトルのフォント</source>
        <translation>Title font</translation>
    </message>
    <message>
        <source>タイトルの文字サイズ</source>
        <translation>Title size</translation>
    </message>
    <message>
        <source>タイトルの太字</source>
        <translation>Title bold</translation>
    </message>
    <message>
        <source>タイトルの斜体</source>
        <translation>Title italic</translation>
    </message>
    <message>
        <source>タイトルの配置</source>
        <translation>Title alignment</translation>
    </message>
    <message>
        <source>ケースの種類</source>
        <translation>Case type</translation>
    </message>
    <message>
        <source>テープ時間</source>
        <translation>Tape time</translation>
    </message>
    <message>
        <source>テープのバイアス</source>
        <translation>Tape bias</translation>
    </message>
    <message>
        <source>A面のノイズ・リダクション</source>
        <translation>Side A noise reduction</translation>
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
        <source>A面の曲名</source>
        <translation>Side A songs</translation>
    </message>
    <message>
        <source>A面のフォント</source>
        <translation>Side A font</translation>
    </message>
    <message>
        <source>A面の文字サイズ</source>
        <translation>Side A size</translation>
    </message>
    <message>
        <source>A面の配置</source>
        <translation>Side A alignment</translation>
    </message>
    <message>
        <source>B面のノイズ・リダクション</source>
        <translation>Side B noise reduction</translation>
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
        <source>B面の曲名</source>
        <translation>Side B songs</translation>
    </message>
    <message>
        <source>B面のフォント</source>
        <translation>Side B font</translation>
    </message>
    <message>
        <source>B面の文字サイズ</source>
        <translation>Side B size</translation>
    </message>
    <message>
        <source>B面の配置</source>
        <translation>Side B alignment</translation>
    </message>
    <message>
        <source>挿絵のファイル名</source>
        <translation>Picture file name</translation>
    </message>
    <message>
        <source>標準文字のフォント</source>
        <translation>Standard text font</translation>
    </message>
    <message>
        <source>標準文字の文字サイズ</source>
        <translation>Standard text size</translation>
    </message>
    <message>
        <source>標準文字の太字</source>
        <translation>Standard text bold</translation>
    </message>
    <message>
        <source>標準文字の斜体</source>
        <translation>Standard text italic</translation>
    </message>
    <message>
        <source>A面の太字</source>
        <translation>Side A bold</translation>
    </message>
    <message>
        <source>A面の斜体</source>
        <translation>Side A italic</translation>
    </message>
    <message>
        <source>B面の太字</source>
        <translation>Side B bold</translation>
    </message>
    <message>
        <source>B面の斜体</source>
        <translation>Side B italic</translation>
    </message>
    <message>
        <source>枠線の種類</source>
        <translation>Border style</translation>
    </message>
    <message>
        <source>シールの数</source>
        <translation>Number of cassette labels</translation>
    </message>
    <message>
        <source>タイトルの文字位置</source>
        <translation>Title text position</translation>
    </message>
    <message>
        <source>標準文字の色</source>
        <translation>Standard text color</translation>
    </message>
    <message>
        <source>タイトルの文字色</source>
        <translation>Title text color</translation>
    </message>
    <message>
        <source>A面の文字色</source>
        <translation>Side A text color</translation>
    </message>
    <message>
        <source>B面の文字色</source>
        <translation>Side B text color</translation>
    </message>
    <message>
        <source>タイトルの背景色</source>
        <translation>Title background color</translation>
    </message>
    <message>
        <source>、%1 から %2 まで</source>
        <translation>, %1 to %2</translation>
    </message>
    <message>
        <source>ファイルが空です</source>
        <translation>The file is empty</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Data File Error.</source>
        <translation>Data File Error.</translation>
    </message>
    <message>
        <source>未知の形式のファイルです</source>
        <translation>The file has an unknown format</translation>
    </message>
    <message>
        <source>ファイルが途中で終わっています（%1がありません）</source>
        <translation>The file ends early (%1 is missing)</translation>
    </message>
    <message>
        <source>%1 行目の%2が範囲外です（「%3」%4）</source>
        <translation>Line %1: %2 is out of range (&quot;%3&quot;%4)</translation>
    </message>
    <message>
        <source>%1 行目の%2が数値ではありません（「%3」）</source>
        <translation>Line %1: %2 is not a number (&quot;%3&quot;)</translation>
    </message>
    <message>
        <source>ファイルが途中で終わっています（終わりの %1 がありません）</source>
        <translation>The file ends early (the closing %1 is missing)</translation>
    </message>
</context>
<context>
    <name>plimo::LabelLoading</name>
    <message>
        <source>レーベルファイルの読込に失敗しました。</source>
        <translation>Could not load the label file.</translation>
    </message>
    <message>
        <source>ファイル名が入力されていません</source>
        <translation>No file name has been entered</translation>
    </message>
    <message>
        <source>ファイル名に「/」は使えません（フォルダは一覧で選んでください）</source>
        <translation>A file name cannot contain &quot;/&quot; (choose the folder in the list)</translation>
    </message>
    <message>
        <source>「%1」はフォルダを表す名前です</source>
        <translation>&quot;%1&quot; is a name that stands for a folder</translation>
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
    <name>plimo::LanguageMenu</name>
    <message>
        <source>&amp;A/自動</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message>
        <source>&amp;J/日本語</source>
        <translation>&amp;Japanese (日本語)</translation>
    </message>
    <message>
        <source>&amp;E/English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>言語の設定を %1 に保存できません。</source>
        <translation>Cannot save the language setting to %1.</translation>
    </message>
</context>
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
    <message>
        <source>--library には SQLite のファイルか postgresql:// の URI を指定します</source>
        <translation>--library takes a SQLite file or a postgresql:// URI</translation>
    </message>
    <message>
        <source>%1: 書き出し先がライブラリ %2 のファイルです</source>
        <translation>%1: writing here would replace the library %2</translation>
    </message>
</context>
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
    <message>
        <source>ライブラリに使えません: 表 %1 には番号の列 ID（INTEGER PRIMARY KEY）がありません</source>
        <translation>Cannot be used as a library: table %1 has no number column ID (INTEGER PRIMARY KEY)</translation>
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
        <source>削除できませんでした: %1</source>
        <translation>Could not delete: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n か所が見つかりました。</source>
        <translation>
            <numerusform>%n match found.</numerusform>
            <numerusform>%n matches found.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 枚のレーベル</source>
        <translation>
            <numerusform>%n label</numerusform>
            <numerusform>%n labels</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>選んだ %n 枚のレーベルをライブラリから削除しますか？</source>
        <translation>
            <numerusform>Delete the chosen label from the library?</numerusform>
            <numerusform>Delete the %n chosen labels from the library?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>plimo::MainWindow</name>
    <message>
        <source>（なし）</source>
        <translation>(None)</translation>
    </message>
    <message>
        <source>ファイルが見つかりません。最近使ったファイルの一覧から外しました。</source>
        <translation>The file was not found. It has been removed from the recent files.</translation>
    </message>
    <message>
        <source>読込</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>データベース操作</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>Plimo終了確認</source>
        <translation>Quit Plimo</translation>
    </message>
    <message>
        <source>本当に終了しますか？</source>
        <translation>Do you really want to quit?</translation>
    </message>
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
    <name>plimo::NoiseReductionDialog</name>
    <message>
        <source>ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝの設定 </source>
        <translation>Noise Reduction</translation>
    </message>
    <message>
        <source>ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝの種類:</source>
        <translation>Noise reduction type:</translation>
    </message>
    <message>
        <source>ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝの設定 %1面</source>
        <translation>Side %1 Noise Reduction</translation>
    </message>
</context>
<context>
    <name>plimo::OsError</name>
    <message>
        <source>ファイルまたはフォルダが見つかりません</source>
        <translation>No such file or folder</translation>
    </message>
    <message>
        <source>アクセスする権限がありません</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>No space left on the disk</translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation>It is a folder</translation>
    </message>
    <message>
        <source>パスの途中がフォルダではありません</source>
        <translation>Part of the path is not a folder</translation>
    </message>
    <message>
        <source>名前が長すぎます</source>
        <translation>The name is too long</translation>
    </message>
    <message>
        <source>シンボリックリンクが循環しています</source>
        <translation>The symbolic links form a loop</translation>
    </message>
    <message>
        <source>入出力エラーです</source>
        <translation>Input/output error</translation>
    </message>
</context>
<context>
    <name>plimo::PictureCommand</name>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込</source>
        <translation>Load Bitmap File</translation>
    </message>
    <message>
        <source>ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)</source>
        <translation>Bitmap Files (*.BMP)</translation>
    </message>
</context>
<context>
    <name>plimo::PictureLoader</name>
    <message>
        <source>パイプやソケットは画像として読み込めません</source>
        <translation>A pipe or socket cannot be read as a picture</translation>
    </message>
    <message>
        <source>デバイスは画像として読み込めません</source>
        <translation>A device cannot be read as a picture</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>ベクター画像（%1）は挿絵にできません。ビットマップ画像を選んでください</source>
        <translation>A vector image (%1) cannot be the picture. Choose a bitmap image</translation>
    </message>
    <message>
        <source>画像ファイルとして読み込めません</source>
        <translation>Cannot be read as a picture file</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます（%1 MiB まで）</source>
        <translation>The file is too large (%1 MiB at most)</translation>
    </message>
    <message>
        <source>ファイル名に使えない文字が含まれています</source>
        <translation>The file name contains a character that cannot be used</translation>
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
    <name>plimo::PreviewLayout</name>
    <message>
        <source>.BMP ファイルが見つかりませんでした.</source>
        <translation>The .BMP file was not found.</translation>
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
        <translation>There is no printer to set the print position for. Choose a printer in “Printer Setup”.</translation>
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
        <translation>Printer “%1” has no paper large enough for the card (%2).</translation>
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
        <translation>Part of the sheet’s %1 lies outside the printer’s printable area (%3 mm from the left, %4 mm from the top, %5 mm from the right and %6 mm from the bottom edge of paper “%2”) and will not print.</translation>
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
    <message>
        <source>ページ番号</source>
        <translation>Page number</translation>
    </message>
    <message>
        <source>印刷の見本</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>その他のボタン</source>
        <translation>More buttons</translation>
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
    <name>plimo::SafeSave</name>
    <message>
        <source>書き込めません（%1）</source>
        <translation>Cannot write (%1)</translation>
    </message>
    <message>
        <source>読み込めません（%1）</source>
        <translation>Cannot read (%1)</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>ファイル名がありません</source>
        <translation>No file name</translation>
    </message>
    <message>
        <source>%1。このファイルには別の名前（ハードリンク）もあるので、その場で書き換えることもしません</source>
        <translation>%1. The file has other names too (hard links), so it is not rewritten in place either</translation>
    </message>
    <message>
        <source>共有フォルダにある他のユーザーのシンボリックリンクなので、その先には書き込みません</source>
        <translation>It is another user&apos;s symbolic link in a shared folder, so nothing is written where it points</translation>
    </message>
</context>
<context>
    <name>plimo::ScreenCalibrationDialog</name>
    <message>
        <source>画面の実寸合わせ</source>
        <translation>Calibrate Screen Size</translation>
    </message>
    <message>
        <source>クレジットカードなどの ID-1 のカード（85.60 × 53.98 mm）を画面に当て、枠がカードと重なるまで、枠の右端をマウスで引くか矢印キーで合わせてください（Shift で 10 画素ずつ）。</source>
        <translation>Hold an ID-1 card such as a credit card (85.60 × 53.98 mm) against the screen and drag the right edge of the outline with the mouse, or move it with the arrow keys, until the outline covers the card (Shift moves 10 pixels at a time).</translation>
    </message>
    <message>
        <source>報告された大きさに戻す</source>
        <translation>Use Reported Size</translation>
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
        <source>合わせた値</source>
        <translation>calibrated</translation>
    </message>
    <message>
        <source>画面が報告する大きさ</source>
        <translation>reported by the screen</translation>
    </message>
    <message>
        <source>画面が大きさを報告しないため 96 dpi とみなした値</source>
        <translation>assumed 96 dpi, as the screen reports no size</translation>
    </message>
    <message>
        <source>%1: %2 dpi（%3）</source>
        <translation>%1: %2 dpi (%3)</translation>
    </message>
</context>
<context>
    <name>plimo::ScreenRealSize</name>
    <message>
        <source>画面の実寸合わせを設定ファイルに保存できませんでした。</source>
        <translation>The screen calibration could not be saved in the settings file.</translation>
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
        <translation>Other labels:</translation>
    </message>
    <message>
        <source>シートに並べるラベル</source>
        <translation>Labels for the Sheet</translation>
    </message>
    <message>
        <source>続けて並べるラベル</source>
        <translation>Other labels</translation>
    </message>
</context>
<context>
    <name>plimo::SheetPrintDialog</name>
    <message>
        <source>シート印刷</source>
        <translation>Print Sheet</translation>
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
    <name>plimo::SongDialog</name>
    <message>
        <source>曲名の設定 </source>
        <translation>Songs</translation>
    </message>
    <message>
        <source>ﾌｫﾝﾄ:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>ｻｲｽﾞ:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>曲名:</source>
        <translation>Songs:</translation>
    </message>
    <message>
        <source>字変更</source>
        <translation>Font…</translation>
    </message>
    <message>
        <source>色変更</source>
        <translation>Color…</translation>
    </message>
    <message>
        <source>位置:</source>
        <translation>Align:</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>ボールド体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>イタリック体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>曲名の設定 %1面</source>
        <translation>Side %1 Songs</translation>
    </message>
    <message>
        <source>カードに入らない行 %1</source>
        <translation>Lines off the card: %1</translation>
    </message>
</context>
<context>
    <name>plimo::SourceDialog</name>
    <message>
        <source>音源の設定 </source>
        <translation>Source</translation>
    </message>
    <message>
        <source>音源:</source>
        <translation>Input:</translation>
    </message>
    <message>
        <source>音源の設定 %1面</source>
        <translation>Side %1 Source</translation>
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
    <name>plimo::StandardTextDialog</name>
    <message>
        <source>標準文字の設定</source>
        <translation>Standard Font</translation>
    </message>
    <message>
        <source>ﾌｫﾝﾄ:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>字変更</source>
        <translation>Font…</translation>
    </message>
    <message>
        <source>ボールド体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>ｻｲｽﾞ:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>イタリック体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>色変更</source>
        <translation>Color…</translation>
    </message>
</context>
<context>
    <name>plimo::StartupLoad</name>
    <message>
        <source>ラベルファイル「%1」を読み込めませんでした。
%2</source>
        <translation>Could not read the label file &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>ラベルファイル「%1」を最後まで読み込めませんでした。
%2

読み込めたところまでを表示しています。このまま同じ名前で保存すると、元のファイルの読めなかった部分は失われます。</source>
        <translation>Could not read the label file &quot;%1&quot; to the end.
%2

What could be read is shown. Saving it under the same name loses the parts of the original file that could not be read.</translation>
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
    <message>
        <source># は使えません（名前の中の # は %23 と書きます）</source>
        <translation># is not allowed (write a # in a name as %23)</translation>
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
    <name>plimo::TapeBiasDialog</name>
    <message>
        <source>ﾃｰﾌﾟ･ﾊﾞｲｱｽの設定</source>
        <translation>Tape Bias</translation>
    </message>
    <message>
        <source>ﾊﾞｲｱｽの種類:</source>
        <translation>Bias type:</translation>
    </message>
</context>
<context>
    <name>plimo::TapeTimeDialog</name>
    <message>
        <source>テープ時間設定</source>
        <translation>Tape Length</translation>
    </message>
    <message>
        <source>ﾃｰﾌﾟ時間:</source>
        <translation>Length:</translation>
    </message>
</context>
<context>
    <name>plimo::TitleDialog</name>
    <message>
        <source>ﾀｲﾄﾙの設定</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>ﾀｲﾄﾙ:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>字変更</source>
        <translation>Font…</translation>
    </message>
    <message>
        <source>ﾌｫﾝﾄ:</source>
        <translation>Font:</translation>
    </message>
    <message>
        <source>ｻｲｽﾞ:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>表色変</source>
        <translation>Color…</translation>
    </message>
    <message>
        <source>ﾎﾞｰﾙﾄﾞ体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>ｲﾀﾘｯｸ体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>位置:</source>
        <translation>Align:</translation>
    </message>
    <message>
        <source>左</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>中央</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>右</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>裏色変</source>
        <translation>Fill…</translation>
    </message>
    <message>
        <source>文字位置調整(上からのmm):</source>
        <translation>Text offset from the top (mm):</translation>
    </message>
    <message>
        <source>A:B:表示</source>
        <translation>Show A: B:</translation>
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
    <message>
        <source>A面の曲目</source>
        <translation>Side A songs</translation>
    </message>
    <message>
        <source>B面の曲目</source>
        <translation>Side B songs</translation>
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
<context>
    <name>plimo::UndoHistory</name>
    <message>
        <source>思わぬ誤りで操作を取りやめました（%1）</source>
        <translation>An unexpected error cancelled the operation (%1)</translation>
    </message>
    <message>
        <source>思わぬ誤りで操作を取りやめました</source>
        <translation>An unexpected error cancelled the operation</translation>
    </message>
    <message>
        <source>%1。ラベルは元のままです。</source>
        <translation>%1. The label is unchanged.</translation>
    </message>
    <message>
        <source>新規</source>
        <translation>New</translation>
    </message>
    <message>
        <source>読込</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>CSV読込</source>
        <translation>Load CSV</translation>
    </message>
    <message>
        <source>標準文字の設定</source>
        <translation>Standard Font</translation>
    </message>
    <message>
        <source>形状の設定</source>
        <translation>Case Style</translation>
    </message>
    <message>
        <source>テープ時間の設定</source>
        <translation>Tape Length</translation>
    </message>
    <message>
        <source>テープ・バイアスの設定</source>
        <translation>Tape Bias</translation>
    </message>
    <message>
        <source>タイトルの設定</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>%1面のノイズリダクションの設定</source>
        <translation>Side %1 Noise Reduction</translation>
    </message>
    <message>
        <source>%1面の日付の設定</source>
        <translation>Side %1 Date</translation>
    </message>
    <message>
        <source>%1面の音源の設定</source>
        <translation>Side %1 Source</translation>
    </message>
    <message>
        <source>%1面の曲名の設定</source>
        <translation>Side %1 Songs</translation>
    </message>
    <message>
        <source>挿絵の設定</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>%1面の曲目の取込</source>
        <translation>Side %1 Track Import</translation>
    </message>
    <message>
        <source>曲目の取込</source>
        <translation>Track Import</translation>
    </message>
</context>
<context>
    <name>plimo::WindowControls</name>
    <message>
        <source>&amp;V/表示</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;C/画面の実寸合わせ…</source>
        <translation>&amp;Calibrate Screen Size…</translation>
    </message>
    <message>
        <source>&amp;L/言語 (Language)</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;R/ﾉｲｽﾞﾘﾀﾞｸｼｮﾝ</source>
        <translation>Noise &amp;Reduction</translation>
    </message>
    <message>
        <source>&amp;D/日付</source>
        <translation>&amp;Date</translation>
    </message>
    <message>
        <source>&amp;S/音源</source>
        <translation>&amp;Source</translation>
    </message>
    <message>
        <source>&amp;N/曲名</source>
        <translation>Son&amp;gs</translation>
    </message>
    <message>
        <source>&amp;T/曲目の取込…</source>
        <translation>Import &amp;Tracks…</translation>
    </message>
    <message>
        <source>&amp;F/ﾌｧｲﾙ</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;N/新規</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;S/保存</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;L/読込</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;C/CSV保存</source>
        <translation>Save &amp;CSV</translation>
    </message>
    <message>
        <source>&amp;V/CSV読込</source>
        <translation>Load CS&amp;V</translation>
    </message>
    <message>
        <source>&amp;D/データベース操作</source>
        <translation>&amp;Database</translation>
    </message>
    <message>
        <source>&amp;E/書き出し…</source>
        <translation>&amp;Export…</translation>
    </message>
    <message>
        <source>&amp;R/最近使ったファイル</source>
        <translation>&amp;Recent Files</translation>
    </message>
    <message>
        <source>&amp;Q/終了</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;E/編集</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;U/元に戻す</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;R/やり直し</source>
        <translation>&amp;Redo</translation>
    </message>
    <message>
        <source>&amp;M/標準文字</source>
        <translation>Standard &amp;Font</translation>
    </message>
    <message>
        <source>&amp;K/形状</source>
        <translation>&amp;Case Style</translation>
    </message>
    <message>
        <source>&amp;J/ﾃｰﾌﾟ時間</source>
        <translation>Tape &amp;Length</translation>
    </message>
    <message>
        <source>&amp;T/ﾃｰﾌﾟ･ﾊﾞｲｱｽ</source>
        <translation>Tape B&amp;ias</translation>
    </message>
    <message>
        <source>&amp;I/ﾀｲﾄﾙ名</source>
        <translation>&amp;Title</translation>
    </message>
    <message>
        <source>&amp;A/A面</source>
        <translation>Side &amp;A</translation>
    </message>
    <message>
        <source>&amp;B/B面</source>
        <translation>Side &amp;B</translation>
    </message>
    <message>
        <source>&amp;Z/挿絵</source>
        <translation>&amp;Picture</translation>
    </message>
    <message>
        <source>&amp;P/印刷</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;2/挿絵無し印刷</source>
        <translation>&amp;Print without Picture</translation>
    </message>
    <message>
        <source>&amp;3/挿絵付印刷</source>
        <translation>Print &amp;with Picture</translation>
    </message>
    <message>
        <source>&amp;4/プリンタ設定</source>
        <translation>Printer &amp;Setup</translation>
    </message>
    <message>
        <source>&amp;5/印刷プレビュー</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>&amp;6/印刷位置の補正</source>
        <translation>Print P&amp;osition</translation>
    </message>
    <message>
        <source>&amp;7/シート印刷…</source>
        <translation>Print S&amp;heet…</translation>
    </message>
    <message>
        <source>&amp;H/ﾍﾙﾌﾟ</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;A/PLIMOについて</source>
        <translation>&amp;About PLIMO</translation>
    </message>
    <message>
        <source>&amp;H/PLIMOヘルプ</source>
        <translation>PLIMO &amp;Help</translation>
    </message>
    <message>
        <source>読み込み</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>標準フォント</source>
        <translation>Standard Font</translation>
    </message>
    <message>
        <source>形状</source>
        <translation>Case Style</translation>
    </message>
    <message>
        <source>テープ時間</source>
        <translation>Tape Length</translation>
    </message>
    <message>
        <source>挿絵無し印刷</source>
        <translation>Print without Picture</translation>
    </message>
    <message>
        <source>挿絵付き印刷</source>
        <translation>Print with Picture</translation>
    </message>
    <message>
        <source>プリンタ設定</source>
        <translation>Printer Setup</translation>
    </message>
    <message>
        <source>データベース</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>ヘルプ</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>&amp;Y/ライブラリ…</source>
        <translation>Li&amp;brary…</translation>
    </message>
</context>
</TS>
