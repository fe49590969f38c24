// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/csv_file.h"
#include "document_samples.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

namespace {

// Checks the CSV form of a label's title and two song lists by running one row of data at a time
// through a save, a load or both, and comparing bytes, texts and failure reasons. Loads start from
// a document full of known old values, so a text that was read, one that was emptied and one that
// was left alone can be told apart. The expected document is built from the same old values, which
// shows whether any other field was touched. Files go into one temporary folder that the tests
// share, so a test that needs a file to be absent removes it first.
const QByteArray kUtf8Mark = "\xEF\xBB\xBF";

// A document whose three texts and every other field hold values no CSV load puts there.
LabelDocument oldDocument() {
    // None of the three old texts ends in a line break, while a section that a load has read does.
    // An old text found after a load was therefore kept, not read.
    LabelDocument d = garbageDocument();
    d.title = QStringLiteral("OLD title");
    d.sideASongs = QStringLiteral("OLD\r\nside A");
    d.sideBSongs = QStringLiteral("OLD\r\nside B");
    return d;
}

// Starts from oldDocument(), so comparing a loaded document with this one reports any difference
// outside the three texts as well as inside them.
LabelDocument withTexts(const QString& title, const QString& sideA, const QString& sideB) {
    LabelDocument d = oldDocument();
    d.title = title;
    d.sideASongs = sideA;
    d.sideBSongs = sideB;
    return d;
}

// count lines "1", "2", ... joined by CR LF.
QString linesText(int count) {
    // join() puts the break between lines and not after the last: 3 gives "1\r\n2\r\n3". A final
    // break would count as one more, empty line and shift the tests at the line limit by one.
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QString::number(i);
    return lines.join(QStringLiteral("\r\n"));
}

QString sectionName(int section) {
    // The index follows the order of the sections in the file, the same numbering as textOf(). The
    // limit and line-break tests look for these names in the failure reason.
    return QStringList{"タイトル", "A面の曲名", "B面の曲名"}.at(section);
}

// Returns a reference into the caller's document, so a test can assign to the section it picked. 0
// is the title and 1 side A; any other number gives side B.
QString& textOf(LabelDocument& d, int section) {
    return section == 0 ? d.title : section == 1 ? d.sideASongs : d.sideBSongs;
}

} // namespace

// The CSV file of the title and the song lists: the exact bytes of a save, what a load reads from
// files of this program and of others, and the failures a user must be told about.
class TestCsvFile : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

    // The folder is shared by all tests and rows, so a file written by one row is still there for
    // the next unless it is overwritten or removed.
    QString path(const QString& name) const { return scratch.filePath(name); }

