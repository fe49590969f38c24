<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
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
        <translation>CSV files(*.CSV)|*.CSV</translation>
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
        <translation>Number of seals</translation>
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
        <translation>A part of the path is not a folder</translation>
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
    <name>plimo::PreviewLayout</name>
    <message>
        <source>.BMP ファイルが見つかりませんでした.</source>
        <translation>The .BMP file was not found.</translation>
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

Shown is what could be read. Saving it under the same name loses the parts of the original file that could not be read.</translation>
    </message>
</context>
</TS>
