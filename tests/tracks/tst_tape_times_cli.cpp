// SPDX-License-Identifier: GPL-3.0-or-later
// --tape-times on labels whose totals are known, its count of lines that do not fit checked
// against the printed PDF of the same label, and --import-tracks with --dump and --convert.
#include "document/label_file.h"
#include "label_samples.h"
#include "layout/card_geometry.h"
#include "program_run.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

namespace {

// A PDF point is 1/72 inch and an inch 25.4 mm, so 61 mm come to about 172.9 points.
constexpr double kPointsPerMm = 72 / 25.4;

// A tool that does not start or takes longer than 30 seconds gives an empty string, and its exit
// code is not looked at. The tests notice either case because the words they search for are
// missing.
QString toolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The number in each line lets its word be found again in the PDF. There is no line end after the
// last line, so the list has exactly count lines.
QString numberedLines(QChar side, int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("%1%2").arg(side).arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

// The bytes are written as they are, with no change of line ends, and what the file held before is
// dropped. Writing nothing succeeds too: 0 bytes written equal a size of 0.
bool writeText(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Labels are built in memory, saved to the shared temporary directory and handed to the program by
// path, so these tests see only what a user of the command line would see.
class TestTapeTimesCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }
    // Gives the path of the saved label, so that it can stand directly among the program's
    // arguments, or an empty string when saving failed.
    QString label(const QString& name, const LabelDocument& document) const {
        const QString file = path(name);
        if (!writeLabelFileAt(document, file).saved)
            return {};
        return file;
    }
    // A fixed date keeps the labels from depending on the day the tests run.
    static LabelDocument sample() { return newLabel(QDate(2026, 12, 20)); }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // The output is compared byte for byte, so the order of the keys, the indentation and the
    // newline at the end are part of what is tested.
    void knownTotals_data() {
        QTest::addColumn<QString>("tapeTime");
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("sideB");
        QTest::addColumn<QByteArray>("json");
        // Side A is 12:00 + 12:10 = 1450 seconds, 70 over the 1380 of a C-46 side, and needs
        // 50min. Brackets and full-width digits are read as well.
        QTest::newRow("C-46, side A too long")
            << "C-46"
            << "One 12:00\r\nTwo (12:10)\r\nUntimed"
            << "Three ２０：００"
            << QByteArray("{\n  \"sideA\": 1450,\n  \"sideB\": 1200,\n  \"untimedA\": 1,\n"
                          "  \"untimedB\": 0,\n  \"tapeMinutes\": 46,\n  \"overA\": 70,\n"
                          "  \"overB\": 0,\n  \"shortestTape\": \"50min\",\n"
                          "  \"overflowLinesA\": 0,\n  \"overflowLinesB\": 0,\n"
                          "  \"wideLinesA\": 0,\n  \"wideLinesB\": 0\n}\n");
        // An empty tape time gives null, not 0, and nothing over. The 3600 seconds of side A fill
        // a side of 120min exactly.
        QTest::newRow("no tape")
            << ""
            << "A 1:00:00"
            << "B"
            << QByteArray("{\n  \"sideA\": 3600,\n  \"sideB\": 0,\n  \"untimedA\": 0,\n  "
                          "\"untimedB\": 1,\n"
                          "  \"tapeMinutes\": null,\n  \"overA\": 0,\n  \"overB\": 0,\n"
                          "  \"shortestTape\": \"120min\",\n  \"overflowLinesA\": 0,\n  "
                          "\"overflowLinesB\": 0,\n  \"wideLinesA\": 0,\n  \"wideLinesB\": 0\n}\n");
        // 91:00 is 5460 seconds, 2760 over the 2700 of a 90min side. The longest tape has 5400 a
        // side, so the shortest one is null.
        QTest::newRow("longer than any tape")
            << "90min"
            << "A 91:00"
            << ""
            << QByteArray("{\n  \"sideA\": 5460,\n  \"sideB\": 0,\n  \"untimedA\": 0,\n  "
                          "\"untimedB\": 0,\n"
                          "  \"tapeMinutes\": 90,\n  \"overA\": 2760,\n  \"overB\": 0,\n"
                          "  \"shortestTape\": null,\n  \"overflowLinesA\": 0,\n  "
                          "\"overflowLinesB\": 0,\n  \"wideLinesA\": 0,\n  \"wideLinesB\": 0\n}\n");
    }
    void knownTotals() {
        QFETCH(QString, tapeTime);
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        QFETCH(QByteArray, json);
        LabelDocument document = sample();
        document.tapeTime = tapeTime;
        document.sideASongs = sideA;
        document.sideBSongs = sideB;
        const ProgramRun run = runProgram({"--tape-times", label("totals.cab", document)});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, json);
    }

