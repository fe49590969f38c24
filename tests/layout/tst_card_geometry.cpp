// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/label_document.h"
#include "geometry_strings.h"
#include "layout/card_geometry.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace plimo;

// Lets the enum travel through the test table's QVariant columns. The macro has to stand at global
// scope, before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(plimo::CaseKind)

namespace {

// The comparison is exact, which suits lines whose two ends are given the same number.
bool isHorizontal(const SegmentMm& s) {
    return s.from.yMm == s.to.yMm;
}

bool isVertical(const SegmentMm& s) {
    return s.from.xMm == s.to.xMm;
}

// The direction counts too: a line drawn from the right edge to the left one does not pass.
bool spansCard(const CardGeometry& g, const SegmentMm& s) {
    return isHorizontal(s) && s.from.xMm == g.leftMm && s.to.xMm == g.rightMm;
}

// Every horizontal line, frame or guide, that passes over the point's X.
std::vector<double> rowLinesOver(const CardGeometry& g, double xMm) {
    // Both ends of a line count as over the point, and lines are taken to run from left to right.
    // The result follows the lists' order, frame lines first, and is not sorted by height.
    std::vector<double> ys;
    for (const auto* lines : {&g.frameLines, &g.guideLines}) {
        for (const SegmentMm& s : *lines) {
            if (isHorizontal(s) && s.from.xMm <= xMm && xMm <= s.to.xMm)
                ys.push_back(s.from.yMm);
        }
    }
    return ys;
}

// The nearest line above a text row at that X, or the card's top edge.
double lineAbove(const CardGeometry& g, PointMm anchor) {
    // -1 means that no line was found; it lies above the card, whose top edge is at 5. A line at
    // the anchor's own height does not count. With lines at 21 and 34, a row at 34.5 gets 34.
    double nearest = -1;
    for (double y : rowLinesOver(g, anchor.xMm)) {
        if (y < anchor.yMm && y > nearest)
            nearest = y;
    }
    return nearest;
}

// The nearest vertical line to the left: the card's left edge or the side divider.
double lineLeftOf(const CardGeometry& g, PointMm anchor) {
    double nearest = -1;
    for (const auto* lines : {&g.frameLines, &g.guideLines}) {
        for (const SegmentMm& s : *lines) {
            // The divider counts only where it runs past this row. For a side B text at 61.5 the
            // answer is 61 beside the divider, but 10, the card's edge, in a row the divider does
            // not reach.
            const bool coversRow = s.from.yMm <= anchor.yMm && anchor.yMm <= s.to.yMm;
            if (isVertical(s) && coversRow && s.from.xMm < anchor.xMm && s.from.xMm > nearest)
                nearest = s.from.xMm;
        }
    }
    return nearest;
}

std::vector<PointMm> textAnchors(const CardGeometry& g) {
    // The tape row and the headers exist on each card; the others are optional. A card with a flap
    // gives 3 + 4 = 7 anchors, one without gives 3 + 2 = 5.
    std::vector<PointMm> anchors{g.tapeLine, g.sideAHeader, g.sideBHeader};
    for (const auto& item : {g.sideADateLine, g.sideBDateLine, g.sideASourceLine, g.sideBSourceLine,
                             g.sideADateSourceLine, g.sideBDateSourceLine}) {
        if (item)
            anchors.push_back(*item);
    }
    return anchors;
}

// A point exactly on a fold is in neither of the panels it parts.
bool inPanel(const PanelMm& panel, PointMm p) {
    return panel.topMm < p.yMm && p.yMm < panel.bottomMm;
}

} // namespace

// The card tables, checked through the regularities they were drawn up by rather than retyped.
class TestCardGeometry : public QObject {
    Q_OBJECT

