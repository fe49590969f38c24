// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/help.h"
#include "app/window/main_window.h"
#include "dialogs/text_dialog_commands.h"
#include "platform/message_sink.h"
#include "test_support.h"
#include "text_dialog_support.h"
#include "window_harness.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>

using namespace plimo;
using namespace plimo::test;

namespace {

// The real main window with the title, song list and standard text commands, shown.
struct Window : WindowHarness<ScriptedDialogBackend> {
    // Only the text dialog commands are registered in the harness. The window is shown at once,
    // because the tests wait for it to become active and open dialogs over it.
    Window() : WindowHarness(commandSlotsFilledBy(registerTextDialogCommands)) { window->show(); }
};

// What each of the three dialogs gets from the user before 了解: the title or song list, where the
// dialog has one, and the size.
void confirmChanged(QDialog& opened) {
    // findChild gives null in a dialog without this box, so one function serves all three. The
    // standard text dialog has neither text box and gets a new size only.
    if (auto* text = opened.findChild<QPlainTextEdit*>(QStringLiteral("txtTitle")))
        text->setPlainText(QStringLiteral("Confirmed"));
    if (auto* text = opened.findChild<QPlainTextEdit*>(QStringLiteral("txtSong")))
        text->setPlainText(QStringLiteral("Confirmed"));
    // No null check is needed, as each of the three dialogs has a size box and a 了解 button.
    opened.findChild<QLineEdit*>(QStringLiteral("txtSize"))->setText("20");
    opened.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}

// Tells runBy where the control is found, as the same routes are reached from different parts of
// the window.
enum class Way { Menu, Toolbar, Preview };

// The name is looked up among the menu actions, the toolbar actions or the preview's controls,
// depending on the way. A row that pairs a name with the wrong way does not reach its dialog.
void runBy(MainWindow& window, Way way, const QString& name) {
    switch (way) {
    case Way::Menu:
        window.menuAction(name)->trigger();
        break;
    case Way::Toolbar:
        window.toolbarAction(name)->trigger();
        break;
    case Way::Preview:
        window.runPreviewControl(name);
        break;
    }
}

} // namespace

// Needed for the way to be a column of test data; the macro must stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Way)

class TestTextDialogCommands : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

