// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/library_store.h"
#include "database_window_harness.h"
#include "document/label_file.h"
#include "label_samples.h"
#include "private_postgres.h"
#include "recording_message_sink.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QTest>

#include <memory>

using namespace plimo;

namespace {

// A label with every field the card has filled, not only the three texts Label_Index keeps.
LabelDocument fullLabel(const QString& title) {
    LabelDocument document = test::newLabel(QDate(2026, 7, 14));
    document.title = title;
    document.sideASongs = QStringLiteral("海へ\r\n風の歌");
    document.sideBSongs = QStringLiteral("ｽﾘﾑ1 ﾚｺｰド\r\n夜明け");
    document.tapeTime = QStringLiteral("C-60");
    document.sideADate = QStringLiteral("2026/07/14");
    document.sideBDate = QStringLiteral("2026/07/15");
    return document;
}

} // namespace

// frmDataBase on a store that also holds the library's whole labels, in a file and on a private
// PostgreSQL server: records it adds keep their whole label, records it deletes lose it, and
// labels the library added are records it shows, loads and deletes as any other.
class TestDatabaseWindowLibrary : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;
    std::unique_ptr<PrivatePostgres> server;

    // A database no case has used yet; its URI.
    QString freshDatabase() { return server->freshDatabase(QStringLiteral("window")); }

    // The store the window opens: the working folder's file, or a fresh database.
    LabelDatabaseFiles filesFor(bool onServer) {
        LabelDatabaseFiles files = test::DatabaseHarness::filesImportedBy(PLIMO_BINARY);
        if (onServer)
            files.server = StoreLocation{StoreEngine::Postgres, {}, freshDatabase()};
        return files;
    }
    static StoreLocation locationOf(const LabelDatabaseFiles& files) {
        return files.server ? *files.server
                            : StoreLocation{StoreEngine::Sqlite,
                                            QDir::current().absoluteFilePath(files.storePath),
                                            {}};
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        server = std::make_unique<PrivatePostgres>(scratch.freshFolder());
        QString why;
        QVERIFY2(server->start(&why), qPrintable(why));
    }
    void cleanupTestCase() { server.reset(); }
    void init() { QVERIFY(QDir::setCurrent(scratch.freshFolder())); }

    void bothStores_data() {
        QTest::addColumn<bool>("onServer");
        QTest::newRow("SQLite file") << false;
        QTest::newRow("PostgreSQL") << true;
    }

    void addKeepsTheWholeLabel_data() { bothStores_data(); }
    // データベース追加 stores the label of the moment whole: the library gives back the same
    // label, every field of it, and deleting the record in the window takes it away.
    void addKeepsTheWholeLabel() {
        QFETCH(bool, onServer);
        const LabelDatabaseFiles files = filesFor(onServer);
        test::DatabaseHarness h(files);
        h.state.document = fullLabel(QStringLiteral("丸ごとの一本"));
        QVERIFY(h.open());
        QCOMPARE(h.window()->store().access(), StoreAccess::ReadWrite);
        h.click("Command2");
        QCOMPARE(h.messageTexts(), QStringList());
        QCOMPARE(h.shownTitle(), QStringLiteral("丸ごとの一本"));
        const qint64 id = h.window()->currentRecord()->id;

        LibraryStore library;
        QCOMPARE(library.open(locationOf(files)), QString());
        const StoreResult<std::optional<QByteArray>> file = library.labelFile(id);
        QVERIFY2(file.ok(), qPrintable(file.error));
        QVERIFY(file.value);
        LabelDocument back;
        RecordingMessageSink quiet;
        QCOMPARE(decodeLabelFile(back, *file.value, quiet).status, LoadResult::Status::Loaded);
        QCOMPARE(back.tapeTime, QStringLiteral("C-60"));
        QCOMPARE(back.sideBDate, QStringLiteral("2026/07/15"));
        QCOMPARE(encodeLabelFile(back), encodeLabelFile(h.state.document));
        const StoreResult<std::vector<LibraryMatch>> found =
            library.search(QStringLiteral("夜明け"));
        QVERIFY2(found.ok(), qPrintable(found.error));
        QCOMPARE(found.value.size(), size_t(1));
        QCOMPARE(found.value[0].id, id);

        h.click("Command4");
        QCOMPARE(h.messageTexts(), QStringList());
        QCOMPARE(library.count().value, 0);
        QCOMPARE(library.labelFile(id).value, std::nullopt);
    }

    void recordsOfTheLibrary_data() { bothStores_data(); }
    // Labels the library added (from files) are records of Label_Index: the window goes through
    // them, loads their texts and deletes them, whole labels included.
    void recordsOfTheLibrary() {
        QFETCH(bool, onServer);
        const LabelDatabaseFiles files = filesFor(onServer);
        QList<qint64> ids;
        {
            LibraryStore library;
            QCOMPARE(library.open(locationOf(files)), QString());
            for (const QString& title : {QStringLiteral("一本目"), QStringLiteral("二本目")}) {
                const StoreResult<std::optional<qint64>> added =
                    library.addLabel(fullLabel(title), title + QStringLiteral(".cab"));
                QVERIFY2(added.ok(), qPrintable(added.error));
                QVERIFY(added.value);
                ids.append(*added.value);
            }
        }
        test::DatabaseHarness h(files);
        QVERIFY(h.open());
        QCOMPARE(h.messageTexts(), QStringList());
        QCOMPARE(h.shownTitle(), QStringLiteral("一本目"));
        QCOMPARE(h.position(), QStringLiteral("1 / 2"));
        h.text2()->setText(QStringLiteral("二本"));
        h.click("Command5");
        QCOMPARE(h.shownTitle(), QStringLiteral("二本目"));
        QCOMPARE(h.position(), QStringLiteral("2 / 2"));
        h.click("Command3");
        QCOMPARE(h.state.document.title, QStringLiteral("二本目"));
        QCOMPARE(h.state.document.sideASongs, QStringLiteral("海へ\r\n風の歌"));
        h.click("Command4");
        QCOMPARE(h.messageTexts(), QStringList());
        QCOMPARE(h.position(), QStringLiteral("1 / 1"));

        LibraryStore library;
        QCOMPARE(library.open(locationOf(files)), QString());
        QCOMPARE(library.count().value, 1);
        QVERIFY(library.labelFile(ids[0]).value);
        QCOMPARE(library.labelFile(ids[1]).value, std::nullopt);
    }

    // A change another user made to the shown record is met as on a shared file.
    void changeElsewhereOnTheServer() {
        const LabelDatabaseFiles files = filesFor(true);
        {
            LabelStore store;
            QCOMPARE(store.open(*files.server).access, StoreAccess::ReadWrite);
            QVERIFY(store.add("shown", "A", "B").ok());
        }
        test::DatabaseHarness h(files);
        QVERIFY(h.open());
        QCOMPARE(h.shownTitle(), QStringLiteral("shown"));
        {
            LabelStore other;
            QCOMPARE(other.open(*files.server).access, StoreAccess::ReadWrite);
            QVERIFY(other.updateTitle(other.first().value->id, "changed elsewhere").value);
        }
        const LabelDocument before = h.state.document;
        h.click("Command3");
        QCOMPARE(h.messageTexts(),
                 QStringList{
                     QStringLiteral("このレコードはほかで変更されていたため、表示し直しました。")});
        QCOMPARE(h.shownTitle(), QStringLiteral("changed elsewhere"));
        QVERIFY(h.state.document == before);
    }

    // A server that is not there: the window says so as it says a file cannot be opened, shows
    // an empty view with nothing that would write, and leaves the label alone. Shown again once
    // the server is there, it connects.
    void serverNotRunning() {
        // The server's folder, with no server in it yet.
        PrivatePostgres later(scratch.freshFolder());
        const QString uri = later.uri(QStringLiteral("labels"));
        LabelDatabaseFiles files = filesFor(false);
        files.server = StoreLocation{StoreEngine::Postgres, {}, uri};
        test::DatabaseHarness h(files);
        h.state.document = fullLabel(QStringLiteral("手元の一本"));
        const LabelDocument before = h.state.document;
        QElapsedTimer timer;
        timer.start();
        QVERIFY(h.open());
        QVERIFY(timer.elapsed() < 5000);
        const QString unreachable =
            QStringLiteral("%1 に接続できません（サーバーが動いていません）").arg(uri);
        QCOMPARE(h.messageTexts(), QStringList{unreachable});
        QCOMPARE(h.window()->store().access(), StoreAccess::Closed);
        QCOMPARE(h.navigator()->caption(),
                 QStringLiteral("データベース=%1（開いていません）").arg(uri));
        QCOMPARE(h.position(), QStringLiteral("0 / 0"));
        QVERIFY(!h.control<QPushButton>("Command2")->isEnabled());
        QVERIFY(!h.control<QPushButton>("Command4")->isEnabled());
        h.click("Command3");
        QCOMPARE(h.messageTexts(),
                 (QStringList{unreachable, QStringLiteral("レコードがありません。")}));
        QVERIFY(h.state.document == before);

        QString why;
        QVERIFY2(later.start(&why), qPrintable(why));
        QVERIFY2(later.createDatabase(QStringLiteral("labels"), &why), qPrintable(why));
        h.messages.shown.clear();
        h.commandSlots.run(CommandSlot::Database, h.context);
        QCOMPARE(h.messageTexts(), QStringList());
        QCOMPARE(h.window()->store().access(), StoreAccess::ReadWrite);
        QCOMPARE(h.navigator()->caption(), QStringLiteral("データベース=%1").arg(uri));
        h.click("Command2");
        QCOMPARE(h.shownTitle(), QStringLiteral("手元の一本"));
        QCOMPARE(h.position(), QStringLiteral("1 / 1"));
    }

    // The settings' library location names the store; a location the program refuses (with a
    // password in it) is said, and the working folder's file is opened as before.
    void followsTheKeptLocation_data() {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<bool>("onServer");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing kept") << "" << false << "";
        QTest::newRow("a server") << "server" << true << "";
        QTest::newRow("another file") << "other.sqlite" << false << "";
        QTest::newRow("a password")
            << "postgresql://tape:secret@example.invalid/labels" << false
            << "ライブラリの場所を読めません。URI にパスワードは書けません。パスワードは "
               "~/.pgpass か環境変数 PGPASSWORD に置いてください\nPlimodb.sqlite を開きます。";
    }
    void followsTheKeptLocation() {
        QFETCH(QString, kept);
        QFETCH(bool, onServer);
        QFETCH(QString, message);
        const QString settingsPath = QDir::current().absoluteFilePath(QStringLiteral("plimo.conf"));
        const QString uri = freshDatabase();
        {
            QSettings settings(settingsPath, QSettings::IniFormat);
            settings.setValue(QLatin1String(kLibraryLocationSetting),
                              kept == QLatin1String("server") ? uri : kept);
        }
        LabelDatabaseFiles files = filesFor(false);
        files.settingsPath = settingsPath;
        test::DatabaseHarness h(files);
        QVERIFY(h.open());
        QCOMPARE(h.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
        const LabelStore& store = h.window()->store();
        QCOMPARE(store.access(), StoreAccess::ReadWrite);
        QCOMPARE(store.engine(), onServer ? StoreEngine::Postgres : StoreEngine::Sqlite);
        if (onServer)
            QCOMPARE(store.name(), uri);
        else
            QCOMPARE(store.name(), kept == QLatin1String("other.sqlite") ? kept : kStoreFileName);
    }
};

QTEST_MAIN(TestDatabaseWindowLibrary)
#include "tst_database_window_library.moc"
