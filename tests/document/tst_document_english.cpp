// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of the lower layers in English, through a translator built from their own
// translation file, and in Japanese without one. Most of them are put together from parts that
// are translated in different places (a field's name, an error of the system, a range), so each
// part must reach the translator, and the Japanese must stay the program's own.
#include "document/backup.h"
#include "document/csv_file.h"
#include "document/file_selection_dialog.h"
#include "document/label_file.h"
#include "document/label_loading.h"
#include "document/safe_save.h"
#include "document/startup_load.h"
#include "platform/console.h"
#include "platform/os_error.h"
#include "recording_message_sink.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cerrno>

using namespace plimo;

namespace {

using Compose = QString (*)();
// Where the cases that need a file or a folder find them; set once the test has its folder.
QString scratch;

// A label file of the oldest version whose title size (line 4) holds the given text.
QString labelFileFailure(const QByteArray& titleSize) {
    QByteArray bytes = "Plimo_v1.0_Data\r\n\"A\"\r\n\"F\"\r\n" + titleSize + "\r\n";
    LabelDocument document;
    RecordingMessageSink messages;
    return decodeLabelFile(document, bytes, messages).reason;
}

QString notANumber() {
    return labelFileFailure("abc");
}
// 99999 is a number but lies above 32767, the top of the accepted range, so this gives the range
// message and not the one for text that is no number.
QString outOfRange() {
    return labelFileFailure("99999");
}
QString cutShort() {
    LabelDocument document;
    RecordingMessageSink messages;
    return decodeLabelFile(document, "Plimo_v1.0_Data\r\n\"A\"\r\n", messages).reason;
}
// A CR at the very end of a text makes the encoding fail, so the reason is available without
// writing a file.
QString csvLineBreak() {
    LabelDocument document;
    document.sideASongs = QStringLiteral("one\r");
    QByteArray bytes;
    return encodeCsvFile(document, bytes).reason;
}
// The count is set by hand; the note depends on the result passed in, and no file has to be
// decoded for it.
QString csvReplaced() {
    LoadResult result;
    result.replacedBytes = 3;
    return csvReplacedBytesNote(result);
}
// Nothing creates the folder "missing", so the write fails with the system's own error, and the
// message joins two separately translated parts.
QString writeIntoMissingFolder() {
    return replaceFileContents(scratch + QStringLiteral("/missing/a.cab"), "x").reason;
}
// The path is only text for the message and no file is opened. The error number is given directly,
// so the result does not depend on the rights of the user running the test.
QString loadFailure() {
    return fileFailureText(loadFailureText(), QStringLiteral("/labels/a.cab"),
                           describeOsError(EACCES));
}
// Imitates an input/output error by building the failed result by hand. notRead marks the file as
// one that could not be read, which the warning takes into account.
QString startupNotRead() {
    LoadResult result = LoadResult::failed(describeOsError(EIO));
    result.notRead = true;
    return startupLoadWarning(result, scratch + QStringLiteral("/a.cab"));
}
// Uses the error number of a full disk directly, so no disk has to be filled.
QString backupFailed() {
    return backupFailureMessage(SaveResult::failed(describeOsError(ENOSPC))).text;
}
QString outOfMemory() {
    return outOfMemoryReason();
}

} // namespace

// Qt Test keeps column values by their meta type, so the function pointer type must be declared
// before addColumn and QFETCH use it. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Compose)

class TestEnglishTexts : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    // Installing a translator does not hand over ownership, so it is a member and lives as long as
    // the tests that switch it on and off.
    QTranslator english_;

    // Removing a translator that is not installed does nothing harmful, so switching to Japanese
    // is allowed at any time, even twice in a row.
    void useEnglish(bool on) {
        if (on)
            QVERIFY(QCoreApplication::installTranslator(&english_));
        else
            QCoreApplication::removeTranslator(&english_);
    }

