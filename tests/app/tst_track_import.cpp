// SPDX-License-Identifier: GPL-3.0-or-later
// The track-list import of the window (each side's menu and the file menu) with its preview and
// split point, its failures, and the tape times in the status bar and over the preview.
#include "../tracks/audio_fixtures.h"
#include "app/main_window.h"
#include "app/tape_advice.h"
#include "app/track_import_commands.h"
#include "layout/preview_widget.h"
#include "test_support.h"
#include "window_harness.h"

#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>

using namespace plimo;
using namespace plimo::test;

namespace {

// The open dialog answers with the file the test names; nothing means the user cancelled.
class FileAnswerBackend final : public CommonDialogBackend {
public:
    // The request is recorded before the answer goes back, so a test can check the dialog's title
    // even when the answer stands for a cancel. The same answer is given again on later calls
    // until the test changes it.
    std::optional<QString> chooseFile(const FileDialogRequest& request) override {
        requests.append(request);
        return answer;
    }
    // Colour and font dialogs behave as cancelled, since an empty optional is all they return.
    std::optional<quint32> chooseColor(quint32, int) override { return {}; }
    std::optional<FontChoice> chooseFont(const FontChoice&, int) override { return {}; }

    std::optional<QString> answer;
    QList<FileDialogRequest> requests;
};

// A window harness whose command slots are filled by registerTrackImportCommands. Both song lists
// start with a recognisable text, so a test can tell a side the import wrote from one it left
// alone.
struct ImportWindow : WindowHarness<FileAnswerBackend> {
    ImportWindow() : WindowHarness(commandSlotsFilledBy(registerTrackImportCommands)) {
        state.document.sideASongs = QStringLiteral("old A");
        state.document.sideBSongs = QStringLiteral("old B");
    }
};

// Presses a button by its object name. It returns void because QVERIFY2 leaves the function with a
// bare return on failure, and the name serves as the failure message.
void clickNamed(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    button->click();
}

// The label is looked up by object name on each call, so the text is current. When it is absent, a
// marker text comes back in place of a null dereference and shows up in the failure message.
QString statusText(MainWindow& window) {
    const auto* label = window.statusBar()->findChild<QLabel*>(QStringLiteral("lblTapeTimes"));
    return label ? label->text() : QStringLiteral("<no status>");
}

} // namespace

