// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup.h"
#include "app/window/about_box.h"
#include "app/window/activation_guard.h"
#include "app/window/help.h"
#include "app/window/main_window.h"
#include "app/window/routes.h"
#include "app/window/window_controls.h"
#include "document/backup.h"
#include "fixed_clock.h"
#include "layout/card_geometry.h"
#include "layout/preview_widget.h"
#include "platform/clock.h"
#include "platform/message_sink.h"
#include "platform/units.h"
#include "platform/warning_color.h"
#include "recording_message_sink.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>

#include <array>
#include <cmath>

using namespace plimo;

namespace {

// Drives the main window through its menus, toolbar, preview, closing, help and start-up, and
// looks at what the user would get. Most tests build a Window, change w.state directly, run a
// command and then read the state, the recorded messages, the preview elements or a grabbed
// picture. Commands of other parts are replaced by small functions in CommandSlots that count or
// record their calls. The working directory is shared by all tests: it is entered once at the
// beginning, and the backup written there on quitting is removed after each test. The fixed clock
// serves the start-up tests.
const FixedClock kClock(test::kWindowToday);

// A main window over its own state, in a scratch working directory (the backup lands there).
using Window = test::WindowHarness<>;

// Separators are listed like other items, so a list compared with this result also fixes where
// they stand.
QStringList actionNames(const QList<QAction*>& actions) {
    QStringList names;
    for (const QAction* action : actions)
        names << action->objectName();
    return names;
}

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT

    test::ScratchWorkingDirectory scratch;

private slots:
    // Has to come before any window is closed, because the backup is written to the current
    // directory.
    void initTestCase() { QVERIFY(scratch.enter()); }
    // Without this, a backup left by one test could satisfy the next test that looks for one.
    void cleanup() { QFile::remove(scratch.filePath(kBackupFileName)); }

