// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_samples.h"
#include "layout/card_geometry.h"
#include "print/sheet_layout.h"
#include "print/sheet_printer.h"
#include "sheet_test_support.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace plimo;
using namespace plimo::test;

namespace {

constexpr double kEpsilon = 1e-6;
const QSizeF kA4(210, 297);
const QSizeF kLetter(8.5 * 25.4, 11 * 25.4);

// What each kind is, as the cases are made: every card 102 mm wide from X 10 and Y 5 down to its
// bottom, folded across at the rows given.
struct KindFacts {
    CaseKind kind;
    double bottomMm;
    std::vector<double> foldsMm;
};

const KindFacts& factsOf(CaseKind kind) {
    static const KindFacts normal{CaseKind::Normal, 162, {21, 34, 98}};
    static const KindFacts slim1{CaseKind::Slim1, 120, {20, 30, 75}};
    static const KindFacts slim2{CaseKind::Slim2, 143, {15, 79}};
    switch (kind) {
    case CaseKind::Normal:
        return normal;
    case CaseKind::Slim1:
        return slim1;
    case CaseKind::Slim2:
        break;
    }
    return slim2;
}

// A card of the kind whose seal labels end sealRoomMm below it (0: none).
SheetCardExtent extentOf(CaseKind kind, double sealRoomMm = 0) {
    return {&cardGeometry(kind), factsOf(kind).bottomMm + sealRoomMm};
}

std::vector<SheetCardExtent> repeated(SheetCardExtent extent, int count) {
    return std::vector<SheetCardExtent>(std::size_t(count), extent);
}

// The card and its seal labels on the paper: where nothing but the card's own ink may go.
QRectF cellOf(const SheetPlacement& placed, const SheetCardExtent& extent) {
    return QRectF(
        placed.outlineMm.topLeft(),
        QPointF(placed.outlineMm.right(),
                placed.originMm.y() + std::max(extent.card->bottomMm, extent.inkBottomMm)));
}

bool isHorizontal(const CropMark& mark) {
    return std::abs(mark.from.y() - mark.to.y()) < kEpsilon;
}

bool isVertical(const CropMark& mark) {
    return std::abs(mark.from.x() - mark.to.x()) < kEpsilon;
}

double lengthOf(const CropMark& mark) {
    return std::hypot(mark.to.x() - mark.from.x(), mark.to.y() - mark.from.y());
}

// The distance between an axis-parallel segment and a rectangle (0 when they meet).
double distance(const CropMark& mark, const QRectF& rect) {
    const double left = std::min(mark.from.x(), mark.to.x());
    const double right = std::max(mark.from.x(), mark.to.x());
    const double top = std::min(mark.from.y(), mark.to.y());
    const double bottom = std::max(mark.from.y(), mark.to.y());
    const double dx = std::max({0.0, rect.left() - right, left - rect.right()});
    const double dy = std::max({0.0, rect.top() - bottom, top - rect.bottom()});
    return std::hypot(dx, dy);
}

QString describe(const CropMark& mark) {
    return QStringLiteral("(%1,%2)-(%3,%4)")
        .arg(mark.from.x())
        .arg(mark.from.y())
        .arg(mark.to.x())
        .arg(mark.to.y());
}

// A horizontal mark on row y that runs away from the card's edge at x, on the side given by
// outward (-1 to the left, +1 to the right), starting just off the edge.
bool hasHorizontalMark(const SheetPlacement& placed, double x, double y, int outward) {
    return std::any_of(placed.cropMarks.begin(), placed.cropMarks.end(), [&](const CropMark& m) {
        if (!isHorizontal(m) || std::abs(m.from.y() - y) > kEpsilon)
            return false;
        const double near =
            outward < 0 ? std::max(m.from.x(), m.to.x()) : std::min(m.from.x(), m.to.x());
        const double far =
            outward < 0 ? std::min(m.from.x(), m.to.x()) : std::max(m.from.x(), m.to.x());
        return (near - x) * outward > 0 && (near - x) * outward <= 1 && (far - near) * outward > 0;
    });
}

// A vertical mark in column x above the card's top (outward -1) or below its seal labels (+1).
bool hasVerticalMark(const SheetPlacement& placed, double x, double edgeY, int outward) {
    return std::any_of(placed.cropMarks.begin(), placed.cropMarks.end(), [&](const CropMark& m) {
        if (!isVertical(m) || std::abs(m.from.x() - x) > kEpsilon)
            return false;
        const double near =
            outward < 0 ? std::max(m.from.y(), m.to.y()) : std::min(m.from.y(), m.to.y());
        return (near - edgeY) * outward > 0 && (near - edgeY) * outward <= 1;
    });
}

using Extents = std::vector<SheetCardExtent>;

} // namespace