private slots:
    // Qt Test runs this before the other tests and skips them when it fails, so none of them works
    // with paths in a folder that was never made.
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void save_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("sideB");
        QTest::addColumn<QByteArray>("bytes");

        // Each section is one row: its lines as quoted fields, then the marker "---". The title
        // "A\r\nB" has two lines and gives two fields before the marker; the empty side B still
        // gives one empty field.
        QTest::newRow("two lines, one line, empty") << "A\r\nB"
                                                    << "x" << QString()
                                                    << QByteArray("\"A\",\"B\",\"---\"\r\n"
                                                                  "\"x\",\"---\"\r\n"
                                                                  "\"\",\"---\"\r\n");
        QTest::newRow("new label") << QString() << QString() << QString()
                                   << QByteArray("\"\",\"---\"\r\n"
                                                 "\"\",\"---\"\r\n"
                                                 "\"\",\"---\"\r\n");
        // Breaks separate lines, so n breaks give n + 1 fields: "x\r\n\r\n" has two breaks and is
        // written as "x" and two empty fields.
        QTest::newRow("a final line break gives an empty last line")
            << "A\r\n"
            << "x\r\n\r\n"
            << "\r\n"
            << QByteArray("\"A\",\"\",\"---\"\r\n"
                          "\"x\",\"\",\"\",\"---\"\r\n"
                          "\"\",\"\",\"---\"\r\n");
        // A comma needs no treatment because every field is quoted. A quote would end the field,
        // so it is written as the full-width quote U+FF02, which is FA 57 in code page 932.
        QTest::newRow("comma kept, quote made full-width")
            << "Me, \"myself\"" << QString() << QString()
            << QByteArray("\"Me, \xFA\x57myself\xFA\x57\",\"---\"\r\n"
                          "\"\",\"---\"\r\n"
                          "\"\",\"---\"\r\n");
        // Half-width katakana take one byte each (BD D8 D1) and the other Japanese characters here
        // two. The circled digit, 87 40, belongs to the extensions of code page 932 and is not in
        // plain Shift_JIS, so this row also tells the two apart.
        QTest::newRow("code page 932")
            << "夏のドライブ\r\nｽﾘﾑ1"
            << "①" << QString()
            << QByteArray(
                   "\"\x89\xC4\x82\xCC\x83\x68\x83\x89\x83\x43\x83\x75\",\"\xBD\xD8\xD1\x31\","
                   "\"---\"\r\n"
                   "\"\x87\x40\",\"---\"\r\n"
                   "\"\",\"---\"\r\n");
        // One character that code page 932 lacks puts the whole file, Japanese included, in UTF-8.
        QTest::newRow("UTF-8 for what code page 932 lacks")
            << "Café"
            << "夏" << QString()
            << kUtf8Mark + QByteArray("\"Caf\xC3\xA9\",\"---\"\r\n"
                                      "\"\xE5\xA4\x8F\",\"---\"\r\n"
                                      "\"\",\"---\"\r\n");
        // Such a line looks just like an end marker, so it does not survive a load: the title ends
        // after "a", and "b" goes to side A, as a row in load_data() shows.
        QTest::newRow("a line that is --- is written as it is")
            << "a\r\n---\r\nb" << QString() << QString()
            << QByteArray("\"a\",\"---\",\"b\",\"---\"\r\n"
                          "\"\",\"---\"\r\n"
                          "\"\",\"---\"\r\n");
        // The line feed of a CR LF pair is dropped, never a character of the text.
        QTest::newRow("a carriage return on its own ends a line")
            << "a\rb\r\nc" << QString() << QString()
            << QByteArray("\"a\",\"b\",\"c\",\"---\"\r\n"
                          "\"\",\"---\"\r\n"
                          "\"\",\"---\"\r\n");
    }
    // The bytes are checked in memory and again after writing, so a change made on the way to the
    // disk, such as a translated line end, would show. The other fields of the document hold old
    // values, and any that reached the file would break the comparison.
    void save() {
        QFETCH(QString, title);
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        QFETCH(QByteArray, bytes);

        const LabelDocument document = withTexts(title, sideA, sideB);
        QByteArray encoded;
        QVERIFY(encodeCsvFile(document, encoded).saved);
        QCOMPARE(encoded, bytes);
        const QString file = path(QStringLiteral("save.csv"));
        const SaveResult saved = writeCsvFile(file, document);
        QVERIFY2(saved.saved, qPrintable(saved.reason));
        QCOMPARE(readBytes(file), bytes);
    }

    // The text columns hold what the document must contain afterwards, in failing rows too. A load
    // that runs out of data keeps the sections already read, empties the one it was looking for
    // and leaves later ones alone.
    void load_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("sideB");
        QTest::addColumn<QString>("failure"); // part of the reason; empty when the load succeeds

        // Expected by rows whose file ends before the load reaches that section.
        const QString oldA = oldDocument().sideASongs;
        const QString oldB = oldDocument().sideBSongs;

        QTest::newRow("own file: every field gets a line break")
            << QByteArray("\"A\",\"B\",\"---\"\r\n\"x\",\"---\"\r\n\"\",\"---\"\r\n")
            << "A\r\nB\r\n"
            << "x\r\n"
            << "\r\n"
            << QString();
        // The marker counts wherever it stands in a row, and a line end does not close a section.
        // After the first "---" the field "b" already belongs to side A, whose own marker follows
        // it, so the second row "x" becomes side B.
        QTest::newRow("a --- field ends its section, the rest goes on")
            << QByteArray("\"a\",\"---\",\"b\",\"---\"\r\n\"x\",\"---\"\r\n\"\",\"---\"\r\n")
            << "a\r\n"
            << "b\r\n"
            << "x\r\n"
            << QString();
        // Spaces and tabs around an unquoted field are dropped, around the marker too: "  ---  "
        // still ends side A. Inside quotes they are kept.
        QTest::newRow("another program: unquoted, blanks around")
            << QByteArray("Title,---\r\n Song 1 ,\tSong 2,  ---  \r\nSong 3,---\r\n") << "Title\r\n"
            << "Song 1\r\nSong 2\r\n"
            << "Song 3\r\n"
            << QString();
        // The end of the file closes both the last field and the last section, so "B" counts as a
        // complete side B without a line end or marker.
        QTest::newRow("line feeds only, no last line end, no last ---")
            << QByteArray("T,---\nA,---\nB") << "T\r\n"
            << "A\r\n"
            << "B\r\n"
            << QString();
        QTest::newRow("carriage returns only") << QByteArray("T,---\rA,---\rB,---\r") << "T\r\n"
                                               << "A\r\n"
                                               << "B\r\n"
                                               << QString();
        // The empty line comes after the title's marker, so its empty field is the first line of
        // side A, giving "\r\nA\r\n".
        QTest::newRow("an empty line is an empty field")
            << QByteArray("T,---\r\n\r\nA,---\r\nB,---\r\n") << "T\r\n"
            << "\r\nA\r\n"
            << "B\r\n"
            << QString();
        QTest::newRow("comma inside a quoted field")
            << QByteArray("\"Me, myself\",\"---\"\r\n\"a,b,c\",\"---\"\r\n\",\",\"---\"\r\n")
            << "Me, myself\r\n"
            << "a,b,c\r\n"
            << ",\r\n"
            << QString();
        // A line end inside quotes is part of the field and does not separate fields. A line feed
        // on its own comes out as CR LF: "three\nfour" is read as "three\r\nfour".
        QTest::newRow("a quoted field runs across line ends")
            << QByteArray("\"one\r\ntwo\",\"---\"\r\n\"three\nfour\",\"---\"\r\n\"\",\"---\"\r\n")
            << "one\r\ntwo\r\n"
            << "three\r\nfour\r\n"
            << "\r\n"
            << QString();
        // With no second quote in the file, the field stops at its line end instead of swallowing
        // everything after it. The comma before that point is still text, so the first field is
        // "a, b", and "c" follows as the second title line.
        QTest::newRow("a quote that never closes runs to its line end")
            << QByteArray("\"a, b\r\nc,---\r\nd,---\r\ne,---\r\n") << "a, b\r\nc\r\n"
            << "d\r\n"
            << "e\r\n"
            << QString();
        // Text between the closing quote and the next separator is ignored, so "b"c gives b, and
        // an empty quoted field followed by x gives an empty line.
        QTest::newRow("what follows a closing quote is dropped")
            << QByteArray("\"a\" junk,\"---\" \r\n\"b\"c,\"---\"\r\n\"\"x,\"---\"\r\n") << "a\r\n"
            << "b\r\n"
            << "\r\n"
            << QString();
        QTest::newRow("a doubled quote inside a quoted field is one quote")
            << QByteArray("\"say \"\"hi\"\"\",\"---\"\r\n\"\",\"---\"\r\n\"\",\"---\"\r\n")
            << "say \"hi\"\r\n"
            << "\r\n"
            << "\r\n"
            << QString();
        QTest::newRow("full-width quote, code page 932")
            << QByteArray("\"\xFA\x57\xBD\xD8\xD1\x31\xFA\x57\",\"---\"\r\n\"\x87\x40\",\"---\"\r\n"
                          "\"\",\"---\"\r\n")
            << "＂ｽﾘﾑ1＂\r\n"
            << "①\r\n"
            << "\r\n"
            << QString();
        // The mark selects the encoding and is not part of the title: the text begins with "C".
        QTest::newRow("UTF-8 after a byte-order mark")
            << kUtf8Mark + "\"Caf\xC3\xA9\",\"---\"\r\n\"\xE5\xA4\x8F\",\"---\"\r\n\"\",\"---\"\r\n"
            << "Café\r\n"
            << "夏\r\n"
            << "\r\n"
            << QString();
        // As Python's csv module and spreadsheets on Linux write it: UTF-8, no mark.
        QTest::newRow("UTF-8 without a byte-order mark")
            << QStringLiteral("Café,---\r\n夏の歌,\"ｽﾘﾑ1, B\",---\r\n🎵,---\r\n").toUtf8()
            << "Café\r\n"
            << "夏の歌\r\nｽﾘﾑ1, B\r\n"
            << "🎵\r\n"
            << QString();
        // A quote that never closes, and nothing but quotes after it: each pair is one quote.
        QTest::newRow("unclosed quote, then pairs of quotes to the end")
            << QByteArray(7, '"') << "\"\"\"\r\n"
            << QString() << oldB << "A面の曲名がありません";
        // The quote before T finds no closing partner, because the later quotes come in pairs, so
        // its field ends with the line. The two pairs are then read as empty quoted fields, which
        // gives the title three lines.
        QTest::newRow("unclosed quote, then lines of quote pairs")
            << QByteArray("\"T\r\n\"\"\r\n\"\"\r\n") << "T\r\n\r\n\r\n"
            << QString() << oldB << "A面の曲名がありません";
        // Quotes do not protect the marker, but a blank inside them does: "--- " with its space is
        // not equal to "---" and stays a song line of side B.
        QTest::newRow("a quoted --- ends the section too")
            << QByteArray("T,\"---\"\r\nA,---\r\nB,\"--- \",---\r\n") << "T\r\n"
            << "A\r\n"
            << "B\r\n--- \r\n"
            << QString();
        // After a section's end marker the comma only pads the row (see spreadsheetPadding);
        // anywhere else it is followed by an empty field.
        QTest::newRow("a trailing comma is one more empty field")
            << QByteArray("T,---,\r\nA,---\r\nB,") << "T\r\n"
            << "A\r\n"
            << "B\r\n\r\n"
            << QString();
        // The load gets as far as looking for side A and finds nothing, so that text is emptied;
        // side B was never reached and keeps its old value.
        QTest::newRow("title only: side A emptied, side B kept")
            << QByteArray("\"T\",\"---\"\r\n") << "T\r\n"
            << QString() << oldB << "A面の曲名がありません";
        QTest::newRow("no side B section")
            << QByteArray("\"T\",\"---\"\r\n\"x\",\"---\"\r\n") << "T\r\n"
            << "x\r\n"
            << QString() << "B面の曲名がありません";
        // Without a marker the title takes all fields to the end of the file, across the line end
        // too, and nothing is left for side A.
        QTest::newRow("a title without its end marker")
            << QByteArray("\"T\",\"U\"\r\n") << "T\r\nU\r\n"
            << QString() << oldB << "A面の曲名がありません";
        // The title is the first section looked for, so it is the one emptied, and both song lists
        // keep their old texts.
        QTest::newRow("empty file: the title emptied")
            << QByteArray() << QString() << oldA << oldB << "ファイルが空です";
        QTest::newRow("only a byte-order mark")
            << kUtf8Mark << QString() << oldA << oldB << "ファイルが空です";
    }
    // A failing row must still leave exactly the texts given in its columns. The failure column is
    // only a part of the reason, so the wording around it may change without breaking the row.
    void load() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        QFETCH(QString, failure);

        const QString file = path(QStringLiteral("load.csv"));
        QVERIFY(writeBytes(file, bytes));
        LabelDocument document = oldDocument();
        const LoadResult result = readCsvFile(file, document);
        QCOMPARE(result.loaded(), failure.isEmpty());
        if (!failure.isEmpty())
            QVERIFY2(result.reason.contains(failure), qPrintable(result.reason));
        QCOMPARE(visible(document.title), visible(title));
        QCOMPARE(visible(document.sideASongs), visible(sideA));
        QCOMPARE(visible(document.sideBSongs), visible(sideB));
        // Nothing but the three texts ever changes.
        const QStringList differences =
            documentDifferences(document, withTexts(title, sideA, sideB));
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
    }

    // A spreadsheet or pandas that re-saves the file pads every row to the widest one with empty
    // cells. Those after a section's "---" are no song lines; whatever else a row holds is read
    // as before.
    void spreadsheetPadding_data() {
        // There is no failure column, because every row here must load completely.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("sideB");

        QTest::newRow("LibreOffice on Linux: unquoted, line feeds")
            << QByteArray("Title,Sub,Third,---\nSong 1,---,,\nSong 2,Song 3,---,\n")
            << "Title\r\nSub\r\nThird\r\n"
            << "Song 1\r\n"
            << "Song 2\r\nSong 3\r\n";
        // Quotes appear only where a field holds a comma or a quote, so quoted and plain fields
        // share a row. The doubled quotes around hi are read as single ones.
        QTest::newRow("Excel: CR LF, quoted only where needed")
            << QByteArray("T,---,,\r\n\"a, b\",\"say \"\"hi\"\"\",---\r\nx,---,,\r\n") << "T\r\n"
            << "a, b\r\nsay \"hi\"\r\n"
            << "x\r\n";
        QTest::newRow("pandas, every field quoted")
            << QByteArray(
                   "\"T\",\"---\",\"\",\"\"\n\"A\",\"B\",\"C\",\"---\"\n\"x\",\"---\",\"\",\"\"\n")
            << "T\r\n"
            << "A\r\nB\r\nC\r\n"
            << "x\r\n";
        // A cell counts as padding when it is empty after trimming: a space, an empty pair of
        // quotes and a tab all do.
        QTest::newRow("blank and quoted empty cells pad too")
            << QByteArray("T,---, ,\"\",\t\r\nA,---\r\nB,---\r\n") << "T\r\n"
            << "A\r\n"
            << "B\r\n";
        QTest::newRow("code page 932, padded")
            << QByteArray("\"\x89\xC4\",\"---\",,\r\n\"\xB1\",\"---\",,\r\n\"\",\"---\",,\r\n")
            << "夏\r\n"
            << "ｱ\r\n"
            << "\r\n";
        // Position decides what an empty cell means. Before the marker it is a blank line, so
        // "A,,---" gives side A two lines; after the marker, up to the line end, it is dropped.
        QTest::newRow("an empty field before --- is still a blank line")
            << QByteArray(",---,,\r\nA,,---\r\n,---,,\r\n") << "\r\n"
            << "A\r\n\r\n"
            << "\r\n";
        // A title line that is exactly ---: the rest of its row is still side A's, and only the
        // cells after the second marker pad.
        QTest::newRow("a --- line: the rest of the row goes on, the padding does not")
            << QByteArray("a,---,b,---,,\r\nx,---,,,,\r\n,---,,,,\r\n") << "a\r\n"
            << "b\r\n"
            << "x\r\n";
        // The cells after the marker are padding only if the rest of the row is empty. Here x
        // follows, so the empty cell before it counts as well, and side A gets an empty line, x,
        // and then A from the next row.
        QTest::newRow("something after the empty cells: they are lines")
            << QByteArray("T,---,,x\r\nA,---\r\nB,---\r\n") << "T\r\n"
            << "\r\nx\r\nA\r\n"
            << "B\r\n";
        // The end of the data ends a run of padding just as a line end does; otherwise side B
        // would gain empty lines.
        QTest::newRow("padding at the end of the file, no last line end")
            << QByteArray("T,---\r\nA,---\r\nB,---,,") << "T\r\n"
            << "A\r\n"
            << "B\r\n";
    }
    // Decodes the bytes directly, without a file, since only the splitting into fields matters
    // here.
    void spreadsheetPadding() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        LabelDocument document = oldDocument();
        const LoadResult result = decodeCsvFile(document, bytes);
        QVERIFY2(result.loaded(), qPrintable(result.reason));
        QCOMPARE(visible(document.title), visible(title));
        QCOMPARE(visible(document.sideASongs), visible(sideA));
        QCOMPARE(visible(document.sideBSongs), visible(sideB));
    }

    // A file the reader would refuse is not written, though every text has few enough lines.
    void saveOfAFileTooLargeToRead() {
        const QString file = path(QStringLiteral("huge.csv"));
        QVERIFY(writeBytes(file, "T,---\r\nA,---\r\nB,---\r\n"));
        LabelDocument document = oldDocument();
        // One line of x, each one byte in the file, already fills the limit, so the quotes,
        // markers and other sections push the result over it. The line count alone would allow the
        // save.
        document.title = QString(kMaxTextFileBytes, QLatin1Char('x'));
        const SaveResult result = writeCsvFile(file, document);
        QVERIFY(!result.saved);
        QCOMPARE(result.reason, QStringLiteral("ファイルが大きすぎます（64 MiB まで）"));
        // The refusal has to come before the existing file is touched, so its old content must
        // still be there.
        QCOMPARE(readBytes(file), QByteArray("T,---\r\nA,---\r\nB,---\r\n"));
        QFile::remove(file);
    }

    void saveAndLoadAgain_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("once"); // what a save and a load give back

        QTest::newRow("two lines") << "A\r\nB"
                                   << "A\r\nB\r\n";
        QTest::newRow("empty") << QString() << "\r\n";
        // The quote changes to its full-width form in the first save. That form is then written
        // unchanged, so a second round makes no further change to it.
        QTest::newRow("comma and quote") << "Me, \"myself\", I"
                                         << "Me, ＂myself＂, I\r\n";
        QTest::newRow("full-width quote") << "＂x＂"
                                          << "＂x＂\r\n";
        QTest::newRow("UTF-8") << "Café\r\n夏①"
                               << "Café\r\n夏①\r\n";
        // Works because a save quotes every field; an unquoted field would lose these blanks in
        // the load.
        QTest::newRow("blanks kept inside quotes") << "  Intro  \r\n\tOutro"
                                                   << "  Intro  \r\n\tOutro\r\n";
    }
    // Every save and load adds one line break to the end of each text, and changes nothing else.
    void saveAndLoadAgain() {
        QFETCH(QString, text);
        QFETCH(QString, once);

        const QString file = path(QStringLiteral("again.csv"));
        LabelDocument document = withTexts(text, text, text);
        // Two rounds, the second starting from what the first one read. "A\r\nB" comes back as
        // "A\r\nB\r\n", which has an empty third line, so the next round gives "A\r\nB\r\n\r\n".
        for (const QString& expected : {once, once + kLineBreak}) {
            QVERIFY(writeCsvFile(file, document).saved);
            LabelDocument read = oldDocument();
            const LoadResult result = readCsvFile(file, read);
            QVERIFY2(result.loaded(), qPrintable(result.reason));
            const QStringList differences =
                documentDifferences(read, withTexts(expected, expected, expected));
            QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
            document = read;
        }
    }

    void lineLimit_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("lines");
        // Tries 65, the last count allowed, 66, the first refused, and 200 in each of the three
        // sections, since the limit holds for each section on its own.
        for (int section = 0; section < 3; ++section) {
            for (int lines : {65, 66, 200}) {
                const QByteArray name =
                    sectionName(section).toUtf8() + ' ' + QByteArray::number(lines) + " lines";
                QTest::newRow(name.constData()) << section << lines;
            }
        }
    }
    // 65 lines go into the file; one more, and no file is touched at all.
    void lineLimit() {
        QFETCH(int, section);
        QFETCH(int, lines);

        // The other sections stay short, so a refusal can only come from the section that is
        // filled next.
        LabelDocument document = withTexts(QStringLiteral("t"), QStringLiteral("a"), QString());
        textOf(document, section) = linesText(lines);
        const QString fresh = path(QStringLiteral("limit-new.csv"));
        const QString existing = path(QStringLiteral("limit-old.csv"));
        // The rows with 65 lines create this file, and a leftover one would make the check that a
        // refused save creates nothing fail.
        QFile::remove(fresh);
        QVERIFY(writeBytes(existing, "old"));

        const SaveResult intoNew = writeCsvFile(fresh, document);
        const SaveResult intoOld = writeCsvFile(existing, document);
        if (lines <= kCsvMaxLines) {
            QVERIFY2(intoNew.saved, qPrintable(intoNew.reason));
            QVERIFY(intoOld.saved);
            LabelDocument read = oldDocument();
            QVERIFY(readCsvFile(fresh, read).loaded());
            // The added break is the one a load puts after every field, not a 66th line of the
            // save.
            QCOMPARE(textOf(read, section), linesText(lines) + kLineBreak);
            return;
        }
        // The reason must name the section, the number of lines found and the limit, whether or
        // not the target already existed.
        for (const SaveResult& result : {intoNew, intoOld}) {
            QVERIFY(!result.saved);
            QVERIFY2(result.reason.contains(sectionName(section)), qPrintable(result.reason));
            QVERIFY2(result.reason.contains(QString::number(lines)), qPrintable(result.reason));
            QVERIFY2(result.reason.contains(QStringLiteral("65")), qPrintable(result.reason));
        }
        QVERIFY(!QFileInfo::exists(fresh));
        QCOMPARE(readBytes(existing), QByteArray("old"));
        // Hidden files are listed too, so a temporary file left behind with "limit" in its name
        // would be noticed.
        QCOMPARE(QDir(scratch.path()).entryList({"*limit*"}, QDir::Files | QDir::Hidden),
                 QStringList{"limit-old.csv"});
    }

    void textEndingInACarriageReturn_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("text");
        // Only a CR at the very end of a text is refused. One in the middle, as in "a\rb", ends a
        // line and is saved; see the last row of save_data().
        QTest::newRow("title") << 0 << "a\r";
        QTest::newRow("side A, after a line") << 1 << "a\r\nb\r";
        QTest::newRow("side B, nothing but the CR") << 2 << "\r";
    }
    void textEndingInACarriageReturn() {
        QFETCH(int, section);
        QFETCH(QString, text);

        LabelDocument document = withTexts(QString(), QString(), QString());
        textOf(document, section) = text;
        const QString file = path(QStringLiteral("lone-cr.csv"));
        QFile::remove(file);
        // Filled beforehand to show that a failed encode empties the output, so a caller cannot
        // take old bytes for the new file.
        QByteArray bytes = "left over";
        const SaveResult result = encodeCsvFile(document, bytes);
        QVERIFY(!result.saved);
        QVERIFY(bytes.isEmpty());
        QVERIFY2(result.reason.contains(sectionName(section)), qPrintable(result.reason));
        QVERIFY2(result.reason.contains(QStringLiteral("CR")), qPrintable(result.reason));
        QVERIFY(!writeCsvFile(file, document).saved);
        QVERIFY(!QFileInfo::exists(file));
    }

    void saveIntoAReadOnlyFolder_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("existing file") << true;
    }
    void saveIntoAReadOnlyFolder() {
        PLIMO_REQUIRE_MOUNT();
        QFETCH(bool, existing);
        const QString dir = path(QStringLiteral("ro-") + QTest::currentDataTag());
        QVERIFY(QDir().mkpath(dir));
        // The folder gets a file system of its own that can be made read-only. Mounting needs
        // root, and root could write into a folder that merely lacks write permission.
        ScratchMount mount(dir, "size=64k");
        QVERIFY2(mount.mounted(), "mounting a file system needs root");
        const QString file = dir + QStringLiteral("/songs.csv");
        if (existing)
            QVERIFY(writeBytes(file, "old"));
        // Has to come after the old file is written, because from here on nothing in the folder
        // can change.
        QVERIFY(mount.remountReadOnly());

        const SaveResult result = writeCsvFile(file, withTexts("T", "A", "B"));
        QVERIFY(!result.saved);
        QVERIFY2(result.reason.contains(QStringLiteral("読み取り専用")), qPrintable(result.reason));
        // The listing includes hidden files and must show just what was there before, so a failed
        // save leaves no temporary file.
        QCOMPARE(QDir(dir).entryList(QDir::Files | QDir::Hidden),
                 existing ? QStringList{"songs.csv"} : QStringList());
        if (existing)
            QCOMPARE(readBytes(file), QByteArray("old"));
    }

    void saveIntoAMissingFolder() {
        // A save does not create missing folders; it fails with a reason and leaves nothing at the
        // path.
        const QString file = path(QStringLiteral("no-such-folder/songs.csv"));
        const SaveResult result = writeCsvFile(file, withTexts("T", "A", "B"));
        QVERIFY(!result.saved);
        QVERIFY2(result.reason.contains(QStringLiteral("見つかりません")),
                 qPrintable(result.reason));
        QVERIFY(!QFileInfo::exists(file));
    }

    void loadFailureChangesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("failure");
        QTest::newRow("missing file") << "missing.csv"
                                      << "見つかりません";
        QTest::newRow("a folder") << "folder.csv"
                                  << "フォルダです";
    }
    void loadFailureChangesNothing() {
        QFETCH(QString, name);
        QFETCH(QString, failure);
        // Creates a folder under the name of a CSV file for the second row. mkpath() also succeeds
        // when the folder exists, so both rows can call it.
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("folder.csv")));

        const QString file = path(name);
        LabelDocument document = oldDocument();
        const LoadResult result = readCsvFile(file, document);
        QVERIFY(!result.loaded());
        QVERIFY2(result.reason.contains(failure), qPrintable(result.reason));
        // Unlike a file that is read but ends too early, one that cannot be read at all empties no
        // section.
        QVERIFY(documentDifferences(document, oldDocument()).isEmpty());

        // What the window shows names the file and says why.
        const MessageRequest message = csvFailureMessage(file, result.reason);
        QCOMPARE(message.title, kApplicationTitle);
        QVERIFY(message.text.contains(file));
        QVERIFY(message.text.contains(result.reason));
        QCOMPARE(message.buttons, MessageButtons::Ok);
    }

    // A load tells how many bytes were no character and had to be replaced, so that the message
    // does not report a plain success.
    void replacedBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qsizetype>("replaced");
        QTest::newRow("code page 932")
            << QByteArray("\x95\x57\x8f\x80,---\r\n,---\r\n,---\r\n") << "標準\r\n"
            << qsizetype(0);
        // There is no mark here: the bytes are valid UTF-8 and are read as such, although a file
        // without a mark may also be code page 932.
        QTest::newRow("UTF-8") << QByteArray("\xE5\xA4\x8F,---\r\n,---\r\n,---\r\n") << "夏\r\n"
                               << qsizetype(0);
        // The bytes are not valid UTF-8 either, so code page 932 is used. 80 and FF are each
        // replaced on their own, which gives a count of 2, and the T between them survives.
        QTest::newRow("bytes outside code page 932")
            << QByteArray("\x80T\xFF,---\r\n,---\r\n,---\r\n") << "\uFFFDT\uFFFD\r\n"
            << qsizetype(2);
        // C3 begins a two-byte character, but a comma follows. Only C3 is replaced, and the comma
        // still separates the title from its marker.
        QTest::newRow("bytes outside UTF-8 after a mark")
            << kUtf8Mark + QByteArray("T\xC3,---\r\n,---\r\n,---\r\n") << "T\uFFFD\r\n"
            << qsizetype(1);
    }
    void replacedBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(qsizetype, replaced);
        const QString file = path(QStringLiteral("replaced.csv"));
        QVERIFY(writeBytes(file, bytes));
        LabelDocument document = oldDocument();
        const LoadResult result = readCsvFile(file, document);
        QVERIFY2(result.loaded(), qPrintable(result.reason));
        QCOMPARE(visible(document.title), visible(title));
        QCOMPARE(result.replacedBytes, replaced);
        // The note is empty when nothing was replaced, so a caller can tell from it whether there
        // is anything to add to the message.
        QCOMPARE(csvReplacedBytesNote(result),
                 replaced == 0
                     ? QString()
                     : QStringLiteral("文字として読めないバイトが %1 個あり、「\uFFFD」に置き"
                                      "換えました。")
                           .arg(replaced));
    }

    // A file larger than the limit is refused before it is read, and changes nothing; it is
    // sparse, so the test writes almost nothing.
    void tooLargeChangesNothing() {
        const QString file = path(QStringLiteral("large.csv"));
        QVERIFY(writeBytes(file, "T,---\r\nA,---\r\nB,---\r\n"));
        // One byte over the limit. The start is still a complete CSV file that would load, so the
        // size is the only ground for refusing it.
        QVERIFY(QFile::resize(file, qint64(64) * 1024 * 1024 + 1));
        LabelDocument document = oldDocument();
        const LoadResult result = readCsvFile(file, document);
        // Removed before the checks, because a failing check returns from the function at once and
        // would leave the file behind.
        QFile::remove(file);
        QVERIFY(!result.loaded());
        QVERIFY(result.notRead);
        QCOMPARE(result.reason, QStringLiteral("ファイルが大きすぎます（64 MiB まで）"));
        QVERIFY(documentDifferences(document, oldDocument()).isEmpty());
    }

    // Bytes no writer makes still give texts, never a crash or a hang.
    void anyBytesLoad() {
        QByteArray bytes;
        // A fixed formula, so a failure can be repeated. i / 13 shifts the sequence, which would
        // otherwise repeat every 256 bytes: i = 1 gives 239 and i = 13 gives 36.
        for (int i = 0; i < 4096; ++i)
            bytes.append(static_cast<char>((i * 7919 + i / 13) & 0xFF));
        bytes.append("\"");
        LabelDocument document = oldDocument();
        decodeCsvFile(document, bytes);
        // The texts themselves cannot be predicted, so the expected document takes them from the
        // result; the comparison then covers only the other fields.
        QVERIFY(documentDifferences(
                    document, withTexts(document.title, document.sideASongs, document.sideBSongs))
                    .isEmpty());
        QVERIFY(!document.title.isEmpty());
    }
};

// These tests need no windows, so they run with a QCoreApplication and without a display.
QTEST_GUILESS_MAIN(TestCsvFile)
#include "tst_csv_file.moc"
