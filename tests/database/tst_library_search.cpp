// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/library_search.h"
#include "database/library_store.h"

#include <QTest>

using namespace plimo;

// The folding the library searches on: two texts a user takes for the same fold to one text, and
// two that differ stay apart.
class TestLibrarySearch : public QObject {
    Q_OBJECT

private slots:
    // folding() compares the two folds with each other, so a row states whether the texts meet,
    // not what they fold to; foldedForms() pins down exact results. The rows marked false matter
    // as much as the others, since a fold that drops too much could satisfy all the true ones.
    void folding_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");

        QTest::newRow("ASCII case") << "Hello World"
                                    << "hELLO wORLD" << true;
        QTest::newRow("full-width letters and digits") << "ＡＢＣ１２３"
                                                       << "abc123" << true;
        QTest::newRow("full-width lower case") << "ａｂｃ"
                                               << "ABC" << true;
        QTest::newRow("Greek case") << "ΣΟΦΙΑ"
                                    << "σοφια" << true;
        // Both are lower-case letters already, so lower-casing alone would leave them apart; it
        // takes Unicode case folding, which maps the final form to the ordinary sigma.
        QTest::newRow("Greek final sigma") << "ς"
                                           << "σ" << true;
        QTest::newRow("Cyrillic case") << "МОСКВА"
                                       << "москва" << true;
        QTest::newRow("Latin with accents, case") << "ÉCOLE"
                                                  << "école" << true;
        // Together with the next row this rules out stripping accents: a fold that decomposed
        // letters and dropped their marks would pass there and fail here.
        QTest::newRow("accent is kept") << "ecole"
                                        << "école" << false;
        QTest::newRow("composed and decomposed") << "e\u0301"
                                                 << "é" << true;
        QTest::newRow("half-width katakana") << "ｶｾｯﾄ"
                                             << "カセット" << true;
        // A half-width voiced kana is two characters, base and mark, where the full-width one is a
        // single character, so four characters must fold to the same text as two.
        QTest::newRow("half-width voiced mark joins") << "ｶﾞｷﾞ"
                                                      << "ガギ" << true;
        QTest::newRow("half-width semi-voiced mark joins") << "ﾊﾟﾋﾟ"
                                                           << "パピ" << true;
        QTest::newRow("half-width vu") << "ｳﾞ"
                                       << "ヴ" << true;
        // Joining a mark to its base must not turn into dropping it, or ガ would be found as カ.
        QTest::newRow("voiced is not unvoiced") << "ガ"
                                                << "カ" << false;
        QTest::newRow("hiragana to katakana") << "さくら"
                                              << "サクラ" << true;
        QTest::newRow("voiced hiragana") << "がぎぐげご"
                                         << "ガギグゲゴ" << true;
        QTest::newRow("small hiragana") << "ぁっゃ"
                                        << "ァッャ" << true;
        QTest::newRow("hiragana vu") << "ゔ"
                                     << "ヴ" << true;
        QTest::newRow("hiragana iteration marks") << "ゝゞ"
                                                  << "ヽヾ" << true;
        QTest::newRow("hiragana against half-width") << "ぱーてぃー"
                                                     << "ﾊﾟｰﾃｨｰ" << true;
        QTest::newRow("ideographic space") << "A\u3000B"
                                           << "a b" << true;
        QTest::newRow("kanji stay") << "夏"
                                    << "夏" << true;
        QTest::newRow("different kanji") << "夏"
                                         << "冬" << false;
        QTest::newRow("different letters") << "abc"
                                           << "abd" << false;
        // One letter becomes two here: the six letters of the second text fold to the same seven
        // as STRASSE. Folded text can thus be longer than its source, and a position in it cannot
        // be used in the source.
        QTest::newRow("sharp s folds to ss") << "STRASSE"
                                             << "straße" << true;
        QTest::newRow("circled digit") << "①"
                                       << "1" << true;
        // Each of these letters takes two QChars, a surrogate pair, so a fold that handles one
        // QChar at a time would miss the case change.
        QTest::newRow("beyond the BMP case") << "𐐀"
                                             << "𐐨" << true;
    }
    void folding() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(librarySearchText(a) == librarySearchText(b), same);
    }

    // A few exact results, so that a fold that maps everything to one text cannot pass.
    void foldedForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("Latin") << "ＡbＣ"
                               << "abc";
        QTest::newRow("kana") << "ｶﾞくら"
                              << "ガクラ";
        QTest::newRow("line breaks stay") << "A\r\nB"
                                          << "a\r\nb";
        QTest::newRow("empty") << ""
                               << "";
    }
    void foldedForms() {
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(librarySearchText(text), folded);
    }

    void foundLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("line");
        // The match is made on folded text, yet the line comes back as it was written, in full
        // width and without its line break.
        QTest::newRow("second line, as held") << "Intro\r\nＳｕｍｍｅｒ Ｓｏｎｇ\r\nEnd"
                                              << "summer" << true << "Ｓｕｍｍｅｒ Ｓｏｎｇ";
        QTest::newRow("first of two") << "さくら\r\nさくら2"
                                      << "サクラ" << true << "さくら";
        QTest::newRow("bare LF") << "a\nbb"
                                 << "bb" << true << "bb";
        // Simply dropping the line breaks would make abcd, in which bc is found.
        QTest::newRow("not across lines") << "ab\r\ncd"
                                          << "bc" << false << "";
        QTest::newRow("none") << "abc"
                              << "x" << false << "";
        // An empty text is contained in every text, so the empty query needs a rule of its own: it
        // finds nothing.
        QTest::newRow("empty query") << "abc"
                                     << "" << false << "";
    }
    void foundLine() {
        QFETCH(QString, text);
        QFETCH(QString, query);
        QFETCH(bool, found);
        QFETCH(QString, line);
        // The query is folded before the call, while the text is handed over as it is held.
        const FoundLine result = findFoldedLine(text, foldedQuery(query));
        QCOMPARE(result.found, found);
        QCOMPARE(result.line, line);
    }

    void songCount_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("three") << "a\r\nb\r\nc" << 3;
        // Splitting gives a, an empty line, two spaces, b and an empty end. A line of spaces
        // counts as blank too, which leaves 2.
        QTest::newRow("blank lines left out") << "a\r\n\r\n  \r\nb\r\n" << 2;
    }
    void songCount() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QCOMPARE(songLineCount(text), count);
    }
};

QTEST_GUILESS_MAIN(TestLibrarySearch)
#include "tst_library_search.moc"