Q_DECLARE_METATYPE(Extents)

class TestSheetLayout : public QObject {
    Q_OBJECT

private slots:
    void cardsPerPage_data();
    void cardsPerPage();
    void everySheetIsSound_data();
    void everySheetIsSound();
    void theGapBetweenCards_data();
    void theGapBetweenCards();
    void cropMarksAtCornersAndFolds_data();
    void cropMarksAtCornersAndFolds();
    void cardsThatDoNotFit_data();
    void cardsThatDoNotFit();
    void noCardsNoPages();
    void sealLabelsReachBelowTheCard();
    void copiesRepeatEachLabelInItsPlace();
    void onlyAPdfHoldsSeveralPages();
};

// The sheets as a user meets them: how many cards on each page, in how many columns.
void TestSheetLayout::cardsPerPage_data() {
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<Extents>("cards");
    QTest::addColumn<QList<int>>("perPage");
    QTest::addColumn<int>("columns");
    const SheetCardExtent normal = extentOf(CaseKind::Normal);
    const SheetCardExtent slim1Sealed = extentOf(CaseKind::Slim1, 5);
    const SheetCardExtent slim2Sealed = extentOf(CaseKind::Slim2, 5);
    QTest::newRow("one Normal, A4") << kA4 << repeated(normal, 1) << QList<int>{1} << 1;
    QTest::newRow("two Normal side by side, A4")
        << kA4 << repeated(normal, 2) << QList<int>{2} << 2;
    QTest::newRow("two Normal side by side, Letter")
        << kLetter << repeated(normal, 2) << QList<int>{2} << 2;
    QTest::newRow("five Normal, A4: three pages")
        << kA4 << repeated(normal, 5) << QList<int>{2, 2, 1} << 2;
    QTest::newRow("four Slim1 with a seal label, A4")
        << kA4 << repeated(slim1Sealed, 4) << QList<int>{4} << 2;
    QTest::newRow("five Slim1 with a seal label, A4")
        << kA4 << repeated(slim1Sealed, 5) << QList<int>{4, 1} << 2;
    QTest::newRow("four Slim1 with a seal label, Letter")
        << kLetter << repeated(slim1Sealed, 4) << QList<int>{4} << 2;
    QTest::newRow("four Slim2 with a seal label, A4")
        << kA4 << repeated(slim2Sealed, 4) << QList<int>{4} << 2;
    // Two rows of 138 mm do not fit in Letter's 279.4 mm with room around them.
    QTest::newRow("four Slim2 with a seal label, Letter: two pages")
        << kLetter << repeated(slim2Sealed, 4) << QList<int>{2, 2} << 2;
    // A row is as tall as its tallest card: Slim2 and Normal rows do not fit on one A4 page.
    QTest::newRow("mixed: Normal, Slim1, Slim2, A4")
        << kA4 << Extents{normal, extentOf(CaseKind::Slim1), extentOf(CaseKind::Slim2)}
        << QList<int>{2, 1} << 2;
    QTest::newRow("mixed: Slim1, Slim2, Slim1, Slim1, A4")
        << kA4
        << Extents{extentOf(CaseKind::Slim1), slim2Sealed, extentOf(CaseKind::Slim1), slim1Sealed}
        << QList<int>{4} << 2;
    // Three seal labels' room below a Normal card still leaves it on A4.
    QTest::newRow("Normal with the seal labels' most room, A4")
        << kA4 << repeated(extentOf(CaseKind::Normal, 30), 3) << QList<int>{2, 1} << 2;
}

