// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/library_store.h"
#include "database/store_location.h"
#include "database_samples.h"
#include "document/label_file.h"
#include "label_samples.h"
#include "private_postgres.h"
#include "program_run.h"
#include "test_support.h"

#include <QDir>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

using namespace plimo;

namespace {

// Builds a label that has just its three texts set; a test that needs more sets it on the result.
LabelDocument label(const QString& title, const QString& sideA, const QString& sideB) {
    return test::labelWithTexts(title, sideA, sideB);
}

// Text that is not JSON leaves an empty document, whose array is empty as well. The warning shows
// its first 200 bytes, so that a size mismatch in the caller can be explained.
QJsonArray parseJsonArray(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << "not JSON:" << error.errorString() << text.left(200);
    return document.array();
}

// --dump's label without where it was read from.
QJsonObject dumpedLabel(const QString& file) {
    const test::ProgramRun run = test::runProgram({"--dump", file});
    if (run.status != 0)
        qWarning() << "dump failed:" << run.err;
    QJsonObject object = test::parseJsonObject(run.out);
    // The name and folder depend on where the file lies. Without them, a label exported from a
    // library can be compared with the file it was added from.
    object.remove("fileName");
    object.remove("fileDir");
    return object;
}

// Two exports of one card made at different moments differ in this entry. Latin-1 turns each byte
// into one character and back, so the binary parts of a PDF come through the conversion unchanged.
QByteArray withoutCreationDate(QByteArray pdf) {
    static const QRegularExpression date(QStringLiteral("/CreationDate \\([^)]*\\)"));
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

} // namespace

// The library's command line through the program itself: the JSON it prints, its statuses, the
// export of a label as it was added, and several programs adding to one library at once.
class TestLibraryCli : public QObject {
    Q_OBJECT

    test::ScratchFolders scratch;
    // One server serves the whole class; tests are kept apart by giving each its own database on
    // it.
    std::unique_ptr<PrivatePostgres> server;
    int databases = 0;

    // Gives what --library takes for either engine: a path for SQLite, a URI for PostgreSQL. The
    // counter makes the database names differ, cli1, cli2 and so on. A database that cannot be
    // created is just warned about, and the URI is returned all the same.
    QString freshLocation(const QString& engine) {
        if (engine == "sqlite")
            return scratch.freshStorePath();
        const QString name = QStringLiteral("cli%1").arg(++databases);
        QString why;
        if (!server->createDatabase(name, &why))
            qWarning() << "no database:" << why;
        return server->uri(name);
    }

    // Counts the records through the store's own code and not through the program. A location that
    // cannot be parsed or opened gives -1, which no library can hold, so the caller's comparison
    // fails.
    static qint64 countIn(const QString& given) {
        QString problem;
        const auto location = parseStoreLocation(given, &problem);
        LibraryStore store;
        // open answers with an empty string on success. The location is tested first, as it may be
        // dereferenced only when it has a value.
        if (!location || !store.open(*location).isEmpty())
            return -1;
        return store.count().value;
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        // The server keeps its files in the scratch folder, so that has to be valid before.
        server = std::make_unique<PrivatePostgres>(scratch.filePath("server"));
        QString why;
        QVERIFY2(server->start(&why), qPrintable(why));
    }

    void cleanupTestCase() {
        // There is no server if initTestCase stopped before making it.
        if (server)
            server->stop();
    }

