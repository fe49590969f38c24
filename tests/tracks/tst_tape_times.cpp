// SPDX-License-Identifier: GPL-3.0-or-later
// Running times in song lines, tape lengths, the side totals, the shortest tape and the split of
// a track list between the sides.
#include "document/label_document.h"
#include "tracks/running_time.h"
#include "tracks/side_totals.h"
#include "tracks/tape_length.h"
#include "tracks/track_import.h"
#include "tracks/track_list.h"

#include <QTest>

using namespace plimo;

// Lets a QVariant hold the type, which the test tables need for their columns. It has to stand at
// global scope and before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(std::optional<int>)

namespace {

// A negative number stands for a track without a time, while 0 would be a time of zero seconds.
// Titles are the same throughout because the split tests look only at the times.
std::vector<Track> tracksOf(std::initializer_list<int> seconds) {
    std::vector<Track> tracks;
    for (int s : seconds)
        tracks.push_back({QStringLiteral("t"), {}, s < 0 ? std::nullopt : std::optional<int>(s)});
    return tracks;
}

} // namespace

// The tests call the functions directly, with no files and no state kept between them. A slot
// ending in _data fills the table for the slot of the same name, which runs once for each row.
class TestTapeTimes : public QObject {
    Q_OBJECT

private slots:
    // A time counts when it ends the line and stands alone or after a blank. Where it does not
    // count, the name has to be the whole line unchanged.
    void runningTime_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<std::optional<int>>("seconds");
        QTest::addColumn<QString>("name");
        // A typed empty value, since a row's values must have exactly the type of their column; a
        // bare std::nullopt would not.
        const std::optional<int> none;
        QTest::newRow("m:ss") << "Song 3:45" << std::optional(225) << "Song";
        QTest::newRow("mm:ss") << "Song 03:45" << std::optional(225) << "Song";
        // 1 * 3600 + 2 * 60 + 3 = 3723, the same figure as 62:03 further down.
        QTest::newRow("h:mm:ss") << "Suite 1:02:03" << std::optional(3723) << "Suite";
        QTest::newRow("round brackets") << "Song (3:45)" << std::optional(225) << "Song";
        QTest::newRow("square brackets") << "Song [3:45]" << std::optional(225) << "Song";
        QTest::newRow("full-width") << "曲名　３：４５" << std::optional(225) << "曲名";
        QTest::newRow("full-width brackets") << "曲名 （３：４５）" << std::optional(225) << "曲名";
        QTest::newRow("tab") << "Song\t3:45" << std::optional(225) << "Song";
        // A list with CR LF that is cut at LF leaves the CR at the end of the line, so it has to
        // count as a blank.
        QTest::newRow("trailing blanks and CR") << "Song  3:45 \r" << std::optional(225) << "Song";
        // Without an hour field the minutes may go past 59; the row 1:60:00 shows that with one
        // they may not.
        QTest::newRow("long minutes") << "Side 62:03" << std::optional(3723) << "Side";
        QTest::newRow("time only") << "3:45" << std::optional(225) << "";
        QTest::newRow("glued to the name") << "Song3:45" << none << "Song3:45";
        QTest::newRow("one-digit seconds") << "Song 3:5" << none << "Song 3:5";
        QTest::newRow("seconds 60") << "Song 3:60" << none << "Song 3:60";
        QTest::newRow("minutes 60 in h:mm:ss") << "Song 1:60:00" << none << "Song 1:60:00";
        QTest::newRow("mismatched brackets") << "Song (3:45]" << none << "Song (3:45]";
        QTest::newRow("one bracket") << "Song 3:45)" << none << "Song 3:45)";
        QTest::newRow("clock time") << "Live 12:30pm" << none << "Live 12:30pm";
        QTest::newRow("time inside the name") << "3:45 Song" << none << "3:45 Song";
        // The last three fields would make a good h:mm:ss on their own, but a colon stands before
        // them instead of a blank, so nothing is taken.
        QTest::newRow("four fields") << "Song 1:02:03:04" << none << "Song 1:02:03:04";
        QTest::newRow("no time") << "Song" << none << "Song";
        QTest::newRow("empty") << "" << none << "";
    }
    // Both functions get the same line, so the seconds read alone and those of the split cannot
    // drift apart.
    void runningTime() {
        QFETCH(QString, line);
        QFETCH(std::optional<int>, seconds);
        QFETCH(QString, name);
        QCOMPARE(runningTimeSeconds(line), seconds);
        const TimedLine split = splitRunningTime(line);
        QCOMPARE(split.seconds, seconds);
        QCOMPARE(split.name.toString(), name);
    }

    // Hours are not written as a field of their own: 3723 seconds are 62 minutes and 3 seconds.
    void formatting_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0 << "0:00";
        QTest::newRow("under ten seconds") << 65 << "1:05";
        QTest::newRow("over an hour") << 3723 << "62:03";
    }
    void formatting() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatRunningTime(seconds), text);
        // What is written must be readable as the end of a song line. For zero this also tells a
        // time of 0 from no time.
        QCOMPARE(runningTimeSeconds(QStringLiteral("x ") + text), std::optional(seconds));
    }

    void tapeLength_data() {
        QTest::addColumn<QString>("tapeTime");
        QTest::addColumn<std::optional<int>>("minutes");
        const std::optional<int> none;
        // The same length with and without the C, the hyphen, the unit and blanks around it, in
        // ASCII and in full-width characters.
        for (const char* text : {"46min", "46 min", "46分", "C-46", "C46", "c46", "46", " 46min ",
                                 "C-46min", "４６分", "Ｃ－４６"})
            QTest::newRow(text) << QString::fromUtf8(text) << std::optional(46);
        QTest::newRow("C-90 typed") << "C-90" << std::optional(90);
        QTest::newRow("empty") << "" << none;
        QTest::newRow("a word") << "Normal" << none;
        // A tape of no length counts as no length given. In the rows that follow, the text holds
        // more than one whole number with its unit, and nothing is read out of part of it.
        QTest::newRow("zero") << "0min" << none;
        QTest::newRow("two numbers") << "46 60" << none;
        QTest::newRow("text after") << "46min x2" << none;
        QTest::newRow("decimal") << "46.5min" << none;
    }
    void tapeLength() {
        QFETCH(QString, tapeTime);
        QFETCH(std::optional<int>, minutes);
        QCOMPARE(tapeMinutes(tapeTime), minutes);
    }

    void everyDialogEntryIsALength() {
        QCOMPARE(tapeTimeChoices().size(), 20);
        QCOMPARE(tapeTimeChoices().front(), QStringLiteral("10min"));
        QCOMPARE(tapeTimeChoices().back(), QStringLiteral("180min"));
        // An entry chosen in the dialog ends up as text in the label, and the totals read it back
        // through tapeMinutes, so an entry it could not read would leave the label without a tape
        // length.
        for (const QString& entry : tapeTimeChoices())
            QVERIFY2(tapeMinutes(entry), qPrintable(entry));
    }

    // The longer side decides, against half the tape's minutes: 46 minutes give 23:00 a side, or
    // 1380 seconds. Exactly 1380 still fits, and 1381 needs the next entry, 50min.
    void shortestTape_data() {
        QTest::addColumn<int>("sideA");
        QTest::addColumn<int>("sideB");
        QTest::addColumn<QString>("entry");
        QTest::newRow("nothing timed") << 0 << 0 << "10min";
        QTest::newRow("exactly a C-46 side") << 23 * 60 << 20 * 60 << "46min";
        QTest::newRow("a second over C-46") << 20 * 60 << 23 * 60 + 1 << "50min";
        // 24:10 is 1450 seconds, over the 1380 of a C-46 and within the 1500 of a C-50.
        QTest::newRow("C-50 for 24:10") << 24 * 60 + 10 << 22 * 60 << "50min";
        QTest::newRow("one side of 90 minutes") << 90 * 60 << 0 << "180min";
        // The longest entry, 180min, holds 5400 seconds a side, so 5401 find no tape.
        QTest::newRow("longer than any") << 90 * 60 + 1 << 0 << "";
    }
    void shortestTape() {
        QFETCH(int, sideA);
        QFETCH(int, sideB);
        QFETCH(QString, entry);
        // No tape at all is compared as an empty string, which no entry of the dialog is.
        QCOMPARE(shortestTapeFor(sideA, sideB).value_or(QString()), entry);
    }

    void sideTotals_data() {
        QTest::addColumn<QString>("songs");
        // 64 bits wide because the last row adds up 100000 lines of 59999 seconds, 5999900000 in
        // all, more than even an unsigned 32-bit number holds. Its expected value is widened
        // before the multiplication for the same reason.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<int>("timed");
        QTest::addColumn<int>("untimed");
        QTest::newRow("empty") << "" << qint64(0) << 0 << 0;
        // 180 + 270 = 450 seconds from two lines; the third has no time and is counted apart.
        QTest::newRow("CR LF lines") << "A 3:00\r\nB 4:30\r\nC" << qint64(450) << 2 << 1;
        // The third line holds only a full-width blank and still counts as blank.
        QTest::newRow("blank and trailing lines are no songs") << "A 3:00\r\n\r\n　\r\nB 1:00\r\n"
                                                               << qint64(240) << 2 << 0;
        QTest::newRow("LF only") << "A 1:00\nB 2:00" << qint64(180) << 2 << 0;
        // A label made to hurt: more seconds than 32 bits hold.
        QTest::newRow("beyond 32 bits") << QStringLiteral("x 999:59\n").repeated(100000)
                                        << qint64(59999) * 100000 << 100000 << 0;
    }
    void sideTotals() {
        QFETCH(QString, songs);
        QFETCH(qint64, seconds);
        QFETCH(int, timed);
        QFETCH(int, untimed);
        const SideTotal total = sideTotal(songs);
        QCOMPARE(total.seconds, seconds);
        QCOMPARE(total.timedLines, timed);
        QCOMPARE(total.untimedLines, untimed);
    }

    // 10:00 and 12:10 make 22:10, and a C-46 has 23:00 a side, so nothing is over. A 40-minute
    // tape has 20:00, which leaves 2:10 over. Without a tape length there is no side to compare
    // with, and both texts leave that part out.
    void totalsInWords() {
        const SideTotal total = sideTotal(u"A 10:00\r\nB 12:10\r\nC"_qs);
        QCOMPARE(sideTotalText(total, 46),
                 QStringLiteral("合計 22:10（時間なし 1 曲）／片面 23:00"));
        QCOMPARE(sideTotalText(total, std::nullopt), QStringLiteral("合計 22:10（時間なし 1 曲）"));
        QCOMPARE(sideExcessText(total, 46), QString());
        QCOMPARE(sideExcessText(total, 40), QStringLiteral("（2:10 超過）"));
        QCOMPARE(sideExcessText(total, std::nullopt), QString());
    }

    void tapeTotalsOfALabel() {
        LabelDocument document;
        document.sideASongs = QStringLiteral("A 12:00\r\nB 12:10");
        document.sideBSongs = QStringLiteral("C 20:00\r\nD");
        document.tapeTime = QStringLiteral("46min");
        // Side A is 24:10, or 1450 seconds, 70 over the 1380 of a C-46 side. Side B's 1200 fit,
        // and the untimed D adds nothing. The longer side then needs 50min.
        TapeTotals totals = tapeTotals(document);
        QCOMPARE(totals.tapeMinutes, std::optional(46));
        QCOMPARE(totals.overASeconds, 70);
        QCOMPARE(totals.overBSeconds, 0);
        QCOMPARE(totals.shortestTape, std::optional(QStringLiteral("50min")));
        QVERIFY(totals.suggestsShorterFit());

        // Both sides fit 30 minutes. That 50min would do as well is no reason to suggest it.
        document.tapeTime = QStringLiteral("C-60");
        totals = tapeTotals(document);
        QCOMPARE(totals.overASeconds, 0);
        QVERIFY(!totals.suggestsShorterFit());

        // With no tape length nothing can be over, yet the shortest tape is still worth
        // suggesting.
        document.tapeTime.clear();
        totals = tapeTotals(document);
        QCOMPARE(totals.tapeMinutes, std::nullopt);
        QCOMPARE(totals.overASeconds, 0);
        QVERIFY(totals.suggestsShorterFit());
    }

    void linesBelowThePanel_data() {
        QTest::addColumn<QString>("songs");
        QTest::addColumn<double>("lineHeightMm");
        QTest::addColumn<int>("below");
        // A panel of 10 mm from the first line's top.
        QTest::newRow("fits") << "a\nb" << 4.0 << 0;
        // Two lines of 5 mm end at exactly 10 mm, and touching the fold still fits.
        QTest::newRow("last line ends at the fold") << "a\nb" << 5.0 << 0;
        QTest::newRow("one line over") << "a\nb\nc" << 5.0 << 1;
        // The third line runs from 8 to 12 mm; a line counts as soon as part of it is below the
        // fold.
        QTest::newRow("a line in part over") << "a\nb\nc" << 4.0 << 1;
        QTest::newRow("trailing empty lines draw nothing") << "a\nb\n\n\n" << 5.0 << 0;
        // The empty third line, from 10 to 15 mm, is below the fold and counts because d follows
        // it. At the end of a list it would not, as the row before shows.
        QTest::newRow("an empty line between counts") << "a\nb\n\nd" << 5.0 << 2;
        QTest::newRow("empty list") << "" << 5.0 << 0;
        QTest::newRow("a line higher than the panel") << "a" << 11.0 << 1;
        // A height of zero gives lines no place to measure, so none is reported.
        QTest::newRow("no line height") << "a\nb\nc" << 0.0 << 0;
    }
    void linesBelowThePanel() {
        QFETCH(QString, songs);
        QFETCH(double, lineHeightMm);
        QFETCH(int, below);
        // 39.5 is the first line's top and 49.5 the fold, which makes the 10 mm of the table.
        QCOMPARE(linesBelowPanel(songs, 39.5, 49.5, lineHeightMm), below);
    }

    // Without a side length the cut is the one whose longer side is shortest. With one, side A
    // takes songs from the front for as long as they fit. 1380 seconds are a side of a C-46.
    void split_data() {
        QTest::addColumn<std::vector<Track>>("tracks");
        QTest::addColumn<std::optional<int>>("sideSeconds");
        QTest::addColumn<int>("sideACount");
        const std::optional<int> none;
        QTest::newRow("even halves") << tracksOf({100, 100, 100, 100}) << none << 2;
        // Cutting after three songs gives 180 against 300, after two 120 against 360; the longer
        // side is shortest at three.
        QTest::newRow("long last song") << tracksOf({60, 60, 60, 300}) << none << 3;
        QTest::newRow("long first song") << tracksOf({300, 60, 60, 60}) << none << 1;
        // Cuts after one song and after two both leave 200 as the longer side, and the later cut
        // wins.
        QTest::newRow("tie goes to side A") << tracksOf({100, 100, 100}) << none << 2;
        QTest::newRow("uneven best") << tracksOf({200, 100, 100, 150, 50}) << none << 2;
        QTest::newRow("no times at all: by count") << tracksOf({-1, -1, -1, -1, -1}) << none << 3;
        QTest::newRow("one song") << tracksOf({100}) << none << 1;
        QTest::newRow("no songs") << tracksOf({}) << none << 0;
        // Two songs make 1200 seconds, a third 1800, which is over 1380.
        QTest::newRow("side filled up to its length")
            << tracksOf({600, 600, 600, 600}) << std::optional(1380) << 2;
        QTest::newRow("exactly the side") << tracksOf({690, 690, 100}) << std::optional(1380) << 2;
        // The order of the songs is kept, so a first song that does not fit leaves side A empty
        // even though the second would fit.
        QTest::newRow("first song too long for the side")
            << tracksOf({1500, 100}) << std::optional(1380) << 0;
        // 600 + 0 + 700 = 1300 fits, and 200 more would be 1500. The untimed song counts as zero
        // and goes along to side A.
        QTest::newRow("untimed songs ride along")
            << tracksOf({600, -1, 700, 200}) << std::optional(1380) << 3;
        // Untimed songs weigh nothing: against a tape they would all go to side A, and of
        // equal cuts the last would leave side B empty.
        QTest::newRow("no times at all against a tape: by count")
            << tracksOf({-1, -1, -1, -1}) << std::optional(1380) << 2;
        // Wherever the cut is, the longer side is 200 seconds. The last of the equal cuts would
        // put all five songs on side A, so the middle by count is taken, three and two.
        QTest::newRow("one timed song among untimed: the middle")
            << tracksOf({200, -1, -1, -1, -1}) << none << 3;
    }
    void split() {
        QFETCH(std::vector<Track>, tracks);
        QFETCH(std::optional<int>, sideSeconds);
        QFETCH(int, sideACount);
        QCOMPARE(bestSplit(tracks, sideSeconds), sideACount);
    }

    void importedLines_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("artist");
        QTest::addColumn<std::optional<int>>("seconds");
        QTest::addColumn<QString>("albumArtist");
        QTest::addColumn<QString>("line");
        QTest::newRow("album's artist left out") << "Song"
                                                 << "Band" << std::optional(225) << "Band"
                                                 << "Song 3:45";
        QTest::newRow("guest artist named") << "Song"
                                            << "Guest" << std::optional(65) << "Band"
                                            << "Song / Guest 1:05";
        QTest::newRow("no time") << "Song"
                                 << "" << std::optional<int>() << ""
                                 << "Song";
        // A CR LF inside a tag becomes one blank; left in, it would make two songs of one in the
        // list.
        QTest::newRow("line break in a tag") << "Two\r\nlines"
                                             << "" << std::optional(60) << ""
                                             << "Two lines 1:00";
        // Only the blanks at either end go: the spaces inside a title are the title's.
        QTest::newRow("spaces inside a tag stay")
            << QStringLiteral(" \u3000夏\u3000の歌  (live)\t") << "" << std::optional(60) << ""
            << QStringLiteral("夏\u3000の歌  (live) 1:00");
    }
    void importedLines() {
        QFETCH(QString, title);
        QFETCH(QString, artist);
        QFETCH(std::optional<int>, seconds);
        QFETCH(QString, albumArtist);
        QFETCH(QString, line);
        const QString imported = importedLine({title, artist, seconds}, albumArtist);
        QCOMPARE(imported, line);
        // The finished line has to give back the same time when the totals read it, and no time
        // where the track had none.
        QCOMPARE(runningTimeSeconds(imported), seconds);
    }

    // Both sides replaced at the split; a one-side import leaves the other side alone.
    void applyingAnImport() {
        TrackList list;
        // 100 + 100 against 300 has the shortest longer side, so the cut is after two songs. 100
        // seconds are written 1:40.
        list.tracks = {{u"a"_qs, {}, 100}, {u"b"_qs, {}, 100}, {u"c"_qs, {}, 300}};
        LabelDocument document;
        document.sideASongs = u"old A"_qs;
        document.sideBSongs = u"old B"_qs;
        TrackImportPlan plan = planTrackImport(list, ImportSide::Both, std::nullopt);
        QCOMPARE(plan.sideACount, 2);
        applyTrackImport(plan, document);
        QCOMPARE(document.sideASongs, u"a 1:40\r\nb 1:40"_qs);
        QCOMPARE(document.sideBSongs, u"c 5:00"_qs);

        // Importing to side B puts the whole list there, with no cut. Side A gets a new text after
        // the plan is made, which shows that applying the plan does not touch it.
        plan = planTrackImport(list, ImportSide::B, std::nullopt);
        document.sideASongs = u"kept"_qs;
        applyTrackImport(plan, document);
        QCOMPARE(document.sideASongs, u"kept"_qs);
        QCOMPARE(document.sideBSongs, u"a 1:40\r\nb 1:40\r\nc 5:00"_qs);
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTapeTimes)
#include "tst_tape_times.moc"
