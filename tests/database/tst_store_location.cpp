// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/store_location.h"
#include "database_samples.h"
#include "private_postgres.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTest>

using namespace plimo;

using Options = QList<QPair<QString, QString>>;

// Where the labels are kept, as the command line and the settings name it, and the connection to
// a PostgreSQL server made from it: a private server of the test's own.
class TestStoreLocation : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;

    static Options timeoutOnly() {
        return {
            {QStringLiteral("connect_timeout"), QString::number(kPostgresConnectTimeoutSeconds)}};
    }

private slots:
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void tellsFilesFromUris_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isPostgres");
        QTest::newRow("plain file") << "Plimodb.sqlite" << false;
        QTest::newRow("absolute file") << "/srv/labels/Plimodb.sqlite" << false;
        QTest::newRow("file with a colon") << "labels:2027.sqlite" << false;
        QTest::newRow("upper-case scheme is a file") << "POSTGRESQL://x" << false;
        QTest::newRow("postgresql") << "postgresql://db.example/labels" << true;
        QTest::newRow("postgres") << "postgres://db.example/labels" << true;
    }
    void tellsFilesFromUris() {
        QFETCH(QString, text);
        QFETCH(bool, isPostgres);
        QString problem = QStringLiteral("stale");
        const std::optional<StoreLocation> location = parseStoreLocation(text, &problem);
        QVERIFY2(location, qPrintable(problem));
        QCOMPARE(problem, QString());
        QCOMPARE(location->engine, isPostgres ? StoreEngine::Postgres : StoreEngine::Sqlite);
        QCOMPARE(location->shown(), text);
        QCOMPARE(isPostgres ? location->uri : location->path, text);
    }

    void takesUrisApart_data() {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<Options>("options");
        QTest::newRow("nothing") << "postgresql://"
                                 << ""
                                 << ""
                                 << ""
                                 << "" << timeoutOnly();
        QTest::newRow("host and database") << "postgresql://db.example/labels"
                                           << "db.example"
                                           << ""
                                           << "labels"
                                           << "" << timeoutOnly();
        QTest::newRow("user, host, port") << "postgresql://tape@db.example:6543/labels"
                                          << "db.example"
                                          << "6543"
                                          << "labels"
                                          << "tape" << timeoutOnly();
        QTest::newRow("socket host in the query")
            << "postgresql:///labels?host=/run/postgresql&user=postgres"
            << "/run/postgresql"
            << ""
            << "labels"
            << "postgres" << timeoutOnly();
        QTest::newRow("socket host percent-encoded")
            << "postgresql://%2Fvar%2Frun%2Fpostgresql/labels"
            << "/var/run/postgresql"
            << ""
            << "labels"
            << "" << timeoutOnly();
        QTest::newRow("IPv6 with port") << "postgresql://[::1]:5433/labels"
                                        << "::1"
                                        << "5433"
                                        << "labels"
                                        << "" << timeoutOnly();
        QTest::newRow("two hosts") << "postgresql://a.example:5432,b.example/labels"
                                   << "a.example,b.example"
                                   << "5432,"
                                   << "labels"
                                   << "" << timeoutOnly();
        QTest::newRow("Japanese database and user")
            << "postgresql://%E3%83%86%E3%83%BC%E3%83%97@h/%E6%A3%9A"
            << "h"
            << ""
            << "棚"
            << "テープ" << timeoutOnly();
        QTest::newRow("query overrides the authority")
            << "postgresql://tape@h:1/one?user=other&port=2&dbname=two"
            << "h"
            << "2"
            << "two"
            << "other" << timeoutOnly();
        QTest::newRow("options kept in order, own timeout")
            << "postgresql://h/d?sslmode=require&connect_timeout=10&application_name=a%20b"
            << "h"
            << ""
            << "d"
            << ""
            << Options{
                   {"sslmode", "require"}, {"connect_timeout", "10"}, {"application_name", "a b"}};
    }
    void takesUrisApart() {
        QFETCH(QString, uri);
        QString problem;
        const std::optional<PostgresTarget> target = parsePostgresUri(uri, &problem);
        QVERIFY2(target, qPrintable(problem));
        QTEST(target->host, "host");
        QTEST(target->port, "port");
        QTEST(target->database, "database");
        QTEST(target->user, "user");
        QTEST(target->options, "options");
    }

    void refusesBadUris_data() {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("problem");
        const QString password = QStringLiteral(
            "URI にパスワードは書けません。パスワードは ~/.pgpass か環境変数 PGPASSWORD に置いて"
            "ください");
        QTest::newRow("password in the user part")
            << "postgresql://tape:secret@db.example/labels" << password;
        QTest::newRow("empty password") << "postgresql://tape:@db.example/labels" << password;
        QTest::newRow("password parameter")
            << "postgresql://db.example/labels?password=secret" << password;
        QTest::newRow("password parameter encoded")
            << "postgresql://db.example/labels?pass%77ord=secret" << password;
        QTest::newRow("ssl key password")
            << "postgresql://db.example/labels?sslpassword=x" << password;
        QTest::newRow("port not a number")
            << "postgresql://db.example:54x/labels"
            << "PostgreSQL の URI を読めません（ポート番号 54x が正しくありません）";
        QTest::newRow("port too large")
            << "postgresql://db.example:70000/labels"
            << "PostgreSQL の URI を読めません（ポート番号 70000 が正しくありません）";
        QTest::newRow("query port not a number")
            << "postgresql://db.example/labels?port=x1"
            << "PostgreSQL の URI を読めません（ポート番号 x1 が正しくありません）";
        QTest::newRow("parameter without value")
            << "postgresql://h/d?sslmode"
            << "PostgreSQL の URI を読めません（パラメータ sslmode に = がありません）";
        // A name that would put a second parameter into the connection string.
        QTest::newRow("parameter name with a space")
            << "postgresql://h/d?sslmode%3Ddisable%20password=x"
            << "PostgreSQL の URI を読めません（パラメータ名 sslmode=disable password が正しく"
               "ありません）";
        QTest::newRow("semicolon in a value") << "postgresql://h/d?application_name=a;b"
                                              << "PostgreSQL の URI を読めません（パラメータ "
                                                 "application_name の値に ; は使えません）";
        QTest::newRow("broken percent") << "postgresql://h/%zz"
                                        << "PostgreSQL の URI を読めません（データベース名の % "
                                           "の後に 16 進数 2 桁がありません）";
        QTest::newRow("NUL in the user")
            << "postgresql://a%00b@h/d"
            << "PostgreSQL の URI を読めません（ユーザー名の % の後に 16 進数 2 桁がありません）";
        QTest::newRow("unclosed IPv6")
            << "postgresql://[::1/d"
            << "PostgreSQL の URI を読めません（ホスト [::1 の ] がありません）";
    }
    void refusesBadUris() {
        QFETCH(QString, uri);
        QString problem;
        QVERIFY(!parseStoreLocation(uri, &problem));
        QTEST(problem, "problem");
    }

    void emptyLocationIsRefused() {
        QString problem;
        QVERIFY(!parseStoreLocation(QString(), &problem));
        QCOMPARE(problem, QStringLiteral("データベースの場所が空です"));
    }

    void defaultIsTheFileInTheWorkingFolder() {
        QVERIFY(scratch.enter(QStringLiteral("default")));
        const StoreLocation location = defaultStoreLocation();
        scratch.leave();
        QCOMPARE(location.engine, StoreEngine::Sqlite);
        QCOMPARE(location.path, scratch.filePath(QStringLiteral("default/Plimodb.sqlite")));
        QCOMPARE(location.uri, QString());
    }

    void connectsToAPrivateServer() {
        PrivatePostgres server(scratch.freshFolder());
        QString why;
        QVERIFY2(server.start(&why), qPrintable(why));
        QVERIFY2(server.createDatabase(QStringLiteral("labels"), &why), qPrintable(why));

        const std::optional<StoreLocation> location =
            parseStoreLocation(server.uri(QStringLiteral("labels")), &why);
        QVERIFY2(location, qPrintable(why));
        {
            QSqlDatabase database;
            QCOMPARE(openPostgres(database, *location, QStringLiteral("good")), QString());
            QSqlQuery query(database);
            QVERIFY(query.exec(QStringLiteral("SELECT current_database(), current_user, "
                                              "(SELECT count(*) FROM pg_extension WHERE "
                                              "extname = 'pg_trgm')")));
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toString(), QStringLiteral("labels"));
            QCOMPARE(query.value(1).toString(), QStringLiteral("postgres"));
            QCOMPARE(query.value(2).toInt(), 1);
            // The socket, not a TCP port: the private server listens on nothing else.
            QVERIFY(query.exec(QStringLiteral("SELECT inet_server_addr() IS NULL")));
            QVERIFY(query.next());
            QVERIFY(query.value(0).toBool());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("good"));

        const auto failure = [&](const QString& uri, const QString& name) {
            QSqlDatabase database;
            const QString message = openPostgres(database, {StoreEngine::Postgres, {}, uri}, name);
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return message;
        };
        const QString missing = server.uri(QStringLiteral("nowhere"));
        QCOMPARE(failure(missing, QStringLiteral("missing")),
                 QStringLiteral("%1 に接続できません（データベースがありません）").arg(missing));
        QString stranger = server.uri(QStringLiteral("labels"));
        stranger.replace(QStringLiteral("user=postgres"), QStringLiteral("user=stranger"));
        QCOMPARE(failure(stranger, QStringLiteral("stranger")),
                 QStringLiteral("%1 に接続できません（ログインが拒否されました）").arg(stranger));

        // Stopped, the server's folder is a socket folder with no server in it.
        const QString uri = server.uri(QStringLiteral("labels"));
        server.stop();
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(failure(uri, QStringLiteral("stopped")),
                 QStringLiteral("%1 に接続できません（サーバーが動いていません）").arg(uri));
        QVERIFY(timer.elapsed() < 2000);
    }

    void serverIsStoppedByItsOwner() {
        qint64 pid = 0;
        {
            PrivatePostgres server(scratch.freshFolder());
            QString why;
            QVERIFY2(server.start(&why), qPrintable(why));
            pid = server.pid();
            QVERIFY(pid > 0);
            QVERIFY(QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid)));
        }
        // Gone, or at most a zombie nobody reaped.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray line = stat.readAll();
            QCOMPARE(line.mid(line.lastIndexOf(')') + 2, 1), QByteArray("Z"));
        }
    }
};

QTEST_GUILESS_MAIN(TestStoreLocation)
#include "tst_store_location.moc"