void TestSheetLayout::cardsPerPage() {
    QFETCH(QSizeF, paper);
    QFETCH(Extents, cards);
    QFETCH(QList<int>, perPage);
    QFETCH(int, columns);
    const SheetLayout layout = layOutSheet(paper, cards);
    QVERIFY(layout.placedAll);
    QCOMPARE(layout.paperMm, paper);
    QList<int> counts;
    qsizetype mostColumns = 0;
    for (const SheetPage& page : layout.pages) {
        counts.append(int(page.cards.size()));
        QList<double> lefts;
        for (const SheetPlacement& placed : page.cards) {
            if (!std::any_of(lefts.begin(), lefts.end(), [&](double x) {
                    return std::abs(x - placed.outlineMm.left()) < kEpsilon;
                }))
                lefts.append(placed.outlineMm.left());
        }
        mostColumns = std::max(mostColumns, lefts.size());
        // A page of one column, a lone last card say, has it in the middle of the paper.
        if (lefts.size() == 1)
            QVERIFY(std::abs(lefts[0] + 51 - paper.width() / 2) < kEpsilon);
    }
    QCOMPARE(counts, perPage);
    QCOMPARE(mostColumns, qsizetype(columns));
}

void TestSheetLayout::everySheetIsSound_data() {
    cardsPerPage_data();
}

// Whatever the cards: each is drawn where its outline is, in reading order, with itself and its
// seal labels on the paper, clear of the others by room for marks; the grid is centred.
void TestSheetLayout::everySheetIsSound() {
    QFETCH(QSizeF, paper);
    QFETCH(Extents, cards);
    const SheetLayout layout = layOutSheet(paper, cards);
    const QRectF sheet(QPointF(0, 0), paper);
    int next = 0;
    for (const SheetPage& page : layout.pages) {
        QRectF used;
        for (std::size_t i = 0; i < page.cards.size(); ++i) {
            const SheetPlacement& placed = page.cards[i];
            QCOMPARE(placed.item, next++);
            const SheetCardExtent& extent = cards[std::size_t(placed.item)];
            const KindFacts& facts = factsOf(extent.card->kind);
            // Moved only: the outline is the card's own millimetres, shifted by the origin.
            const QRectF outline = placed.outlineMm;
            QVERIFY(std::abs(outline.width() - 102) < kEpsilon);
            QVERIFY(std::abs(outline.height() - (facts.bottomMm - 5)) < kEpsilon);
            QVERIFY(std::abs(outline.left() - (placed.originMm.x() + 10)) < kEpsilon);
            QVERIFY(std::abs(outline.top() - (placed.originMm.y() + 5)) < kEpsilon);
            // Ink may go on the card and its seal labels, and no further than a line's width.
            const QRectF cell = cellOf(placed, extent);
            const QRectF clip = placed.clipMm.translated(placed.originMm);
            QVERIFY2(clip.contains(cell), qPrintable(describe(clip) + describe(cell)));
            QVERIFY2(clip.adjusted(0.3, 0.3, -0.3, -0.3).width() < cell.width() &&
                         clip.adjusted(0.3, 0.3, -0.3, -0.3).height() < cell.height(),
                     qPrintable(describe(clip)));
            QVERIFY2(sheet.adjusted(1.5 - kEpsilon, 1.5 - kEpsilon, kEpsilon - 1.5, kEpsilon - 1.5)
                         .contains(cell),
                     qPrintable(describe(cell)));
            // Clear of every other card of the page by the least room of marks on either side.
            for (std::size_t j = 0; j < i; ++j) {
                const SheetPlacement& other = page.cards[j];
                const QRectF otherCell = cellOf(other, cards[std::size_t(other.item)]);
                QVERIFY2(
                    !cell.adjusted(kEpsilon - 1.5, kEpsilon - 1.5, 1.5 - kEpsilon, 1.5 - kEpsilon)
                         .intersects(otherCell),
                    qPrintable(describe(cell) + describe(otherCell)));
                // Reading order: a later card is to the right in its row, or in a row below.
                const bool sameRow = std::abs(other.outlineMm.top() - outline.top()) < kEpsilon;
                QVERIFY(sameRow ? outline.left() > other.outlineMm.right()
                                : outline.top() > otherCell.bottom());
            }
            used |= cell;
        }
        // Centred: as much paper on either side of the cards, and above and below them.
        const double leftMargin = used.left();
        const double rightMargin = paper.width() - used.right();
        const double topMargin = used.top();
        const double bottomMargin = paper.height() - used.bottom();
        QVERIFY2(std::abs(topMargin - bottomMargin) < kEpsilon,
                 qPrintable(QStringLiteral("%1 above, %2 below").arg(topMargin).arg(bottomMargin)));
        // A page whose last row is short keeps the columns of the full ones.
        if (page.cards.size() > 1)
            QVERIFY2(
                std::abs(leftMargin - rightMargin) < kEpsilon,
                qPrintable(QStringLiteral("%1 left, %2 right").arg(leftMargin).arg(rightMargin)));
    }
    QCOMPARE(next, int(cards.size()));
}

