// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/label_file.h"
#include "label_samples.h"
#include "platform/message_sink.h"
#include "program_run.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

namespace {

// Every run has the same today, so that a new label's dates are known.
ProgramRun run(const QStringList& arguments) {
    // The string names the same day as the QDate(1999, 3, 14) in sampleLabel(). Change both
    // together, or labels built here and labels the program makes would differ in their dates.
    return runProgram(arguments, environmentWithToday(QStringLiteral("03-14-1999")));
}

// A label with texts of its own and a font no new label has, to tell it from one.
LabelDocument sampleLabel() {
    // Starting from newLabel() leaves the other fields at their new-label values, so that a dump
    // or conversion can be compared with a label of which only four fields are special.
    LabelDocument document = newLabel(QDate(1999, 3, 14));
    // 夏 takes two bytes in Shift_JIS, 89 C4, so the title also shows that text is encoded on the
    // way out. No text here ends with a line break, while an imported text does, which tells the
    // two apart.
    document.title = QStringLiteral("夏\r\nB");
    document.sideASongs = QStringLiteral("x");
    document.sideBSongs = QStringLiteral("one\r\ntwo");
    document.titleFont = QStringLiteral("IPAPGothic");
    return document;
}

// One row for each text: title, side A, side B. An empty text still gives one empty quoted field
// before the "---" that closes its row.
const QByteArray kNewLabelCsv = "\"\",\"---\"\r\n\"\",\"---\"\r\n\"\",\"---\"\r\n";

} // namespace

// --export-csv and --import-csv as outside checks use them: through the program itself, with its
// exit statuses, its standard output and its one line of complaint.
class TestCsvCommandLine : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

    // Only joins the name to the scratch folder. Nothing is checked or tidied, so names with
    // subfolders, "..", or no file behind them reach the program as the rows spell them.
    QString path(const QString& name) const { return scratch.filePath(name); }

