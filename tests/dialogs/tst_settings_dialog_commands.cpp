// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/help.h"
#include "app/window/main_window.h"
#include "dialog_buttons.h"
#include "dialogs/settings_dialog_commands.h"
#include "platform/message_sink.h"
#include "settings_dialog_checks.h"
#include "test_support.h"
#include "window_harness.h"

#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>

using namespace plimo;

namespace {

using test::DialogStep;
using test::ModalScript;

// Checks the settings commands from the main window inwards: a toolbar key, menu item or preview
// control is run by name, a script answers the dialogs it opens, and the document, session and
// preview are read afterwards. A modal dialog holds up the call that opened it, so a ModalScript
// has to be set up before that call. Its steps answer the dialogs in the order they open, and it
// records the name, caption and modality of each in seen. The functions here build such steps:
// choose an option and confirm, type and press Enter, or cancel.
DialogStep choose(const char* option) {
    return [option](QDialog& dialog) {
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QString::fromLatin1(option)),
                          Qt::LeftButton);
        test::clickButton(dialog, QStringLiteral("cmdOK"));
    };
}

DialogStep typeInto(const char* box, QString text) {
    // The step runs after typeInto has returned, so the text is copied into it. Of box only the
    // pointer is kept, which is enough for the string literals passed here.
    return [box, text](QDialog& dialog) {
        QWidget* control = dialog.findChild<QWidget*>(QString::fromLatin1(box));
        QLineEdit* edit = qobject_cast<QLineEdit*>(control);
        // box names either a plain line edit, such as txtDate, or an editable combo box, such as
        // cmbTime. For a combo box the first cast gives null and the line edit inside it is used.
        if (!edit)
            edit = qobject_cast<QComboBox*>(control)->lineEdit();
        test::retype(*edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

DialogStep cancelled() {
    return [](QDialog& dialog) { test::clickButton(dialog, QStringLiteral("cmdNG")); };
}

// The main window with the six settings commands, on a new label of 1 September 1992.
struct Window : test::WindowHarness<> {
    // The fixed date makes the new label's dates known in advance: side A is later expected to
    // hold 09-01-1992.
    Window()
        : WindowHarness(test::commandSlotsFilledBy(registerSettingsDialogCommands),
                        QDate(1992, 9, 1)) {}
};

} // namespace

class TestSettingsDialogCommands : public QObject {
    Q_OBJECT

    test::ScratchWorkingDirectory scratch;

private slots:
    // Runs once before the first test; if it fails, Qt Test does not go on to the tests.
    void initTestCase() { QVERIFY(scratch.enter()); }

    void fillsItsSixCommands() {
        CommandSlots commandSlots;
        registerSettingsDialogCommands(commandSlots);
        for (CommandSlot slot :
             {CommandSlot::CaseStyle, CommandSlot::TapeTime, CommandSlot::TapeBias,
              CommandSlot::NoiseReduction, CommandSlot::Date, CommandSlot::Source})
            QVERIFY(commandSlots.filled(slot));
        // Commands outside the settings group must stay unfilled, so registering these six cannot
        // take the place of another dialog's command.
        for (CommandSlot slot : {CommandSlot::Title, CommandSlot::Songs, CommandSlot::StandardText,
                                 CommandSlot::Picture})
            QVERIFY(!commandSlots.filled(slot));
    }

    // Through the window's own routes: each dialog opens modally over the main window, for the
    // side the route names, and what it writes is on the preview once it has closed.
    void opensFromTheWindowsRoutes() {
        Window w;
        QVERIFY(w.showActive());
        QCOMPARE(w.window->preview().find(QStringLiteral("Line5"))->line.from.yMm, 162.0);

        {
            // Each script has a block of its own, so it is gone before the next one is set up on
            // the same window.
            ModalScript script(*w.window, {choose("OptSlim1")});
            w.window->runToolbarKey(QStringLiteral("Style"));
            QVERIFY(script.finished());
            QCOMPARE(script.seen.size(), 1);
            QCOMPARE(script.seen[0].name, QStringLiteral("frmKind"));
            QVERIFY(script.seen[0].modality != Qt::NonModal);
            QVERIFY(script.seen[0].overMainWindow);
        }
        // The document is complete as soon as the call returns, but the preview may follow only
        // when events run, so it is polled with QTRY_COMPARE.
        QCOMPARE(w.state.document.caseKind, QStringLiteral("ｽﾘﾑ1"));
        // The Slim1 card's lower seal line: the preview followed once the dialog closed.
        QTRY_COMPARE(w.window->preview().find(QStringLiteral("Line5"))->line.from.yMm, 120.0);

        {
            ModalScript script(*w.window, {typeInto("txtDate", QStringLiteral("夏"))});
            w.window->runPreviewControl(QStringLiteral("Label5"));
            QVERIFY(script.finished());
            QCOMPARE(script.seen[0].caption, QStringLiteral("日付の設定 B面"));
        }
        QCOMPARE(w.state.session.editSide, QStringLiteral("B"));
        QCOMPARE(w.state.document.sideBDate, QStringLiteral("夏"));
        QCOMPARE(w.state.document.sideADate, QStringLiteral("09-01-1992"));

        {
            ModalScript script(*w.window, {choose("optDNRC")});
            // The session is still on side B from the date step, so the caption with A shows that
            // the side in the route's name wins.
            w.window->runMenuItem(QStringLiteral("mnuNR_A"));
            QVERIFY(script.finished());
            QCOMPARE(script.seen[0].caption, QStringLiteral("ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝの設定 A面"));
        }
        QCOMPARE(w.state.document.sideANr, QStringLiteral("Dolby C"));
        QCOMPARE(w.state.document.sideBNr, QStringLiteral("off"));

        {
            ModalScript script(*w.window, {typeInto("cmbSource", QStringLiteral("LD"))});
            w.window->runMenuItem(QStringLiteral("mnuSource_B"));
            QVERIFY(script.finished());
            QCOMPARE(script.seen[0].name, QStringLiteral("frmSour"));
        }
        QCOMPARE(w.state.document.sideBSource, QStringLiteral("LD"));
        QCOMPARE(w.state.document.sideASource, QString());
    }

    // The tape line opens the bias and then the length, also when the first was cancelled, and
    // leaves the side alone.
    void tapeLineOpensBiasThenLength() {
        Window w;
        QVERIFY(w.showActive());
        w.state.session.editSide = QStringLiteral("B");
        ModalScript script(*w.window, {cancelled(), typeInto("cmbTime", QStringLiteral("C-90"))});
        w.window->runPreviewControl(QStringLiteral("Label3"));
        QVERIFY(script.finished());
        QCOMPARE(script.seen.size(), 2);
        QCOMPARE(script.seen[0].name, QStringLiteral("frmBias"));
        QCOMPARE(script.seen[1].name, QStringLiteral("frmTime"));
        // The cancelled bias dialog wrote nothing, and its cancelling did not stop the length
        // dialog from opening.
        QCOMPARE(w.state.document.tapeBias, QString());
        QCOMPARE(w.state.document.tapeTime, QStringLiteral("C-90"));
        QCOMPARE(w.state.session.editSide, QStringLiteral("B"));
    }

    void unknownKindReportedOnTheWindowsMessages() {
        Window w;
        w.state.document.caseKind = QStringLiteral("Slim");
        QVERIFY(w.showActive());
        // Counted after the window is up, so messages from showing it are not taken for the
        // dialog's own.
        const qsizetype before = w.messages.shown.size();
        ModalScript script(*w.window, {cancelled()});
        w.window->runMenuItem(QStringLiteral("mnuKind"));
        QVERIFY(script.finished());
        QCOMPARE(w.messages.shown.size(), before + 1);
        QCOMPARE(w.messages.shown.last().text, QStringLiteral("ClbKind Error"));
        QCOMPARE(w.state.document.caseKind, QStringLiteral("Slim"));
    }

    void f1OpensTheDialogsHelp_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("frmKind") << "mnuKind"
                                 << "frmKind";
        QTest::newRow("frmTime") << "mnuTime"
                                 << "frmTime";
        QTest::newRow("frmBias") << "mnuTapebias"
                                 << "frmBias";
        QTest::newRow("frmNR") << "mnuNR_B"
                               << "frmNR";
        QTest::newRow("frmDate") << "mnuDate_A"
                                 << "frmDate";
        QTest::newRow("frmSour") << "mnuSource_B"
                                 << "frmSour";
    }
    // F1 in the dialog shows the help at the dialog's own section and leaves the dialog open.
    void f1OpensTheDialogsHelp() {
        QFETCH(QString, menuItem);
        QFETCH(QString, dialog);
        // Checks first that the help has a section under the dialog's name; a missing one would
        // otherwise show up only as a wrong scroll position.
        QVERIFY(test::readBytes(helpFilePath()).contains("name=\"" + dialog.toUtf8() + "\""));
        Window w;
        QVERIFY(w.showActive());
        bool stillOpen = false;
        // The step may hold stillOpen by reference because runMenuItem returns only after the
        // dialog has closed. The cancel click at its end is what lets that call return.
        ModalScript script(*w.window, {[&stillOpen](QDialog& open) {
            QTest::keyClick(&open, Qt::Key_F1);
            stillOpen = open.isVisible();
            test::clickButton(open, QStringLiteral("cmdNG"));
        }});
        w.window->runMenuItem(menuItem);
        QVERIFY(script.finished());
        QCOMPARE(script.seen[0].name, dialog);
        QVERIFY(stillOpen);
        QDialog* viewer = w.window->help().viewer();
        QVERIFY(viewer);
        QVERIFY(viewer->isVisible());
        // The viewer stands where the dialog's own section puts it, not at the main window's.
        auto* text = viewer->findChild<QTextBrowser*>(QStringLiteral("helpText"));
        const int atF1 = text->verticalScrollBar()->value();
        // A position of 0 would be the top of the help. Going to the main window's section and
        // back must give the same position again, which ties atF1 to the dialog's section and not
        // to chance.
        QVERIFY(atF1 > 0);
        w.window->help().showHelp(QStringLiteral("frmMain"));
        QVERIFY(text->verticalScrollBar()->value() != atF1);
        w.window->help().showHelp(dialog);
        QCOMPARE(text->verticalScrollBar()->value(), atF1);
    }
};

QTEST_MAIN(TestSettingsDialogCommands)
#include "tst_settings_dialog_commands.moc"
