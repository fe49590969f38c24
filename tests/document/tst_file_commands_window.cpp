// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/main_window.h"
#include "command_harness.h"
#include "document/backup.h"
#include "document/directory_list_box.h"
#include "document/file_commands.h"
#include "document/file_list_box.h"
#include "document/file_selection_dialog.h"
#include "document/label_file.h"
#include "document_samples.h"
#include "label_samples.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace plimo;
using namespace plimo::test;

namespace {

// The main window with the file commands, shown.
struct Window : WindowHarness<> {
    Window() : WindowHarness(commandSlotsFilledBy(registerFileCommands)) { window->show(); }
};

// What the user saw in frmFilesel when it opened.
struct Seen {
    QString fileName;
    QString folder;
    QString message;
};

// Runs a command that opens frmFilesel and acts in the dialog once it is up, as the user would.
Seen inFileSelection(const std::function<void()>& command,
                     const std::function<void(FileSelectionDialog&)>& act) {
    Seen seen;
    // Ends the wait with the function, should the dialog never open.
    QObject waiting;
    QTimer::singleShot(0, &waiting, [&] {
        auto* dialog = qobject_cast<FileSelectionDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.fileName = dialog->findChild<QLineEdit*>(QStringLiteral("txtFName"))->text();
        seen.folder = dialog->findChild<FileListBox*>(QStringLiteral("File1"))->path();
        seen.message = dialog->findChild<QPlainTextEdit*>(QStringLiteral("txtMess"))->toPlainText();
        act(*dialog);
    });
    command();
    return seen;
}

void confirmIn(FileSelectionDialog& dialog, const QString& folder, const QString& name) {
    dialog.findChild<DirectoryListBox*>(QStringLiteral("Dir1"))->setPath(folder);
    dialog.findChild<QLineEdit*>(QStringLiteral("txtFName"))->setText(name);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
}

void cancelIn(FileSelectionDialog& dialog) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("cmdNG")), Qt::LeftButton);
}

} // namespace