void TestSheetLayout::theGapBetweenCards_data() {
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("gapMm");
    QTest::addColumn<double>("edgeMm");
    // A4 leaves 6 mm beside two cards: the least room, 1.5 mm, on each side of each.
    QTest::newRow("A4") << kA4 << int(CaseKind::Slim1) << 3.0 << 1.5;
    // Letter leaves 11.9 mm: 2.975 on each side, less than a whole mark's 3.5.
    QTest::newRow("Letter") << kLetter << int(CaseKind::Slim1) << 5.95 << 2.975;
}

// Around every card lies the same room, as much as the paper allows: between two cards twice
// what lies between a card and the edge.
void TestSheetLayout::theGapBetweenCards() {
    QFETCH(QSizeF, paper);
    QFETCH(int, kind);
    QFETCH(double, gapMm);
    QFETCH(double, edgeMm);
    const SheetLayout layout = layOutSheet(paper, repeated(extentOf(CaseKind(kind)), 4));
    QCOMPARE(layout.pages.size(), std::size_t(1));
    const std::vector<SheetPlacement>& cards = layout.pages[0].cards;
    QCOMPARE(cards.size(), std::size_t(4));
    QVERIFY(std::abs(cards[0].outlineMm.left() - edgeMm) < kEpsilon);
    QVERIFY(std::abs(cards[1].outlineMm.left() - cards[0].outlineMm.right() - gapMm) < kEpsilon);
    QVERIFY(std::abs(paper.width() - cards[1].outlineMm.right() - edgeMm) < kEpsilon);
    // Slim1 rows leave plenty of height: a whole mark's room, 3.5 mm, above and below each.
    QVERIFY(std::abs(cards[2].outlineMm.top() - cards[0].outlineMm.bottom() - 7) < kEpsilon);
}

void TestSheetLayout::cropMarksAtCornersAndFolds_data() {
    cardsPerPage_data();
}