    // A label goes in and comes out as the same label; its card draws as --export draws it.
    void roundTrip_data() {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("source");
        QTest::newRow("sqlite, a peer's card") << "sqlite"
                                               << "peer";
        QTest::newRow("sqlite, UTF-8 texts") << "sqlite"
                                             << "utf8";
        QTest::newRow("postgres, a peer's card") << "postgres"
                                                 << "peer";
        QTest::newRow("postgres, UTF-8 texts") << "postgres"
                                               << "utf8";
    }
    // Adds a label to a fresh library, finds its id through the search, exports it and compares
    // the two labels; then it draws the card from the library and from the file, and compares the
    // pictures.
    void roundTrip() {
        QFETCH(QString, engine);
        QFETCH(QString, source);
        const QString folder = scratch.freshFolder();
        QString in = folder + "/in.cab";
        if (source == "peer") {
            QVERIFY(QFile::copy(test::fixturePath("peer-card.cab"), in));
        } else {
            LabelDocument document = label("Café — 夏 ☀", "一曲目 3:45\r\nÉté", "Ｂ面");
            // The tape time is set as well, so the comparison of the labels covers more than the
            // three texts.
            document.tapeTime = "C-60";
            QVERIFY(test::writeBytes(in, encodeLabelFile(document)));
        }
        const QString library = freshLocation(engine);
        const test::ProgramRun added =
            test::runProgram({"--library-add", "--library", library, in});
        QCOMPARE(added.status, 0);
        // Comparing whole objects also catches a key too many or too few in the report.
        QCOMPARE(test::parseJsonObject(added.out),
                 QJsonObject({{"added", 1}, {"skipped", 0}, {"failed", QJsonArray()}}));
        // The title is taken from the file as added, which works for the copied card as well,
        // whose texts are not known here. Only its first line is searched for, since a title may
        // have several.
        const QString title = dumpedLabel(in).value("title").toString().section("\r\n", 0, 0);
        const QJsonArray found =
            parseJsonArray(test::runProgram({"--library-search", title, "--library", library}).out);
        // The library is new and holds this label alone, so there must be one match, and its id is
        // the one to export.
        QCOMPARE(found.size(), 1);
        const QString id = QString::number(found.at(0)["id"].toInteger());

        const QString out = folder + "/out.cab";
        const test::ProgramRun exported =
            test::runProgram({"--library-export", id, out, "--library", library});
        QCOMPARE(exported.status, 0);
        QCOMPARE(exported.err, QByteArray());
        // What is compared is the content as --dump reads it, so the two files need not be the
        // same bytes.
        QCOMPARE(dumpedLabel(out), dumpedLabel(in));

        for (const char* kind : {"svg", "png", "pdf"}) {
            const QString mine = folder + "/library." + kind;
            const QString theirs = folder + "/export." + kind;
            // Here --library stands between the id and the file, above it came last: the option
            // may be placed either way.
            QCOMPARE(test::runProgram({"--library-export", id, "--library", library, mine}).status,
                     0);
            QCOMPARE(test::runProgram({"--export", theirs, in}).status, 0);
            const QByteArray a = test::readBytes(mine);
            // Two empty files would compare as equal, so one of them is checked for content first.
            QVERIFY(!a.isEmpty());
            // For the PDF the creation date has to go before the comparison; the other two kinds
            // go through the same function for simplicity of the loop.
            QCOMPARE(withoutCreationDate(a), withoutCreationDate(test::readBytes(theirs)));
        }
    }

    void addReportsEachFailure() {
        const QString folder = scratch.freshFolder();
        QVERIFY(test::writeBytes(folder + "/good.cab", encodeLabelFile(label("Good", "", ""))));
        // The same label under another file name: what makes a duplicate is the label, not the
        // file.
        QVERIFY(test::writeBytes(folder + "/copy.cab", encodeLabelFile(label("Good", "", ""))));
        // Begins as a label file does, then breaks off inside a quoted text.
        QVERIFY(test::writeBytes(folder + "/bad.cab", "\"Plimo_v2.1_Data\"\r\n\"cut"));
        const QString library = scratch.freshStorePath();
        // One argument is a folder, whose files are taken in, and one a file that does not exist.
        // That makes one label added, one skipped as a copy and two failures.
        const test::ProgramRun run =
            test::runProgram({"--library-add", "--library", library, folder, folder + "/none.cab"});
        // A failure sets the status to 1 but does not stop the run: the good label is counted as
        // added all the same.
        QCOMPARE(run.status, 1);
        const QJsonObject report = test::parseJsonObject(run.out);
        QCOMPARE(report["added"].toInt(), 1);
        QCOMPARE(report["skipped"].toInt(), 1);
        const QJsonArray failed = report["failed"].toArray();
        QCOMPARE(failed.size(), 2);
        // Failures are listed in the order of the arguments, the one from the folder before the
        // file named after it.
        QCOMPARE(failed.at(0)["file"].toString(), folder + "/bad.cab");
        QCOMPARE(failed.at(1)["file"].toString(), folder + "/none.cab");
        QVERIFY(!failed.at(0)["reason"].toString().isEmpty());

        // Both files hold the label that is already in the library. A skipped label is no failure,
        // so the status is 0.
        const test::ProgramRun again = test::runProgram(
            {"--library-add", "--library", library, folder + "/good.cab", folder + "/copy.cab"});
        QCOMPARE(again.status, 0);
        QCOMPARE(test::parseJsonObject(again.out),
                 QJsonObject({{"added", 0}, {"skipped", 2}, {"failed", QJsonArray()}}));
    }