    // Exit statuses as --dump's, and the figures of what the load left.
    void failedLoads() {
        // A file that is not there gives status 1 and still prints an object, so a reader of the
        // output can parse it either way.
        const ProgramRun missing = runProgram({"--tape-times", path("missing.cab")});
        QCOMPARE(missing.status, 1);
        QVERIFY(QJsonDocument::fromJson(missing.out).isObject());
        // A first line of an unknown format version has a status of its own, 2, apart from the 1
        // of a missing file.
        QVERIFY(writeText(path("unknown.cab"), "Plimo_v9.9_Data\r\n"));
        const ProgramRun unknown = runProgram({"--tape-times", path("unknown.cab")});
        QCOMPARE(unknown.status, 2);
        // Two labels are wrong usage, found from the arguments: neither file exists, and the
        // status is still not 1.
        const ProgramRun usage = runProgram({"--tape-times", "a.cab", "b.cab"});
        QCOMPARE(usage.status, 64);
    }

    // The lines --tape-times says do not fit are the lines the printed card puts below the fold
    // of the song panel, found in the PDF export of the same label.
    void overflowMatchesThePrint_data() {
        // Case, type size and number of lines are varied together so that the fold falls at
        // different places. The last row is the one that fits, and the test knows it by its name.
        QTest::addColumn<QString>("caseKind");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("lines");
        QTest::newRow("Normal, 9 pt") << case_kind::kNormal << 9 << 40;
        QTest::newRow("Normal, 20 pt") << case_kind::kNormal << 20 << 12;
        QTest::newRow("Slim1, 12 pt") << case_kind::kSlim1 << 12 << 14;
        QTest::newRow("Slim2, 9 pt, fits") << case_kind::kSlim2 << 9 << 8;
    }
    void overflowMatchesThePrint() {
        QFETCH(QString, caseKind);
        QFETCH(int, size);
        QFETCH(int, lines);
        LabelDocument document = sample();
        document.caseKind = caseKind;
        document.sideASize = qint16(size);
        document.sideASongs = numberedLines(QLatin1Char('a'), lines);
        const QString file = label("overflow.cab", document);
        const ProgramRun times = runProgram({"--tape-times", file});
        QCOMPARE(times.status, 0);
        // A missing key gives -1, which no count of lines can equal.
        const int reported =
            QJsonDocument::fromJson(times.out).object()["overflowLinesA"].toInt(-1);

        const QString pdf = path("overflow.pdf");
        QCOMPARE(runProgram({"--export", pdf, file}).status, 0);
        const QString boxes = toolOutput("pdftotext", {"-bbox", pdf, "-"});
        // Takes the top edge and the number of each word that is exactly a and digits; other words
        // on the card do not match.
        const QRegularExpression word(QStringLiteral("yMin=\"([0-9.]+)\"[^>]*>a([0-9]+)</word>"));
        // Indexed by the line's own number, with place 0 unused. -1 marks a line not found yet,
        // since a place on the page is never negative here.
        std::vector<double> tops(std::size_t(lines + 1), -1);
        for (const QRegularExpressionMatch& match : word.globalMatch(boxes)) {
            const int index = match.captured(2).toInt();
            if (index >= 1 && index <= lines)
                tops[std::size_t(index)] = match.captured(1).toDouble();
        }
        // Lines below the fold must be in the PDF too, or they could not be counted. This also
        // stops the test when pdftotext gave nothing.
        for (int i = 1; i <= lines; ++i)
            QVERIFY2(tops[std::size_t(i)] >= 0, qPrintable(QStringLiteral("a%1").arg(i)));
        // The line pitch and the first line's place as the PDF has them.
        const double pitchPt = tops[2] - tops[1];
        // The places grow downwards, so the second line must lie further down than the first.
        QVERIFY(pitchPt > 0);
        const CardGeometry& geometry = *findCardGeometry(caseKind);
        const double foldPt = geometry.songPanel.bottomMm * kPointsPerMm;
        const double firstTopPt = geometry.sideASongBox.topMm * kPointsPerMm;
        // A word's top edge in the PDF is not the top of its line, so only distances between words
        // are used: the song box's top, plus the distance from the first word, plus one pitch is
        // the line's bottom. The 0.01 point keeps rounding from pushing a line that ends at the
        // fold over it.
        int below = 0;
        for (int i = 1; i <= lines; ++i)
            if (firstTopPt + (tops[std::size_t(i)] - tops[1]) + pitchPt > foldPt + 0.01)
                ++below;
        QCOMPARE(reported, below);
        // Two counts of 0 would agree without proving much, so every row but the one that fits
        // must have lines below the fold.
        if (QTest::currentDataTag() != QByteArray("Slim2, 9 pt, fits"))
            QVERIFY(below > 0);
        else
            QCOMPARE(below, 0);
    }

