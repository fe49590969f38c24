// SPDX-License-Identifier: GPL-3.0-or-later
#include "all_commands.h"
#include "app/startup.h"
#include "app/window/drop_handler.h"
#include "app/window/main_window.h"
#include "app/window/recent_labels.h"
#include "app/window/undo_history.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/dialog_checks.h"
#include "document/label_file.h"
#include "fixed_clock.h"
#include "label_samples.h"
#include "layout/preview_model.h"
#include "layout/preview_widget.h"
#include "platform/file_name.h"
#include "print/card_export.h"
#include "print/print_test_support.h"
#include "program_run.h"
#include "recording_message_sink.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>

using namespace plimo;
using namespace plimo::test;

namespace {

// The main window with every command of the program; the common dialog answers from a script.
struct Program : WindowHarness<ScriptedBackend> {
    // The slots are taken by value, so a test can pass commands that only record their calls and
    // leave out the rest. The window is shown at once because the key tests wait for it to become
    // active and the drop tests need laid-out positions.
    explicit Program(CommandSlots commandSlots = allCommands())
        : WindowHarness(std::move(commandSlots)) {
        window->show();
    }
    // Texts in the order they were shown, without their titles. Comparing the result with an empty
    // list is how the export tests prove that no message came up.
    QStringList textsShown() const {
        QStringList texts;
        for (const MessageRequest& shown : messages.shown)
            texts << shown.text;
        return texts;
    }
};

// The encoded label in memory, so that a test can also write a damaged file, such as the first
// half of the bytes.
QByteArray labelBytes(const LabelDocument& document) {
    return encodeLabelFile(document);
}

// A label with text on every part of the card, in the kind given.
LabelDocument sampleLabel(const QString& title, const QString& pictureFile = {}) {
    // A fixed date keeps the label the same on whatever day the tests run.
    LabelDocument document = newLabel(QDate(2003, 4, 5));
    document.title = title;
    // The Japanese song is looked up again in the text of the exported PDF, so a change here must
    // be made in exportMatchesTheCommandLine too.
    document.sideASongs = QStringLiteral("A面の一曲目\r\nSecond song");
    document.sideBSongs = QStringLiteral("B-1\r\nB-2\r\nB-3");
    document.borderStyle = 1;
    document.pictureFile = pictureFile;
    return document;
}

// Runs the external pdftotext, whose "-" sends the text to standard output. On a timeout of 30
// seconds or a failing exit code a marker text is returned. The marker does not hold the Japanese
// song, so the search for that song fails the export test when the tool does not work.
QString pdfText(const QString& pdf) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000) || text.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(text.readAllStandardOutput());
}

// What the drag and the drop of one mime payload at a point of the window came to.
struct DropOutcome {
    // Each step counts as refused until its event comes back accepted. After a refused enter the
    // other two stay false, because they are never tried.
    bool entered = false;
    bool movable = false;
    bool dropped = false;
};

// Plays a drag by sending the three events straight to the window, without a pointer. The order
// matters: QApplication passes the move and the drop on to the widget that accepted the enter. The
// events hold a bare pointer to the payload, so the caller must keep it alive until this returns.
DropOutcome dropOnto(QWidget& window, QPoint point, const QMimeData& data) {
    DropOutcome outcome;
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &enter);
    outcome.entered = enter.isAccepted();
    // A widget that refuses the enter gets no move or drop in a real drag either, so the play ends
    // here.
    if (!outcome.entered)
        return outcome;
    QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &move);
    outcome.movable = move.isAccepted();
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window, &drop);
    outcome.dropped = drop.isAccepted();
    // The dropped file is taken once the drag has ended.
    QCoreApplication::processEvents();
    return outcome;
}