    static void addKinds() {
        // The common rows of the per-kind tests. Qt Test runs only private slots, so this plain
        // static function is not taken for a test. A test may ignore the height column, but one
        // that fetches it needs these rows.
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<double>("heightMm");
        QTest::newRow("Normal") << CaseKind::Normal << 157.0;
        QTest::newRow("Slim1") << CaseKind::Slim1 << 115.0;
        QTest::newRow("Slim2") << CaseKind::Slim2 << 138.0;
    }

private slots:
    void lookupComparesExactly_data() {
        QTest::addColumn<QString>("caseKind");
        // Kept as an int so that one column can hold both a kind and the -1 for a null result.
        QTest::addColumn<int>("expected"); // -1: no geometry
        QTest::newRow("標準") << QStringLiteral("標準") << int(CaseKind::Normal);
        QTest::newRow("ｽﾘﾑ1") << QStringLiteral("ｽﾘﾑ1") << int(CaseKind::Slim1);
        QTest::newRow("ｽﾘﾑ2") << QStringLiteral("ｽﾘﾑ2") << int(CaseKind::Slim2);
        // These names look like valid ones but differ in their characters: the lookup must not
        // fold widths, trim blanks or accept the enum's English names.
        QTest::newRow("full-width katakana") << QStringLiteral("スリム1") << -1;
        QTest::newRow("full-width digit") << QStringLiteral("ｽﾘﾑ１") << -1;
        QTest::newRow("trailing blank") << QStringLiteral("標準 ") << -1;
        QTest::newRow("English name") << QStringLiteral("Normal") << -1;
        QTest::newRow("third slim") << QStringLiteral("ｽﾘﾑ3") << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void lookupComparesExactly() {
        QFETCH(QString, caseKind);
        QFETCH(int, expected);
        const CardGeometry* g = findCardGeometry(caseKind);
        // Leaves before the kind is read, as there is no geometry to point at.
        if (expected < 0) {
            QVERIFY(g == nullptr);
            return;
        }
        QVERIFY(g != nullptr);
        QCOMPARE(int(g->kind), expected);
        // Compares addresses: the lookup by name and the lookup by kind must lead to the same
        // stored table, not to equal copies.
        QCOMPARE(g, &cardGeometry(CaseKind(expected)));
    }

    // Ties the names the document stores to the card tables, so that a changed constant cannot
    // silently lose its card.
    void theDocumentsKindNamesFindTheirCards() {
        QCOMPARE(findCardGeometry(case_kind::kNormal)->kind, CaseKind::Normal);
        QCOMPARE(findCardGeometry(case_kind::kSlim1)->kind, CaseKind::Slim1);
        QCOMPARE(findCardGeometry(case_kind::kSlim2)->kind, CaseKind::Slim2);
    }

    void cardOutline_data() { addKinds(); }
    void cardOutline() {
        QFETCH(CaseKind, kind);
        QFETCH(double, heightMm);
        const CardGeometry& g = cardGeometry(kind);
        QCOMPARE(g.leftMm, 10.0);
        QCOMPARE(g.rightMm, 112.0);
        QCOMPARE(g.topMm, 5.0);
        // With the top at 5, the bottom edges come to 162 for Normal, 120 for Slim1 and 143 for
        // Slim2.
        QCOMPARE(g.bottomMm - g.topMm, heightMm);
        // The middle of the card's width: (10 + 112) / 2.
        QCOMPARE(g.sideDividerXMm, 61.0);
    }

    // Panels follow each other without gaps, from the top edge down to the bottom edge.
    void panelsTileTheCard_data() { addKinds(); }
    void panelsTileTheCard() {
        QFETCH(CaseKind, kind);
        const CardGeometry& g = cardGeometry(kind);
        std::vector<PanelMm> panels;
        // Without a flap the spine comes first and has to start at the card's top edge itself.
        if (g.flap)
            panels.push_back(*g.flap);
        panels.insert(panels.end(), {g.spine, g.songPanel, g.illustrationPanel});
        QCOMPARE(panels.front().topMm, g.topMm);
        QCOMPARE(panels.back().bottomMm, g.bottomMm);
        for (std::size_t i = 0; i < panels.size(); ++i) {
            QVERIFY(panels[i].bottomMm > panels[i].topMm);
            if (i > 0)
                QCOMPARE(panels[i].topMm, panels[i - 1].bottomMm);
        }
        QCOMPARE(g.flap.has_value(), kind != CaseKind::Slim2);
        // The song and illustration panels of a slim card are the same height, as on Normal.
        QCOMPARE(g.songPanel.bottomMm - g.songPanel.topMm,
                 g.illustrationPanel.bottomMm - g.illustrationPanel.topMm);
    }

    // Drawing order: the top edge, the folds from the top down, the bottom edge, the left and
    // the right edge; a fold at every panel boundary and nothing else.
    void frameLinesAreOutlineAndFolds_data() { addKinds(); }
    void frameLinesAreOutlineAndFolds() {
        QFETCH(CaseKind, kind);
        const CardGeometry& g = cardGeometry(kind);
        std::vector<SegmentMm> expected{{{g.leftMm, g.topMm}, {g.rightMm, g.topMm}}};
        // Without a flap the spine's top is the card's top edge, already in the list, so a fold
        // there would be a second line in the same place.
        if (g.flap)
            expected.push_back({{g.leftMm, g.spine.topMm}, {g.rightMm, g.spine.topMm}});
        for (double y : {g.songPanel.topMm, g.illustrationPanel.topMm})
            expected.push_back({{g.leftMm, y}, {g.rightMm, y}});
        expected.push_back({{g.leftMm, g.bottomMm}, {g.rightMm, g.bottomMm}});
        expected.push_back({{g.leftMm, g.topMm}, {g.leftMm, g.bottomMm}});
        expected.push_back({{g.rightMm, g.topMm}, {g.rightMm, g.bottomMm}});
        // Seven lines with a flap, six without. The check comes before the loop because the loop
        // indexes both lists by the same number.
        QCOMPARE(g.frameLines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            QVERIFY2(g.frameLines[i] == expected[i], qPrintable(QString::number(i)));
    }

    // Guide lines run across the whole card or down the divider, inside the card, never on a
    // fold; the songs' divider runs from its row to the bottom edge, through the illustration
    // panel.
    void guideLinesDivideThePanels_data() { addKinds(); }
    void guideLinesDivideThePanels() {
        QFETCH(CaseKind, kind);
        const CardGeometry& g = cardGeometry(kind);
        bool songDivider = false;
        for (const SegmentMm& s : g.guideLines) {
            if (isVertical(s)) {
                QCOMPARE(s.from.xMm, g.sideDividerXMm);
                QVERIFY(s.from.yMm < s.to.yMm);
                QVERIFY(s.from.yMm > g.topMm && s.to.yMm <= g.bottomMm);
                // A card may have further dividers that end sooner. It is enough that one vertical
                // line starts above the end of the song panel and reaches the card's bottom edge.
                songDivider =
                    songDivider || (s.from.yMm < g.songPanel.bottomMm && s.to.yMm == g.bottomMm);
                continue;
            }
            QVERIFY(spansCard(g, s));
            QVERIFY(s.from.yMm > g.topMm && s.from.yMm < g.bottomMm);
            // The horizontal frame lines include the top and bottom edges as well as the folds, so
            // a guide line may double none of them.
            for (const SegmentMm& fold : g.frameLines)
                QVERIFY(!(isHorizontal(fold) && fold.from.yMm == s.from.yMm));
        }
        QVERIFY(songDivider);
        // A divider starts on the line that opens its rows: a fold or a guide line.
        for (const SegmentMm& s : g.guideLines) {
            if (!isVertical(s))
                continue;
            // The row lines take in their end points and cross the full width, so those over the
            // divider's X are the possible starting heights. The match is exact: a divider
            // starting slightly off its line fails.
            const std::vector<double> ys = rowLinesOver(g, s.from.xMm);
            QVERIFY(std::find(ys.begin(), ys.end(), s.from.yMm) != ys.end());
        }
    }

    // Every text starts 0.5 mm right of the line to its left; a row with a line directly above
    // starts 0.5 mm under it, one without starts 5 mm under the row above.
    void textAnchorsKeepTheirDistances_data() { addKinds(); }
    void textAnchorsKeepTheirDistances() {
        QFETCH(CaseKind, kind);
        const CardGeometry& g = cardGeometry(kind);
        const std::vector<PointMm> anchors = textAnchors(g);
        // Counted first, so that an optional row missing from the tables cannot pass unnoticed by
        // simply not being checked.
        QCOMPARE(anchors.size(), kind == CaseKind::Slim2 ? std::size_t(5) : std::size_t(7));
        for (const PointMm& a : anchors) {
            const QByteArray where = QByteArray::number(a.xMm) + ", " + QByteArray::number(a.yMm);
            // An exact comparison works because halves are exact in binary: 61.5 - 61 is 0.5 with
            // no rounding. It also proves that the divider reaches the row, since otherwise the
            // distance would be taken from the card's edge and come to 51.5.
            QVERIFY2(a.xMm - lineLeftOf(g, a) == 0.5, where);
            // A row at 5.5 under the edge at 5 has a gap of 0.5 and is done. The next one at 10.5
            // has a gap of 5.5, so it needs another text at the same X exactly 5 higher.
            const double gap = a.yMm - lineAbove(g, a);
            if (gap == 0.5)
                continue;
            bool rowAbove = false;
            for (const PointMm& other : anchors)
                rowAbove = rowAbove || (other.xMm == a.xMm && a.yMm - other.yMm == 5);
            // The gap must be over 5 as well: a line between the two rows would make it smaller,
            // and the lower row would then have to keep 0.5 from that line.
            QVERIFY2(rowAbove && gap > 5, where);
        }
    }

    void rowsSitInTheirPanels_data() { addKinds(); }
    void rowsSitInTheirPanels() {
        QFETCH(CaseKind, kind);
        const CardGeometry& g = cardGeometry(kind);
        // The headers open the song panel; the tape row is in the flap, or opens the song panel
        // of a card without one.
        QCOMPARE(g.sideAHeader.yMm, g.sideBHeader.yMm);
        QVERIFY(inPanel(g.songPanel, g.sideAHeader));
        QVERIFY(inPanel(g.flap ? *g.flap : g.songPanel, g.tapeLine));
        QCOMPARE(g.tapeLine.xMm, 10.5);
        QCOMPARE(g.sideAHeader.xMm, 10.5);
        QCOMPARE(g.sideBHeader.xMm, 61.5);
        // The flap decides the layout: with one, date and source have rows of their own in it;
        // without one, they share a single row in the song panel.
        QCOMPARE(g.sideADateLine.has_value(), g.flap.has_value());
        QCOMPARE(g.sideASourceLine.has_value(), g.flap.has_value());
        QCOMPARE(g.sideADateSourceLine.has_value(), !g.flap.has_value());
        QCOMPARE(g.sideBDateSourceLine.has_value(), !g.flap.has_value());
        if (g.flap) {
            for (const auto& p :
                 {g.sideADateLine, g.sideBDateLine, g.sideASourceLine, g.sideBSourceLine})
                QVERIFY(inPanel(*g.flap, *p));
            QCOMPARE(g.sideADateLine->yMm, g.sideBDateLine->yMm);
            QCOMPARE(g.sideASourceLine->yMm, g.sideBSourceLine->yMm);
        } else {
            QVERIFY(inPanel(g.songPanel, *g.sideADateSourceLine));
            QCOMPARE(g.sideADateSourceLine->yMm, g.sideBDateSourceLine->yMm);
            // On a card without a flap the shared row belongs under the header, not above it.
            QVERIFY(g.sideADateSourceLine->yMm > g.sideAHeader.yMm);
        }
    }

    void spineFillIsTheSpineInset_data() { addKinds(); }
    void spineFillIsTheSpineInset() {
        QFETCH(CaseKind, kind);
        const CardGeometry& g = cardGeometry(kind);
        // The half millimetre keeps the fill off the lines around it: a Normal spine from 21 to 34
        // is filled from 21.5 to 33.5.
        QCOMPARE(g.spineFill.leftMm, g.leftMm + 0.5);
        QCOMPARE(g.spineFill.rightMm(), g.rightMm - 0.5);
        QCOMPARE(g.spineFill.topMm, g.spine.topMm + 0.5);
        QCOMPARE(g.spineFill.bottomMm(), g.spine.bottomMm - 0.5);
        // The title fills the same rectangle when it is not lowered.
        QCOMPARE(g.titleBox.leftMm, g.spineFill.leftMm);
        // The card's 102 less 0.5 at each side.
        QCOMPARE(g.titleBox.widthMm, 101.0);
        QCOMPARE(g.titleBox.topMm, g.spineFill.topMm);
        QCOMPARE(g.titleBox.previewHeightMm, g.spineFill.heightMm);
    }

    // The song boxes start under the headers' line and end 0.5 mm above the fold to the
    // illustration panel.
    void songBoxesFillTheSongRows_data() { addKinds(); }
    void songBoxesFillTheSongRows() {
        QFETCH(CaseKind, kind);
        const CardGeometry& g = cardGeometry(kind);
        for (const TextBoxMm& box : {g.sideASongBox, g.sideBSongBox}) {
            QCOMPARE(box.widthMm, 50.0);
            // The box's top left corner is treated like a text anchor, so the line found is the
            // one nearest above the song rows. The next check makes sure that this line is not the
            // one above the headers.
            QCOMPARE(box.topMm, lineAbove(g, {box.leftMm, box.topMm}) + 0.5);
            QVERIFY(box.topMm > g.sideAHeader.yMm);
            // On Normal the fold is at 98, so the boxes end at 97.5.
            QCOMPARE(box.topMm + box.previewHeightMm, g.illustrationPanel.topMm - 0.5);
        }
        QCOMPARE(g.sideASongBox.leftMm, g.leftMm + 0.5);
        QCOMPARE(g.sideBSongBox.leftMm, g.sideDividerXMm + 0.5);
        // Each half of the card is 51 wide, so a box of 50 leaves 0.5 free at both sides, here
        // before the divider and below before the right edge.
        QCOMPARE(g.sideASongBox.leftMm + g.sideASongBox.widthMm, g.sideDividerXMm - 0.5);
        QCOMPARE(g.sideBSongBox.leftMm + g.sideBSongBox.widthMm, g.rightMm - 0.5);
        QCOMPARE(g.sideASongBox.topMm, g.sideBSongBox.topMm);
    }

    void illustrationBoxInsideItsPanel_data() { addKinds(); }
    void illustrationBoxInsideItsPanel() {
        QFETCH(CaseKind, kind);
        const CardGeometry& g = cardGeometry(kind);
        QCOMPARE(g.illustrationBox.leftMm, g.leftMm + 1);
        QCOMPARE(g.illustrationBox.topMm, g.illustrationPanel.topMm + 1);
        QCOMPARE(g.illustrationBox.bottomMm(), g.bottomMm - 1);
        // The right margin is wider than the 1 mm on the other sides: the box runs from 11 to
        // 110.75, which gives the width of 99.75.
        QCOMPARE(g.illustrationBox.rightMm(), g.rightMm - 1.25);
        QCOMPARE(g.illustrationBox.widthMm, 99.75);
    }

    void sealLabelsBelowTheCard_data() { addKinds(); }
    void sealLabelsBelowTheCard() {
        QFETCH(CaseKind, kind);
        const CardGeometry& g = cardGeometry(kind);
        // The labels hang from the bottom edge and so move with the card's height: 163 and 173 on
        // Normal, 121 and 131 on Slim1. The extra parentheses keep the comma inside the braces
        // from splitting the macro's arguments.
        QCOMPARE(g.sealLabelA, (PointMm{10.5, g.bottomMm + 1}));
        QCOMPARE(g.sealLabelB, (PointMm{10.5, g.bottomMm + 11}));
    }

    // The top moves down by the offset and the bottom stays, the height never below zero.
    void titleBoxAtOffset_data() {
        QTest::addColumn<CaseKind>("kind");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("height");
        QTest::newRow("Normal 0") << CaseKind::Normal << 0.0 << 21.5 << 12.0;
        QTest::newRow("Normal 9") << CaseKind::Normal << 9.0 << 30.5 << 3.0;
        QTest::newRow("Normal 2.5") << CaseKind::Normal << 2.5 << 24.0 << 9.5;
        // The top keeps moving, 21.5 + 15 = 36.5, even below the box's fixed bottom at 33.5, while
        // the height of 12 - 15 is held at zero.
        QTest::newRow("Normal past the box") << CaseKind::Normal << 15.0 << 36.5 << 0.0;
        // The unlowered box starts at 20.5, and an offset of 9 already uses up its height.
        QTest::newRow("Slim1 9") << CaseKind::Slim1 << 9.0 << 29.5 << 0.0;
        QTest::newRow("Slim2 0") << CaseKind::Slim2 << 0.0 << 5.5 << 9.0;
        QTest::newRow("Slim2 4") << CaseKind::Slim2 << 4.0 << 9.5 << 5.0;
    }
    void titleBoxAtOffset() {
        QFETCH(CaseKind, kind);
        QFETCH(double, offset);
        QFETCH(double, top);
        QFETCH(double, height);
        const CardGeometry& g = cardGeometry(kind);
        const TextBoxMm box = g.titleBoxAt(offset);
        // QCOMPARE allows doubles a small relative difference, but that allowance shrinks to
        // nothing at zero, so the rows with height 0 need exactly zero.
        QCOMPARE(box.topMm, top);
        QCOMPARE(box.previewHeightMm, height);
        QCOMPARE(box.leftMm, g.titleBox.leftMm);
        QCOMPARE(box.widthMm, g.titleBox.widthMm);
    }

    void fixedTexts() {
        QCOMPARE(tapeLineText(QStringLiteral("High / 70uS"), QStringLiteral("60min")),
                 QStringLiteral("Tape Bias / EQ  High / 70uS / Time 60min"));
        // Empty values leave the labels, slashes and blanks in place, so three blanks meet between
        // EQ and the slash.
        QCOMPARE(tapeLineText(QString(), QString()), QStringLiteral("Tape Bias / EQ   / Time "));
        QCOMPARE(sideHeaderText(QLatin1Char('A'), QStringLiteral("Dolby B")),
                 QStringLiteral("Side A  / NR Dolby B"));
        QCOMPARE(sideHeaderText(QLatin1Char('B'), QStringLiteral("off")),
                 QStringLiteral("Side B  / NR off"));
        QCOMPARE(dateLineText(QStringLiteral("02-09-2024")), QStringLiteral("Date  02-09-2024"));
        QCOMPARE(sourceLineText(QStringLiteral("CD")), QStringLiteral("Source  CD"));
        // The shared row has one blank after "Date", where the separate date row has two.
        QCOMPARE(dateSourceLineText(QStringLiteral("02-09-2024"), QStringLiteral("FM")),
                 QStringLiteral("Date 02-09-2024 / FM"));
        QCOMPARE(dateSourceLineText(QString(), QString()), QStringLiteral("Date  / "));
    }
};

// No application object is created; the tests only compute with values and need neither an event
// loop nor a display.
QTEST_APPLESS_MAIN(TestCardGeometry)
#include "tst_card_geometry.moc"
