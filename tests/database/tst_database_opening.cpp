// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/database_opening.h"
#include "database/document_texts.h"
#include "database_window_harness.h"
#include "recording_message_sink.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTest>
#include <QTimer>

using namespace plimo;

namespace {

// Another program that holds the store: the sqlite3 shell, given its statements through a pipe,
// keeps what they took until its input ends.
class LockingProgram {
public:
    ~LockingProgram() { release(); }

    bool start(const QString& path, const QByteArray& statements) {
        shell_.start(QStringLiteral("sqlite3"), {path});
        if (!shell_.waitForStarted(10000))
            return false;
        shell_.write(statements + "\n.print held\n");
        QByteArray said;
        while (!said.contains("held") && shell_.waitForReadyRead(10000))
            said += shell_.readAllStandardOutput();
        return said.contains("held");
    }
    bool release() {
        if (shell_.state() == QProcess::NotRunning)
            return true;
        shell_.closeWriteChannel();
        return shell_.waitForFinished(10000) && shell_.exitCode() == 0;
    }

private:
    QProcess shell_;
};

} // namespace

// How the window opens its store: a new one made, an Access file taken over first, one that
// cannot be taken over, a folder where nothing can be written, a store that can only be read.
class TestDatabaseOpening : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;
    QString folder;

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }
    void init() {
        folder = scratch.freshFolder();
        QVERIFY(QDir::setCurrent(folder));
    }
    void cleanup() { scratch.leave(); }

    // The notice that the store lies on a network file system comes with the first opening of a
    // run only.
    void networkFolderIsToldOnce() {
        RecordingMessageSink messages;
        DatabaseNoticesGiven notices;
        LabelDatabaseFiles files;
        for (int opening = 0; opening < 2; ++opening) {
            LabelStore store;
            store.setFileSystemProbe([](const QString&) { return std::optional<long>(0x6969); });
            openLabelDatabase(store, files, nullptr, messages, notices);
            QCOMPARE(store.access(), StoreAccess::ReadWrite);
        }
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].icon, MessageIcon::Information);
        QVERIFY2(messages.shown[0].text.contains("（NFS）"), qPrintable(messages.shown[0].text));
        QVERIFY(notices.networkFolder);
    }

    void newStoreIsMadeSilently() {
        test::DatabaseHarness h;
        h.open();
        QVERIFY(h.messages.shown.isEmpty());
        QVERIFY(QFileInfo(folder + "/" + kStoreFileName).isFile());
        QCOMPARE(h.navigator()->caption(), QStringLiteral("データベースファイル=Plimodb.sqlite"));
        QVERIFY(h.control<QPushButton>("Command2")->isEnabled());
    }

    // The Access file beside a missing store is taken over, every field as it is (CR LF, a field
    // without value), and the user is told how many records came; the Access file stays as it
    // was, and the next opening takes nothing over again.
    void accessFileIsTakenOver() {
        QVERIFY(!test::copyFixture(folder).isEmpty());
        test::DatabaseHarness h;
        h.open();
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown[0].text,
                 QStringLiteral("Plimodb.mdb から 3 件のレコードを取り込みました。"));
        QCOMPARE(h.messages.shown[0].icon, MessageIcon::Information);
        QCOMPARE(test::storedFields(kStoreFileName), test::fixtureRows());
        QCOMPARE(test::readBytes(kAccessFileName), test::fixtureBytes());
        QCOMPARE(h.shownTitle(), QStringLiteral("夏のドライブ\n1995"));
        QCOMPARE(h.position(), QStringLiteral("1 / 3"));

        // The third record's side B holds no value: it loads as an empty text.
        h.state.document.sideBSongs = QStringLiteral("before");
        h.click("DataLabelLast");
        h.click("Command3");
        QCOMPARE(h.state.document.title, QStringLiteral("No Title"));
        QCOMPARE(h.state.document.sideASongs, QStringLiteral("No Index"));
        QCOMPARE(h.state.document.sideBSongs, QString());

        QVERIFY(h.window()->close());
        QTRY_VERIFY(!h.window());
        h.messages.shown.clear();
        h.open();
        QVERIFY(h.messages.shown.isEmpty());
        QCOMPARE(test::storedFields(kStoreFileName).size(), 3);
    }

    void unreadableAccessFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("empty file") << "empty";
        QTest::newRow("cut short") << "short";
        QTest::newRow("crashes the reader") << "crash";
    }
    // An Access file that cannot be taken over: a clear message, and the window opens on a new,
    // empty store; the Access file stays as it was.
    void unreadableAccessFile() {
        QFETCH(QString, kind);
        const QString access = test::unreadableAccessFile(folder, kAccessFileName, kind);
        QVERIFY(!access.isEmpty());
        const QByteArray bytes = test::readBytes(access);
        test::DatabaseHarness h;
        QVERIFY(h.open());
        QCOMPARE(h.messages.shown.size(), 1);
        const QString text = h.messages.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Plimodb.mdb を取り込めませんでした（")),
                 qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("）\n空のデータベース Plimodb.sqlite で始めます。")),
                 qPrintable(text));
        QCOMPARE(h.messages.shown[0].icon, MessageIcon::Exclamation);
        QCOMPARE(h.position(), QStringLiteral("0 / 0"));
        QVERIFY(QFileInfo(folder + "/" + kStoreFileName).isFile());
        QCOMPARE(test::readBytes(access), bytes);
        QVERIFY(h.control<QPushButton>("Command2")->isEnabled());
    }

    // While the Access file is being taken over the program goes on drawing: a wait cursor, and
    // a progress window once it takes a while; both are gone afterwards.
    void longImportKeepsTheScreenAlive() {
        QVERIFY(test::writeBytes(kAccessFileName, "slow"));
        test::DatabaseHarness h(scratch.fakeProgram("sleep 1.5; echo 0"));
        bool timerRan = false;
        bool waitCursor = false;
        bool progressShown = false;
        QTimer::singleShot(100, [&] {
            timerRan = true;
            waitCursor = QApplication::overrideCursor() &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        QTimer::singleShot(1100, [&] {
            const auto* progress = h.mainWindow.findChild<QProgressDialog*>("accessImportProgress");
            progressShown = progress && progress->isVisible();
        });
        h.open();
        QVERIFY(timerRan);
        QVERIFY(waitCursor);
        QVERIFY(progressShown);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!h.mainWindow.findChild<QProgressDialog*>("accessImportProgress"));
        QCOMPARE(h.messageTexts(),
                 QStringList{QStringLiteral("Plimodb.mdb から 0 件のレコードを取り込みました。")});
        QVERIFY(h.window()->isVisible());
    }

    void unwritableFolder_data() {
        QTest::addColumn<bool>("withAccessFile");
        QTest::newRow("nothing there") << false;
        QTest::newRow("an Access file to take over") << true;
    }
    // A working directory where no store can be made: the reasons, and a window on an empty view
    // that answers every click without crashing and without changing anything.
    void unwritableFolder() {
        PLIMO_REQUIRE_MOUNT();
        QFETCH(bool, withAccessFile);
        test::ScratchMount mount(folder, "size=1m");
        QVERIFY(mount.mounted());
        if (withAccessFile)
            QVERIFY(!test::copyFixture(folder).isEmpty());
        QVERIFY(mount.remountReadOnly());
        // The mount hides what the folder held; the working directory must be the mount.
        QVERIFY(QDir::setCurrent(scratch.startDir()) && QDir::setCurrent(folder));

        test::DatabaseHarness h;
        QVERIFY(h.open());
        const QString cannotCreate =
            QStringLiteral("Plimodb.sqlite を作成できません（読み取り専用のファイルシステムです）");
        QCOMPARE(h.messages.shown.size(), withAccessFile ? 2 : 1);
        QCOMPARE(h.messages.shown.last().text, cannotCreate);
        if (withAccessFile)
            QVERIFY2(h.messages.shown[0].text.startsWith("Plimodb.mdb を取り込めませんでした"),
                     qPrintable(h.messages.shown[0].text));
        QCOMPARE(h.navigator()->caption(),
                 QStringLiteral("データベースファイル=（開いていません）"));
        QVERIFY(!h.control<QPushButton>("Command2")->isEnabled());
        QVERIFY(!h.control<QPushButton>("Command4")->isEnabled());
        QVERIFY(h.text1()->isReadOnly());

        h.messages.shown.clear();
        for (const char* button : {"DataLabelFirst", "DataLabelPrevious", "DataLabelNext",
                                   "DataLabelLast", "Command5", "Command1"})
            h.click(button);
        QVERIFY(h.messages.shown.isEmpty());
        h.click("Command3");
        QCOMPARE(h.messageTexts(), QStringList{noRecordMessage()});
        QCOMPARE(h.position(), QStringLiteral("0 / 0"));
        QCOMPARE(test::folderEntries(folder),
                 withAccessFile ? QStringList{kAccessFileName} : QStringList());
        QVERIFY(h.window()->close());
    }

    void storeHeldByAnotherProgram_data() {
        QTest::addColumn<QByteArray>("statements");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("position");
        QTest::newRow("locked for itself")
            << QByteArray("PRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;")
            << "Plimodb.sqlite を開けません（ほかのプログラムが使用中です）"
            << "データベースファイル=（開いていません）"
            << "0 / 0";
        QTest::newRow("locked for writing")
            << QByteArray("BEGIN IMMEDIATE;\nINSERT INTO Label_Index (Title) VALUES ('not yet');")
            << "Plimodb.sqlite に書き込めないため、読み取り専用で開きました（ほかのプログラムが使用"
               "中です）"
            << "データベースファイル=Plimodb.sqlite（読み取り専用）"
            << "1 / 2";
    }
    // Another program held the store while the window opened: the window says so, and when it is
    // shown again, after that program let go, it opens the store for reading and writing.
    void storeHeldByAnotherProgram() {
        QFETCH(QByteArray, statements);
        QFETCH(QString, message);
        QFETCH(QString, caption);
        QFETCH(QString, position);
        QVERIFY(test::addRecords({"one", "two"}));
        LockingProgram holder;
        QVERIFY(holder.start(kStoreFileName, statements));

        LabelDatabaseFiles files = test::DatabaseHarness::filesImportedBy(PLIMO_BINARY);
        files.busyTimeoutMs = 100;
        test::DatabaseHarness h(files);
        DatabaseWindow* window = h.open();
        QVERIFY(window);
        QCOMPARE(h.messageTexts(), QStringList{message});
        QCOMPARE(h.navigator()->caption(), caption);
        QCOMPARE(h.position(), position);
        QVERIFY(!h.control<QPushButton>("Command2")->isEnabled());

        // Shown again while the other program still holds it: the same, said again.
        h.open();
        QCOMPARE(h.messageTexts(), (QStringList{message, message}));
        QCOMPARE(h.position(), position);

        QVERIFY(holder.release());
        QCOMPARE(h.open(), window);
        QCOMPARE(h.messages.shown.size(), 2);
        QCOMPARE(h.navigator()->caption(), QStringLiteral("データベースファイル=Plimodb.sqlite"));
        QCOMPARE(h.position(), QStringLiteral("1 / 2"));
        QCOMPARE(h.shownTitle(), QStringLiteral("one"));
        QVERIFY(!h.text1()->isReadOnly());
        QVERIFY(h.control<QPushButton>("Command2")->isEnabled());
        h.click("Command2");
        QCOMPARE(h.position(), QStringLiteral("3 / 3"));
        QCOMPARE(test::storedTitles().size(), 3);
        QCOMPARE(h.messages.shown.size(), 2);
    }

    // The window waits for its store's opening: a lock another program holds for good is met
    // with a short wait at each try, whatever the store's own work may wait (a day here: were
    // that waited for, the test would never end).
    void openingWaitsOnlyAMomentForALock() {
        QVERIFY(test::addRecords({"one"}));
        LockingProgram holder;
        QVERIFY(holder.start(kStoreFileName,
                             QByteArray("PRAGMA locking_mode=EXCLUSIVE;\nBEGIN EXCLUSIVE;")));
        LabelStore store;
        const StoreOpening opening = store.open(kStoreFileName, 24 * 60 * 60 * 1000);
        QCOMPARE(opening.access, StoreAccess::Closed);
        QVERIFY2(opening.message.contains(kStoreInUse), qPrintable(opening.message));
    }

    // A store that can only ever be read is not opened again each time the window is shown.
    void storeReadOnlyForGoodIsNotOpenedAgain() {
        QVERIFY(test::makeStoreWith(kStoreFileName,
                                    {"CREATE TABLE Label_Index (Title TEXT, SideA TEXT)",
                                     "INSERT INTO Label_Index VALUES ('one', 'a')"}));
        test::DatabaseHarness h;
        DatabaseWindow* window = h.open();
        QCOMPARE(h.messages.shown.size(), 1);
        h.click("DataLabelLast");
        QCOMPARE(h.open(), window);
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.shownTitle(), QStringLiteral("one"));
        QCOMPARE(window->store().access(), StoreAccess::ReadOnly);
    }

    // A store on a medium that cannot be written: browsing, searching and loading work; what
    // would change the store is disabled.
    void readOnlyStore() {
        PLIMO_REQUIRE_MOUNT();
        test::ScratchMount mount(folder, "size=1m");
        QVERIFY(mount.mounted());
        QVERIFY(QDir::setCurrent(scratch.startDir()) && QDir::setCurrent(folder));
        QVERIFY(test::addRecords({"one", "夏のドライブ"}));
        QVERIFY(mount.remountReadOnly());
        const QByteArray before = test::readBytes(kStoreFileName);

        test::DatabaseHarness h;
        h.open();
        QCOMPARE(h.messageTexts(),
                 QStringList{QStringLiteral("Plimodb.sqlite に書き込めないため、読み取り専用で開き"
                                            "ました（読み取り専用のファイルシステムです）")});
        QCOMPARE(h.navigator()->caption(),
                 QStringLiteral("データベースファイル=Plimodb.sqlite（読み取り専用）"));
        QVERIFY(!h.control<QPushButton>("Command2")->isEnabled());
        QVERIFY(!h.control<QPushButton>("Command4")->isEnabled());
        QVERIFY(h.text1()->isReadOnly());

        test::typeText(h.text2(), "ドライブ");
        h.click("Command5");
        QCOMPARE(h.position(), QStringLiteral("2 / 2"));
        h.click("Command3");
        QCOMPARE(h.state.document.title, QStringLiteral("夏のドライブ"));
        QCOMPARE(h.state.document.sideASongs, QStringLiteral("A of 夏のドライブ"));
        QCOMPARE(h.messages.shown.size(), 1);
        QVERIFY(h.window()->close());
        QTRY_VERIFY(!h.window());
        QCOMPARE(test::readBytes(kStoreFileName), before);
    }
};

QTEST_MAIN(TestDatabaseOpening)
#include "tst_database_opening.moc"
