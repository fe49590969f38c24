// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_harness.h"
#include "document/command_slots.h"
#include "document/csv_commands.h"
#include "document/file_commands.h"
#include "document_samples.h"
#include "platform/common_dialog.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <optional>

using namespace plimo;
using namespace plimo::test;

namespace {

// A description and a pattern, parted by "|". Both the load and the save dialog must ask for
// exactly this.
const QString kFilter = QStringLiteral("CSVﾌｧｲﾙ(*.CSV)|*.CSV");

// A file dialog that answers as the test says: a path, or nothing for Cancel.
class ScriptedFileDialog final : public CommonDialogBackend {
public:
    // Requests are kept in the order they came, so a test can check afterwards what each dialog
    // was asked to show.
    QList<FileDialogRequest> requests;
    // Answers are used up from the front, one for each dialog. A test that queues none gets
    // Cancel.
    QList<std::optional<QString>> answers;

    // The request is recorded before it is answered, so cancelled dialogs are counted too.
    std::optional<QString> chooseFile(const FileDialogRequest& request) override {
        requests << request;
        return answers.isEmpty() ? std::nullopt : answers.takeFirst();
    }
    // The CSV commands need no color or font dialog; these two answer as if cancelled.
    std::optional<quint32> chooseColor(quint32, int) override { return {}; }
    std::optional<FontChoice> chooseFont(const FontChoice&, int) override { return {}; }
};

// Only the three texts have values chosen here. The other fields come from garbageDocument(), so
// that comparing whole documents shows whether a command touched one of them.
LabelDocument labelBefore() {
    LabelDocument d = garbageDocument();
    d.title = QStringLiteral("A\r\nB");
    d.sideASongs = QStringLiteral("x");
    // One text is left empty so that a save has to write a row for it as well.
    d.sideBSongs = QString();
    return d;
}

// The CSV commands as the main window runs them: through the slots the file commands fill.
struct Commands : CommandHarness<ScriptedFileDialog> {
    // Counts calls of the preview hook. The tests expect an exact number, so one redraw too many
    // fails as surely as a missing one.
    int refreshes = 0;

    Commands() {
        // Fills the slots that run() goes through; it must come before the first command.
        registerFileCommands(commandSlots);
        state.document = labelBefore();
        state.session.fileName = QStringLiteral("new.cab");
        // The hook keeps a pointer to this object, so a Commands must stay where it was made for
        // as long as its state is used.
        state.refreshPreviewHook = [this] { ++refreshes; };
    }
};

// Puts the three texts into one string, so that a data row needs a single column for them and a
// failure shows them together.
QString textsOf(const LabelDocument& d) {
    return visible(d.title) + ' ' + visible(d.sideASongs) + ' ' + visible(d.sideBSongs);
}

} // namespace

// CSV save and load as the file menu runs them: what CMDialog1 is set to, what a cancel leaves,
// what the user is told, and when the preview is redrawn.
class TestCsvCommands : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

    // Gives the commands a full path, and the messages are searched for that same path.
    QString at(const QString& name) const { return scratch.filePath(name); }