    void captionAndMenuBar() {
        Window w;
        QCOMPARE(w.window->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(w.window->windowTitle(), QStringLiteral("zodezize･dare PLIMO95 Ver2.2"));
        const QList<QAction*> menus = w.window->menuBar()->actions();
        QStringList captions;
        for (const QAction* menu : menus)
            captions << menu->text();
        // Captions are compared as whole strings, with the half-width katakana and the '&' in
        // front of the access key.
        QCOMPARE(captions, (QStringList{QStringLiteral("&F/ﾌｧｲﾙ"), QStringLiteral("&E/編集"),
                                        QStringLiteral("&V/表示"), QStringLiteral("&P/印刷"),
                                        QStringLiteral("&H/ﾍﾙﾌﾟ")}));
        const auto* file = w.window->findChild<QMenu*>(QStringLiteral("mnuFile"));
        QVERIFY(file);
        QCOMPARE(actionNames(file->actions()),
                 (QStringList{"mnuNew", "mnuSave", "mnuLode", "mnuSaveCSV", "mnuLoadCSV",
                              "mnuImportTracks", "mnuDB", "mnuLibrary", "mnuExport", "mnuRecent",
                              "mnuD", "mnuQuit"}));
        // The eleventh entry, mnuD, is a separator although it has a name like the commands; the
        // list above alone would not show that.
        QVERIFY(file->actions()[10]->isSeparator());
        const auto* edit = w.window->findChild<QMenu*>(QStringLiteral("mnuEdit"));
        QCOMPARE(actionNames(edit->actions()),
                 (QStringList{"mnuUndo", "mnuRedo", "mnuUndoD", "mnuHyoujun", "mnuKind", "mnuTime",
                              "mnuTapebias", "mnuTitle", "mnuAside", "mnuBside", "mnuPicture"}));
        const auto* sideB = w.window->findChild<QMenu*>(QStringLiteral("mnuBside"));
        QCOMPARE(sideB->title(), QStringLiteral("&B/B面"));
        // The items of side B carry the ending _B, which keeps their object names apart from those
        // of side A, such as mnuName_A.
        QCOMPARE(actionNames(sideB->actions()), (QStringList{"mnuNR_B", "mnuDate_B", "mnuSource_B",
                                                             "mnuName_B", "mnuImportTracks_B"}));
        QCOMPARE(sideB->actions()[0]->text(), QStringLiteral("&R/ﾉｲｽﾞﾘﾀﾞｸｼｮﾝ"));
        QCOMPARE(w.window->findChild<QAction*>(QStringLiteral("mnuTapebias"))->text(),
                 QStringLiteral("&T/ﾃｰﾌﾟ･ﾊﾞｲｱｽ"));
        QCOMPARE(w.window->findChild<QAction*>(QStringLiteral("mnuPrintSet"))->text(),
                 QStringLiteral("&4/プリンタ設定"));
        QCOMPARE(w.window->findChild<QAction*>(QStringLiteral("plimohelp"))->text(),
                 QStringLiteral("&H/PLIMOヘルプ"));
    }

    void toolbarOnTheRight() {
        Window w;
        auto* toolbar = w.window->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        QVERIFY(toolbar);
        QCOMPARE(w.window->toolBarArea(toolbar), Qt::RightToolBarArea);
        const QList<QAction*> actions = toolbar->actions();
        // The sizes are compared first, because the loop uses one index for both the toolbar and
        // the table.
        QCOMPARE(actions.size(), qsizetype(toolbarButtons().size()));
        for (qsizetype i = 0; i < actions.size(); ++i) {
            const ToolbarButton& button = toolbarButtons()[std::size_t(i)];
            QCOMPARE(actions[i]->isSeparator(), button.isSeparator());
            if (button.isSeparator())
                continue;
            QCOMPARE(actions[i]->text(), button.caption);
            QCOMPARE(actions[i]->toolTip(), button.tooltip);
            QCOMPARE(actions[i]->data().toString(), button.key);
            QVERIFY(!actions[i]->icon().isNull());
        }
        // The loop compares the toolbar with the table it is built from, so an error in the table
        // itself would go unseen. This button is fixed by hand, and it shows that caption and key
        // may differ: TapeTime is shown, Time is the key.
        QCOMPARE(actions[4]->text(), QStringLiteral("TapeTime"));
        QCOMPARE(actions[4]->data().toString(), QStringLiteral("Time"));
    }

    // On a dark desktop the menu bar and the toolbar take its palette, light text on dark; the
    // card stays paper, its texts and lines dark on white, with the system-colour references of
    // a label resolved as they print.
    void darkDesktopLeavesTheCardPaper() {
        // The palette belongs to the whole application. The guard puts it back however the
        // function is left, also when a check fails half way, so the later tests run on the usual
        // colours.
        const QPalette desktop = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
        QPalette dark;
        // These backgrounds have a grey value of 42 and the texts below one of 238, well to either
        // side of the limits 96 and 192 used further down.
        for (const QPalette::ColorRole role :
             {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
            dark.setColor(role, QColor(0x2A, 0x2A, 0x30));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
            dark.setColor(role, QColor(0xEE, 0xEE, 0xEE));
        // Set before the window is built, as on a desktop that is already dark when the program
        // starts.
        QApplication::setPalette(dark);

        Window w;
        const QString block = QStringLiteral("■");
        // Filled squares give large areas of ink, so the share of dark pixels does not hang on the
        // thin strokes of a font.
        w.state.document.title = block.repeated(6);
        w.state.document.sideASongs = block.repeated(6);
        // A reference to a system colour rather than a colour value. If it were looked up in the
        // dark palette, the spine would come out dark and fail the check for a mostly light area.
        w.state.document.titleBackColor = 0x80000005; // the window background
        QVERIFY(w.showActive());
        w.window->refreshPreview();
        const QImage shot = w.window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Positions of widgets are used as pixels of the picture from here on, which is right only
        // while one is as large as the other.
        QCOMPARE(shot.devicePixelRatio(), 1.0);

        // Gives the part of the area, from 0 to 1, whose grey value passes the test. QRect's right
        // and bottom still belong to the rectangle, hence the "<=" in both loops.
        const auto share = [&](const QRect& area, auto test) {
            int hits = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x)
                    hits += test(qGray(shot.pixel(x, y))) ? 1 : 0;
            }
            return double(hits) / double(area.width() * area.height());
        };
        const auto darkGrey = [](int grey) { return grey < 96; };
        const auto lightGrey = [](int grey) { return grey > 192; };

        auto* toolbar = w.window->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        for (const QWidget* frame :
             {static_cast<QWidget*>(w.window->menuBar()), static_cast<QWidget*>(toolbar)}) {
            // geometry() counts from the parent widget. Both bars are children of the main window,
            // which is what was grabbed, so no conversion is needed.
            const QRect area = frame->geometry();
            QVERIFY2(share(area, darkGrey) > 0.6, qPrintable(frame->objectName()));
            // Letters cover little of a bar, so a small share is enough: in an area of 10,000
            // pixels more than 20 have to be light, while more than 6,000 have to be dark.
            QVERIFY2(share(area, lightGrey) > 0.002, qPrintable(frame->objectName()));
        }

        // The preview lies somewhere inside the window; this is its top left corner in the grabbed
        // picture, and the millimetres of the card are added to it.
        const QPoint card = w.window->previewWidget()->mapTo(w.window.get(), QPoint(0, 0));
        const auto at = [&](double xMm, double yMm) {
            const double dotsPerMm = w.window->previewWidget()->dotsPerMm();
            return card + QPoint(qRound(xMm * dotsPerMm), qRound(yMm * dotsPerMm));
        };
        // The guide line under the tape line, in the window-text colour, in the pixel that its
        // millimetre lies in.
        const double dotsPerMm = w.window->previewWidget()->dotsPerMm();
        // Cut off and not rounded: at 3.78 dots per millimetre, 10 mm is 37.8 and lies in pixel
        // 37, whereas rounding would look at pixel 38 and could miss a thin line.
        QCOMPARE(shot.pixel(card + QPoint(int(30 * dotsPerMm), int(10 * dotsPerMm))),
                 qRgb(0, 0, 0));
        // The spine (title on the window-background colour), the songs of side A and the side A
        // heading: mostly white, with black ink.
        for (const auto& [left, top, right, bottom] :
             {std::array{10.5, 21.5, 111.5, 33.5}, std::array{10.5, 39.5, 60.5, 97.5},
              std::array{10.5, 34.5, 60.5, 38.5}}) {
            // A QRect made from two points includes both of them. Taking one pixel off the lower
            // right corner keeps the area from reaching past its edge.
            const QRect area(at(left, top), at(right, bottom) - QPoint(1, 1));
            QVERIFY(share(area, lightGrey) > 0.6);
            // The limit is 32 and not the 96 used for the bars: the dark desktop's own background
            // has a grey value of 42 and must not pass for ink.
            QVERIFY(share(area, [](int grey) { return grey < 32; }) > 0.005);
        }
    }

    void itemsWithoutTheirCommandAreDisabled() {
        CommandSlots commandSlots;
        // An empty function is enough, since an item is enabled because its slot is filled and the
        // function is never run here.
        commandSlots.fill(CommandSlot::Songs, [](CommandContext&) {});
        Window w(std::move(commandSlots));
        // The menu item and the toolbar button for one command are checked separately, because
        // both have to follow the slot.
        QVERIFY(!w.window->menuAction(QStringLiteral("mnuSave"))->isEnabled());
        QVERIFY(!w.window->toolbarAction(QStringLiteral("Save"))->isEnabled());
        // The two items stand in the same menu for side A but depend on different slots, so one is
        // enabled and the other is not.
        QVERIFY(w.window->menuAction(QStringLiteral("mnuName_A"))->isEnabled());
        QVERIFY(!w.window->menuAction(QStringLiteral("mnuNR_A"))->isEnabled());
        // The window's own commands are always there.
        for (const char* own : {"mnuNew", "mnuQuit", "mnuAbout", "plimohelp"})
            QVERIFY2(w.window->menuAction(QString::fromLatin1(own))->isEnabled(), own);
        QVERIFY(w.window->toolbarAction(QStringLiteral("Quit"))->isEnabled());
    }

    // A click on the side A heading of the preview opens the noise reduction and then the song
    // list of side A.
    void clickOnThePreviewRoutes() {
        QStringList calls;
        CommandSlots commandSlots;
        // The side is noted at the moment of the call, so the test also shows that editSide is set
        // before the command runs.
        commandSlots.fill(CommandSlot::NoiseReduction, [&calls](CommandContext& context) {
            calls << QStringLiteral("frmNR ") + context.state.session.editSide;
        });
        commandSlots.fill(CommandSlot::Songs, [&calls](CommandContext& context) {
            calls << QStringLiteral("frmSong ") + context.state.session.editSide;
        });
        Window w(std::move(commandSlots));
        w.window->refreshPreview();
        PreviewWidget* preview = w.window->previewWidget();
        const auto dots = [preview](double mm) { return int(mm * preview->dotsPerMm()); };
        // The point 20 mm across and 36 mm down lies on the heading of side A. One click has to
        // give two calls, and the list fixes their order.
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(dots(20), dots(36)));
        QCOMPARE(calls, (QStringList{QStringLiteral("frmNR A"), QStringLiteral("frmSong A")}));
        calls.clear();
        // This point lies among the songs of side B, right of the middle, and leads to the song
        // list alone.
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(dots(80), dots(60)));
        QCOMPARE(calls, (QStringList{QStringLiteral("frmSong B")}));
    }

    void newLabelResetsAndRefreshes() {
        Window w;
        w.state.document.title = QStringLiteral("old");
        // The preview is first drawn for another case, which moves its lines. Otherwise the
        // position checked at the end could be left over from the first drawing and would not
        // prove that the command redraws.
        w.state.document.caseKind = QStringLiteral("ｽﾘﾑ1");
        w.window->refreshPreview();
        w.state.session.fileName = QStringLiteral("mine.cab");
        w.window->runMenuItem(QStringLiteral("mnuNew"));
        QCOMPARE(w.state.document.title, QString());
        // The file name set above is replaced too, so saving the new label does not aim at the
        // file of the old one.
        QCOMPARE(w.state.session.fileName, QStringLiteral("new.cab"));
        // The preview shows the Normal card again: its lower seal line sits at the Normal bottom.
        QCOMPARE(w.window->preview().find(QStringLiteral("Line5"))->line.from.yMm, 162.0);
    }

    // The lower layers redraw through the state without knowing the window.
    void refreshHookReachesTheWindow() {
        Window w;
        w.state.document.caseKind = QStringLiteral("ｽﾘﾑ2");
        w.state.refreshPreview();
        // Each case has its own place for this line: 162 mm for the Normal card, 120 for ｽﾘﾑ1 and
        // 143 for ｽﾘﾑ2. The tests use it to tell which card was drawn last.
        QCOMPARE(w.window->preview().find(QStringLiteral("Line5"))->line.from.yMm, 143.0);
        // The state outlives the window here, so the window has to take back its hook when it is
        // destroyed; a hook left behind would call into a deleted object.
        w.window.reset();
        w.state.refreshPreview(); // no window, nothing to redraw, no crash
    }

    void quitConfirmation_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("OK") << MessageAnswer::Ok << true;
        QTest::newRow("Cancel") << MessageAnswer::Cancel << false;
    }

    // Whatever the answer, the backup is written, the database window is closed and the file
    // name and folder stay as they were.
    void quitConfirmation() {
        QFETCH(MessageAnswer, answer);
        QFETCH(bool, closes);
        int databaseClosed = 0;
        CommandSlots commandSlots;
        commandSlots.fill(CommandSlot::CloseDatabaseWindow,
                          [&databaseClosed](CommandContext&) { ++databaseClosed; });
        Window w(std::move(commandSlots));
        w.state.document.title = QStringLiteral("Quit test");
        w.state.session.fileDir = QStringLiteral("/somewhere/");
        w.state.session.fileName = QStringLiteral("label.cab");
        // The answer is laid ready before the command runs, because the question is asked and
        // answered inside the call.
        w.messages.answers = {answer};
        w.window->show();
        w.window->runToolbarKey(QStringLiteral("Quit"));
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown[0].title, QStringLiteral("Plimo終了確認"));
        QCOMPARE(w.messages.shown[0].text, QStringLiteral("本当に終了しますか？"));
        QCOMPARE(w.messages.shown[0].buttons, MessageButtons::OkCancel);
        QCOMPARE(w.messages.shown[0].icon, MessageIcon::None);
        // Only the window's fate depends on the answer. The checks after this one are the same for
        // OK and Cancel, which proves that the backup and the closing of the database window do
        // not wait for it.
        QCOMPARE(w.window->isVisible(), !closes);
        // Exactly one call: closing the database window twice would fail as surely as leaving it
        // open.
        QCOMPARE(databaseClosed, 1);
        // The title is looked for in the file, not only the file itself, so the backup must hold
        // the label as it was at the moment of quitting.
        QVERIFY(test::readBytes(scratch.filePath(kBackupFileName)).contains("Quit test"));
        QCOMPARE(w.state.session.fileDir, QStringLiteral("/somewhere/"));
        QCOMPARE(w.state.session.fileName, QStringLiteral("label.cab"));
    }

    // A session ending without letting the program ask still writes the backup and closes the
    // database window, and asks nothing.
    void sessionEndWithoutQuestion() {
        int databaseClosed = 0;
        CommandSlots commandSlots;
        commandSlots.fill(CommandSlot::CloseDatabaseWindow,
                          [&databaseClosed](CommandContext&) { ++databaseClosed; });
        Window w(std::move(commandSlots));
        w.state.document.title = QStringLiteral("Logout test");
        w.window->show();
        w.window->quitWithoutQuestion();
        // An unasked question is the point here: it would hold up the end of the session, with
        // nobody left to answer.
        QVERIFY(w.messages.shown.isEmpty());
        QCOMPARE(databaseClosed, 1);
        QVERIFY(test::readBytes(scratch.filePath(kBackupFileName)).contains("Logout test"));
    }

    void failedBackupIsShownOnceAndQuitGoesOn() {
        PLIMO_REQUIRE_MOUNT();
        QTemporaryDir folder;
        // The working directory is on a read-only mount, so the writing of the backup really
        // fails.
        test::ScratchMount mount(folder.path(), "size=64k,ro");
        QVERIFY(mount.mounted());
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
        Window w;
        w.messages.answers = {MessageAnswer::Ok};
        w.window->show();
        w.window->close();
        // The old directory comes back before the checks, because a failed check returns at once
        // and the later tests expect the scratch directory.
        QDir::setCurrent(before);
        // Two messages leave room for the question and a single notice about the backup. The
        // notice is second and names the file and the reason.
        QCOMPARE(w.messages.shown.size(), 2);
        QVERIFY(w.messages.shown[1].text.contains(kBackupFileName));
        QVERIFY(w.messages.shown[1].text.contains(QStringLiteral("読み取り専用")));
        // The failed backup must not keep the user in the program: OK still closes the window.
        QVERIFY(!w.window->isVisible());
    }

    void activationGuardBookkeeping() {
        QWidget main;
        int refreshes = 0;
        ActivationGuard guard(main, [&refreshes] { ++refreshes; });
        // The return value says whether this activation redrew the preview. Of the three
        // activations here the first and the third do, which makes the two refreshes counted at
        // the end.
        QVERIFY(guard.mainWindowActivated());  // the first activation draws the preview
        QVERIFY(!guard.mainWindowActivated()); // coming back from a message box does not
        // Leaving one of the program's own windows is what makes the next activation redraw again.
        guard.ownWindowLeft();
        QVERIFY(guard.mainWindowActivated());
        QCOMPARE(refreshes, 2);
    }

    // The names that count as the program's own begin with frm; a dialog of Qt or one without a
    // name does not count.
    void ownWindows_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("own");
        QTest::newRow("dialog") << QStringLiteral("frmTitle") << true;
        QTest::newRow("database") << QStringLiteral("frmDataBase") << true;
        QTest::newRow("about") << QStringLiteral("frmAbout") << true;
        QTest::newRow("Qt dialog") << QStringLiteral("QFileDialog") << false;
        QTest::newRow("unnamed") << QString() << false;
    }
    void ownWindows() {
        QFETCH(QString, name);
        QFETCH(bool, own);
        QDialog dialog;
        dialog.setObjectName(name);
        QCOMPARE(ActivationGuard::isOwnWindow(&dialog), own);
        // The label has the same name as the dialog but is no window of its own. It must be
        // refused, so the name alone does not decide.
        QLabel child(&dialog);
        child.setObjectName(name);
        QVERIFY(!ActivationGuard::isOwnWindow(&child));
    }

    // With real windows: one of the program's dialogs closing redraws the preview once; a message
    // box, shown by a command or by the refresh itself, does not.
    void activationRefreshesAfterOwnWindowsOnly() {
        CommandSlots commandSlots;
        commandSlots.fill(CommandSlot::Title, [](CommandContext& context) {
            QDialog dialog(context.window);
            dialog.setObjectName(QStringLiteral("frmTitle"));
            // Set before exec, which does not return until the dialog is closed. The timer fires
            // in the dialog's own event loop and closes it as a user would.
            QTimer::singleShot(50, &dialog, &QDialog::reject);
            dialog.exec();
        });
        commandSlots.fill(CommandSlot::TapeTime, [](CommandContext& context) {
            // The box has no object name of the program's kind, which is the difference between
            // this command and the one before.
            QMessageBox box(QMessageBox::Information, QStringLiteral("t"), QStringLiteral("m"),
                            QMessageBox::Ok, context.window);
            QTimer::singleShot(50, &box, &QMessageBox::accept);
            box.exec();
        });
        Window w(std::move(commandSlots));
        // A refresh shows itself by moving the lines to the card of the current caseKind.
        w.window->show();
        // The first activation redraws in any case. It has to be over before caseKind changes, or
        // it could be taken for the refresh under test.
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        // Changed in the state without a refresh, so the line can move to 120 only if the closing
        // of the dialog redraws the preview.
        w.state.document.caseKind = QStringLiteral("ｽﾘﾑ1");
        w.window->runMenuItem(QStringLiteral("mnuTitle"));
        // The window becomes active again through events that may arrive after the command has
        // returned, so the value is polled until it fits.
        QTRY_COMPARE(w.window->preview().find(QStringLiteral("Line5"))->line.from.yMm, 120.0);
        w.state.document.caseKind = QStringLiteral("ｽﾘﾑ2");
        w.window->runMenuItem(QStringLiteral("mnuTime"));
        // Nothing is expected to happen, so there is nothing to poll for; the wait gives a wrong
        // refresh time to show. It would move the line to 143, the place for ｽﾘﾑ2.
        QTest::qWait(200);
        QCOMPARE(w.window->preview().find(QStringLiteral("Line5"))->line.from.yMm, 120.0);
    }

    void aboutBox() {
        AboutBox about;
        QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About"));
        auto* label = about.findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("zodezize･dare PLIMO95 Ver2.2"));
        QCOMPARE(label->geometry(), QRect(24, 24, 265, 25));
        auto* ok = about.findChild<QPushButton*>(QStringLiteral("cmdOK"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("了解"));
        QVERIFY(ok->isDefault());
        // Without a close button in the title bar, the box is meant to be left by its own button,
        // which is also the default one.
        QVERIFY(!(about.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!about.findChild<QLabel*>(QStringLiteral("Image1"))->pixmap().isNull());
        // A timer of zero fires as soon as the event loop of exec runs, so the click comes when
        // the box is open. Clicking before exec would not end it.
        QTimer::singleShot(0, ok, &QPushButton::click);
        QCOMPARE(about.exec(), int(QDialog::Accepted));
    }

    // The help menu presses F1 in the active window; F1 opens the program's help file there, at
    // the section of the window it was pressed in.
    void helpOpensTheHelpFile() {
        Window w;
        w.window->show();
        w.window->runMenuItem(QStringLiteral("plimohelp"));
        QDialog* viewer = w.window->help().viewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        auto* text = viewer->findChild<QTextBrowser*>(QStringLiteral("helpText"));
        // Text from the page shows that the help file was loaded and not just an empty viewer
        // opened.
        QVERIFY(text->toPlainText().contains(QStringLiteral("保存")));
        QVERIFY(w.messages.shown.isEmpty());

        // This dialog is not modal and the viewer is already open. F1 has to move that same viewer
        // to the section for frmTitle, which lies below the top of the page, hence a scroll
        // position above zero.
        QDialog dialog(w.window.get());
        dialog.setObjectName(QStringLiteral("frmTitle"));
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_F1);
        QVERIFY(viewer->isVisible());
        QVERIFY(text->verticalScrollBar()->value() > 0);
    }

    // Help asked for inside a modal dialog can be read while the dialog is open: a modal dialog
    // blocks every window but its own. Once the dialog closes the viewer stays open.
    void helpFromAModalDialogIsNotBlocked() {
        Window w;
        w.window->show();
        QDialog dialog(w.window.get());
        dialog.setObjectName(QStringLiteral("frmSong"));
        // A guarded pointer turns null when the viewer is deleted, so the checks after exec can
        // tell a deleted viewer from a closed one.
        QPointer<QDialog> viewer;
        bool ownedByTheDialog = false;
        QTimer::singleShot(0, &dialog, [&] {
            QTest::keyClick(&dialog, Qt::Key_F1);
            viewer = w.window->help().viewer();
            // Only noted here and checked after exec. A failing check would return from this
            // function before reject, and the modal dialog would stay open for good.
            ownedByTheDialog = viewer && viewer->parentWidget() == &dialog && viewer->isVisible();
            dialog.reject();
        });
        dialog.exec();
        QVERIFY(ownedByTheDialog);
        QVERIFY(viewer);
        // The viewer belonged to the dialog while that was open. It has to change over to the main
        // window when the dialog closes, because a dialog deletes its children when it is
        // destroyed.
        QCOMPARE(viewer->parentWidget(), w.window.get());
        QVERIFY(viewer->isVisible());
        // Giving a widget a new parent hides it and makes it a plain child unless the window flags
        // are set again. This check and the one before it cover both effects.
        QVERIFY(viewer->isWindow());
    }

    // Every command of the menus and every window has its section in the help, where F1 and the
    // help menu lead.
    void helpHasASectionForEveryCommand() {
        const QByteArray help = test::readBytes(helpFilePath());
        QVERIFY(!help.isEmpty());
        QStringList names{QStringLiteral("frmMain")};
        // Taken from the routing table, so a command added to the menus without a section in the
        // help fails here by itself.
        for (const Route& route : menuRoutes())
            names << route.control;
        // The windows are listed by hand; a new one is covered only when its name is added here.
        for (const char* window :
             {"frmAbout", "frmTitle", "frmSong", "frmHyoujun", "frmKind", "frmTime", "frmBias",
              "frmNR", "frmDate", "frmSour", "frmFilesel", "frmDataBase"})
            names << QString::fromLatin1(window);
        // The closing quotation mark is part of what is looked for, so a section mnuName_A does
        // not pass for mnuName.
        for (const QString& name : names)
            QVERIFY2(help.contains("name=\"" + name.toUtf8() + "\""), qPrintable(name));
    }

    // Trouble is told in two ways, and the rows keep them apart: warns stands for the text in the
    // returned StartupLoad, messages for the number of boxes shown during the loading.
    void startUpLoads_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<bool>("warns");
        QTest::addColumn<int>("messages");
        QTest::newRow("missing") << QByteArray() << false << 0;
        // The file stops after the title, so the reading runs out of lines.
        QTest::newRow("cut short")
            << QByteArray("\"Plimo_v2.1_Data\"\r\n\"Title\"\r\n") << true << 0;
        // The word "big" stands where a number is expected. This ends the reading with a warning
        // in the same way as a file that is too short.
        QTest::newRow("no number")
            << QByteArray("\"Plimo_v2.1_Data\"\r\n\"T\"\r\n\"F\"\r\nbig\r\n") << true << 0;
        // A header that is not known is reported at once in a message box, and the returned
        // warning stays empty.
        QTest::newRow("unknown header") << QByteArray("\"Plimo_v9.9_Data\"\r\n") << false << 1;
    }
    // A file that exists but cannot be read to its end starts the program with what was read and
    // a warning that names the file; a missing file starts silently with the new label.
    void startUpLoads() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, warns);
        QFETCH(int, messages);
        const QString path = scratch.filePath(QStringLiteral("start.cab"));
        // The rows share one file name, so the file of the row before has to go; the row "missing"
        // depends on it.
        QFile::remove(path);
        if (!bytes.isEmpty())
            QVERIFY(test::writeBytes(path, bytes));
        AppState state;
        RecordingMessageSink sink;
        const StartupLoad load = startUp(state, path, sink, kClock);
        // The folder ends with a slash and the name is set in every row, so the session points to
        // the file asked for even when it is missing or could not be read.
        QCOMPARE(state.session.fileDir, scratch.path() + QLatin1Char('/'));
        QCOMPARE(state.session.fileName, QStringLiteral("start.cab"));
        QCOMPARE(!load.warning.isEmpty(), warns);
        if (warns)
            QVERIFY(load.warning.contains(path));
        QCOMPARE(sink.shown.size(), messages);
        if (messages)
            QCOMPARE(sink.shown[0].text, QStringLiteral("Data File Error."));
    }

    void startUpWithoutArgumentIsTheNewLabel() {
        // A file named new.cab lies in the working directory with contents that are no label.
        // Starting without a path must use the name only and not read this file; otherwise the
        // result or the messages would show it.
        QVERIFY(test::writeBytes(scratch.filePath(QStringLiteral("new.cab")), "not a label"));
        AppState state;
        RecordingMessageSink sink;
        const StartupLoad load = startUp(state, QString(), sink, kClock);
        QVERIFY(load.result.loaded());
        QVERIFY(load.warning.isEmpty());
        QCOMPARE(state.session.fileName, QStringLiteral("new.cab"));
        QVERIFY(sink.shown.isEmpty());
        QCOMPARE(state.session.lineBreak, QStringLiteral("\r\n"));
    }

    // A title or song line the print draws past its panel is marked where the screen shows the
    // card: the title's in the spine, a side's at the foot of its column; a card whose lines
    // all stay inside shows no mark.
    void wideLinesAreMarked_data() {
        QTest::addColumn<bool>("wideTitle");
        QTest::addColumn<bool>("wideSideA");
        QTest::newRow("nothing wide") << false << false;
        QTest::newRow("the title") << true << false;
        QTest::newRow("side A") << false << true;
    }
    void wideLinesAreMarked() {
        QFETCH(bool, wideTitle);
        QFETCH(bool, wideSideA);
        Window w;
        LabelDocument& document = w.state.document;
        document.title = wideTitle ? QString(80, QLatin1Char('W')) : QStringLiteral("Title");
        // The wide line is the second one, after a line that fits, so a check of the first line
        // alone would miss it.
        document.sideASongs = wideSideA
                                  ? QStringLiteral("short\r\n") + QString(40, QLatin1Char('W'))
                                  : QStringLiteral("short");
        w.window->refreshPreview();
        const QImage shown = w.window->previewWidget()->grab().toImage();
        // The areas are those of the Normal card, which fits because the test leaves the
        // document's case as it is.
        const CardGeometry& card = cardGeometry(CaseKind::Normal);
        // Looks for a single pixel of exactly the mark's red in an area given in millimetres. The
        // loops also stop at the edge of the picture, so an area reaching past it is cut short.
        const auto marked = [&](double leftMm, double topMm, double rightMm, double bottomMm) {
            // The card's own scale on this screen, in the grabbed image's pixels.
            const double dots = w.window->previewWidget()->dotsPerMm() *
                                w.window->previewWidget()->devicePixelRatioF();
            for (int y = int(topMm * dots); y < int(bottomMm * dots) && y < shown.height(); ++y)
                for (int x = int(leftMm * dots); x < int(rightMm * dots) && x < shown.width(); ++x)
                    if (shown.pixelColor(x, y) == QColor(0xc0, 0, 0))
                        return true;
            return false;
        };
        // Both areas are checked in every row, so a wide title must not mark side A and the other
        // way round.
        QCOMPARE(marked(card.leftMm, card.spine.topMm, card.rightMm, card.spine.bottomMm),
                 wideTitle);
        // The foot of the column is taken as the last 10 mm of the song panel, left of the line
        // between the two sides.
        QCOMPARE(marked(card.leftMm, card.songPanel.bottomMm - 10, card.sideDividerXMm,
                        card.songPanel.bottomMm),
                 wideSideA);
        // The other side's column has no mark of its own.
        QVERIFY(!marked(card.sideDividerXMm + 1, card.songPanel.bottomMm - 10, card.rightMm,
                        card.songPanel.bottomMm));
    }

    // The red warnings read on the light and on the dark palette at WCAG AA's 4.5 : 1: the tape's
    // excess in the status bar against the bar, the warning red on the song list's yellow form,
    // and the white of the marks on their red. The ratio is WCAG 2's, worked out here.
    void warningTextsMeetTheContrast_data() {
        QTest::addColumn<QPalette>("palette");
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(0x2a, 0x2a, 0x2a));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, Qt::white);
        // The light row asks the style for its standard palette, so it does not depend on the
        // colours of the desktop the test runs on.
        QTest::newRow("light") << QApplication::style()->standardPalette();
        QTest::newRow("dark") << dark;
    }
    void warningTextsMeetTheContrast() {
        QFETCH(QPalette, palette);
        // Relative luminance: each channel is made linear and weighted, green most and blue least.
        // The weights add up to 1, so white gives 1 and black gives 0.
        const auto luminance = [](const QColor& color) {
            double sum = 0;
            const double weights[3] = {0.2126, 0.7152, 0.0722};
            const double channels[3] = {color.redF(), color.greenF(), color.blueF()};
            for (int i = 0; i < 3; ++i) {
                const double c = channels[i];
                sum += weights[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
            }
            return sum;
        };
        // The lighter colour always goes on top, so the order of the arguments does not matter.
        // White and black give 1.05 / 0.05 = 21, the largest value possible.
        const auto ratio = [&](const QColor& a, const QColor& b) {
            const double la = luminance(a);
            const double lb = luminance(b);
            return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
        };
        const QPalette before = QApplication::palette();
        const auto restore = qScopeGuard([&] { QApplication::setPalette(before); });
        // Set before the window is built, and put back by the guard above even when a check fails.
        QApplication::setPalette(palette);
        Window w;
        // A 46 minute tape has 23 minutes on a side, so a song of 30 minutes runs over and makes
        // the status bar show its warning.
        w.state.document.tapeTime = QStringLiteral("46min");
        w.state.document.sideASongs = QStringLiteral("One 30:00");
        w.window->refreshPreview();
        auto* status = w.window->findChild<QLabel*>(QStringLiteral("lblTapeTimes"));
        QVERIFY(status);
        // The label holds rich text, and the colour is taken from its markup. No match means that
        // no warning was coloured, and the whole text is printed.
        const QRegularExpressionMatch colour =
            QRegularExpression(QStringLiteral("color:(#[0-9a-fA-F]{6})")).match(status->text());
        QVERIFY2(colour.hasMatch(), qPrintable(status->text()));
        const QColor ground = status->palette().color(status->backgroundRole());
        // Makes sure that the colour measured against is the window colour of the palette under
        // test, and not a leftover of another one.
        QCOMPARE(ground, palette.color(QPalette::Window));
        // On the dark ground 0x353535 a pure red reaches only about 3.1, so one fixed red for both
        // palettes would not do; the colour has to follow the ground.
        const double statusRatio = ratio(QColor(colour.captured(1)), ground);
        QVERIFY2(statusRatio >= 4.5, qPrintable(QStringLiteral("%1 on %2: %3")
                                                    .arg(colour.captured(1), ground.name())
                                                    .arg(statusRatio)));
        // Still a red.
        const QColor shown(colour.captured(1));
        // Contrast alone could be met by white or black. Red has to be more than twice as strong
        // as green and as blue, which still leaves room for a lighter or darker red.
        QVERIFY(shown.red() > 2 * shown.green() && shown.red() > 2 * shown.blue());

        const QColor yellow(0xff, 0xff, 0x00);
        // Yellow has a luminance of about 0.93, against which a pure red reaches only about 3.7,
        // so the text has to be a darker red.
        QVERIFY(ratio(warningTextColor(yellow), yellow) >= 4.5);
        QVERIFY(ratio(Qt::white, kWarningRed) >= 4.5);
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