    // The lines --tape-times says run past their side's panel are the lines whose words the
    // printed card puts beyond the divider between the sides (X 61) or the card's edges (X 10
    // and 112), found in the PDF export of the same label, for each alignment; a long line below
    // the card's foot is not on the card and not counted.
    void wideLinesMatchThePrint_data() {
        // The number is stored in the label as it is: 0 left, 1 centred, 2 right. The alignment
        // decides over which edge a long line runs.
        QTest::addColumn<int>("align");
        QTest::addColumn<bool>("sideB");
        QTest::newRow("side A, left") << 0 << false;
        QTest::newRow("side A, centred") << 1 << false;
        QTest::newRow("side A, right") << 2 << false;
        QTest::newRow("side B, left") << 0 << true;
        QTest::newRow("side B, right") << 2 << true;
    }
    void wideLinesMatchThePrint() {
        QFETCH(int, align);
        QFETCH(bool, sideB);
        const QChar side = sideB ? QLatin1Char('b') : QLatin1Char('a');
        // Words of about 10 to 60 mm at 12 pt, none running off the page, where the PDF's text
        // would be lost.
        QStringList lines;
        // The line's number is taken from the list's size before the line is added, so the words
        // are numbered from 1 to 6.
        for (int letters : {2, 6, 10, 11, 12, 14})
            lines << QStringLiteral("%1%2").arg(side).arg(lines.size() + 1) +
                         QString(letters, QLatin1Char('W'));
        // Sixty empty lines push one more long line far below the card. Its number, 99, tells it
        // apart from the six that are measured.
        QStringList songs = lines;
        for (int i = 0; i < 60; ++i)
            songs << QString();
        songs << QStringLiteral("%1%2").arg(side).arg(99) + QString(60, QLatin1Char('W'));
        LabelDocument document = sample();
        (sideB ? document.sideBSongs : document.sideASongs) = songs.join(QStringLiteral("\r\n"));
        (sideB ? document.sideBSize : document.sideASize) = 12;
        (sideB ? document.sideBAlign : document.sideAAlign) = qint16(align);
        const QString file = label("wide.cab", document);
        const ProgramRun times = runProgram({"--tape-times", file});
        QCOMPARE(times.status, 0);
        // Parsed for the figures; the checks that follow look at the raw bytes, because a parsed
        // object does not keep the order of its keys.
        const QJsonObject json = QJsonDocument::fromJson(times.out).object();
        // The two counts close the object, after the ones that were there before.
        QVERIFY(times.out.indexOf("\"overflowLinesB\"") < times.out.indexOf("\"wideLinesA\""));
        QVERIFY2(times.out.endsWith(
                     ",\n  \"wideLinesA\": " + QByteArray::number(json["wideLinesA"].toInt()) +
                     ",\n  \"wideLinesB\": " + QByteArray::number(json["wideLinesB"].toInt()) +
                     "\n}\n"),
                 times.out.constData());
        const int reported = json[sideB ? "wideLinesB" : "wideLinesA"].toInt(-1);
        // The other side has no songs, so a count there would mean that the sides were mixed up.
        QCOMPARE(json[sideB ? "wideLinesA" : "wideLinesB"].toInt(-1), 0);

        const QString pdf = path("wide.pdf");
        QCOMPARE(runProgram({"--export", pdf, file}).status, 0);
        const QString boxes = toolOutput("pdftotext", {"-bbox", pdf, "-"});
        // Captures the left edge, the right edge and the line's number. The W's are left outside
        // the number, and the side's letter keeps other words out.
        const QRegularExpression word(
            QStringLiteral(
                "xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>%1([0-9]+)W*"
                "</word>")
                .arg(side));
        const CardGeometry& card = *findCardGeometry(document.caseKind);
        // The divider is the right edge of side A's panel and the left edge of side B's.
        const double panelLeft = (sideB ? card.sideDividerXMm : card.leftMm) * kPointsPerMm;
        const double panelRight = (sideB ? card.rightMm : card.sideDividerXMm) * kPointsPerMm;
        int found = 0;
        int past = 0;
        for (const QRegularExpressionMatch& match : word.globalMatch(boxes)) {
            // If the PDF holds the line below the card, it is passed over, as the program's count
            // leaves it out too.
            if (match.captured(3).toInt() == 99)
                continue;
            ++found;
            // Past either edge is enough, and a centred line that runs over both still counts
            // once.
            if (match.captured(1).toDouble() < panelLeft - 0.01 ||
                match.captured(2).toDouble() > panelRight + 0.01)
                ++past;
        }
        // A word lost from the PDF would make the count too low without a sign, so all six must be
        // found.
        QCOMPARE(found, int(lines.size()));
        QCOMPARE(reported, past);
        // Some lines stay inside and some do not, whatever the alignment.
        QVERIFY(past > 0 && past < found);
    }