// The file commands in the main window: the menu items and toolbar keys reach them, a save and a
// load go through frmFilesel, and the backup at a quit leaves the next save where the last ended.
class TestFileCommandsWindow : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;
    QString work, labels;

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        work = scratch.filePath(QStringLiteral("work"));
        labels = scratch.filePath(QStringLiteral("labels"));
        QVERIFY(QDir().mkpath(labels));
        QVERIFY(scratch.enter(QStringLiteral("work")));
    }

    void commandsAreReachable() {
        Window w;
        for (const char* item : {"mnuSave", "mnuLode", "mnuSaveCSV", "mnuLoadCSV"})
            QVERIFY2(w.window->menuAction(QString::fromLatin1(item))->isEnabled(), item);
        for (const char* key : {"Save", "Load"})
            QVERIFY2(w.window->toolbarAction(QString::fromLatin1(key))->isEnabled(), key);
    }

    // Save, then a quit the user calls off: the backup is written, and the next save proposes the
    // name and folder of the save, not the backup's.
    void backupAroundAQuit() {
        Window w;
        w.state.document.title = QStringLiteral("Quit test");
        const Seen first =
            inFileSelection([&] { w.window->runToolbarKey(QStringLiteral("Save")); },
                            [&](FileSelectionDialog& dialog) {
                                confirmIn(dialog, labels, QStringLiteral("mine.cab"));
                            });
        QCOMPARE(first.fileName, QStringLiteral("new.cab"));
        QCOMPARE(first.folder, work);
        QCOMPARE(first.message, QStringLiteral("保存するﾌｧｲﾙを選択"));
        QCOMPARE(readBytes(labels + "/mine.cab"), encodeLabelFile(w.state.document));

        w.messages.answers = {MessageAnswer::Cancel};
        w.window->runMenuItem(QStringLiteral("mnuQuit"));
        QVERIFY(w.window->isVisible());
        QCOMPARE(readBytes(work + '/' + kBackupFileName), encodeLabelFile(w.state.document));

        const Seen next =
            inFileSelection([&] { w.window->runMenuItem(QStringLiteral("mnuSave")); }, cancelIn);
        QCOMPARE(next.fileName, QStringLiteral("mine.cab"));
        QCOMPARE(next.folder, labels);
        QCOMPARE(w.state.session.fileDir, labels + '/');
        QCOMPARE(w.state.session.fileName, QStringLiteral("mine.cab"));
    }

    // A load through the toolbar replaces the label, and the main window redraws the preview once
    // the dialog has closed: once, so a picture that is missing is told about once.
    // The file-selection command tells its context of the label file it saved or loaded, and of
    // nothing when the user cancels or the load fails (the dialog then stays open until cancelled).
    void theCommandTellsTheFileItSavedOrLoaded_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("told");
        QTest::newRow("load") << kFileModeLoad << QStringLiteral("good.cab") << true << true;
        QTest::newRow("load of a missing file")
            << kFileModeLoad << QStringLiteral("absent.cab") << true << false;
        QTest::newRow("load cancelled")
            << kFileModeLoad << QStringLiteral("good.cab") << false << false;
        QTest::newRow("save") << kFileModeSave << QStringLiteral("saved.cab") << true << true;
        QTest::newRow("save cancelled")
            << kFileModeSave << QStringLiteral("saved.cab") << false << false;
    }
    void theCommandTellsTheFileItSavedOrLoaded() {
        QFETCH(QString, mode);
        QFETCH(QString, name);
        QFETCH(bool, confirm);
        QFETCH(bool, told);
        QVERIFY(writeLabelFileAt(newLabel(kWindowToday), labels + "/good.cab").saved);
        QFile::remove(labels + "/saved.cab");

        CommandHarness<> harness;
        registerFileCommands(harness.commandSlots);
        resetDocument(harness.state.document, harness.state.session, FixedClock(kWindowToday));
        harness.state.session.fileMode = mode;
        QStringList tellings;
        harness.context.labelFileDone = [&](const QString& path) { tellings << path; };
        inFileSelection([&] { QVERIFY(harness.run(CommandSlot::FileSelection)); },
                        [&](FileSelectionDialog& dialog) {
                            if (confirm)
                                confirmIn(dialog, labels, name);
                            if (dialog.isVisible())
                                cancelIn(dialog);
                        });
        QCOMPARE(tellings, told ? QStringList{labels + QLatin1Char('/') + name} : QStringList());
        // A failed load said why.
        QCOMPARE(harness.messages.shown.size(), name == QStringLiteral("absent.cab") ? 1 : 0);
    }

    void loadShowsTheLabel() {
        LabelDocument slim = newLabel(kWindowToday);
        slim.caseKind = QStringLiteral("ｽﾘﾑ1");
        slim.pictureFile = QStringLiteral("missing.bmp");
        QVERIFY(writeLabelFileAt(slim, labels + "/slim.cab").saved);

        Window w;
        QVERIFY(QTest::qWaitForWindowActive(w.window.get()));
        QCOMPARE(w.window->preview().find(QStringLiteral("Line5"))->line.from.yMm, 162.0);
        const Seen seen = inFileSelection([&] { w.window->runToolbarKey(QStringLiteral("Load")); },
                                          [&](FileSelectionDialog& dialog) {
                                              confirmIn(dialog, labels, QStringLiteral("slim.cab"));
                                          });
        QCOMPARE(seen.message, QStringLiteral("読込するﾌｧｲﾙを選択"));
        QCOMPARE(w.state.document.caseKind, QStringLiteral("ｽﾘﾑ1"));
        QCOMPARE(w.state.session.fileName, QStringLiteral("slim.cab"));
        QTRY_COMPARE(w.window->preview().find(QStringLiteral("Line5"))->line.from.yMm, 120.0);
        QTest::qWait(200);
        QCOMPARE(w.messages.shown.size(), 1);
        QVERIFY2(w.messages.shown[0].text.contains(QStringLiteral("BMP")),
                 qPrintable(w.messages.shown[0].text));
    }
};

QTEST_MAIN(TestFileCommandsWindow)
#include "tst_file_commands_window.moc"