private slots:
    // The working folder is changed before any command runs, because the cancel test looks into
    // the current folder for stray files.
    void initTestCase() { QVERIFY(scratch.enter(QStringLiteral("work"))); }

    // The rule the rows pin down: a name of three or more characters loses its last three and
    // gains "csv", and a shorter one gains ".csv". What the last three characters are does not
    // matter.
    void initialNameAndCancel_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("new label") << "new.cab"
                                   << "new.csv";
        // Only the extension changes its case; the rest of the name is kept as it was.
        QTest::newRow("upper-case extension") << "OLD.CAB"
                                              << "OLD.csv";
        QTest::newRow("Japanese name") << "夏の歌.cab"
                                       << "夏の歌.csv";
        // There is no search for a dot: "mixtape" loses "ape" and becomes "mixt" plus "csv".
        QTest::newRow("no extension: its last three letters") << "mixtape"
                                                              << "mixtcsv";
        // The limit of the rule: all three characters go and "csv" alone is left, without a dot.
        QTest::newRow("three characters") << "abc"
                                          << "csv";
        // Too short to lose three characters, so the whole name stays and ".csv" is added.
        QTest::newRow("two characters") << "ab"
                                        << "ab.csv";
        QTest::newRow("empty") << ""
                               << ".csv";
    }
    // Both dialogs propose the label's name with "csv"; Cancel ends either command without a
    // file, a message or a redraw, even though the proposed name is still in CMDialog1.
    void initialNameAndCancel() {
        QFETCH(QString, fileName);
        QFETCH(QString, proposed);
        // The name is checked on its own first, so a failure here is in the rule and not in what
        // the dialogs were given.
        QCOMPARE(csvInitialFileName(fileName), proposed);

        Commands c;
        c.state.session.fileName = fileName;
        // No answer is queued, so the dialog is cancelled. The result is still true, so it does
        // not tell whether a file was loaded.
        QVERIFY(c.run(CommandSlot::CsvLoad));
        QVERIFY(c.dialog.cancelError);
        QVERIFY(c.run(CommandSlot::CsvSave));
        // Load was run first and save second, and the two requests are looked at in that order.
        QCOMPARE(c.backend.requests.size(), 2);
        const FileDialogRequest& load = c.backend.requests[0];
        QCOMPARE(load.kind, FileDialogRequest::Kind::Open);
        QCOMPARE(load.title, QStringLiteral("CSVﾌｧｲﾙの読込"));
        const FileDialogRequest& save = c.backend.requests[1];
        QCOMPARE(save.kind, FileDialogRequest::Kind::Save);
        QCOMPARE(save.title, QStringLiteral("CSVﾌｧｲﾙの保存"));
        for (const FileDialogRequest& request : c.backend.requests) {
            QCOMPARE(request.filter, kFilter);
            QCOMPARE(request.defaultExt, QStringLiteral("CSV"));
            QCOMPARE(request.initialFileName, proposed);
        }
        QVERIFY(c.messages.shown.isEmpty());
        QCOMPARE(c.refreshes, 0);
        QVERIFY(c.state.document == labelBefore());
        // Hidden entries count as well, so neither a CSV file nor a temporary one may have been
        // made in the current folder.
        QVERIFY(QDir::current().isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // A successful save shows no message, writes one row for each text and leaves the document as
    // it was.
    void saveWritesTheThreeTexts() {
        Commands c;
        const QString path = at(QStringLiteral("songs.csv"));
        c.backend.answers = {path};
        QVERIFY(c.run(CommandSlot::CsvSave));
        // The two lines of the title become two fields, and the empty side B becomes "" before its
        // "---".
        QCOMPARE(readBytes(path), QByteArray("\"A\",\"B\",\"---\"\r\n"
                                             "\"x\",\"---\"\r\n"
                                             "\"\",\"---\"\r\n"));
        QVERIFY(c.messages.shown.isEmpty());
        // A save redraws the preview once when it succeeds, and not at all when it is cancelled or
        // fails.
        QCOMPARE(c.refreshes, 1);
        QVERIFY(c.state.document == labelBefore());
    }

    // The reason column holds just a piece of the message, enough to tell one failure from
    // another.
    void saveFailureIsTold_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sideB");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QStringList lines;
        for (int i = 1; i <= 66; ++i)
            lines << QString::number(i);
        // One line more than a row may hold; the message gives the limit, 65.
        QTest::newRow("66 lines") << lines.join(QStringLiteral("\r\n")) << QString() << "long.csv"
                                  << "65";
        // A carriage return without its line feed is refused, and the message tells which of the
        // texts holds it.
        QTest::newRow("a lone carriage return at the end") << "T"
                                                           << "x\r"
                                                           << "cr.csv"
                                                           << "B面の曲名";
        // The texts are fine here, so the failure comes from opening the file and not from
        // checking the label.
        QTest::newRow("a folder that is not there") << "T" << QString() << "no-such/songs.csv"
                                                    << "見つかりません";
    }
    // The message names the file and says why; no file is made and the preview is not redrawn.
    void saveFailureIsTold() {
        QFETCH(QString, title);
        QFETCH(QString, sideB);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        Commands c;
        c.state.document.title = title;
        c.state.document.sideBSongs = sideB;
        const QString path = at(name);
        c.backend.answers = {path};
        // The command counts as run even though the save failed; the failure is told through the
        // message alone.
        QVERIFY(c.run(CommandSlot::CsvSave));
        QCOMPARE(c.messages.shown.size(), 1);
        const MessageRequest& shown = c.messages.shown[0];
        QCOMPARE(shown.title, kApplicationTitle);
        QCOMPARE(shown.icon, MessageIcon::Exclamation);
        QVERIFY2(shown.text.contains(path), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
        // For the first two rows this shows that the texts are checked before a file is left
        // behind.
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(c.refreshes, 0);
    }

    // A full load replaces the three texts, reports success once and redraws once.
    void loadReplacesTheTexts() {
        Commands c;
        const QString path = at(QStringLiteral("in.csv"));
        // The rows mix quoted and plain fields. The comma in "Summer, 1999" is kept because the
        // field is quoted, while One,Two makes two lines.
        QVERIFY(writeBytes(path, "\"Summer, 1999\",\"---\"\r\nOne,Two,---\r\n\"\",\"---\"\r\n"));
        c.backend.answers = {path};
        QVERIFY(c.run(CommandSlot::CsvLoad));
        LabelDocument expected = labelBefore();
        expected.title = QStringLiteral("Summer, 1999\r\n");
        expected.sideASongs = QStringLiteral("One\r\nTwo\r\n");
        // An empty field is still a line, so side B becomes a single line break and not an empty
        // text.
        expected.sideBSongs = QStringLiteral("\r\n");
        // The names of the differing fields are collected for the failure text, which a plain
        // comparison of two documents would not give.
        const QStringList differences = documentDifferences(c.state.document, expected);
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
        QCOMPARE(c.messages.shown.size(), 1);
        QCOMPARE(c.messages.shown[0].title, kApplicationTitle);
        // The text ends with a lone carriage return, and the comparison is exact, so tidying it
        // away would fail.
        QCOMPARE(c.messages.shown[0].text, QStringLiteral("CSVﾌｧｲﾙを読み込みました。\r"));
        QCOMPARE(c.messages.shown[0].buttons, MessageButtons::Ok);
        QCOMPARE(c.messages.shown[0].icon, MessageIcon::None);
        QCOMPARE(c.refreshes, 1);
    }

    // Bytes that were no character are no plain success: the message says the texts are in, and
    // that some bytes were replaced.
    void loadWithReplacedBytesSaysSo() {
        Commands c;
        const QString path = at(QStringLiteral("bad-bytes.csv"));
        // Three bytes are no character: 80 in the title, FF and FD in side A. Each is replaced and
        // counted by itself, which gives the 3 in the message.
        QVERIFY(writeBytes(path, "\"T\x80\",\"---\"\r\nA\xFF\xFD,---\r\nB,---\r\n"));
        c.backend.answers = {path};
        QVERIFY(c.run(CommandSlot::CsvLoad));
        QCOMPARE(c.state.document.title, QStringLiteral("T\uFFFD\r\n"));
        QCOMPARE(c.state.document.sideASongs, QStringLiteral("A\uFFFD\uFFFD\r\n"));
        QCOMPARE(c.messages.shown.size(), 1);
        const MessageRequest& shown = c.messages.shown[0];
        QCOMPARE(shown.title, kApplicationTitle);
        // The usual success text comes first, and its closing carriage return is followed here by
        // a line feed and the warning.
        QCOMPARE(shown.text,
                 QStringLiteral("CSVﾌｧｲﾙを読み込みました。\r\n文字として読めないバイトが 3 "
                                "個あり、「\uFFFD」に置き換えました。"));
        QCOMPARE(shown.icon, MessageIcon::Exclamation);
        QCOMPARE(shown.buttons, MessageButtons::Ok);
        QCOMPARE(c.refreshes, 1);
    }

    // A file over the size limit is refused with a message and leaves the label as it was.
    void loadTooLargeIsRefused() {
        Commands c;
        const QString path = at(QStringLiteral("large.csv"));
        QVERIFY(writeBytes(path, "T,---\r\nA,---\r\nB,---\r\n"));
        // The file starts with three good rows and is then made one byte larger than 64 MiB, so
        // its size is the only ground for refusing it.
        QVERIFY(QFile::resize(path, qint64(64) * 1024 * 1024 + 1));
        c.backend.answers = {path};
        QVERIFY(c.run(CommandSlot::CsvLoad));
        // Removed before the checks, since a failing check returns at once and would leave the
        // large file in place.
        QFile::remove(path);
        QVERIFY(c.state.document == labelBefore());
        QCOMPARE(c.messages.shown.size(), 1);
        QCOMPARE(c.messages.shown[0].text,
                 path + QStringLiteral(": ファイルが大きすぎます（64 MiB まで）"));
        QCOMPARE(c.messages.shown[0].icon, MessageIcon::Exclamation);
    }

    // QByteArray("") is empty but not null and makes an empty file, while QByteArray() is null and
    // makes none. The two must give different reasons.
    void loadFailureIsTold_data() {
        QTest::addColumn<QByteArray>("bytes"); // null: no file at all
        QTest::addColumn<QString>("texts");    // the three texts afterwards
        QTest::addColumn<QString>("reason");
        const LabelDocument before = labelBefore();
        // The title is replaced and side A, which was "x", is emptied, because the load had
        // reached it when the file ended. Side B was not reached.
        QTest::newRow("title only") << QByteArray("\"T\",\"---\"\r\n") << textsOf([&] {
            LabelDocument d = before;
            d.title = QStringLiteral("T\r\n");
            d.sideASongs.clear();
            return d;
        }()) << "A面の曲名がありません";
        // The load stops at the first text: the title is emptied, and side A keeps its "x".
        QTest::newRow("empty file") << QByteArray("") << textsOf([&] {
            LabelDocument d = before;
            d.title.clear();
            return d;
        }()) << "ファイルが空です";
        // The file is never opened, so all three texts stay as they were.
        QTest::newRow("missing file") << QByteArray() << textsOf(before) << "見つかりません";
    }
    // What a file that ends early replaced stays replaced and is shown; the user is told which
    // file and why, and not that it was read.
    void loadFailureIsTold() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, texts);
        QFETCH(QString, reason);
        Commands c;
        const QString path = at(QStringLiteral("short.csv"));
        // The rows share one file name, so the file of the previous row must go, or the row
        // without a file would read it.
        QFile::remove(path);
        if (!bytes.isNull())
            QVERIFY(writeBytes(path, bytes));
        c.backend.answers = {path};
        QVERIFY(c.run(CommandSlot::CsvLoad));
        QCOMPARE(textsOf(c.state.document), texts);
        QCOMPARE(c.messages.shown.size(), 1);
        const MessageRequest& shown = c.messages.shown[0];
        QVERIFY2(shown.text.contains(path), qPrintable(shown.text));
        QVERIFY2(shown.text.contains(reason), qPrintable(shown.text));
        QCOMPARE(shown.icon, MessageIcon::Exclamation);
        // The preview is redrawn once after each of these failures, even for the missing file,
        // unlike after a failed save.
        QCOMPARE(c.refreshes, 1);
        // Nothing but the three texts is touched.
        LabelDocument others = labelBefore();
        // The three texts are copied over from the result, so the comparison that follows can fail
        // only on the other fields. The texts themselves were checked above.
        others.title = c.state.document.title;
        others.sideASongs = c.state.document.sideASongs;
        others.sideBSongs = c.state.document.sideBSongs;
        QVERIFY(c.state.document == others);
    }
};

// The macro makes the application object and runs the private slots as tests. The .moc file must
// follow, because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestCsvCommands)
#include "tst_csv_commands.moc"