    void importTracksWithDump() {
        // 40 minutes in all, with LF line ends; the lists come back with CR LF.
        QVERIFY(writeText(path("songs.txt"), "One 10:00\nTwo 10:00\nThree 5:00\nFour 15:00\n"));
        LabelDocument document = sample();
        const QString file = label("import.cab", document);
        ProgramRun run = runProgram({"--dump", "--import-tracks", path("songs.txt"), file});
        QCOMPARE(run.status, 0);
        QJsonObject json = QJsonDocument::fromJson(run.out).object();
        // No tape: the longer side as short as it can be, 20:00 against 20:00.
        QCOMPARE(json["sideASongs"].toString(), QStringLiteral("One 10:00\r\nTwo 10:00"));
        QCOMPARE(json["sideBSongs"].toString(), QStringLiteral("Three 5:00\r\nFour 15:00"));

        // A C-46 fills side A up to its 23 minutes.
        document.tapeTime = QStringLiteral("46min");
        // Two songs make 20:00, and the third would make 25:00, more than 23:00. The cut is the
        // same as without a tape, reached by filling side A.
        run = runProgram(
            {"--dump", "--import-tracks", path("songs.txt"), label("c46.cab", document)});
        json = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(json["sideASongs"].toString(), QStringLiteral("One 10:00\r\nTwo 10:00"));

        // This label was saved before the tape time was set. With --side B the whole list goes to
        // side B, and side A has to stay as the new label had it.
        run = runProgram({"--dump", "--import-tracks", path("songs.txt"), "--side", "B", file});
        QCOMPARE(run.status, 0);
        json = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(json["sideASongs"].toString(), document.sideASongs);
        QCOMPARE(json["sideBSongs"].toString(),
                 QStringLiteral("One 10:00\r\nTwo 10:00\r\nThree 5:00\r\nFour 15:00"));
    }