private slots:
    // Qt Test calls this once, before the first test. The files made here are shared by all the
    // tests, so a test that might damage one must work on a copy, as exportOverTheLabelItself()
    // does.
    void initTestCase() {
        QVERIFY(scratch.isValid());
        QVERIFY(writeLabelFileAt(sampleLabel(), path(QStringLiteral("label.cab"))).saved);
        // A header the program does not know. Export ends with status 1 on it, while --dump and
        // --convert end with 2.
        QVERIFY(writeBytes(path(QStringLiteral("bad-header.cab")), "\"Plimo_v1.9_Data\"\r\n"));
        // A header the program does know, and then a title but nothing more. The load fails, yet a
        // dump still shows the title "T" that was read before the end.
        QVERIFY(writeBytes(path(QStringLiteral("cut.cab")), "\"Plimo_v2.1_Data\"\r\n\"T\"\r\n"));
        // The texts a CSV load puts in, and one that ends after the title section.
        QVERIFY(writeBytes(path(QStringLiteral("songs.csv")),
                           "\"Imported\",\"---\"\r\nA1,A2,---\r\n\"B, one\",---\r\n"));
        // Against label.cab this file replaces the title, empties side A, which was "x", and
        // leaves side B alone, because the load stops where the side A row should have been.
        QVERIFY(writeBytes(path(QStringLiteral("title-only.csv")), "\"Imported\",\"---\"\r\n"));
        // The same texts as a spreadsheet saves them again: rows padded to the widest.
        QVERIFY(writeBytes(path(QStringLiteral("padded.csv")),
                           "Imported,---,\nA1,A2,---\n\"B, one\",---,\n"));
        // A folder whose name looks like a CSV file, for the export that has to tell a folder from
        // a file.
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("folder.csv")));
    }

    // With no FILE argument the program exports a new label, whose three texts are empty.
    void exportNewLabel() {
        const QString out = path(QStringLiteral("new.csv"));
        const ProgramRun result = run({QStringLiteral("--export-csv"), out});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray());
        // The CSV goes to the named file alone; standard output stays silent even on success.
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(readBytes(out), kNewLabelCsv);
    }

    void exportFile() {
        const QString out = path(QStringLiteral("label.csv"));
        // The output name is already taken, so the export must overwrite it without refusing or
        // appending.
        QVERIFY(writeBytes(out, "an older file, replaced"));
        const ProgramRun result = run({QStringLiteral("--export-csv"), out, path("label.cab")});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray());
        // Each line of a text becomes a quoted field of its own: "one\r\ntwo" turns into
        // "one","two" and then the closing "---". The bytes 89 C4 are 夏 in Shift_JIS.
        QCOMPARE(readBytes(out), QByteArray("\"\x89\xC4\",\"B\",\"---\"\r\n"
                                            "\"x\",\"---\"\r\n"
                                            "\"one\",\"two\",\"---\"\r\n"));
    }

    // Each row names the file at fault, which is the label when reading fails and the CSV when
    // writing does. The names are relative to the scratch folder, and the test adds the folder.
    void exportFailures_data() {
        QTest::addColumn<QString>("label"); // empty: a new label
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("named"); // the file the complaint names
        QTest::addColumn<QString>("says");

        QTest::newRow("missing label file") << "missing.cab"
                                            << "out.csv"
                                            << "missing.cab"
                                            << "見つかりません";
        // A label that loads only in part must not be exported, although its title was read.
        QTest::newRow("label file cut short") << "cut.cab"
                                              << "out.csv"
                                              << "cut.cab"
                                              << "途中で終わっています";
        QTest::newRow("no such folder for the CSV") << "label.cab"
                                                    << "no-such-folder/out.csv"
                                                    << "no-such-folder/out.csv"
                                                    << "見つかりません";
        // The label column is empty, so a new label is exported and the output name is the one
        // thing that can fail.
        QTest::newRow("CSV name is a folder") << QString() << "folder.csv"
                                              << "folder.csv"
                                              << "フォルダです";
    }
    // Runs one failing export for each row and expects status 1, nothing on standard output, a
    // complaint with the right file and reason, and no out.csv.
    void exportFailures() {
        QFETCH(QString, label);
        QFETCH(QString, out);
        QFETCH(QString, named);
        QFETCH(QString, says);

        // Clears what an earlier row may have left, so that the last check speaks of this run
        // alone.
        QFile::remove(path(QStringLiteral("out.csv")));
        QStringList arguments{QStringLiteral("--export-csv"), path(out)};
        // An empty column means leaving the argument out. Passing an empty string instead would be
        // a different command line.
        if (!label.isEmpty())
            arguments << path(label);
        const ProgramRun result = run(arguments);
        QCOMPARE(result.status, 1);
        QCOMPARE(result.out, QByteArray());
        verifyComplaint(result, path(named), says);
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("out.csv"))));
    }

    // The CSV save replaces OUT; named after the label itself (or a link to it), it would put the
    // CSV where the label was. It is refused before anything is read, and the label stays whole.
    void exportOverTheLabelItself_data() {
        // Three ways to reach one file: its plain name, a path that goes through a subfolder and
        // back, and a symbolic link. Comparing names as text would catch only the first.
        QTest::addColumn<QString>("out");
        QTest::newRow("the same name") << "self.cab";
        QTest::newRow("another spelling") << "./sub/../self.cab";
        QTest::newRow("a link to it") << "link.csv";
    }
    // Works on a copy of label.cab, since a failure here would destroy the label that other tests
    // read.
    void exportOverTheLabelItself() {
        QFETCH(QString, out);
        const QString label = path(QStringLiteral("self.cab"));
        // The folder must exist, or the system could not follow "./sub/../self.cab" to the label
        // and the row would test a missing path instead.
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("sub")));
        // QFile::copy() does not overwrite, so the copy from the previous row has to go first.
        QFile::remove(label);
        QVERIFY(QFile::copy(path(QStringLiteral("label.cab")), label));
        // QFile::link() also fails when the name is taken, so the old link is removed before the
        // new one is made.
        QFile::remove(path(QStringLiteral("link.csv")));
        QVERIFY(QFile::link(label, path(QStringLiteral("link.csv"))));
        const QByteArray before = readBytes(label);
        const ProgramRun result = run({QStringLiteral("--export-csv"), path(out), label});
        QCOMPARE(result.status, 1);
        // The complaint carries the output name in the spelling that was given, not the name of
        // the label it leads to.
        verifyComplaint(result, path(out), QStringLiteral("読み込むラベルファイル"));
        // Comparing the bytes, and not just that the file exists, shows that the label was neither
        // emptied nor rewritten.
        QCOMPARE(readBytes(label), before);
    }

    // The label's own message is its one line; nothing is written from a label not understood.
    void exportOfAnUnknownHeader() {
        const QString out = path(QStringLiteral("unknown.csv"));
        const ProgramRun result =
            run({QStringLiteral("--export-csv"), out, path("bad-header.cab")});
        QCOMPARE(result.status, 1);
        // The newline count proves there is one line and no second complaint about the CSV file.
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY2(result.err.contains("Data File Error."), result.err.constData());
        QVERIFY(!QFileInfo::exists(out));
    }

    // A text of 66 lines is one more than a CSV row may hold. The label file itself can store it,
    // so the load succeeds and only the export refuses.
    void exportOfTooManyLines() {
        QStringList lines;
        for (int i = 1; i <= 66; ++i)
            lines << QString::number(i);
        LabelDocument document = sampleLabel();
        // Joining puts breaks between the numbers and none after the last: 66 numbers, 65 breaks,
        // 66 lines.
        document.sideBSongs = lines.join(QStringLiteral("\r\n"));
        QVERIFY(writeLabelFileAt(document, path(QStringLiteral("long.cab"))).saved);
        const QString out = path(QStringLiteral("long.csv"));

        const ProgramRun result = run({QStringLiteral("--export-csv"), out, path("long.cab")});
        QCOMPARE(result.status, 1);
        // The complaint names the CSV that could not be made, and tells which text is too long and
        // by how many lines it was counted.
        verifyComplaint(result, out, QStringLiteral("B面の曲名が 66 行あります"));
        QVERIFY(!QFileInfo::exists(out));
    }

    // A read-only mount is used because root, which mounting needs, is not held back by the write
    // permission of a folder.
    void exportIntoAReadOnlyFolder() {
        PLIMO_REQUIRE_MOUNT();
        const QString dir = path(QStringLiteral("read-only"));
        // The folder must be there first, as the place where the file system is mounted.
        QVERIFY(QDir().mkpath(dir));
        ScratchMount mount(dir, "size=64k,ro");
        QVERIFY2(mount.mounted(), "mounting a file system needs root");
        const QString out = dir + QStringLiteral("/out.csv");
        const ProgramRun result = run({QStringLiteral("--export-csv"), out, path("label.cab")});
        QCOMPARE(result.status, 1);
        verifyComplaint(result, out, QStringLiteral("読み取り専用"));
        // Hidden files are listed too, so a temporary file left beside the output would also fail
        // the test.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    // The title and side columns hold the texts the dump must show afterwards, also for rows that
    // fail, because the dump is printed in those cases as well.
    void dumpWithImport_data() {
        QTest::addColumn<QString>("label"); // empty: a new label
        QTest::addColumn<QString>("csv");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("sideB");
        QTest::addColumn<QString>("named"); // the file standard error names; empty: silent

        // The load ends each field with a line break: A1,A2 becomes "A1\r\nA2\r\n". The comma in
        // the quoted "B, one" is part of the text and does not split it.
        QTest::newRow("new label") << QString() << "songs.csv" << 0 << "Imported\r\n"
                                   << "A1\r\nA2\r\n"
                                   << "B, one\r\n"
                                   << QString();
        // The same texts as for a new label: the load replaces what label.cab had and does not add
        // to it.
        QTest::newRow("label file") << "label.cab"
                                    << "songs.csv" << 0 << "Imported\r\n"
                                    << "A1\r\nA2\r\n"
                                    << "B, one\r\n"
                                    << QString();
        // The empty field that padding adds after "---" is no extra line, and rows ending in a
        // bare line feed are read like those ending in CR LF.
        QTest::newRow("CSV padded by a spreadsheet") << "label.cab"
                                                     << "padded.csv" << 0 << "Imported\r\n"
                                                     << "A1\r\nA2\r\n"
                                                     << "B, one\r\n"
                                                     << QString();
        // What the cut-short load replaced stays replaced, and the rest is the label's.
        QTest::newRow("CSV ends after the title") << "label.cab"
                                                  << "title-only.csv" << 1 << "Imported\r\n"
                                                  << QString() << "one\r\ntwo"
                                                  << "title-only.csv";
        // When the CSV cannot be opened, no text is touched: the label's own three are dumped, and
        // only the status and the complaint tell of the failure.
        QTest::newRow("missing CSV") << "label.cab"
                                     << "missing.csv" << 1 << "夏\r\nB"
                                     << "x"
                                     << "one\r\ntwo"
                                     << "missing.csv";
        // The label's failure ends the command before the CSV is read.
        QTest::newRow("label cut short")
            << "cut.cab"
            << "songs.csv" << 1 << "T" << QString() << QString() << "cut.cab";
    }
    // Loads a label or starts a new one, imports the CSV and checks the dumped JSON. The JSON is
    // checked whatever the status, since a failed import still prints the label as it then stands.
    void dumpWithImport() {
        QFETCH(QString, label);
        QFETCH(QString, csv);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        QFETCH(QString, named);

        QStringList arguments{QStringLiteral("--dump"), QStringLiteral("--import-csv"), path(csv)};
        if (!label.isEmpty())
            arguments << path(label);
        const ProgramRun result = run(arguments);
        QCOMPARE(result.status, status);
        // An empty name stands for a run with nothing to complain about. Otherwise the file named
        // is what matters, so no wording is passed on.
        if (named.isEmpty())
            QCOMPARE(result.err, QByteArray());
        else
            verifyComplaint(result, path(named), QString());
        const QJsonObject json = parseJsonObject(result.out);
        QCOMPARE(json.value("title").toString(), title);
        QCOMPARE(json.value("sideASongs").toString(), sideA);
        QCOMPARE(json.value("sideBSongs").toString(), sideB);
        // Only the three texts come from the CSV file.
        QCOMPARE(json.value("titleFont").toString(), label == QLatin1String("label.cab")
                                                         ? QStringLiteral("IPAPGothic")
                                                         : QStringLiteral("ＭＳ Ｐゴシック"));
        // The dump gives the bare file name although the argument was a full path. Without a label
        // file the name is "new.cab".
        QCOMPARE(json.value("fileName").toString(),
                 label.isEmpty() ? QStringLiteral("new.cab") : label);
    }

    // The texts are in and the status says success, but one line tells which file held bytes that
    // were no character; a file over the size limit is refused.
    void importOfImperfectFiles_data() {
        // The types must match the columns exactly, which is why the rows write qint64(0) and not
        // a plain 0.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("size"); // the file is made this large, sparse; 0: as it is
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("says");
        // The single byte 80 is no character, so it becomes one U+FFFD and is counted as 1. The
        // status stays 0 because all three texts were read.
        QTest::newRow("replaced bytes")
            << QByteArray("\"T\x80\",---\r\nA,---\r\nB,---\r\n") << qint64(0) << 0
            << QStringLiteral("T\uFFFD\r\n")
            << QStringLiteral("文字として読めないバイトが 1 個あり、「\uFFFD」に置き換えました。");
        // The two bytes of é in UTF-8, C3 A9, are also two valid half-width katakana in Shift_JIS.
        // The right title therefore shows that the encoding was recognized, without a complaint.
        QTest::newRow("UTF-8 without a mark")
            << QStringLiteral("Café,---\r\nA,---\r\nB,---\r\n").toUtf8() << qint64(0) << 0
            << QStringLiteral("Café\r\n") << QString();
        // 64 * 1024 * 1024 + 1 is 67108865 bytes, one over the limit. The file begins with good
        // rows, so only its size can be the reason that the title stays the label's.
        QTest::newRow("over the size limit")
            << QByteArray("T,---\r\nA,---\r\nB,---\r\n") << qint64(64) * 1024 * 1024 + 1 << 1
            << QStringLiteral("夏\r\nB") << QStringLiteral("ファイルが大きすぎます（64 MiB まで）");
    }
    void importOfImperfectFiles() {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, size);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(QString, says);
        const QString csv = path(QStringLiteral("imperfect.csv"));
        QVERIFY(writeBytes(csv, bytes));
        // Growing the file puts zero bytes after the rows without writing 64 MiB of data.
        if (size > 0)
            QVERIFY(QFile::resize(csv, size));
        const ProgramRun result = run({QStringLiteral("--dump"), QStringLiteral("--import-csv"),
                                       csv, path(QStringLiteral("label.cab"))});
        // Removed before the checks, because a failing QCOMPARE returns at once and would leave
        // the large file behind.
        QFile::remove(csv);
        QCOMPARE(result.status, status);
        if (says.isEmpty())
            QCOMPARE(result.err, QByteArray());
        else
            verifyComplaint(result, csv, says);
        QCOMPARE(parseJsonObject(result.out).value("title").toString(), title);
    }

    // An unknown header gives status 2, and the dump is still printed, with an empty title.
    // "Imported" there would mean that songs.csv had been read after all.
    void dumpOfAnUnknownHeaderReadsNoCsv() {
        const ProgramRun result = run({QStringLiteral("--dump"), QStringLiteral("--import-csv"),
                                       path("songs.csv"), path("bad-header.cab")});
        QCOMPARE(result.status, 2);
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY(result.err.contains("Data File Error."));
        QCOMPARE(parseJsonObject(result.out).value("title").toString(), QString());
    }

    // Shows the whole path of a conversion: load the label, replace its three texts from the CSV,
    // write the result under a new name.
    void convertWithImport() {
        const QString out = path(QStringLiteral("converted.cab"));
        QFile::remove(out);
        const ProgramRun result = run({QStringLiteral("--convert"), QStringLiteral("--import-csv"),
                                       path("songs.csv"), path("label.cab"), out});
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.out, QByteArray());
        LabelDocument expected = sampleLabel();
        expected.title = QStringLiteral("Imported\r\n");
        expected.sideASongs = QStringLiteral("A1\r\nA2\r\n");
        expected.sideBSongs = QStringLiteral("B, one\r\n");
        // Comparing with the encoded expected label covers the whole file, so a font or date lost
        // on the way would fail the test as well.
        QCOMPARE(readBytes(out), encodeLabelFile(expected));
    }

    // An empty name marks the row whose complaint is the header message instead of one that names
    // a file.
    void convertWritesNothingAfterAFailure_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("csv");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("named");
        QTest::newRow("CSV ends after the title") << "label.cab"
                                                  << "title-only.csv" << 1 << "title-only.csv";
        QTest::newRow("missing CSV") << "label.cab"
                                     << "missing.csv" << 1 << "missing.csv";
        // Both files are bad here on purpose. The complaint names cut.cab, which shows that the
        // label is read first and that its failure ends the command.
        QTest::newRow("label cut short") << "cut.cab"
                                         << "missing.csv" << 1 << "cut.cab";
        QTest::newRow("unknown header") << "bad-header.cab"
                                        << "missing.csv" << 2 << QString();
    }
    // The output file must not appear after any of these failures, not even with the part of the
    // data that was read.
    void convertWritesNothingAfterAFailure() {
        QFETCH(QString, label);
        QFETCH(QString, csv);
        QFETCH(int, status);
        QFETCH(QString, named);

        const QString out = path(QStringLiteral("never.cab"));
        // A never.cab left over from another run would make the last check fail for the wrong
        // reason.
        QFile::remove(out);
        const ProgramRun result = run({QStringLiteral("--convert"), QStringLiteral("--import-csv"),
                                       path(csv), path(label), out});
        QCOMPARE(result.status, status);
        QCOMPARE(result.out, QByteArray());
        // One line: after a failed label load the CSV file is not read, so it is not named.
        if (named.isEmpty()) {
            QCOMPARE(result.err.count('\n'), 1);
            QVERIFY(result.err.contains("Data File Error."));
        } else {
            verifyComplaint(result, path(named), QString());
        }
        QVERIFY(!QFileInfo::exists(out));
    }

    // A CSV within the reader's limit can make a label beyond it: each double quote of a text is
    // written to the label as the two bytes of "＂". --convert refuses the label as the reader
    // would, and writes nothing.
    void convertRefusesALabelTooLargeToRead() {
        // The "a" in front keeps the field from being a quoted one, so the quotes after it are
        // plain text.
        const QString csv = path(QStringLiteral("quotes.csv"));
        QVERIFY(
            writeBytes(csv, "a" + QByteArray(34 * 1024 * 1024, '"') + ",---\r\n,---\r\n,---\r\n"));
        // 34 * 1024 * 1024 quotes are 35651584 bytes, which is within the 67108864 the reader
        // accepts. At two bytes each they make 71303168, which is beyond it.
        const QString out = path(QStringLiteral("never.cab"));
        QFile::remove(out);
        const ProgramRun result = run({QStringLiteral("--convert"), QStringLiteral("--import-csv"),
                                       csv, path("label.cab"), out});
        QFile::remove(csv);
        QCOMPARE(result.status, 1);
        // The complaint names the output, not the CSV, because the CSV was read without trouble
        // and the label to be written is what is too large.
        verifyComplaint(result, out, QStringLiteral("ファイルが大きすぎます（64 MiB まで）"));
        QVERIFY(!QFileInfo::exists(out));
        // The pattern also finds hidden files with "never" in their names, so a temporary file
        // named after the output would be noticed.
        QCOMPARE(
            QDir(scratch.path()).entryList({QStringLiteral("*never*")}, QDir::Files | QDir::Hidden),
            QStringList());
    }

    // Each row is a command line that is wrong in its form, whatever files exist. Import needs
    // --dump or --convert and does not go together with export.
    void usageErrors_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("export without its file") << QStringList{"--export-csv"};
        QTest::newRow("export with two labels") << QStringList{"--export-csv", "o.csv", "a", "b"};
        QTest::newRow("import without a mode") << QStringList{"--import-csv", "in.csv"};
        QTest::newRow("import with export")
            << QStringList{"--export-csv", "o.csv", "--import-csv", "in.csv"};
        QTest::newRow("import without its file") << QStringList{"--dump", "--import-csv"};
        // An empty name is no file: neither a CSV "none given" nor one that cannot be opened.
        QTest::newRow("export to an empty name") << QStringList{"--export-csv", ""};
        // The inline form with "=" must be refused just like an empty argument of its own.
        QTest::newRow("export to an empty name, inline") << QStringList{"--export-csv="};
        QTest::newRow("dump importing an empty name") << QStringList{"--dump", "--import-csv", ""};
        QTest::newRow("convert importing an empty name, inline")
            << QStringList{"--convert", "--import-csv=", "in.cab", "out.cab"};
    }
    // Status 64 is the usual code for a usage error, and it keeps a wrong command line apart from
    // the 1 and 2 of failed files. The usage text goes to standard error, so standard output stays
    // empty.
    void usageErrors() {
        QFETCH(QStringList, arguments);
        const ProgramRun result = run(arguments);
        QCOMPARE(result.status, 64);
        QCOMPARE(result.out, QByteArray());
        QVERIFY(result.err.contains("Usage: plimo"));
    }

    // Help that was asked for is a success: it goes to standard output with status 0, unlike the
    // usage text after an error.
    void help() {
        const ProgramRun result = run({QStringLiteral("--help")});
        QCOMPARE(result.status, 0);
        // A form too wide for 80 columns goes on below, indented; read as one line again.
        const QByteArray forms = QByteArray(result.out).replace("\n        ", " ");
        // The search runs on the joined copy, but a failure prints the output as the program laid
        // it out.
        QVERIFY2(forms.contains("--export-csv OUT.csv [FILE]"), result.out.constData());
        QVERIFY(forms.contains(
            "--dump [--import-csv IN.csv] [--import-tracks SOURCE] [--side A|B|both] [FILE]"));
        QVERIFY(forms.contains(
            "--convert [--import-csv IN.csv] [--import-tracks SOURCE] [--side A|B|both] IN OUT"));
    }
};

QTEST_GUILESS_MAIN(TestCsvCommandLine)
#include "tst_csv_command_line.moc"
