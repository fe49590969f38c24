// SPDX-License-Identifier: GPL-3.0-or-later
// The tape maker's texts in English, with the translation the program ships, and the same texts
// unchanged in Japanese when no translation is loaded.
#include "document/label_document.h"
#include "tracks/side_totals.h"
#include "tracks/tape_advice.h"
#include "tracks/track_import.h"
#include "tracks/track_import_dialog.h"
#include "tracks/track_readers.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace plimo;

namespace {

// The status bar's words as the user reads them: its two lines, without the markup.
QString shownWords(QString html) {
    // The breaks are turned into newlines first, because the pattern on the next line removes
    // every tag. In the other order "A<br>B" would come out as "AB", and the two lines could not
    // be told apart.
    html.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    return html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
}

// Titles are numbered from 1 and each song lasts 180 seconds. The totals expected in importPreview
// rest on that length.
TrackList songs(int count) {
    TrackList list;
    for (int i = 1; i <= count; ++i)
        list.tracks.push_back({QStringLiteral("Song %1").arg(i), {}, 180});
    return list;
}

} // namespace

// One translator is loaded once in initTestCase, and each test chooses its language through
// useLanguage before it makes any text. cleanup then takes the translator out again, so no row
// depends on the one before it.
class TestTracksEnglish : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Stays owned here while installed, since installTranslator takes no ownership.
    std::unique_ptr<QTranslator> english_;

    // Removing first keeps the translator from being installed twice. With false nothing is
    // installed, so the texts appear as the source has them, in Japanese.
    void useLanguage(bool english) {
        QCoreApplication::removeTranslator(english_.get());
        if (english)
            QVERIFY(QCoreApplication::installTranslator(english_.get()));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        english_ = std::make_unique<QTranslator>();
        // PLIMO_ENGLISH_QM has to be a string literal, as QStringLiteral accepts nothing else. If
        // the load fails, QTest runs none of the test functions.
        QVERIFY(english_->load(QStringLiteral(PLIMO_ENGLISH_QM)));
    }
    // QTest calls this after every data row, also after a failed one, so English cannot leak into
    // a Japanese row.
    void cleanup() { QCoreApplication::removeTranslator(english_.get()); }

    // Texts made of parts: each part in its place, the numbers in the form they need.
    void composedTexts_data() {
        QTest::addColumn<bool>("english");
        // A key that picks the branch in composedTexts, not a text to compare. A key without a
        // branch leaves the result empty, and the comparison fails.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // 12:00 and 10:10 make 22:10. The line "c" has no time, so it adds nothing and is counted
        // as untimed. A 46-minute tape gives 23:00 a side.
        QTest::newRow("side total en") << true << QStringLiteral("side total")
                                       << QStringLiteral("Total 22:10 (1 untimed) / side 23:00");
        QTest::newRow("side total ja") << false << QStringLiteral("side total")
                                       << QStringLiteral("合計 22:10（時間なし 1 曲）／片面 23:00");
        // An entry's own text that looks like an argument stays as the playlist wrote it.
        QTest::newRow("left out en") << true << QStringLiteral("left out")
                                     << QStringLiteral("list.m3u: entry not found “%1 %2.mp3”");
        QTest::newRow("left out ja") << false << QStringLiteral("left out")
                                     << QStringLiteral("list.m3u: 見つからない項目「%1 %2.mp3」");
        // Side A is 12:00 + 12:10 = 24:10, which is 1:10 more than the 23:00 of a C-46 side. A
        // C-50 has 25:00 a side, enough for the longer side.
        QTest::newRow("too short en")
            << true << QStringLiteral("too short")
            << QStringLiteral("Side A 24:10 (1:10 over) · Side B 20:00 (1 untimed)\n"
                              "Tape C-46 (23:00 a side) · It fits on a C-50");
        QTest::newRow("too short ja")
            << false << QStringLiteral("too short")
            << QStringLiteral("A面 24:10（1:10 超過）　B面 20:00（時間なし 1 曲）\n"
                              "テープ C-46（片面 23:00）　C-50 なら収まります");
        // Without a tape length there is no side to exceed, so no excess is shown. A side of 95:00
        // would need a tape of 190 minutes.
        QTest::newRow("no tape en") << true << QStringLiteral("no tape")
                                    << QStringLiteral("Side A 95:00 · Side B 0:00\n"
                                                      "No tape length · It fits on no tape in "
                                                      "the list");
        QTest::newRow("no tape ja")
            << false << QStringLiteral("no tape")
            << QStringLiteral("A面 95:00　B面 0:00\n"
                              "テープ時間なし　一覧のどのテープにも収まりません");
    }
    void composedTexts() {
        QFETCH(bool, english);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        useLanguage(english);
        QString said;
        LabelDocument document;
        if (text == QLatin1String("side total")) {
            said = sideTotalText(sideTotal(u"a 12:00\nb 10:10\nc"), 46);
        } else if (text == QLatin1String("left out")) {
            TrackRead read;
            // The name holds argument marks on purpose. If it were filled in before a later arg()
            // call, that call would replace its %1 or %2.
            read.notFound << QStringLiteral("%1 %2.mp3");
            said = leftOutLines(QStringLiteral("list.m3u"), read).join(QLatin1Char('\n'));
        } else if (text == QLatin1String("too short")) {
            document.tapeTime = QStringLiteral("46min");
            // The document's song lines are parted by CR LF here, unlike the plain newlines given
            // to sideTotal above. The time before the CR must still be read.
            document.sideASongs = QStringLiteral("a 12:00\r\nb 12:10");
            document.sideBSongs = QStringLiteral("c 20:00\r\nd");
            said = shownWords(tapeStatusHtml(document));
        } else if (text == QLatin1String("no tape")) {
            // Cleared explicitly, so the row does not depend on what a new LabelDocument starts
            // with.
            document.tapeTime.clear();
            document.sideASongs = QStringLiteral("a 95:00");
            document.sideBSongs.clear();
            said = shownWords(tapeStatusHtml(document));
        }
        QCOMPARE(said, expected);
    }

    // A reason made on the reading thread is in the user's language too.
    void readFailureInEnglish() {
        // The language is set before the read, because the reason is put into words during it.
        useLanguage(true);
        // Never created in the temporary directory, so the read has to fail.
        const QString missing = dir_.filePath(QStringLiteral("gone.m3u"));
        const TrackRead read = readTrackSource(missing);
        QCOMPARE(read.error, missing + QStringLiteral(": The file does not exist."));
    }

    // The preview of an import: its counts in the form the number needs, its buttons in English.
    void importPreview_data() {
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<QString>("leftOutText");
        // The whole sentence changes with the number, not just the noun: "item was" and "a
        // playlist entry comes" against "items were" and "playlist entries come".
        QTest::newRow("one") << 1
                             << QStringLiteral("This 1 item was not found or could not be read (a "
                                               "playlist entry comes in by its title or file "
                                               "name):");
        QTest::newRow("two") << 2
                             << QStringLiteral("These 2 items were not found or could not be read "
                                               "(playlist entries come in by their title or file "
                                               "name):");
    }
    void importPreview() {
        QFETCH(int, leftOut);
        QFETCH(QString, leftOutText);
        useLanguage(true);
        QStringList missing;
        for (int i = 0; i < leftOut; ++i)
            missing << QStringLiteral("gone %1").arg(i);
        // The dialog is never shown or run, so the texts checked below must be in place once it is
        // constructed. The number in the left-out text comes from the size of the missing list.
        TrackImportDialog dialog(planTrackImport(songs(3), ImportSide::A, std::nullopt),
                                 QStringLiteral("list.m3u"), std::nullopt, missing, nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Track Import"));
        // Widgets are found by object name, so renaming one in the dialog needs the same change
        // here.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblSource"))->text(),
                 QStringLiteral("Source: list.m3u"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblNote"))->text(),
                 QStringLiteral("These lines replace the songs of side A."));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblLeftOut"))->text(), leftOutText);
        // Three songs of 180 seconds make 540 seconds, or 9:00. Only the beginning is compared;
        // what follows the total is left open.
        QVERIFY(shownWords(dialog.findChild<QLabel*>(QStringLiteral("lblSideA"))->text())
                    .startsWith(QStringLiteral("Side A (3 songs)\nTotal 9:00")));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(),
                 QStringLiteral("OK"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cmdNG"))->text(),
                 QStringLiteral("Cancel"));
    }
};

// Supplies a main() with a QApplication, which the dialog's widgets need. The moc file is included
// below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestTracksEnglish)
#include "tst_tracks_english.moc"