// A string with "://" in it is kept as a URL of its own, which lets a remote address into the
// payload; any other string is taken as a local path. The caller owns the result.
std::unique_ptr<QMimeData> filesData(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls << (path.contains(QStringLiteral("://")) ? QUrl(path) : QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

// The middle of a preview control, in the window's coordinates.
QPoint middleOf(const MainWindow& window, const QString& control) {
    // An unknown control gives a null point, which the drop test checks for before it sends any
    // event.
    const PreviewControl* found = window.preview().find(control);
    if (!found)
        return {};
    // The preview's boxes are in millimetres: a box 30 mm wide that starts at 10 mm has its middle
    // at 10 + 30 / 2 = 25 mm.
    const QPointF mm = QPointF(found->box.leftMm + found->box.widthMm / 2,
                               found->box.topMm + found->box.heightMm / 2);
    // The card at the real size of the screen it is on.
    const double dotsPerMm = window.previewWidget()->dotsPerMm();
    // Millimetres become pixels, with the fraction cut off: 25 mm at 3.8 dots per mm is 95. The
    // point is then moved from the preview widget's coordinates to the window's, since the window
    // is what receives the events.
    const QPoint dots(int(mm.x() * dotsPerMm), int(mm.y() * dotsPerMm));
    return window.previewWidget()->mapTo(&window, dots);
}

// A widget's geometry is given in its parent's coordinates, so the centre can be used unmapped as
// long as the toolbar is a direct child of the window.
QPoint onToolbar(const MainWindow& window) {
    const auto* toolbar = window.findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    return toolbar->geometry().center();
}

} // namespace

// The tests share one scratch folder and, inside it, one settings file. Each builds its own
// window, and cleanup() runs after each test and each data row, so what a row leaves in the recent
// list does not reach the next one.
class TestDesktopWindow : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;
    // Path of the small red bitmap that initTestCase() writes; the export and drop tests read it.
    QString picture;

    // Returns the full path, or an empty string if the write failed, so callers can check the
    // result with isEmpty().
    QString writeLabel(const QString& name, const LabelDocument& document) {
        const QString path = scratch.filePath(name);
        return writeBytes(path, labelBytes(document)) ? path : QString();
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch.enter());
        // Set before any window or recent list is made, so that the settings land in the scratch
        // folder and not among the user's own. Programs started later with the system environment
        // inherit it as well.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(scratch.filePath(QStringLiteral("config"))));
        picture = scratch.filePath(QStringLiteral("red.bmp"));
        // The sides differ on purpose: the drop test compares the loaded picture's size with 40 by
        // 30, and swapped sides would show.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(picture, "BMP"));
    }
    // Qt Test calls this after each data row too. Without it the list noted by one row would be
    // the starting point of the next.
    void cleanup() {
        QFile::remove(RecentLabels::programSettingsPath());
        QFile::remove(scratch.filePath(QStringLiteral("backup.cab")));
    }

    // Each key reaches its command while the main window has the focus, and is shown beside
    // its item.
    void shortcutsReachTheirCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("shown");
        // The one entry the log must hold in the end. Its source differs by row: a recording slot,
        // the title of a save dialog, the text of a message, or "new label" when the document's
        // title was emptied.
        QTest::addColumn<QString>("reached");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("new") << "mnuNew" << int(Qt::Key_N) << ctrl << "Ctrl+N"
                             << "new label";
        QTest::newRow("load") << "mnuLode" << int(Qt::Key_O) << ctrl << "Ctrl+O"
                              << "frmFilesel 読込";
        QTest::newRow("save") << "mnuSave" << int(Qt::Key_S) << ctrl << "Ctrl+S"
                              << "frmFilesel 保存";
        QTest::newRow("print") << "mnuPrintH" << int(Qt::Key_P) << ctrl << "Ctrl+P"
                               << "print without picture";
        // Shares its letter with the row before and differs only in Shift, so the two rows
        // together show that the modifiers are told apart.
        QTest::newRow("preview") << "mnuPrintPreview" << int(Qt::Key_P) << ctrlShift
                                 << "Ctrl+Shift+P"
                                 << "print preview";
        // The command asks before it quits, and the question's text is the trace. The scripted
        // answer is Cancel, so the window must still be visible at the end.
        QTest::newRow("quit") << "mnuQuit" << int(Qt::Key_Q) << ctrl << "Ctrl+Q"
                              << "本当に終了しますか？";
        QTest::newRow("export") << "mnuExport" << int(Qt::Key_E) << ctrl << "Ctrl+E"
                                << "save dialog 書き出し";
    }
    void shortcutsReachTheirCommands() {
        QFETCH(QString, item);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, shown);
        QFETCH(QString, reached);
        // Declared before the window because the slots hold a reference to it: locals are
        // destroyed in reverse order, so the log outlives the commands that write to it.
        QStringList calls;
        CommandSlots commandSlots;
        // Load and save share this slot, and the session's file mode is what tells them apart in
        // the log.
        commandSlots.fill(CommandSlot::FileSelection, [&calls](CommandContext& context) {
            calls << QStringLiteral("frmFilesel ") + context.state.session.fileMode;
        });
        commandSlots.fill(CommandSlot::PrintWithoutPicture, [&calls](CommandContext&) {
            calls << QStringLiteral("print without picture");
        });
        // No row expects this entry. It is filled so that a key that reaches the wrong print
        // command leaves a trace and fails the comparison.
        commandSlots.fill(CommandSlot::PrintWithPicture, [&calls](CommandContext&) {
            calls << QStringLiteral("print with picture");
        });
        commandSlots.fill(CommandSlot::PrintPreview,
                          [&calls](CommandContext&) { calls << QStringLiteral("print preview"); });
        Program p(std::move(commandSlots));
        // Shortcuts are matched against the active window, so a key sent before activation could
        // go nowhere.
        QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
        // A title that is not empty, so that the new-label command has something to clear and can
        // be recognised by it.
        p.state.document.title = QStringLiteral("not new");
        p.messages.answers = {MessageAnswer::Cancel};

        QAction* action = p.window->menuAction(item);
        QVERIFY(action);
        QCOMPARE(action->shortcut().toString(), shown);
        QTest::keyClick(p.window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // Export has no recording slot here; it shows itself by asking the scripted backend for a
        // file name.
        for (const FileDialogRequest& request : p.backend.fileRequests)
            calls << QStringLiteral("save dialog ") + request.title;
        if (p.state.document.title.isEmpty())
            calls << QStringLiteral("new label");
        calls << p.textsShown();
        // The whole log is compared, so a key that sets off a second command or an unexpected
        // message fails, not just one that reaches nothing.
        QCOMPARE(calls, QStringList{reached});
        QVERIFY(p.window->isVisible());
    }

    // A modal dialog keeps its own keys: the main window's do nothing behind it.
    void aDialogKeepsItsKeys() {
        int saves = 0;
        CommandSlots commandSlots;
        // Counts saves that slip through: Ctrl+S in the main window would end in this slot.
        commandSlots.fill(CommandSlot::FileSelection, [&saves](CommandContext&) { ++saves; });
        commandSlots.fill(CommandSlot::Title, [](CommandContext& context) {
            QDialog dialog(context.window);
            dialog.setObjectName(QStringLiteral("frmTitle"));
            dialog.exec();
        });
        Program p(std::move(commandSlots));
        QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
        // The change goes through the history so that there is a step to undo. Set directly, the
        // title would survive a Ctrl+Z that reached the window, and the test would prove nothing.
        p.window->history().run(QStringLiteral("タイトルの設定"),
                                [&] { p.state.document.title = QStringLiteral("kept"); });
        // The script has to be in place before the menu item runs, since exec() does not return
        // until the dialog is closed. Behind the dialog, Ctrl+S would raise the count, Ctrl+Z
        // would take the title back and Ctrl+N would clear it. The final reject() ends exec().
        ModalScript script(*p.window, {[](QDialog& dialog) {
            QTest::keyClick(&dialog, Qt::Key_S, Qt::ControlModifier);
            QTest::keyClick(&dialog, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(&dialog, Qt::Key_N, Qt::ControlModifier);
            dialog.reject();
        }});
        p.window->runMenuItem(QStringLiteral("mnuTitle"));
        QVERIFY(script.finished());
        QCOMPARE(saves, 0);
        QCOMPARE(p.state.document.title, QStringLiteral("kept"));
    }

    // The recent list: loads and saves, newest first, each file once, eight at most, in the
    // program's settings file.
    void recentListAfterLoadsAndSaves() {
        Program p;
        // Stops the test before anything is loaded if the settings file lies outside the scratch
        // folder, where a run would change the user's own list.
        QVERIFY(RecentLabels::programSettingsPath().startsWith(scratch.filePath("config")));
        const QString a = writeLabel(QStringLiteral("a.cab"), sampleLabel(QStringLiteral("A")));
        const QString b = scratch.filePath(QStringLiteral("b.cab"));
        p.window->loadLabelFrom(a);
        // The folder carries a trailing slash, the same form that loading a label leaves in the
        // session.
        p.state.session.fileDir = scratch.path() + QLatin1Char('/');
        ModalScript save(*p.window, {[](QDialog& dialog) {
            retype(*dialog.findChild<QLineEdit*>(QStringLiteral("txtFName")),
                   QStringLiteral("b.cab"));
            clickButton(dialog, QStringLiteral("cmdOk"));
        }});
        p.window->runMenuItem(QStringLiteral("mnuSave"));
        QVERIFY(save.finished());
        QVERIFY(QFile::exists(b));
        // A cancelled dialog notes nothing.
        ModalScript cancelled(
            *p.window, {[](QDialog& dialog) { clickButton(dialog, QStringLiteral("cmdNG")); }});
        p.window->runMenuItem(QStringLiteral("mnuLode"));
        QVERIFY(cancelled.finished());
        // The save came after the load, so b stands before a.
        QCOMPARE(p.window->recentLabels().files(), (QStringList{b, a}));
        // Loading a again moves it to the front instead of adding a second entry: b, a becomes a,
        // b.
        p.window->loadLabelFrom(a);
        QCOMPARE(p.window->recentLabels().files(), (QStringList{a, b}));

        // What the next run finds, and what the menu shows.
        QCOMPARE(RecentLabels().files(), (QStringList{a, b}));
        auto* menu = p.window->findChild<QMenu*>(QStringLiteral("mnuRecent"));
        QVERIFY(menu);
        // The entries are brought up to date when the menu is about to open, so the signal is sent
        // by hand instead of popping the menu up.
        emit menu->aboutToShow();
        QCOMPARE(menu->actions().size(), 2);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("&1 ") + a);
        QCOMPARE(menu->actions()[1]->text(), QStringLiteral("&2 ") + b);

        // With a and b already noted, these ten loads make twelve files for eight places. n9 down
        // to n2 remain, while n1, n0 and the two older files fall off the end.
        for (int i = 0; i < 10; ++i) {
            const QString path =
                writeLabel(QStringLiteral("n%1.cab").arg(i), sampleLabel(QString::number(i)));
            p.window->loadLabelFrom(path);
        }
        const QStringList files = p.window->recentLabels().files();
        QCOMPARE(files.size(), RecentLabels::kMaxFiles);
        QCOMPARE(files.first(), scratch.filePath(QStringLiteral("n9.cab")));
        QCOMPARE(files.last(), scratch.filePath(QStringLiteral("n2.cab")));
    }

    // Only labels that were read or written are noted: a start on a new label notes nothing,
    // even beside a file of the new label's name; nor does a start on a missing file or on a
    // folder. A start on a label file notes it.
    void recentListHoldsOnlyRealFiles_data() {
        // Given as on the command line: relative names are looked up in the scratch folder, which
        // is the working directory.
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("noted");
        QTest::newRow("a new label, new.cab beside it") << "" << false;
        QTest::newRow("a missing file") << "missing.cab" << false;
        QTest::newRow("a folder") << "folder/" << false;
        QTest::newRow("a label file") << "start.cab" << true;
        // The byte ff occurs in no valid UTF-8 text, so the name survives only if it is carried
        // through decoding, the settings file and encoding without loss.
        QTest::newRow("a label file whose name is no UTF-8")
            << decodeFileName("lab\xff\x83\x65.cab") << true;
    }
    void recentListHoldsOnlyRealFiles() {
        QFETCH(QString, argument);
        QFETCH(bool, noted);
        // Both label files are written in each row, so the rows differ in the argument alone. A
        // check that merely asked whether the label's path exists would note new.cab for a new
        // label.
        QVERIFY(!writeLabel(QStringLiteral("new.cab"), sampleLabel(QStringLiteral("N"))).isEmpty());
        QVERIFY(
            !writeLabel(QStringLiteral("start.cab"), sampleLabel(QStringLiteral("S"))).isEmpty());
        // Written by the program's own writer, which takes the name's bytes as they are.
        if (argument.startsWith(QLatin1String("lab")))
            QVERIFY(writeLabelFileAt(sampleLabel(QStringLiteral("S")), scratch.filePath(argument))
                        .saved);
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("folder")));
        AppState state;
        RecordingMessageSink messages;
        // The start-up steps are called directly, without a window, and the fixed clock keeps the
        // date of a new label from changing between runs.
        const StartupLoad load = startUp(state, argument, messages, FixedClock(QDate(2001, 2, 3)));
        RecentLabels recent;
        noteStartupLabel(recent, argument, load.result, labelFilePath(state.session));
        // The argument is relative but the list holds full paths, so an entry stays good when the
        // program is next started from another folder.
        QCOMPARE(recent.files(), noted ? QStringList{scratch.filePath(argument)} : QStringList());
        // The settings file itself keeps the name's bytes, so that the next start finds it too
        // (this process's settings cache alone would hide a lossy file).
        QVERIFY(!readBytes(RecentLabels::programSettingsPath()).contains("\xEF\xBF\xBD"));
        // Nor is a name that is no file, however it comes.
        recent.add(scratch.filePath(QStringLiteral("never-saved.cab")));
        recent.add(QString());
        // Neither of the two additions may change the count: the row that noted a file keeps its
        // one entry and the others stay empty.
        QCOMPARE(recent.files().size(), noted ? 1 : 0);
    }

    // Choosing an entry loads the label as 読込 does; one that went away is said so and taken
    // off the list, and the label stays.
    void choosingARecentEntry() {
        Program p;
        const QString kept =
            writeLabel(QStringLiteral("kept.cab"), sampleLabel(QStringLiteral("Kept")));
        const QString gone =
            writeLabel(QStringLiteral("gone.cab"), sampleLabel(QStringLiteral("Gone")));
        RecentLabels recent;
        // Added through a list object separate from the window's, so the window has to pick the
        // entries up from the settings. Newest first, the menu then shows gone at index 0 and kept
        // at index 1.
        recent.add(kept);
        recent.add(gone);
        // Removed only after it was added, since the list does not take a path with no file behind
        // it.
        QVERIFY(QFile::remove(gone));
        auto* menu = p.window->findChild<QMenu*>(QStringLiteral("mnuRecent"));
        emit menu->aboutToShow();
        menu->actions()[1]->trigger();
        QCOMPARE(p.state.document.title, QStringLiteral("Kept"));
        QCOMPARE(p.state.session.fileName, QStringLiteral("kept.cab"));
        QCOMPARE(p.state.session.fileDir, scratch.path() + QLatin1Char('/'));
        // The file is read a second time apart from the window, so the whole document can be
        // compared and not just its title. The separate sink keeps this reading out of the
        // window's messages.
        LabelDocument read;
        RecordingMessageSink quiet;
        QVERIFY(readLabelFileAt(read, kept, quiet).loaded());
        QCOMPARE(p.state.document, read);
        QVERIFY(p.messages.shown.isEmpty());

        emit menu->aboutToShow();
        // Index 1 again, but another file: choosing kept moved it to the front, so the file that
        // went away is now second.
        menu->actions()[1]->trigger();
        QCOMPARE(p.messages.shown.size(), 1);
        QVERIFY(p.messages.shown[0].text.contains(gone));
        QVERIFY(p.messages.shown[0].text.contains(QStringLiteral("見つかりません")));
        QCOMPARE(p.state.document.title, QStringLiteral("Kept"));
        QCOMPARE(p.window->recentLabels().files(), QStringList{kept});
    }

    // A file that cannot be read fails as it does through the file-selection window: the same
    // message, and the label and its name as they were.
    void aBrokenRecentFileFailsAsTheDialogDoes() {
        const QByteArray whole = labelBytes(sampleLabel(QStringLiteral("Whole")));
        const QString broken = scratch.filePath(QStringLiteral("broken.cab"));
        // Half of a valid file: the name is that of a label and the beginning is right, but the
        // contents break off.
        QVERIFY(writeBytes(broken, whole.left(whole.size() / 2)));

        // The failure is first produced through the dialog, and its messages become the yardstick
        // for the same failure through the recent list.
        Program byDialog;
        byDialog.state.session.fileDir = scratch.path() + QLatin1Char('/');
        ModalScript script(*byDialog.window, {[](QDialog& dialog) {
            retype(*dialog.findChild<QLineEdit*>(QStringLiteral("txtFName")),
                   QStringLiteral("broken.cab"));
            clickButton(dialog, QStringLiteral("cmdOk"));
            // The dialog is still open after the failed load, so the script has to leave it with
            // this second button.
            clickButton(dialog, QStringLiteral("cmdNG"));
        }});
        byDialog.window->runMenuItem(QStringLiteral("mnuLode"));
        QVERIFY(script.finished());
        // Makes sure there is a message to compare with; otherwise two silent failures would count
        // as equal.
        QCOMPARE(byDialog.messages.shown.size(), 1);

        Program byList;
        byList.state.session.fileDir = byDialog.state.session.fileDir;
        // A copy taken after the folder is set and before the load, so any field of the document
        // or the session that the failed load touches shows as a difference.
        const AppState before = byList.state;
        byList.window->loadLabelFrom(broken);
        QCOMPARE(byList.textsShown(), byDialog.textsShown());
        QCOMPARE(byList.messages.shown[0].title, byDialog.messages.shown[0].title);
        QCOMPARE(byList.state.document, before.document);
        QCOMPARE(byList.state.session, before.session);
        QCOMPARE(byList.window->history().stack().count(), 0);
        QVERIFY(byList.window->recentLabels().files().isEmpty());
    }

    // The window's export writes what plimo --export writes for the same label and options.
    void exportMatchesTheCommandLine_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("withPicture");
        QTest::addColumn<int>("dpi"); // 0: the dialog's default left alone
        QTest::newRow("pdf") << "pdf" << false << 0;
        QTest::newRow("pdf with picture") << "pdf" << true << 0;
        // Neither side is given a resolution here, so the row also shows that the dialog and the
        // command line have the same default.
        QTest::newRow("png at the default 300") << "png" << false << 0;
        QTest::newRow("png at 150 with picture") << "png" << true << 150;
    }
    void exportMatchesTheCommandLine() {
        QFETCH(QString, suffix);
        QFETCH(bool, withPicture);
        QFETCH(int, dpi);
        // The label names the picture in each row. Whether it gets onto the card is decided by the
        // check box on one side and --with-picture on the other.
        const QString label = writeLabel(QStringLiteral("export.cab"),
                                         sampleLabel(QStringLiteral("書き出し Export"), picture));
        const QString fromWindow = scratch.filePath(QStringLiteral("window.") + suffix);
        const QString fromCommandLine = scratch.filePath(QStringLiteral("cli.") + suffix);
        // Rows with the same suffix write to the same names, so a file left by an earlier row
        // could otherwise pass for this row's output.
        QFile::remove(fromWindow);
        QFile::remove(fromCommandLine);

        QStringList arguments{QStringLiteral("--export"), fromCommandLine};
        if (withPicture)
            arguments << QStringLiteral("--with-picture");
        if (dpi)
            arguments << QStringLiteral("--dpi") << QString::number(dpi);
        const ProgramRun run = runProgram(arguments << label,
                                          QProcessEnvironment::systemEnvironment(), scratch.path());
        QCOMPARE(run.status, 0);

        Program p;
        QVERIFY(QTest::qWaitForWindowActive(p.window.get()));
        p.window->loadLabelFrom(label);
        p.backend.fileAnswer = fromWindow;
        // The script only notes what the dialog showed; the comparisons follow once it is closed.
        int shownDpi = 0;
        bool dpiEnabled = false;
        ModalScript script(*p.window, {[&](QDialog& dialog) {
            auto* box = dialog.findChild<QSpinBox*>(QStringLiteral("spinDpi"));
            shownDpi = box->value();
            dpiEnabled = box->isEnabled();
            if (dpi)
                box->setValue(dpi);
            dialog.findChild<QCheckBox*>(QStringLiteral("chkPicture"))->setChecked(withPicture);
            clickButton(dialog, QStringLiteral("cmdOK"));
        }});
        QTest::keyClick(p.window.get(), Qt::Key_E, Qt::ControlModifier);
        QVERIFY(script.finished());
        QCOMPARE(p.textsShown(), QStringList());
        QCOMPARE(p.backend.fileRequests.size(), 1);
        QCOMPARE(p.backend.fileRequests[0].kind, FileDialogRequest::Kind::Save);
        // The suggested name is the label's own with the suffix changed: export.cab gives
        // export.pdf, also in the rows that then choose a PNG.
        QCOMPARE(p.backend.fileRequests[0].initialFileName, QStringLiteral("export.pdf"));
        QVERIFY(p.backend.fileRequests[0].filter.contains(QStringLiteral("*.PNG")));
        QCOMPARE(shownDpi, 300);
        // The box shows 300 in both cases but can be changed only for a PNG.
        QCOMPARE(dpiEnabled, suffix == QStringLiteral("png"));

        if (suffix == QStringLiteral("png")) {
            const QByteArray bytes = readBytes(fromWindow);
            // Without this, two files that could not be read would compare as equal.
            QVERIFY(!bytes.isEmpty());
            QCOMPARE(bytes, readBytes(fromCommandLine));
            QCOMPARE(QImage(fromWindow).size(), pngPageSize(dpi ? dpi : 300));
        } else {
            // PDFs are not compared byte for byte, because a PDF can carry such things as its
            // creation time. The page count, the text and the rendered pages stand in for that.
            QCOMPARE(pdfPageCount(fromWindow), 1);
            QCOMPARE(pdfPageCount(fromCommandLine), 1);
            const QString text = pdfText(fromWindow);
            QVERIFY(text.contains(QStringLiteral("A面の一曲目")));
            QCOMPARE(text, pdfText(fromCommandLine));
            QCOMPARE(renderPdf(fromWindow, 50), renderPdf(fromCommandLine, 50));
        }
        // The status bar says what was written, and where.
        QCOMPARE(p.window->statusBar()->currentMessage(),
                 QStringLiteral("window.%1 を書き出しました（%2）")
                     .arg(suffix, QDir::toNativeSeparators(QFileInfo(fromWindow).absolutePath())));
        // The export changed nothing of the label.
        QCOMPARE(p.window->history().stack().count(), 1);
    }

    // A sheet from the window: the label being edited, then the labels added to the list, each
    // as many times as chosen, with crop marks, on the paper chosen: what plimo --export --sheet
    // writes for the same files. The dialog shows its own size and paper and keeps the choice.
    void aSheetExportMatchesTheCommandLine_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("letter");
        QTest::newRow("pdf on Letter") << "pdf" << true;
        QTest::newRow("png on A4") << "png" << false;
    }
    void aSheetExportMatchesTheCommandLine() {
        QFETCH(QString, suffix);
        QFETCH(bool, letter);
        const QString label = writeLabel(QStringLiteral("sheet-first.cab"),
                                         sampleLabel(QStringLiteral("シート First")));
        LabelDocument slim = sampleLabel(QStringLiteral("スリム Second"));
        // A second kind of case gives cards of another size, so the sheet has to arrange unlike
        // rows and not just repeat one.
        slim.caseKind = case_kind::kSlim1;
        const QString other = writeLabel(QStringLiteral("sheet-second.cab"), slim);
        const QString fromWindow = scratch.filePath(QStringLiteral("sheet-window.") + suffix);
        const QString fromCommandLine = scratch.filePath(QStringLiteral("sheet-cli.") + suffix);
        QFile::remove(fromWindow);
        QFile::remove(fromCommandLine);
        // Two copies of each of the two labels make four cards. Without --paper the command line
        // uses A4, which matches index 0 of the dialog's paper list.
        QStringList arguments{QStringLiteral("--export"), fromCommandLine,
                              QStringLiteral("--sheet"),  QStringLiteral("--copies"),
                              QStringLiteral("2"),        QStringLiteral("--crop-marks")};
        if (letter)
            arguments << QStringLiteral("--paper") << QStringLiteral("letter");
        const ProgramRun run = runProgram(arguments << label << other,
                                          QProcessEnvironment::systemEnvironment(), scratch.path());
        QCOMPARE(run.status, 0);

        Program p;
        p.window->loadLabelFrom(label);
        p.backend.fileAnswer = fromWindow;
        ModalScript script(*p.window, {[&](QDialog& dialog) {
            auto* sheet = dialog.findChild<QGroupBox*>(QStringLiteral("fraSheet"));
            QVERIFY(sheet && sheet->isCheckable() && !sheet->isChecked());
            // A checkable group box keeps its children disabled while it is unticked, so it is
            // ticked before the sheet's options are used.
            sheet->setChecked(true);
            dialog.findChild<QSpinBox*>(QStringLiteral("spinCopies"))->setValue(2);
            dialog.findChild<QCheckBox*>(QStringLiteral("chkCropMarks"))->setChecked(true);
            auto* paper = dialog.findChild<QComboBox*>(QStringLiteral("cboPaper"));
            QCOMPARE(paper->currentIndex(), 0);
            paper->setCurrentIndex(letter ? 1 : 0);
            // The name of the output was already asked for before this dialog opened, so the new
            // answer goes to the add button and not to the export.
            p.backend.fileAnswer = other;
            clickButton(dialog, QStringLiteral("cmdAddLabel"));
            QCOMPARE(dialog.findChild<QListWidget*>(QStringLiteral("lstLabels"))->count(), 1);
            clickButton(dialog, QStringLiteral("cmdOK"));
        }});
        p.window->exportCard();
        QVERIFY(script.finished());
        QCOMPARE(p.textsShown(), QStringList());
        if (suffix == QStringLiteral("png")) {
            // A PNG sheet has the size of the whole A4 page at the default 300, not that of a
            // single card.
            QCOMPARE(QImage(fromWindow).size(), pngPageSize(300, Paper::A4));
            QCOMPARE(readBytes(fromWindow), readBytes(fromCommandLine));
        } else {
            // Letter is too short for a row of Normal cards above a row of Slim1 cards.
            QCOMPARE(pdfPageCount(fromWindow), 2);
            QCOMPARE(pdfText(fromWindow), pdfText(fromCommandLine));
            QCOMPARE(renderPdf(fromWindow, 50), renderPdf(fromCommandLine, 50));
        }
        // The next export starts from this one's choice.
        p.backend.fileAnswer = fromWindow;
        // The second dialog is only looked at and then cancelled. It must come up with the sheet
        // ticked, two copies and the added label still listed.
        ModalScript again(*p.window, {[&](QDialog& dialog) {
            QVERIFY(dialog.findChild<QGroupBox*>(QStringLiteral("fraSheet"))->isChecked());
            QCOMPARE(dialog.findChild<QSpinBox*>(QStringLiteral("spinCopies"))->value(), 2);
            QCOMPARE(dialog.findChild<QListWidget*>(QStringLiteral("lstLabels"))->count(), 1);
            clickButton(dialog, QStringLiteral("cmdNG"));
        }});
        p.window->exportCard();
        QVERIFY(again.finished());
        // The one step is the load at the start; neither the export nor the cancelled dialog may
        // add another.
        QCOMPARE(p.window->history().stack().count(), 1);
    }

    // A label on the sheet's list that cannot be read is said as 読込 says it, and nothing is
    // written.
    void aSheetWithAnUnreadableLabelWritesNothing() {
        const QString path = scratch.filePath(QStringLiteral("sheet-none.pdf"));
        const QString gone = scratch.filePath(QStringLiteral("no-such-label.cab"));
        // A file left by an earlier run would make the last check fail although nothing was
        // written.
        QFile::remove(path);
        Program p;
        p.backend.fileAnswer = path;
        ModalScript script(*p.window, {[&](QDialog& dialog) {
            dialog.findChild<QGroupBox*>(QStringLiteral("fraSheet"))->setChecked(true);
            // Switched inside the dialog, after the output name was taken, so that the unreadable
            // path is what the add button receives.
            p.backend.fileAnswer = gone;
            clickButton(dialog, QStringLiteral("cmdAddLabel"));
            clickButton(dialog, QStringLiteral("cmdOK"));
        }});
        p.window->exportCard();
        QVERIFY(script.finished());
        QCOMPARE(p.messages.shown.size(), 1);
        // The message is a heading, the label's full path on a line of its own, and then the
        // reason, so the user can tell which label of the sheet failed.
        QVERIFY2(p.messages.shown[0].text.startsWith(
                     QStringLiteral("レーベルファイルの読込に失敗しました。\n") + gone +
                     QLatin1Char('\n')),
                 qPrintable(p.messages.shown[0].text));
        QVERIFY(!QFileInfo::exists(path));
    }

    // A write that fails says why and leaves no file; a name of another type writes nothing.
    void aFailedExport_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reasonPart");
        QTest::newRow("missing folder") << "no-such-folder/card.pdf"
                                        << "";
        QTest::newRow("another type") << "card.jpg"
                                      << ".pdf";
    }
    void aFailedExport() {
        QFETCH(QString, name);
        QFETCH(QString, reasonPart);
        Program p;
        const QString path = scratch.filePath(name);
        p.backend.fileAnswer = path;
        ModalScript script(*p.window,
                           {[](QDialog& dialog) { clickButton(dialog, QStringLiteral("cmdOK")); }});
        p.window->exportCard();
        QCOMPARE(p.messages.shown.size(), 1);
        // The text is the heading with its line break, the path, another line break and the
        // reason. The size check further down asks for more than heading + path + 2; one of those
        // two is the line break, so the reason must have at least two characters.
        const QString text = p.messages.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("書き出しに失敗しました。\n") + path + '\n'),
                 qPrintable(text));
        // The reason follows the name, and says something.
        QVERIFY(text.size() >
                QStringLiteral("書き出しに失敗しました。\n").size() + path.size() + 2);
        QVERIFY(text.contains(reasonPart));
        QVERIFY(!QFileInfo::exists(path));
        // Searches the folder for any name with "card" in it, so a half-written file under a
        // temporary name is found too. For the folder that does not exist the list is simply
        // empty.
        QCOMPARE(QDir(QFileInfo(path).absolutePath()).entryList({QStringLiteral("*card*")}),
                 QStringList());
        // Nothing was written, and the status bar says nothing of it.
        QCOMPARE(p.window->statusBar()->currentMessage(), QString());
    }

    // A label file loads wherever it lands; a picture onto the card; a CSV file onto a song
    // panel; everything else is refused without a word.
    void drops_data() {
        // A key into the table of payloads in drops(); the next column is the name of a preview
        // control, or "toolbar" for a point off the card.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("title");       // the title after the drop
        QTest::addColumn<QString>("pictureFile"); // pictureFile after the drop
        QTest::newRow("label on the card") << "label"
                                           << "txtT" << true << "Dropped"
                                           << "";
        QTest::newRow("label on the toolbar") << "label"
                                              << "toolbar" << true << "Dropped"
                                              << "";
        QTest::newRow("picture on the card") << "picture"
                                             << "txtA" << true << "Before"
                                             << "picture";
        QTest::newRow("picture on the toolbar") << "picture"
                                                << "toolbar" << false << "Before"
                                                << "";
        // The first record of the CSV file supplies the title, so this drop changes the title as
        // well, line break included.
        QTest::newRow("csv on side B's songs") << "csv"
                                               << "txtB" << true << "T1\r\n"
                                               << "";
        QTest::newRow("csv on the title") << "csv"
                                          << "txtT" << false << "Before"
                                          << "";
        QTest::newRow("track list on side A's songs") << "tracks"
                                                      << "txtA" << true << "Before"
                                                      << "";
        QTest::newRow("track list on the title") << "tracks"
                                                 << "txtT" << false << "Before"
                                                 << "";
        QTest::newRow("unknown file") << "text"
                                      << "txtT" << false << "Before"
                                      << "";
        // The file has the same .cab suffix as a label, so the suffix alone must not decide what
        // is accepted.
        QTest::newRow("cabinet archive") << "cabinet"
                                         << "txtT" << false << "Before"
                                         << "";
        // Each of the two files would be accepted alone; it is their number that is refused.
        QTest::newRow("two labels") << "two"
                                    << "txtT" << false << "Before"
                                    << "";
        QTest::newRow("folder") << "folder"
                                << "txtT" << false << "Before"
                                << "";
        QTest::newRow("missing file") << "missing"
                                      << "txtT" << false << "Before"
                                      << "";
        // The name ends like a label's, but the URL is not a local file.
        QTest::newRow("remote label") << "remote"
                                      << "txtT" << false << "Before"
                                      << "";
    }
    void drops() {
        QFETCH(QString, file);
        QFETCH(QString, where);
        QFETCH(bool, taken);
        QFETCH(QString, title);
        QFETCH(QString, pictureFile);
        const QString label =
            writeLabel(QStringLiteral("dropped.cab"), sampleLabel(QStringLiteral("Dropped")));
        const QString csv = scratch.filePath(QStringLiteral("dropped.csv"));
        QVERIFY(writeBytes(csv, "\"T1\",\"---\"\r\n\"a\",\"---\"\r\n\"b\",\"---\"\r\n"));
        const QString text = scratch.filePath(QStringLiteral("notes.dat"));
        QVERIFY(writeBytes(text, "just some words\n"));
        const QString tracks = scratch.filePath(QStringLiteral("tracks.txt"));
        QVERIFY(writeBytes(tracks, "First track\nSecond track\n"));
        const QString cabinet = scratch.filePath(QStringLiteral("setup.cab"));
        // MSCF is the signature of a Microsoft cabinet. The length 8 is given because the zero
        // bytes would otherwise end the string after four characters.
        QVERIFY(writeBytes(cabinet, QByteArray("MSCF\0\0\0\0", 8) + QByteArray(64, 'x')));
        const QHash<QString, QStringList> files = {
            {QStringLiteral("label"), {label}},
            {QStringLiteral("picture"), {picture}},
            {QStringLiteral("csv"), {csv}},
            {QStringLiteral("text"), {text}},
            {QStringLiteral("tracks"), {tracks}},
            {QStringLiteral("cabinet"), {cabinet}},
            {QStringLiteral("two"), {label, label}},
            {QStringLiteral("folder"), {scratch.path()}},
            {QStringLiteral("missing"), {scratch.filePath(QStringLiteral("nothing.cab"))}},
            {QStringLiteral("remote"), {QStringLiteral("https://example.org/label.cab")}},
        };

        Program p;
        // Set directly and not through the history, so the undo stack is still empty and the count
        // at the end belongs to the drop alone.
        p.state.document.title = QStringLiteral("Before");
        // The document was changed without the window's knowledge, so the preview is rebuilt
        // before positions are read from it.
        p.window->refreshPreview();
        const QPoint point =
            where == QStringLiteral("toolbar") ? onToolbar(*p.window) : middleOf(*p.window, where);
        QVERIFY(!point.isNull());
        const std::unique_ptr<QMimeData> data = filesData(files.value(file));
        // The track-list import shows what it will put in and waits for 了解.
        QString importCaption;
        // Set up for each row, though a dialog opens only for an accepted track list. In the other
        // rows the script has nothing to answer and the caption must stay empty.
        ModalScript confirmImport(*p.window, {[&importCaption](QDialog& dialog) {
            importCaption = dialog.objectName();
            clickButton(dialog, QStringLiteral("cmdOK"));
        }});
        const DropOutcome outcome = dropOnto(*p.window, point, *data);
        if (file == QStringLiteral("tracks") && taken) {
            // The import dialog can open after the drop event has returned, so this keeps the
            // event loop running until the script has seen it or the wait runs out.
            QTRY_COMPARE(importCaption, QStringLiteral("frmTrackImport"));
            QVERIFY(p.state.document.sideASongs.startsWith(QStringLiteral("First track")));
            // The list was dropped on side A's panel, and the session remembers that side as the
            // one being edited.
            QCOMPARE(p.state.session.editSide, QStringLiteral("A"));
        } else {
            QCOMPARE(importCaption, QString());
        }
        // A refusal at any of the three steps counts as not taken, while an accepted drop must
        // pass all of them.
        QCOMPARE(outcome.entered && outcome.movable && outcome.dropped, taken);
        QCOMPARE(p.state.document.title, title);
        // The column only marks whether a picture is expected. The real path lies in the scratch
        // folder and is not known until the test runs.
        QCOMPARE(p.state.document.pictureFile, pictureFile.isEmpty() ? QString() : picture);
        if (file == QStringLiteral("picture") && taken) {
            // Not just the path is stored: the image itself has been loaded for the commands to
            // use.
            QCOMPARE(p.window->commandContext().picture.size(), QSize(40, 30));
            QCOMPARE(p.window->history().stack().undoText(), QStringLiteral("挿絵の設定"));
        }
        // Only the CSV load says it is done; a refused drop says nothing.
        QCOMPARE(p.messages.shown.size(), file == QStringLiteral("csv") && taken ? 1 : 0);
        // An accepted drop is a single undo step whatever it changes, and a refused one leaves
        // none.
        QCOMPARE(p.window->history().stack().count(), taken ? 1 : 0);
    }
};

// Widgets, shortcuts and drop events need a QApplication, which this macro creates before it runs
// the tests.
QTEST_MAIN(TestDesktopWindow)
#include "tst_desktop_window.moc"