    // A file whose name is no UTF-8 is counted, and named in valid JSON, its odd bytes as U+FFFD.
    void namesThatAreNoUtf8() {
        const QString folder = scratch.freshFolder();
        const QByteArray bytes = QFile::encodeName(folder);
        QVERIFY(test::writeBytes(folder + "/good.cab", encodeLabelFile(label("Good", "", ""))));
        // The names are built as bytes, because a QString could not carry these ones through to
        // the file system unchanged.
        for (const QByteArray& name : {bytes + "/bad\xff\xfe.cab", bytes + "/ok\xfd.cab"}) {
            // The first file gets the opening line of a label and nothing more, so it must fail;
            // the second gets a whole label and must be added in spite of its name.
            const QByteArray content = name.contains("bad") ? QByteArray("\"Plimo_v2.1_Data\"\r\n")
                                                            : encodeLabelFile(label("Ok", "", ""));
            // The system's own open takes the name as it is, byte for byte.
            const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            QVERIFY(fd >= 0);
            QCOMPARE(::write(fd, content.constData(), size_t(content.size())),
                     ssize_t(content.size()));
            ::close(fd);
        }
        const test::ProgramRun run =
            test::runProgram({"--library-add", "--library", scratch.freshStorePath(), folder});
        QCOMPARE(run.status, 1);
        // Decoding would turn any invalid byte into U+FFFD, which encodes differently, so the
        // output survives the way there and back only if it is valid UTF-8.
        QCOMPARE(QString::fromUtf8(run.out).toUtf8(), run.out);
        QVERIFY(!run.out.contains("\\ud"));
        const QJsonObject report = test::parseJsonObject(run.out);
        // good.cab and the oddly named label: the name does not keep a readable file out.
        QCOMPARE(report["added"].toInt(), 2);
        const QJsonArray failed = report["failed"].toArray();
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0)["file"].toString(),
                 folder + QString::fromUtf8("/bad\uFFFD\uFFFD.cab"));
        // The scratch folder's own removal cannot name these.
        for (const QByteArray& name : {bytes + "/bad\xff\xfe.cab", bytes + "/ok\xfd.cab"})
            QCOMPARE(::unlink(name.constData()), 0);
    }

    void searchPrintsMatches() {
        const QString folder = scratch.freshFolder();
        // Side A has two lines, and the search must give back the one that matched, not the whole
        // side.
        QVERIFY(test::writeBytes(folder + "/a.cab",
                                 encodeLabelFile(label("Mix", "ﾊﾟｰﾃｨｰ\r\nSong", "夜"))));
        const QString library = folder + "/" + kStoreFileName;
        // The default library is the one in the working folder.
        QCOMPARE(test::runProgram({"--library-add", "a.cab"},
                                  QProcessEnvironment::systemEnvironment(), folder)
                     .status,
                 0);
        // The label has the word in half-width katakana and the search asks for it in hiragana, so
        // a match needs both the width and the kind of kana to be levelled out.
        const test::ProgramRun run =
            test::runProgram({"--library-search", "ぱーてぃー", "--library", library});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        const QJsonArray found = parseJsonArray(run.out);
        QCOMPARE(found.size(), 1);
        const QJsonObject match = found.at(0).toObject();
        QCOMPARE(match["title"].toString(), QString("Mix"));
        QCOMPARE(match["where"].toString(), QString("A"));
        // The line is printed as the label has it, not in the form used for comparing.
        QCOMPARE(match["line"].toString(), QString("ﾊﾟｰﾃｨｰ"));
        // The file was added as plain "a.cab" from the working folder, yet the library gives its
        // full path, which holds from anywhere.
        QCOMPARE(match["file"].toString(), folder + "/a.cab");
        QVERIFY(match["id"].toInteger() > 0);
        // No match is an ordinary answer: an empty array.
        QCOMPARE(parseJsonArray(
                     test::runProgram({"--library-search", "none", "--library", library}).out),
                 QJsonArray());
    }

    // Status 64 goes with arguments that are wrong in form, such as a key that is not a number;
    // status 1 with a request that reads well but is refused or cannot be met. says is a piece of
    // the message, mostly the argument at fault.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("says");
        QTest::newRow("no such record")
            << QStringList{"--library-export", "99", "x.cab"} << 1 << "99";
        QTest::newRow("not a number")
            << QStringList{"--library-export", "one", "x.cab"} << 64 << "one";
        // Many number parsers pass over a leading blank or accept a plus; here the key must be
        // digits with at most a minus before them, so these two are errors of form.
        QTest::newRow("a number with a space")
            << QStringList{"--library-export", " 1", "x.cab"} << 64 << " 1";
        QTest::newRow("a number with a plus")
            << QStringList{"--library-export", "+1", "x.cab"} << 64 << "+1";
        QTest::newRow("no label has key 0")
            << QStringList{"--library-export", "0", "x.cab"} << 1 << "番号 0 の";
        QTest::newRow("nor a negative key")
            << QStringList{"--library-export", "-1", "x.cab"} << 1 << "番号 -1 の";
        // Twenty digits, more than a signed 64-bit key can hold. It is still a number, so it is
        // answered like a key that is not there, with status 1 and its digits repeated in full.
        QTest::newRow("nor one beyond 64 bits")
            << QStringList{"--library-export", "99999999999999999999", "x.cab"} << 1
            << "番号 99999999999999999999 の";
        QTest::newRow("an empty library for search")
            << QStringList{"--library-search", "a", "--library", ""} << 64 << "--library";
        QTest::newRow("an empty library for add")
            << QStringList{"--library", "", "--library-add", "a.cab"} << 64 << "--library";
        QTest::newRow("a fragment in the URI")
            << QStringList{"--library-search", "a", "--library", "postgresql:///db?host=/tmp#x"}
            << 1 << "#";
        QTest::newRow("unknown kind of file")
            << QStringList{"--library-export", "1", "x.txt"} << 64 << ".cab";
        // The name must appear in the message, and the file must not come into being by being
        // asked for.
        QTest::newRow("search of no library")
            << QStringList{"--library-search", "a", "--library", "missing.sqlite"} << 1
            << "missing.sqlite";
        QTest::newRow("export from no library")
            << QStringList{"--library-export", "1", "x.cab", "--library", "missing.sqlite"} << 1
            << "missing.sqlite";
        QTest::newRow("a password in the URI")
            << QStringList{"--library-search", "a", "--library", "postgresql://u:secret@h/db"} << 1
            << "";
    }
    // Runs the given arguments in a folder whose default library holds one label, then checks the
    // status, the message and that nothing was written.
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, says);
        const QString folder = scratch.freshFolder();
        QVERIFY(test::writeBytes(folder + "/a.cab", encodeLabelFile(label("A", "", ""))));
        // The record and library have to exist, so that export to x.txt is refused for its ending
        // and key 99 for being absent.
        QCOMPARE(test::runProgram({"--library-add", "a.cab"},
                                  QProcessEnvironment::systemEnvironment(), folder)
                     .status,
                 0);
        const test::ProgramRun run =
            test::runProgram(arguments, QProcessEnvironment::systemEnvironment(), folder);
        QCOMPARE(run.status, status);
        // Standard output is for results. It stays empty on a refusal, so that a reader of the
        // JSON does not take part of an answer for a whole one.
        QCOMPARE(run.out, QByteArray());
        QVERIFY(run.err.startsWith("plimo: "));
        QVERIFY(QString::fromUtf8(run.err).contains(says));
        // A message that quoted the URI in full would carry its password on to the screen or a
        // log.
        QVERIFY(!QString::fromUtf8(run.err).contains("secret"));
        QVERIFY(!QFile::exists(folder + "/missing.sqlite"));
        // The export is refused before a file is made, so no empty or partial one is left.
        QVERIFY(!QFile::exists(folder + "/x.cab"));
    }

    // An export never replaces the library it is read from, nor its journal, by any spelling.
    void exportNeverOverTheLibrary_data() {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("link");   // made to point at its target, when not empty
        QTest::addColumn<QString>("target"); // relative to the folder
        QTest::addColumn<QString>("out");
        // The store has the ending of a label file, so that the name passes as an export target
        // and the refusal must come from its being the library.
        QTest::newRow("the store itself") << "lib.cab"
                                          << ""
                                          << ""
                                          << "lib.cab";
        // The two paths differ as text and meet in one file, so comparing the strings would not be
        // enough.
        QTest::newRow("another spelling") << "lib.cab"
                                          << ""
                                          << ""
                                          << "./sub/../lib.cab";
        QTest::newRow("a link to the store") << "Plimodb.sqlite"
                                             << "link.png"
                                             << "Plimodb.sqlite"
                                             << "link.png";
        // The link points at a file that does not exist at that moment. Writing through it would
        // create the store's journal, which SQLite would then find beside the store.
        QTest::newRow("a link to its journal, not there now") << "Plimodb.sqlite"
                                                              << "wal.svg"
                                                              << "Plimodb.sqlite-wal"
                                                              << "wal.svg";
        // A hard link is a full name of the same file, and resolving paths does not reveal it; the
        // files themselves have to be compared.
        QTest::newRow("a hard link to the store") << "Plimodb.sqlite"
                                                  << "hard.pdf"
                                                  << "Plimodb.sqlite"
                                                  << "hard.pdf";
    }
    void exportNeverOverTheLibrary() {
        QFETCH(QString, store);
        QFETCH(QString, link);
        QFETCH(QString, target);
        QFETCH(QString, out);
        const QString folder = scratch.freshFolder();
        // The spelling "./sub/../lib.cab" leads to the store only if sub exists.
        QVERIFY(QDir(folder).mkdir("sub"));
        QVERIFY(test::writeBytes(folder + "/a.cab", encodeLabelFile(label("A", "", ""))));
        const auto environment = QProcessEnvironment::systemEnvironment();
        QCOMPARE(
            test::runProgram({"--library", store, "--library-add", "a.cab"}, environment, folder)
                .status,
            0);
        // The ending .pdf stands for a hard link, made with full paths. The others become symbolic
        // links with a relative target, which is resolved from the folder the link lies in.
        if (link.endsWith(".pdf"))
            QCOMPARE(::link(QFile::encodeName(folder + "/" + target).constData(),
                            QFile::encodeName(folder + "/" + link).constData()),
                     0);
        else if (!link.isEmpty())
            QVERIFY(QFile::link(target, folder + "/" + link));
        // Taken after the program that filled the library has ended, so nothing of its own is
        // still being written. An empty result would make the comparison below worthless.
        const QByteArray before = test::readBytes(folder + "/" + store);
        QVERIFY(!before.isEmpty());

        const test::ProgramRun run = test::runProgram(
            {"--library-export", "1", out, "--library", store}, environment, folder);
        QCOMPARE(run.status, 1);
        // The message must name the library as it was given, not just the output file, which may
        // look unrelated to it.
        QVERIFY2(QString::fromUtf8(run.err).contains(store), run.err.constData());
        QCOMPARE(test::readBytes(folder + "/" + store), before);
        // Had the export followed the link, the journal would exist now.
        if (target.endsWith("-wal"))
            QVERIFY(!QFile::exists(folder + "/" + target));
        // Equal bytes show that the file was left alone; a search shows that it can still be used
        // as a library.
        QCOMPARE(
            test::runProgram({"--library-search", "a", "--library", store}, environment, folder)
                .status,
            0);
    }

    // A server that is not there: one line that says so, status 1, nothing on standard output.
    void unreachableServer_data() {
        // "URI" is a placeholder, because the real one contains a folder that is made only when
        // the test runs.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("add") << QStringList{"--library-add", "--library", "URI", "a.cab"};
        QTest::newRow("search") << QStringList{"--library-search", "a", "--library", "URI"};
        QTest::newRow("export") << QStringList{"--library-export", "1", "x.cab", "--library",
                                               "URI"};
    }
    void unreachableServer() {
        QFETCH(QStringList, arguments);
        const QString folder = scratch.freshFolder();
        QVERIFY(test::writeBytes(folder + "/a.cab", encodeLabelFile(label("A", "", ""))));
        // A host that begins with a slash is taken as the folder of the server's Unix socket. This
        // folder does not exist, so the connection fails without the network or a wait.
        const QString uri = "postgresql:///library?host=" + folder + "/no-server";
        arguments.replaceInStrings("URI", uri);
        const test::ProgramRun run =
            test::runProgram(arguments, QProcessEnvironment::systemEnvironment(), folder);
        QCOMPARE(run.status, 1);
        QCOMPARE(run.out, QByteArray());
        QVERIFY(run.err.startsWith("plimo: "));
        // The message of the PostgreSQL library can run over several lines, so one line break in
        // all means that it was brought into a single line.
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(QString::fromUtf8(run.err).contains(uri));
        QVERIFY(!QFile::exists(folder + "/x.cab"));
    }

    // Four programs add overlapping sets of labels at once: each label is added exactly once,
    // by one of them, and the others count it as skipped.
    void concurrentWriters_data() {
        QTest::addColumn<QString>("engine");
        QTest::newRow("sqlite") << "sqlite";
        QTest::newRow("postgres") << "postgres";
    }
    // Each writer gets a folder of its own with 100 labels and the shared one with 300, so 1600
    // files are read for 700 different labels.
    void concurrentWriters() {
        QFETCH(QString, engine);
        const QString folder = scratch.freshFolder();
        constexpr int kWriters = 4;
        constexpr int kShared = 300;
        constexpr int kOwn = 100;
        QVERIFY(QDir().mkpath(folder + "/shared"));
        for (int i = 0; i < kShared; ++i)
            QVERIFY(test::writeBytes(
                folder + QStringLiteral("/shared/%1.cab").arg(i),
                encodeLabelFile(label(QStringLiteral("shared %1").arg(i), "a", "b"))));
        for (int w = 0; w < kWriters; ++w) {
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/own%1").arg(w)));
            for (int i = 0; i < kOwn; ++i)
                QVERIFY(test::writeBytes(
                    folder + QStringLiteral("/own%1/%2.cab").arg(w).arg(i),
                    encodeLabelFile(label(QStringLiteral("own %1 %2").arg(w).arg(i), "", ""))));
        }
        // Either engine must settle by itself which writer adds a shared label, as the four
        // programs know nothing of each other.
        const QString library = freshLocation(engine);
        // The library made before, so that the writers meet on its rows, not on its making.
        QCOMPARE(countIn(library), qint64(0));
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int w = 0; w < kWriters; ++w) {
            auto process = std::make_unique<QProcess>();
            // start() returns without waiting for the program to end, so the four run side by
            // side. Each is given its own folder first and the shared one after it.
            process->start(QStringLiteral(PLIMO_BINARY),
                           {"--library-add", "--library", library,
                            folder + QStringLiteral("/own%1").arg(w), folder + "/shared"});
            writers.push_back(std::move(process));
        }
        int added = 0;
        int skipped = 0;
        for (auto& process : writers) {
            // The processes are waited for in turn while the rest run on; the order does not
            // affect the sums.
            QVERIFY(process->waitForFinished(60000));
            // Meeting another writer must not show as an error: the status is 0 and the list of
            // failures empty for all four.
            QCOMPARE(process->exitCode(), 0);
            const QJsonObject report = test::parseJsonObject(process->readAllStandardOutput());
            QCOMPARE(report["failed"].toArray(), QJsonArray());
            added += report["added"].toInt();
            skipped += report["skipped"].toInt();
        }
        // 300 shared labels, each counted by one writer, and 4 × 100 of their own: 700.
        QCOMPARE(added, kShared + kWriters * kOwn);
        // Each shared label is skipped by the three writers that did not add it: 3 × 300 = 900.
        // With the 700 added, this accounts for all 1600 files.
        QCOMPARE(skipped, (kWriters - 1) * kShared);
        // The reports could add up while the library held something else, so the records are
        // counted as well.
        QCOMPARE(countIn(library), qint64(kShared + kWriters * kOwn));
    }
};

QTEST_GUILESS_MAIN(TestLibraryCli)
#include "tst_library_cli.moc"