private slots:
    // QtTest runs this before the other tests and skips them if it fails, so none of them runs
    // without the scratch directory.
    void initTestCase() { QVERIFY(scratch.enter()); }

    // Every control that routes to one of the three dialogs opens it modally over the main
    // window; what it confirms reaches the preview once it has closed.
    void routesOpenTheirDialogs_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("caption");
        // The preview control in which the change must appear. It need not be the one that was
        // used: txtBC opens the dialog of side B, and the result is looked up in txtB.
        QTest::addColumn<QString>("previewBox");

        QTest::newRow("mnuTitle") << Way::Menu << "mnuTitle"
                                  << "frmTitle"
                                  << "ﾀｲﾄﾙの設定"
                                  << "txtT";
        QTest::newRow("txtT") << Way::Preview << "txtT"
                              << "frmTitle"
                              << "ﾀｲﾄﾙの設定"
                              << "txtT";
        QTest::newRow("Label8") << Way::Preview << "Label8"
                                << "frmTitle"
                                << "ﾀｲﾄﾙの設定"
                                << "txtT";
        QTest::newRow("mnuName_A") << Way::Menu << "mnuName_A"
                                   << "frmSong"
                                   << "曲名の設定 A面"
                                   << "txtA";
        QTest::newRow("mnuName_B") << Way::Menu << "mnuName_B"
                                   << "frmSong"
                                   << "曲名の設定 B面"
                                   << "txtB";
        QTest::newRow("txtBC") << Way::Preview << "txtBC"
                               << "frmSong"
                               << "曲名の設定 B面"
                               << "txtB";
        QTest::newRow("Label1") << Way::Preview << "Label1"
                                << "frmSong"
                                << "曲名の設定 A面"
                                << "txtA";
        // The standard text dialog has no text of its own, so a label of the preview shows whether
        // the new size arrived.
        QTest::newRow("mnuHyoujun") << Way::Menu << "mnuHyoujun"
                                    << "frmHyoujun"
                                    << "標準文字の設定"
                                    << "Label3";
        QTest::newRow("toolbar Font") << Way::Toolbar << "Font"
                                      << "frmHyoujun"
                                      << "標準文字の設定"
                                      << "Label3";
    }
    // Runs the control, lets confirmChanged fill in and confirm the dialog that opens, then checks
    // what the script saw and what reached the preview.
    void routesOpenTheirDialogs() {
        QFETCH(Way, way);
        QFETCH(QString, control);
        QFETCH(QString, dialog);
        QFETCH(QString, caption);
        QFETCH(QString, previewBox);

        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        // Set up before the command runs, because the dialog is modal and something has to answer
        // it while the command is still waiting.
        ModalScript script(*w.window, {confirmChanged});
        runBy(*w.window, way, control);

        // Checked before seen[0] is read, as that entry exists only if a dialog did open.
        QVERIFY(script.finished());
        const SeenDialog& seen = script.seen[0];
        QCOMPARE(seen.name, dialog);
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        QVERIFY(seen.overMainWindow);
        // The dialog is gone once it has closed.
        QVERIFY(!w.window->findChild<QDialog*>(dialog));
        const PreviewControl* box = w.window->preview().find(previewBox);
        // Retries while events are processed, so the preview may update a little after the dialog
        // has closed. The text needs no retry once the size has arrived.
        QTRY_COMPARE(box->fontSizePt, 20);
        // The names tell the text boxes from the labels: txtT, txtA and txtB must show the
        // confirmed text, while Label3 has only its size checked.
        if (previewBox.startsWith(QStringLiteral("txt")))
            QCOMPARE(box->text, QStringLiteral("Confirmed"));
        QVERIFY(w.messages.shown.isEmpty());
    }

    // F1 in a dialog opens the help at that dialog's own section.
    void helpKeyOpensTheDialogsSection_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("section");
        QTest::newRow("frmTitle") << "mnuTitle"
                                  << "ﾀｲﾄﾙの設定";
        // Just a part of the section's heading; the test looks for it inside the first visible
        // paragraph.
        QTest::newRow("frmSong") << "mnuName_B"
                                 << "N/曲名";
        QTest::newRow("frmHyoujun") << "mnuHyoujun"
                                    << "標準文字の設定";
    }
    void helpKeyOpensTheDialogsSection() {
        QFETCH(QString, menuItem);
        QFETCH(QString, section);
        Window w;
        QString topOfViewer;
        // Runs while the dialog is open, inside runMenuItem, so it can safely refer to the window
        // and the string of the test around it.
        const DialogStep pressF1 = [&](QDialog& opened) {
            QTest::keyClick(opened.findChild<QLineEdit*>(QStringLiteral("txtFont")), Qt::Key_F1);
            // Without a viewer the string stays empty and the dialog is still cancelled. The
            // command can then return, and the checks after it report the failure.
            if (QDialog* viewer = w.window->help().viewer()) {
                auto* text = viewer->findChild<QTextBrowser*>(QStringLiteral("helpText"));
                // Takes the paragraph near the top left corner of the visible text, which shows
                // that the help was scrolled to the section and not merely that it contains it.
                topOfViewer = text->cursorForPosition(QPoint(8, 8)).block().text();
            }
            opened.findChild<QPushButton*>(QStringLiteral("cmdNG"))->click();
        };
        ModalScript script(*w.window, {pressF1});
        w.window->runMenuItem(menuItem);
        // The viewer must outlive the dialog it was opened from, so it is looked for again after
        // 取消 has closed that dialog.
        QVERIFY(w.window->help().viewer());
        QVERIFY(w.window->help().viewer()->isVisible());
        QVERIFY2(topOfViewer.contains(section), qPrintable(topOfViewer));
    }
};

QTEST_MAIN(TestTextDialogCommands)
#include "tst_text_dialog_commands.moc"