// Each test function builds its own ImportWindow, so document, messages and dialog answers start
// fresh, while the files in dir_ stay for the whole run.
class TestTrackImport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    test::ScratchWorkingDirectory scratch;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(scratch.enter());
        // The four songs last 40 minutes together. Two on each side give 20:00 against 20:00,
        // which is why the split test expects a proposal of 2.
        QVERIFY(writeBytes(path("album.txt"), "One 10:00\nTwo 10:00\nThree 5:00\nFour 15:00\n"));
    }

    void menuItems() {
        ImportWindow w;
        for (const char* name : {"mnuImportTracks", "mnuImportTracks_A", "mnuImportTracks_B"}) {
            QAction* action = w.window->menuAction(QString::fromLatin1(name));
            QVERIFY2(action, name);
            QCOMPARE(action->text(), QStringLiteral("&T/曲目の取込…"));
            QVERIFY(action->isEnabled());
        }
    }

    // Both sides: the preview proposes the best split, the user moves it by one song, and 了解
    // writes exactly what the preview showed.
    void bothSidesWithTheSplitMoved() {
        ImportWindow w;
        w.backend.answer = path("album.txt");
        QString shownA;
        int proposed = -1;
        // The step must be in place before runMenuItem, because that call returns only after the
        // dialog has closed. The captured locals carry what the step saw out to the checks below.
        ModalScript script(*w.window, {[&](QDialog& dialog) {
            auto* split = dialog.findChild<QSpinBox*>("spnSplit");
            QVERIFY(split);
            // Read before setValue below replaces the proposal.
            proposed = split->value();
            // Moving the split from 2 to 3 brings "Three 5:00" over to side A: 25:00 there, 15:00
            // left on side B.
            split->setValue(3);
            // Taken after the move and before the click, so it is the text the user would be
            // accepting.
            shownA = dialog.findChild<QPlainTextEdit*>("txtPreviewA")->toPlainText();
            clickNamed(dialog, "cmdOK");
        }});
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        QVERIFY(script.finished());
        QCOMPARE(script.seen.value(0).caption, QStringLiteral("曲目の取込"));
        QCOMPARE(script.seen.value(0).modality, Qt::ApplicationModal);
        QCOMPARE(proposed, 2);
        QCOMPARE(shownA, QStringLiteral("One 10:00\nTwo 10:00\nThree 5:00"));
        // The preview separates lines with a bare line feed, the document with carriage return and
        // line feed; the songs and their order are the same.
        QCOMPARE(w.state.document.sideASongs,
                 QStringLiteral("One 10:00\r\nTwo 10:00\r\nThree 5:00"));
        QCOMPARE(w.state.document.sideBSongs, QStringLiteral("Four 15:00"));
        QCOMPARE(w.backend.requests.value(0).title, QStringLiteral("曲目の取込"));
        // The status bar followed the new lists.
        QVERIFY2(statusText(*w.window).contains(QStringLiteral("A面 25:00")),
                 qPrintable(statusText(*w.window)));
    }

    void oneSideOnly_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("sideA");
        QTest::newRow("side A menu") << "mnuImportTracks_A" << true;
        QTest::newRow("side B menu") << "mnuImportTracks_B" << false;
    }
    // Runs once for each menu row. The whole list goes to the side the menu belongs to, and the
    // other side must keep its starting text.
    void oneSideOnly() {
        QFETCH(QString, item);
        QFETCH(bool, sideA);
        ImportWindow w;
        w.backend.answer = path("album.txt");
        ModalScript script(*w.window, {[](QDialog& dialog) {
            // With a single target side there is nothing to divide, so the dialog must come
            // without the split box.
            QVERIFY(!dialog.findChild<QSpinBox*>("spnSplit"));
            clickNamed(dialog, "cmdOK");
        }});
        w.window->runMenuItem(item);
        QVERIFY(script.finished());
        const QString all = QStringLiteral("One 10:00\r\nTwo 10:00\r\nThree 5:00\r\nFour 15:00");
        QCOMPARE(w.state.document.sideASongs, sideA ? all : QStringLiteral("old A"));
        QCOMPARE(w.state.document.sideBSongs, sideA ? QStringLiteral("old B") : all);
        // The import also leaves the session editing the side it filled.
        QCOMPARE(w.state.session.editSide, sideA ? QStringLiteral("A") : QStringLiteral("B"));
    }

    void cancelledPreviewOrFileDialogChangesNothing() {
        ImportWindow w;
        const LabelDocument before = w.state.document;
        w.backend.answer = path("album.txt");
        ModalScript script(*w.window, {[](QDialog& dialog) { clickNamed(dialog, "cmdNG"); }});
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        // Without this check the comparison below would also pass if the preview had never opened.
        QVERIFY(script.finished());
        QCOMPARE(w.state.document, before);

        // An empty answer is a cancelled file dialog. No script is set up for this run, as no
        // preview should follow.
        w.backend.answer.reset();
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        QCOMPARE(w.state.document, before);
        // Backing out is no error, so neither way of cancelling may raise a message.
        QVERIFY(w.messages.shown.isEmpty());
    }

    // What cannot be read says so, names the file, and opens no preview.
    void unreadableSource_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("names");
        // The playlist itself can be read, but the none.mp3 it lists is never created. The message
        // has to name that entry, not the playlist.
        QTest::newRow("missing playlist entry")
            << "bad.m3u" << QByteArray("#EXTINF:5,A - B\nnone.mp3\n") << "none.mp3";
        // The extension promises audio while the content is plain text, so the name alone must not
        // be enough to accept it.
        QTest::newRow("not audio") << "fake.flac" << QByteArray("text") << "fake.flac";
    }
    void unreadableSource() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, names);
        QVERIFY(writeBytes(path(name), bytes));
        ImportWindow w;
        const LabelDocument before = w.state.document;
        w.backend.answer = path(name);
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        QCOMPARE(w.state.document, before);
        // The count is checked first, since the lines below index the first message.
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown[0].title, QStringLiteral("曲目の取込"));
        QCOMPARE(w.messages.shown[0].icon, MessageIcon::Exclamation);
        QVERIFY2(w.messages.shown[0].text.contains(names), qPrintable(w.messages.shown[0].text));
    }

    // An audio file among others: asked, the user takes the whole folder in track order.
    void audioFileOffersItsFolder_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<QString>("sideA");
        QTest::newRow("the whole folder") << MessageAnswer::Yes << "First 0:01\r\nSecond 0:02";
        QTest::newRow("this file only") << MessageAnswer::No << "Second 0:02";
    }
    void audioFileOffersItsFolder() {
        QFETCH(MessageAnswer, answer);
        QFETCH(QString, sideA);
        // mkpath also succeeds when the folder exists, so the second row can run over the files of
        // the first.
        QVERIFY(QDir(dir_.path()).mkpath("album"));
        QVERIFY(writeFlac(path("album/x.flac"), 1, {"TITLE=First", "TRACKNUMBER=1"}));
        QVERIFY(writeFlac(path("album/y.flac"), 2, {"TITLE=Second", "TRACKNUMBER=2"}));
        ImportWindow w;
        w.backend.answer = path("album/y.flac");
        // Set before the menu runs: the answer to the folder question decides whether x.flac comes
        // along with the chosen y.flac.
        w.messages.answers = {answer};
        ModalScript script(*w.window, {[](QDialog& dialog) { clickNamed(dialog, "cmdOK"); }});
        w.window->runMenuItem(QStringLiteral("mnuImportTracks_A"));
        QVERIFY(script.finished());
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown[0].buttons, MessageButtons::YesNo);
        QCOMPARE(w.state.document.sideASongs, sideA);
    }

    void statusBarWords_data() {
        QTest::addColumn<QString>("tapeTime");
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("sideB");
        QTest::addColumn<QStringList>("has");
        QTest::addColumn<QStringList>("hasNot");
        // Side A adds up to 12:00 + 12:10 = 24:10, which is 1:10 over the 23:00 that one side of a
        // 46-minute tape holds. A C-50 has 25:00 a side and is enough. On side B the song "d" has
        // no time: it is counted apart and adds nothing to the 20:00.
        QTest::newRow("too short a tape")
            << "46min"
            << "a 12:00\r\nb 12:10"
            << "c 20:00\r\nd"
            << QStringList{"A面 24:10", "（1:10 超過）", "B面 20:00（時間なし 1 曲）",
                           "テープ C-46（片面 23:00）", "C-50 なら収まります"}
            << QStringList{};
        // The longer side, 20:00, stays below 30:00, so neither an excess nor another tape is
        // mentioned.
        QTest::newRow("fits") << "C-60"
                              << "a 12:00"
                              << "b 20:00" << QStringList{"テープ C-60（片面 30:00）"}
                              << QStringList{"なら収まります", "超過"};
        // Without a tape nothing can be exceeded, but advice is still given: 12:00 fits the 15:00
        // side of a C-30.
        QTest::newRow("no tape chosen")
            << ""
            << "a 12:00"
            << "" << QStringList{"テープ時間なし", "C-30 なら収まります"} << QStringList{"超過"};
        // A total of 0:00 must not lead to advice, though it would fit on the shortest tape.
        QTest::newRow("nothing timed")
            << ""
            << "a"
            << "" << QStringList{"A面 0:00"} << QStringList{"なら収まります"};
        // One side of 95:00 would need a tape of 190 minutes, so the text says that none in the
        // list will do.
        QTest::newRow("longer than any tape")
            << ""
            << "a 95:00"
            << "" << QStringList{"一覧のどのテープにも収まりません"}
            << QStringList{"なら収まります"};
    }
    void statusBarWords() {
        QFETCH(QString, tapeTime);
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        QFETCH(QStringList, has);
        QFETCH(QStringList, hasNot);
        ImportWindow w;
        w.state.document.tapeTime = tapeTime;
        w.state.document.sideASongs = sideA;
        w.state.document.sideBSongs = sideB;
        // The test writes to the document directly, so the window has to be told to bring its
        // label up to date.
        w.window->refreshPreview();
        const QString text = statusText(*w.window);
        for (const QString& words : has)
            QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" in ") + text));
        for (const QString& words : hasNot)
            QVERIFY2(!text.contains(words), qPrintable(words + QStringLiteral(" in ") + text));
    }

    // The status bar is an addition below the card: the card keeps its place and the window
    // still shows all of it at its first size.
    void statusBarBelowTheCard() {
        ImportWindow w;
        QVERIFY(w.showActive());
        QStatusBar* bar = w.window->statusBar();
        QVERIFY(bar->isVisible());
        const QWidget* preview = w.window->previewWidget();
        // Mapped into window coordinates, this point lies one row below the preview's last, so a
        // bar that starts exactly there does not overlap it.
        const QPoint previewBottom = preview->mapTo(w.window.get(), QPoint(0, preview->height()));
        QVERIFY(bar->geometry().top() >= previewBottom.y());
        // QRect::bottom() is the last row inside the menu bar. Adding 1 gives the row right under
        // it, where the preview must begin without a gap.
        QCOMPARE(preview->mapTo(w.window.get(), QPoint(0, 0)).y(),
                 w.window->menuBar()->geometry().bottom() + 1);
    }

    // The mark over the preview counts what the print lets run off the panel, and takes no
    // click away from the card.
    void overflowMarks() {
        ImportWindow w;
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("line %1").arg(i);
        // Forty lines are more than the side B panel takes, while side A keeps its single starting
        // line and so must count 0.
        w.state.document.sideBSongs = lines.join(QStringLiteral("\r\n"));
        w.window->refreshPreview();
        const auto* marks = w.window->previewWidget()->findChild<OverflowMarks*>();
        QVERIFY(marks);
        QCOMPARE(marks->linesA(), 0);
        QVERIFY(marks->linesB() > 0);
        QVERIFY(marks->testAttribute(Qt::WA_TransparentForMouseEvents));
        // The geometry is relative to the parent, so equality with the preview's own rect means
        // the marks cover it entirely.
        QCOMPARE(marks->geometry(), w.window->previewWidget()->rect());

        // Back to one line: the count must fall to 0 on the same marks object, which therefore has
        // to outlive a refresh.
        w.state.document.sideBSongs = QStringLiteral("short");
        w.window->refreshPreview();
        QCOMPARE(marks->linesB(), 0);
    }
};

// QTEST_MAIN creates the application object the widgets need and runs the private slots. The moc
// include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestTrackImport)
#include "tst_track_import.moc"
