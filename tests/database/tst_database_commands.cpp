// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/main_window.h"
#include "database_window_harness.h"
#include "document/backup.h"
#include "window_harness.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTest>

using namespace plimo;

namespace {

// The database commands, importing through the program just built.
CommandSlots databaseCommands() {
    CommandSlots commandSlots;
    registerDatabaseCommands(commandSlots, QStringLiteral(PLIMO_BINARY));
    return commandSlots;
}

// The real main window with the database commands, as the program builds it, shown.
struct Program : test::WindowHarness<> {
    Program() : WindowHarness(databaseCommands()) { window->show(); }

    QList<DatabaseWindow*> databaseWindows() const {
        return window->findChildren<DatabaseWindow*>(QStringLiteral("frmDataBase"));
    }
};

} // namespace

// The menu item and the toolbar key that show frmDataBase, one window at a time, and the quit
// confirmation that closes it.
class TestDatabaseCommands : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }
    void init() { QVERIFY(QDir::setCurrent(scratch.freshFolder())); }

    void menuAndToolbarShowTheWindow_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("mnuDB") << true;
        QTest::newRow("toolbar Database") << false;
    }
    void menuAndToolbarShowTheWindow() {
        QFETCH(bool, fromMenu);
        QVERIFY(test::addRecords({"one"}));
        Program p;
        QVERIFY(p.window->menuAction("mnuDB")->isEnabled());
        QVERIFY(p.window->toolbarAction("Database")->isEnabled());
        if (fromMenu)
            p.window->runMenuItem("mnuDB");
        else
            p.window->runToolbarKey("Database");
        QCOMPARE(p.databaseWindows().size(), 1);
        DatabaseWindow* database = p.databaseWindows()[0];
        QVERIFY(database->isVisible());
        QVERIFY(database->isWindow());
        QCOMPARE(database->currentRecord()->title, QStringLiteral("one"));
        // Modeless: the main window's commands go on working beside it.
        QVERIFY(!QApplication::activeModalWidget());
        p.window->runMenuItem("mnuNew");
        QCOMPARE(p.state.document.title, QString());
    }

    // Showing it again while it is open brings the same window to the front, with what the user
    // typed into it.
    void showingAgainBringsTheSameWindowToTheFront() {
        Program p;
        p.window->runMenuItem("mnuDB");
        const QPointer<DatabaseWindow> first = p.databaseWindows().value(0);
        QVERIFY(first);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(first.data()));
        test::typeText(first->findChild<QLineEdit*>("Text2"), "夏");

        p.window->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(p.window.get()));
        p.window->runToolbarKey("Database");
        QCOMPARE(p.databaseWindows().size(), 1);
        QCOMPARE(p.databaseWindows()[0], first.data());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(first.data()));
        QCOMPARE(first->findChild<QLineEdit*>("Text2")->text(), QStringLiteral("夏"));
    }

    // The close box ends the window; the next opening is a new window with an empty search text.
    void closingDestroysTheWindow() {
        Program p;
        p.window->runMenuItem("mnuDB");
        QPointer<DatabaseWindow> first = p.databaseWindows().value(0);
        test::typeText(first->findChild<QLineEdit*>("Text2"), "old search");
        QVERIFY(first->close());
        QTRY_VERIFY(!first);
        QVERIFY(p.databaseWindows().isEmpty());

        p.window->runMenuItem("mnuDB");
        QCOMPARE(p.databaseWindows().size(), 1);
        QVERIFY(p.databaseWindows()[0]->isVisible());
        QCOMPARE(p.databaseWindows()[0]->findChild<QLineEdit*>("Text2")->text(), QString());
    }

    void quitConfirmationClosesTheWindow_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("OK") << MessageAnswer::Ok;
        QTest::newRow("Cancel") << MessageAnswer::Cancel;
    }
    // Whatever the answer to the quit question, the database window closes, and an edited title
    // is stored first.
    void quitConfirmationClosesTheWindow() {
        QFETCH(MessageAnswer, answer);
        QVERIFY(test::addRecords({"one", "two"}));
        Program p;
        p.window->runToolbarKey("Database");
        const QPointer<DatabaseWindow> database = p.databaseWindows().value(0);
        QVERIFY(database);
        auto* text1 = database->findChild<QPlainTextEdit*>("Text1");
        text1->selectAll();
        test::typeText(text1, "renamed");

        p.messages.answers = {answer};
        p.window->runToolbarKey("Quit");
        QCOMPARE(p.messages.shown.size(), 1);
        QCOMPARE(p.messages.shown[0].text, QStringLiteral("本当に終了しますか？"));
        QTRY_VERIFY(!database);
        QCOMPARE(p.window->isVisible(), answer == MessageAnswer::Cancel);
        QCOMPARE(test::storedTitles(), (QStringList{"renamed", "two"}));
        QFile::remove(kBackupFileName);
    }
};

QTEST_MAIN(TestDatabaseCommands)
#include "tst_database_commands.moc"