// Each card has a mark beside each of its four corners and at each fold, on both sides, and no
// others across; every mark is a short line on the paper, off every card and seal label.
void TestSheetLayout::cropMarksAtCornersAndFolds() {
    QFETCH(QSizeF, paper);
    QFETCH(Extents, cards);
    const SheetLayout layout = layOutSheet(paper, cards);
    const QRectF sheet(QPointF(0, 0), paper);
    for (const SheetPage& page : layout.pages) {
        for (const SheetPlacement& placed : page.cards) {
            const SheetCardExtent& extent = cards[std::size_t(placed.item)];
            const KindFacts& facts = factsOf(extent.card->kind);
            const QRectF outline = placed.outlineMm;
            const double inkBottom = cellOf(placed, extent).bottom();
            const QString card =
                QStringLiteral("card %1 at %2").arg(placed.item).arg(describe(outline));

            std::vector<double> rows{outline.top()};
            for (double fold : facts.foldsMm)
                rows.push_back(placed.originMm.y() + fold);
            rows.push_back(outline.bottom());
            for (double y : rows) {
                QVERIFY2(hasHorizontalMark(placed, outline.left(), y, -1),
                         qPrintable(card + QStringLiteral(", left at %1").arg(y)));
                QVERIFY2(hasHorizontalMark(placed, outline.right(), y, +1),
                         qPrintable(card + QStringLiteral(", right at %1").arg(y)));
            }
            for (double x : {outline.left(), outline.right()}) {
                QVERIFY2(hasVerticalMark(placed, x, outline.top(), -1),
                         qPrintable(card + QStringLiteral(", above at %1").arg(x)));
                QVERIFY2(hasVerticalMark(placed, x, inkBottom, +1),
                         qPrintable(card + QStringLiteral(", below at %1").arg(x)));
            }

            for (const CropMark& mark : placed.cropMarks) {
                const QString said = card + QStringLiteral(", mark ") + describe(mark);
                QVERIFY2(isHorizontal(mark) != isVertical(mark), qPrintable(said));
                QVERIFY2(lengthOf(mark) >= 0.9 && lengthOf(mark) <= 3 + kEpsilon, qPrintable(said));
                QVERIFY2(sheet.contains(mark.from) && sheet.contains(mark.to), qPrintable(said));
                if (isHorizontal(mark))
                    QVERIFY2(std::any_of(
                                 rows.begin(), rows.end(),
                                 [&](double y) { return std::abs(y - mark.from.y()) < kEpsilon; }),
                             qPrintable(said));
                // Off every card and every seal label of the page, by the mark's offset.
                for (const SheetPlacement& other : page.cards) {
                    const QRectF cell = cellOf(other, cards[std::size_t(other.item)]);
                    QVERIFY2(distance(mark, cell) >= kCropMarkOffsetMm - kEpsilon,
                             qPrintable(said + QStringLiteral(" against ") + describe(cell)));
                }
            }
        }
    }
}

void TestSheetLayout::cardsThatDoNotFit_data() {
    QTest::addColumn<QSizeF>("paper");
    QTest::addColumn<Extents>("cards");
    QTest::addColumn<int>("placed");
    QTest::newRow("narrower than a card")
        << QSizeF(104, 297) << repeated(extentOf(CaseKind::Slim1), 2) << 0;
    QTest::newRow("lower than a Normal card")
        << QSizeF(210, 159) << repeated(extentOf(CaseKind::Normal), 1) << 0;
    // The Slim1 cards fit; the Normal card after them does not, nor what follows it.
    QTest::newRow("a Normal card after Slim1 ones")
        << QSizeF(210, 130)
        << Extents{extentOf(CaseKind::Slim1), extentOf(CaseKind::Slim1), extentOf(CaseKind::Normal),
                   extentOf(CaseKind::Slim1)}
        << 2;
}

// A card too big for the paper is never placed part-way off it; the layout says so.
void TestSheetLayout::cardsThatDoNotFit() {
    QFETCH(QSizeF, paper);
    QFETCH(Extents, cards);
    QFETCH(int, placed);
    const SheetLayout layout = layOutSheet(paper, cards);
    QVERIFY(!layout.placedAll);
    int count = 0;
    for (const SheetPage& page : layout.pages) {
        for (const SheetPlacement& card : page.cards) {
            QVERIFY(QRectF(QPointF(0, 0), paper).contains(card.outlineMm));
            ++count;
        }
    }
    QCOMPARE(count, placed);
    QVERIFY(!sheetLayoutProblem(layout, ExportFormat::Pdf).isEmpty());
}

void TestSheetLayout::noCardsNoPages() {
    const SheetLayout layout = layOutSheet(kA4, {});
    QVERIFY(layout.placedAll);
    QVERIFY(layout.pages.empty());
}

