// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_registrars.h"
#include "app/window/main_window.h"
#include "database/database_commands.h"
#include "database/database_window.h"
#include "database/label_store.h"
#include "document/backup.h"
#include "platform/message_sink.h"
#include "print/print_test_support.h"
#include "test_support.h"
#include "window_harness.h"

#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

Q_DECLARE_METATYPE(plimo::MessageAnswer)

namespace {

const QString kBackupFailure =
    QStringLiteral("バックアップファイル backup.cab を書き込めませんでした。");
const QString kReadOnly = QStringLiteral("読み取り専用のファイルシステムです");

// Every command of the program, as it builds its window; the database window takes an Access
// file over through the program just built.
CommandSlots allCommands() {
    CommandSlots commandSlots;
    registerLayerCommands(commandSlots);
    registerDatabaseCommands(commandSlots, QStringLiteral(PLIMO_BINARY));
    return commandSlots;
}

// The main window with all its commands; the print set-up confirms printing into a PDF file.
struct Program : WindowHarness<ScriptedBackend> {
    explicit Program(const QString& pdf) : WindowHarness(allCommands()) {
        backend.printerAnswer = [pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        state.document.title = QStringLiteral("Read-only test");
        window->show();
    }

    int backupFailures() const {
        int count = 0;
        for (const MessageRequest& shown : messages.shown)
            count += shown.text.startsWith(kBackupFailure) ? 1 : 0;
        return count;
    }
    DatabaseWindow* databaseWindow() const {
        return window->findChild<DatabaseWindow*>(QStringLiteral("frmDataBase"));
    }
};

} // namespace

// The program in a working directory it cannot write to, where backup.cab and the label database
// live: printing still prints, quitting still quits, the failed backup is told once each time it
// is written, and the database window says that it cannot write. The directory is a tmpfs
// mounted read-only, which stops root too (CI runs as root).
class TestReadOnlyWorkdir : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

    // The working directory becomes the read-only mount, holding what was put there before.
    static bool enterReadOnly(ScratchMount& mount, const QString& folder) {
        return mount.mounted() && mount.remountReadOnly() && QDir::setCurrent(folder);
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        // The printer calibration is read at every print; it must not come from the user's file.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
    }
    void cleanup() { scratch.leave(); }

    void printingPrints_data() {
        QTest::addColumn<QString>("menuItem");
        QTest::newRow("without the picture") << "mnuPrintH";
        QTest::newRow("with the picture") << "mnuPrintHP";
    }
    void printingPrints() {
        PLIMO_REQUIRE_MOUNT();
        QFETCH(QString, menuItem);
        const QString folder = scratch.freshFolder();
        ScratchMount mount(folder, "size=64k");
        QVERIFY(enterReadOnly(mount, folder));
        const QString pdf = scratch.filePath(menuItem + QStringLiteral(".pdf"));

        Program p(pdf);
        p.window->runMenuItem(QStringLiteral("mnuPrintSet"));
        QCOMPARE(p.backend.printerRequests, 1);
        p.window->runMenuItem(menuItem);

        QCOMPARE(pdfPageCount(pdf), 1);
        QCOMPARE(p.messages.shown.size(), 1);
        QCOMPARE(p.backupFailures(), 1);
        QVERIFY2(p.messages.shown[0].text.contains(kReadOnly),
                 qPrintable(p.messages.shown[0].text));
        QVERIFY(!QFile::exists(kBackupFileName));

        // The next print prints again and tells the failure again, once.
        QVERIFY(QFile::remove(pdf));
        p.window->runMenuItem(menuItem);
        QCOMPARE(pdfPageCount(pdf), 1);
        QCOMPARE(p.backupFailures(), 2);
        QCOMPARE(p.messages.shown.size(), 2);
    }

    void quittingQuits_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("close box, OK") << true << MessageAnswer::Ok;
        QTest::newRow("mnuQuit, OK") << false << MessageAnswer::Ok;
        QTest::newRow("mnuQuit, Cancel") << false << MessageAnswer::Cancel;
    }
    // The question comes first, the failed backup is told once after it, and the answer alone
    // decides whether the window closes.
    void quittingQuits() {
        PLIMO_REQUIRE_MOUNT();
        QFETCH(bool, closeBox);
        QFETCH(MessageAnswer, answer);
        const QString folder = scratch.freshFolder();
        ScratchMount mount(folder, "size=64k");
        QVERIFY(enterReadOnly(mount, folder));

        Program p(scratch.filePath(QStringLiteral("unused.pdf")));
        QVERIFY(QTest::qWaitForWindowExposed(p.window.get()));
        p.messages.answers = {answer};
        if (closeBox)
            p.window->close();
        else
            p.window->runMenuItem(QStringLiteral("mnuQuit"));

        QCOMPARE(p.window->isVisible(), answer != MessageAnswer::Ok);
        QCOMPARE(p.messages.shown.size(), 2);
        QCOMPARE(p.messages.shown[0].text, QStringLiteral("本当に終了しますか？"));
        QCOMPARE(p.backupFailures(), 1);
        QVERIFY2(p.messages.shown[1].text.contains(kReadOnly),
                 qPrintable(p.messages.shown[1].text));
    }

    void databaseWindowCannotWrite_data() {
        QTest::addColumn<bool>("storeThere");
        QTest::addColumn<QString>("says");
        QTest::newRow("no store yet")
            << false << QStringLiteral("Plimodb.sqlite を作成できません（%1）").arg(kReadOnly);
        QTest::newRow("a store from before")
            << true
            << QStringLiteral("Plimodb.sqlite に書き込めないため、読み取り専用で開きました（%1）")
                   .arg(kReadOnly);
    }
    // The window opens and says why nothing can be stored; what would change the store is off.
    // Quitting then closes it, tells the failed backup once and ends.
    void databaseWindowCannotWrite() {
        PLIMO_REQUIRE_MOUNT();
        QFETCH(bool, storeThere);
        QFETCH(QString, says);
        const QString folder = scratch.freshFolder();
        ScratchMount mount(folder, "size=1m");
        if (storeThere) {
            LabelStore store;
            QCOMPARE(store.open(folder + '/' + kStoreFileName).access, StoreAccess::ReadWrite);
            QVERIFY(
                store.add(QStringLiteral("kept"), QStringLiteral("A"), QStringLiteral("B")).ok());
        }
        QVERIFY(enterReadOnly(mount, folder));

        Program p(scratch.filePath(QStringLiteral("unused.pdf")));
        p.window->runMenuItem(QStringLiteral("mnuDB"));
        QVERIFY(p.databaseWindow());
        QVERIFY(p.databaseWindow()->isVisible());
        QCOMPARE(p.messages.shown.size(), 1);
        QCOMPARE(p.messages.shown[0].text, says);
        QCOMPARE(p.messages.shown[0].icon, MessageIcon::Exclamation);
        for (const char* button : {"Command2", "Command4"})
            QVERIFY(
                !p.databaseWindow()->findChild<QPushButton*>(QLatin1String(button))->isEnabled());

        p.messages.answers = {MessageAnswer::Ok};
        p.window->runMenuItem(QStringLiteral("mnuQuit"));
        QVERIFY(!p.window->isVisible());
        QTRY_VERIFY(!p.databaseWindow());
        QCOMPARE(p.backupFailures(), 1);
        QCOMPARE(p.messages.shown.size(), 3);
    }
};

QTEST_MAIN(TestReadOnlyWorkdir)
#include "tst_read_only_workdir.moc"