    void importTracksWithConvert() {
        // The entry exists but is empty, so title and time can come only from #EXTINF: 200 seconds
        // are 3:20.
        QVERIFY(writeText(path("list.m3u"), "#EXTINF:200,Band - Song\nentry.mp3\n"));
        QVERIFY(writeText(path("entry.mp3"), ""));
        const QString in = label("in.cab", sample());
        const QString out = path("out.cab");
        // The label to read comes first and the one to write last. The result is then dumped in a
        // second run, which shows that the import reached the saved file.
        ProgramRun run = runProgram({"--convert", "--import-tracks", path("list.m3u"), in, out});
        QCOMPARE(run.status, 0);
        run = runProgram({"--dump", out});
        // The one song's artist is the album's, so it is left out.
        QCOMPARE(QJsonDocument::fromJson(run.out).object()["sideASongs"].toString(),
                 QStringLiteral("Song 3:20"));
    }

    // A source that cannot be read: status 1 with the reason, nothing written, the lists as they
    // were.
    void unreadableSource_data() {
        QTest::addColumn<QByteArray>("playlist");
        // The length is given because the text holds a zero byte, at which a plain C string would
        // end: 17 bytes up to the newline and the two after it make 19.
        QTest::newRow("not a list") << QByteArray("#EXTINF:10,A - B\n\0\1", 19);
        QTest::newRow("no songs") << QByteArray("#EXTM3U\n");
    }
    void unreadableSource() {
        QFETCH(QByteArray, playlist);
        QVERIFY(writeText(path("broken.m3u"), playlist));
        LabelDocument document = sample();
        // A text of its own shows that the list survived; an empty one could not be told from a
        // list that was cleared.
        document.sideASongs = QStringLiteral("kept");
        const QString in = label("keep.cab", document);
        const QString out = path("never.cab");
        // The same source is tried with both commands: --convert must not create its output file,
        // and --dump still prints the label it read.
        ProgramRun run = runProgram({"--convert", "--import-tracks", path("broken.m3u"), in, out});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains("broken.m3u"), run.err.constData());
        // No other test writes this name, so a file here could only come from the failed run.
        QVERIFY(!QFile::exists(out));
        run = runProgram({"--dump", "--import-tracks", path("broken.m3u"), in});
        QCOMPARE(run.status, 1);
        QCOMPARE(QJsonDocument::fromJson(run.out).object()["sideASongs"].toString(),
                 QStringLiteral("kept"));
    }

    void sideOptionErrors() {
        // A side other than A or B is wrong usage, 64, although x.txt does not exist either: the
        // arguments are judged before the source.
        QCOMPARE(runProgram({"--dump", "--import-tracks", "x.txt", "--side", "C"}).status, 64);
        // --side without an import gives status 1, not 64, and the message names the option it
        // belongs to.
        const ProgramRun alone = runProgram({"--dump", "--side", "A"});
        QCOMPARE(alone.status, 1);
        QVERIFY(alone.err.contains("--import-tracks"));
    }
};

// Needs no display: the PDF is made by the program under test, which runs as a process of its own.
QTEST_GUILESS_MAIN(TestTapeTimesCli)
#include "tst_tape_times_cli.moc"
