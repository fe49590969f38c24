// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/title_match.h"

#include <QTest>

using namespace plimo;

// The title search's own matching: LIKE's wildcards over case-folded, width-folded characters.
class TestTitleMatch : public QObject {
    Q_OBJECT

private slots:
    void matches_data() {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");

        QTest::newRow("empty pattern, empty text") << ""
                                                   << "" << true;
        // An empty pattern fits empty text alone; it does not mean "show everything", which takes
        // a percent sign.
        QTest::newRow("empty pattern, some text") << ""
                                                  << "a" << false;
        QTest::newRow("percent alone") << "%"
                                       << "" << true;
        QTest::newRow("exact") << "abc"
                               << "abc" << true;
        QTest::newRow("no prefix match without a wildcard") << "abc"
                                                            << "abcd" << false;
        QTest::newRow("underscore is one character") << "a_c"
                                                     << "abc" << true;
        QTest::newRow("underscore is not zero") << "a_c"
                                                << "ac" << false;
        QTest::newRow("underscore takes a kanji whole") << "_"
                                                        << "夏" << true;
        // The emoji fills two QChars in a QString. If the underscore took just one of them, the b
        // would be compared with the second half and the match would fail.
        QTest::newRow("underscore takes a character beyond the BMP") << "a_b"
                                                                     << "a😀b" << true;
        // Counting from zero, a is found at 1, b at 3 and c at 7. The second a, at 5, is passed
        // over by the percent sign before c, and the last percent sign takes nothing.
        QTest::newRow("backing up to the last percent") << "%a%b%c%"
                                                        << "xaybzaqc" << true;
        QTest::newRow("order matters") << "%c%a%"
                                       << "abc" << false;
        // The first "end" is not at the end of the text, so the matcher must go on to the later
        // one instead of failing there.
        QTest::newRow("suffix") << "%end"
                                << "the end and the end" << true;
        QTest::newRow("suffix missing") << "%end"
                                        << "the end and" << false;
        // The carriage return and the line feed count as two characters, one more than the
        // underscore can take.
        QTest::newRow("line breaks are characters") << "%a_b%"
                                                    << "a\r\nb" << false;
        QTest::newRow("percent spans line breaks") << "%a%b%"
                                                   << "a\r\nb" << true;
        // Simple folding maps one character to one character, so the sharp s never becomes two
        // letters.
        QTest::newRow("German sharp s folds simply") << "%STRASSE%"
                                                     << "Straße" << false;
        // The capital sigma and both small forms fold to the same letter. Lower-casing alone would
        // leave the final form different.
        QTest::newRow("Greek final sigma") << "%ΟΔΟΣ%"
                                           << "οδος" << true;
        QTest::newRow("final sigma against sigma") << "%σ"
                                                   << "ς" << true;
        // Folded text is not the same as lower-case text: here the small letters of the text turn
        // into the capitals of the pattern.
        QTest::newRow("Cherokee (folds to upper)") << "%ᏣᎳᎩ%"
                                                   << "ꮳꮃꭹ" << true;
        QTest::newRow("full-width digit against ASCII") << "%2026%"
                                                        << "２０２６年" << true;
        // Wildcards must be recognised before the width is folded. Otherwise this sign would turn
        // into a plain percent sign and match any text.
        QTest::newRow("full-width percent is no wildcard") << "％"
                                                           << "abc" << false;
        QTest::newRow("full-width percent is itself") << "%％%"
                                                      << "100％" << true;
        // Width folding stops short of katakana, unlike Unicode's compatibility normalisation,
        // which would make these two equal.
        QTest::newRow("half-width katakana stay apart") << "%ｶｾｯﾄ%"
                                                        << "カセット" << false;
        // Patterns of kana, kanji and punctuation only are searched in the stored text itself.
        QTest::newRow("kanji exact") << "夏"
                                     << "夏" << true;
        QTest::newRow("kanji exact, longer text") << "夏"
                                                  << "夏夏" << false;
        QTest::newRow("kanji prefix") << "夏%"
                                      << "夏の歌" << true;
        QTest::newRow("kanji prefix missing") << "夏%"
                                              << "の夏" << false;
        QTest::newRow("kanji suffix") << "%夏"
                                      << "歌の夏" << true;
        QTest::newRow("kanji pieces in order") << "%夏%冬%"
                                               << "夏と冬" << true;
        QTest::newRow("kanji pieces out of order") << "%夏%冬%"
                                                   << "冬と夏" << false;
        // The start and the end of the pattern each need a character of their own, so the text
        // must have at least two.
        QTest::newRow("both ends cannot share") << "夏%夏"
                                                << "夏" << false;
        QTest::newRow("both ends") << "夏%夏"
                                   << "夏の夏" << true;
        QTest::newRow("kana with underscore") << "%ド_イブ%"
                                              << "ドライブ" << true;
        // Folding changes the case and keeps the accents.
        QTest::newRow("Latin capital with accent") << "%ÀÉÎÕÜ%"
                                                   << "àéîõü" << true;
    }
    void matches() {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(titleLikeMatches(pattern, text), expected);
    }
};

QTEST_GUILESS_MAIN(TestTitleMatch)
#include "tst_title_match.moc"