private slots:
    void initTestCase() {
        QVERIFY(folder_.isValid());
        // The functions that build paths read this global when a row calls them, which is after
        // this point. Before it they would use paths at the root of the file system.
        scratch = folder_.path();
        QFile file(scratch + QStringLiteral("/a.cab"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(english_.load(QStringLiteral(PLIMO_TRCORE_QM)));
    }

    // Runs after every row, failed ones too. A failed comparison returns before the test's own
    // switch back, and English would otherwise stay on for the next row.
    void cleanup() { useEnglish(false); }

    void composedMessages_data() {
        QTest::addColumn<Compose>("compose");
        QTest::addColumn<QString>("japanese");
        QTest::addColumn<QString>("english");
        // The cast turns the function name into the exact pointer type of the column, which the
        // row's << operator needs.
        QTest::newRow("a field that is no number")
            << Compose(notANumber)
            << QStringLiteral("4 行目のタイトルの文字サイズが数値ではありません（「abc」）")
            << QStringLiteral("Line 4: Title size is not a number (\"abc\")");
        QTest::newRow("a field out of its range")
            << Compose(outOfRange)
            << QStringLiteral(
                   "4 行目のタイトルの文字サイズが範囲外です（「99999」、-32768 から 32767 まで）")
            << QStringLiteral("Line 4: Title size is out of range (\"99999\", -32768 to 32767)");
        QTest::newRow("a label file cut short")
            << Compose(cutShort)
            << QStringLiteral("ファイルが途中で終わっています（タイトルのフォントがありません）")
            << QStringLiteral("The file ends early (Title font is missing)");
        QTest::newRow("a CSV section ending in CR")
            << Compose(csvLineBreak)
            << QStringLiteral("A面の曲名が改行の途中（CR の後に LF がない）で終わっています")
            << QStringLiteral("Side A songs ends inside a line break (a CR without its LF)");
        QTest::newRow("bytes replaced in a CSV file")
            << Compose(csvReplaced)
            << QStringLiteral("文字として読めないバイトが 3 個あり、「\uFFFD」に置き換えました。")
            << QStringLiteral("Bytes that are not text: 3. Each was replaced with \"\uFFFD\".");
        QTest::newRow("a save into a folder that is not there")
            << Compose(writeIntoMissingFolder)
            << QStringLiteral("書き込めません（ファイルまたはフォルダが見つかりません）")
            << QStringLiteral("Cannot write (No such file or folder)");
        QTest::newRow("a failed load")
            << Compose(loadFailure)
            << QStringLiteral("レーベルファイルの読込に失敗しました。\n/labels/a.cab\n"
                              "アクセスする権限がありません")
            << QStringLiteral("Could not load the label file.\n/labels/a.cab\nPermission denied");
        // The %1 in both texts stands for the temporary folder, which differs from run to run;
        // composedMessages() fills it in.
        QTest::newRow("a label not read at start-up")
            << Compose(startupNotRead)
            << QStringLiteral(
                   "ラベルファイル「%1/a.cab」を読み込めませんでした。\n入出力エラーです")
            << QStringLiteral("Could not read the label file \"%1/a.cab\".\nInput/output error");
        QTest::newRow("a backup not written")
            << Compose(backupFailed)
            << QStringLiteral("バックアップファイル backup.cab を書き込めませんでした。\n"
                              "ディスクに空きがありません")
            << QStringLiteral("Could not write the backup file backup.cab.\n"
                              "No space left on the disk");
        QTest::newRow("memory that runs out")
            << Compose(outOfMemory) << QStringLiteral("メモリが足りません")
            << QStringLiteral("Out of memory");
    }

    // The same call gives the program's Japanese without a translator and the English with it.
    void composedMessages() {
        QFETCH(Compose, compose);
        QFETCH(QString, japanese);
        QFETCH(QString, english);
        // arg() prints a warning when a string has no place marker, so it is called only for the
        // rows that have one.
        if (japanese.contains(QLatin1String("%1")))
            japanese = japanese.arg(scratch);
        if (english.contains(QLatin1String("%1")))
            english = english.arg(scratch);
        QCOMPARE(compose(), japanese);
        useEnglish(true);
        QCOMPARE(compose(), english);
        useEnglish(false);
        // The third call shows that the text is looked up anew each time: a message cached in
        // English would fail here.
        QCOMPARE(compose(), japanese);
    }

    void fileSelectionDialog_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("save") << kFileModeSave << QStringLiteral("Select the file to save");
        QTest::newRow("load") << kFileModeLoad << QStringLiteral("Select the file to load");
    }

    // The prompt is a whole sentence in English, not the Japanese name of the mode glued to an
    // English phrase; the mode itself stays the session's own value.
    void fileSelectionDialog() {
        QFETCH(QString, mode);
        QFETCH(QString, prompt);
        // The translator has to be in place before the dialog is built, so that texts set during
        // construction are already in English.
        useEnglish(true);
        AppState state;
        state.session.fileMode = mode;
        state.session.fileDir = scratch + QLatin1Char('/');
        RecordingMessageSink messages;
        FileSelectionDialog dialog(state, messages);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select File"));
        // The widgets are found by object name, so renaming one in the dialog breaks this test
        // even when the visible text stays the same.
        QCOMPARE(dialog.findChild<QPlainTextEdit*>(QStringLiteral("txtMess"))->toPlainText(),
                 prompt);
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Name:"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cmdOk"))->text(),
                 QStringLiteral("OK"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cmdNG"))->text(),
                 QStringLiteral("Cancel"));
        // Only the displayed prompt is translated. Code that compares the mode with kFileModeSave
        // or kFileModeLoad keeps working in either language.
        QCOMPARE(state.session.fileMode, mode);
        QVERIFY(messages.shown.isEmpty());
    }
};

// Creates a full QApplication, which the dialog needs because it is made of widgets.
QTEST_MAIN(TestEnglishTexts)
#include "tst_document_english.moc"