// A sheet keeps room below a card for its seal labels as its standard font prints them: one
// line's height for each line of the title, from the first or second label's row.
void TestSheetLayout::sealLabelsReachBelowTheCard() {
    LabelDocument document = distinctLabel(case_kind::kSlim1);
    document.standardFont = QStringLiteral("IPAGothic");
    document.standardSize = 10;
    document.title = QStringLiteral("One line");
    const double bottom = factsOf(CaseKind::Slim1).bottomMm;

    document.sealCount = 0;
    QCOMPARE(sheetExtentOf(document).inkBottomMm, bottom);
    document.sealCount = 1;
    const double oneLine = sheetExtentOf(document).inkBottomMm;
    // A 10-point line is about 3.5 mm high, whatever the font adds to it.
    QVERIFY2(oneLine > bottom + 1 + 3 && oneLine < bottom + 1 + 6,
             qPrintable(QString::number(oneLine)));
    document.title = QStringLiteral("Two\r\nlines");
    const double twoLines = sheetExtentOf(document).inkBottomMm;
    document.title = QStringLiteral("Three\r\nlines\r\nhere");
    const double threeLines = sheetExtentOf(document).inkBottomMm;
    QVERIFY(std::abs((twoLines - oneLine) - (oneLine - bottom - 1)) < kEpsilon);
    QVERIFY(std::abs((threeLines - twoLines) - (oneLine - bottom - 1)) < kEpsilon);
    document.sealCount = 2;
    QVERIFY(std::abs(sheetExtentOf(document).inkBottomMm - (threeLines + 10)) < kEpsilon);
    // Very many lines are cut off at three labels' room.
    document.title = QStringLiteral("line\n").repeated(200);
    QCOMPARE(sheetExtentOf(document).inkBottomMm, bottom + 30);
    // A count a label cannot be given prints no seal label.
    document.sealCount = 3;
    QCOMPARE(sheetExtentOf(document).inkBottomMm, bottom);
    document.caseKind = QStringLiteral("ｽﾘﾑ3");
    QVERIFY(sheetExtentOf(document).card == nullptr);
}

// --copies puts each label's copies together, in the labels' order.
void TestSheetLayout::copiesRepeatEachLabelInItsPlace() {
    std::vector<SheetLabel> labels;
    for (const QString& title : {QStringLiteral("first"), QStringLiteral("second")}) {
        SheetLabel label{distinctLabel(case_kind::kSlim1), {}};
        label.document.title = title;
        labels.push_back(label);
    }
    const std::vector<SheetLabel> three = withCopies(labels, 3);
    QStringList titles;
    for (const SheetLabel& label : three)
        titles << label.document.title;
    QCOMPARE(titles, QStringList({"first", "first", "first", "second", "second", "second"}));
    QCOMPARE(withCopies(labels, 1).size(), std::size_t(2));
}

// A PNG or an SVG holds one page: a sheet of more is refused, and says how many it would take.
void TestSheetLayout::onlyAPdfHoldsSeveralPages() {
    const SheetLayout two = layOutSheet(kA4, repeated(extentOf(CaseKind::Normal), 3));
    QCOMPARE(two.pages.size(), std::size_t(2));
    QCOMPARE(sheetLayoutProblem(two, ExportFormat::Pdf), QString());
    for (ExportFormat format : {ExportFormat::Png, ExportFormat::Svg}) {
        const QString problem = sheetLayoutProblem(two, format);
        QVERIFY(problem.contains(QStringLiteral("カード 3 枚")));
        QVERIFY(problem.contains(QStringLiteral("用紙 2 枚")));
    }
    const SheetLayout one = layOutSheet(kA4, repeated(extentOf(CaseKind::Normal), 2));
    QCOMPARE(sheetLayoutProblem(one, ExportFormat::Png), QString());
    QCOMPARE(sheetLayoutProblem(one, ExportFormat::Svg), QString());
}

QTEST_MAIN(TestSheetLayout)
#include "tst_sheet_layout.moc"
