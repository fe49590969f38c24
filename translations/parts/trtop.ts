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
        <translation>stopped after %1 seconds without an end</translation>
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
    <name>plimo::CalibrationCard</name>
    <message>
        <source>実寸合わせのカード枠</source>
        <translation>Calibration card outline</translation>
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
        <translation>1 sheet</translation>
    </message>
    <message>
        <source>２枚</source>
        <translation>2 sheets</translation>
    </message>
    <message>
        <source>ﾗﾍﾞﾙ形状の設定</source>
        <translation>Label Shape</translation>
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
        <translation>Seals:</translation>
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
    <name>plimo::FontFields</name>
    <message>
        <source>ｻｲｽﾞには 1 から %1 までの数を入力してください。</source>
        <translation>Enter a size from 1 to %1.</translation>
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
    <name>plimo::ScreenCalibrationDialog</name>
    <message>
        <source>画面の実寸合わせ</source>
        <translation>Screen Calibration</translation>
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
        <translation>Song &amp;Names</translation>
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
        <translation>Print &amp;Alignment</translation>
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
</context>
</TS>
