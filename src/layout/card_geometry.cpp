// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_geometry.h"

#include "document/label_document.h"

#include <algorithm>

namespace plimo {

namespace {

// Shared by every kind: the card is 102 mm wide from X 10, its top edge at Y 5, and its halves
// meet at X 61.
constexpr double kCardLeftMm = 10;
constexpr double kCardRightMm = 112;
constexpr double kCardTopMm = 5;
constexpr double kDividerXMm = 61;
// Text starts 0.5 mm inside its area and the widths leave the same gap on the right: 10.5 + 101 =
// 111.5 against the edge at 112, and 10.5 + 50 = 60.5 against the divider at 61.
constexpr double kSideALeftMm = 10.5;
constexpr double kSideBLeftMm = 61.5;
constexpr double kTitleWidthMm = 101;
constexpr double kSongWidthMm = 50;
constexpr double kIllustrationLeftMm = 11;
// 5655 twips, the width the preview's picture box has always had.
constexpr double kIllustrationWidthMm = 99.75;

SegmentMm across(double yMm) {
    return {{kCardLeftMm, yMm}, {kCardRightMm, yMm}};
}

SegmentMm down(double xMm, double fromYMm, double toYMm) {
    return {{xMm, fromYMm}, {xMm, toYMm}};
}

// What every kind has in the same place; the caller fills in the rows.
CardGeometry cardOf(CaseKind kind, double bottomMm) {
    // Whatever a kind does not assign keeps its default: Slim2 sets no flap and no separate date
    // and source lines, the other two no joined line.
    CardGeometry g{};
    g.kind = kind;
    g.leftMm = kCardLeftMm;
    g.rightMm = kCardRightMm;
    g.topMm = kCardTopMm;
    g.bottomMm = bottomMm;
    g.sideDividerXMm = kDividerXMm;
    // Both seal labels lie below the card, so they follow its bottom edge: at 163 and 173 for
    // Normal, whose bottom is 162.
    g.sealLabelA = {kSideALeftMm, bottomMm + 1};
    g.sealLabelB = {kSideALeftMm, bottomMm + 11};
    return g;
}

CardGeometry normalCard() {
    CardGeometry g = cardOf(CaseKind::Normal, 162);
    // The inner lines at 21, 34 and 98 are also the panel limits below, and 162 is the bottom
    // passed to cardOf. An edge that moves has to change in all of these places.
    g.frameLines = {across(5),   across(21),       across(34),       across(98),
                    across(162), down(10, 5, 162), down(112, 5, 162)};
    // The divider at 61 is drawn in two pieces, leaving out the tape row above 10 and the spine
    // between 21 and 34, which run across both halves.
    g.guideLines = {across(10), across(39), down(61, 10, 21), down(61, 34, 162)};
    g.flap = PanelMm{5, 21};
    g.spine = {21, 34};
    g.songPanel = {34, 98};
    g.illustrationPanel = {98, 162};
    g.tapeLine = {10.5, 5.5};
    g.sideADateLine = PointMm{10.5, 10.5};
    g.sideBDateLine = PointMm{61.5, 10.5};
    g.sideASourceLine = PointMm{10.5, 15.5};
    g.sideBSourceLine = PointMm{61.5, 15.5};
    g.sideAHeader = {10.5, 34.5};
    g.sideBHeader = {61.5, 34.5};
    // The text boxes take left, width, top, height, whereas spineFill and illustrationBox take
    // left, top, width, height. The title ends at 21.5 + 12 = 33.5, half a millimetre above the
    // spine's lower edge.
    g.titleBox = {kSideALeftMm, kTitleWidthMm, 21.5, 12};
    g.spineFill = {10.5, 21.5, 101, 12};
    g.sideASongBox = {kSideALeftMm, kSongWidthMm, 39.5, 58};
    g.sideBSongBox = {kSideBLeftMm, kSongWidthMm, 39.5, 58};
    g.illustrationBox = {kIllustrationLeftMm, 99, kIllustrationWidthMm, 62};
    return g;
}

CardGeometry slim1Card() {
    CardGeometry g = cardOf(CaseKind::Slim1, 120);
    g.frameLines = {across(5),   across(20),       across(30),       across(75),
                    across(120), down(10, 5, 120), down(112, 5, 120)};
    g.guideLines = {across(10), across(35), down(61, 10, 20), down(61, 30, 120)};
    g.flap = PanelMm{5, 20};
    g.spine = {20, 30};
    g.songPanel = {30, 75};
    g.illustrationPanel = {75, 120};
    g.tapeLine = {10.5, 5.5};
    g.sideADateLine = PointMm{10.5, 10.5};
    g.sideBDateLine = PointMm{61.5, 10.5};
    g.sideASourceLine = PointMm{10.5, 15.5};
    g.sideBSourceLine = PointMm{61.5, 15.5};
    g.sideAHeader = {10.5, 30.5};
    g.sideBHeader = {61.5, 30.5};
    g.titleBox = {kSideALeftMm, kTitleWidthMm, 20.5, 9};
    g.spineFill = {10.5, 20.5, 101, 9};
    // The song boxes end at 35.5 + 39 = 74.5, just above the panel edge at 75; the illustration
    // keeps 1 mm, from 76 to 119 inside 75 to 120.
    g.sideASongBox = {kSideALeftMm, kSongWidthMm, 35.5, 39};
    g.sideBSongBox = {kSideBLeftMm, kSongWidthMm, 35.5, 39};
    g.illustrationBox = {kIllustrationLeftMm, 76, kIllustrationWidthMm, 43};
    return g;
}

// No flap: the spine is the top panel, and the tape row and the joined date and source rows open
// the song panel.
CardGeometry slim2Card() {
    CardGeometry g = cardOf(CaseKind::Slim2, 143);
    g.frameLines = {across(5),   across(15),       across(79),
                    across(143), down(10, 5, 143), down(112, 5, 143)};
    // With the spine on top nothing interrupts the halves, so one divider runs from below the tape
    // row to the bottom edge.
    g.guideLines = {across(20), down(61, 20, 143), across(30)};
    g.spine = {5, 15};
    g.songPanel = {15, 79};
    g.illustrationPanel = {79, 143};
    g.tapeLine = {10.5, 15.5};
    g.sideAHeader = {10.5, 20.5};
    g.sideBHeader = {61.5, 20.5};
    g.sideADateSourceLine = PointMm{10.5, 25.5};
    g.sideBDateSourceLine = PointMm{61.5, 25.5};
    g.titleBox = {kSideALeftMm, kTitleWidthMm, 5.5, 9};
    g.spineFill = {10.5, 5.5, 101, 9};
    g.sideASongBox = {kSideALeftMm, kSongWidthMm, 30.5, 48};
    g.sideBSongBox = {kSideBLeftMm, kSongWidthMm, 30.5, 48};
    g.illustrationBox = {kIllustrationLeftMm, 80, kIllustrationWidthMm, 62};
    return g;
}

} // namespace

// The top moves and the height gives way, so the lower edge stays put: on the Normal card an
// offset of 3 gives top 24.5 and height 9, still ending at 33.5. A negative offset makes the box
// taller. Beyond the full height the box stays at height 0 while its top goes on moving.
TextBoxMm CardGeometry::titleBoxAt(double titleOffsetMm) const {
    TextBoxMm box = titleBox;
    box.topMm += titleOffsetMm;
    box.previewHeightMm = std::max(0.0, titleBox.previewHeightMm - titleOffsetMm);
    return box;
}

const CardGeometry& cardGeometry(CaseKind kind) {
    // The first call builds all three, whichever kind it asks for. They live until the program
    // ends, so callers may keep the reference but do not own it.
    static const CardGeometry normal = normalCard();
    static const CardGeometry slim1 = slim1Card();
    static const CardGeometry slim2 = slim2Card();
    switch (kind) {
    case CaseKind::Normal:
        return normal;
    case CaseKind::Slim1:
        return slim1;
    case CaseKind::Slim2:
        return slim2;
    }
    return normal;
}

// The text must match exactly. Unknown text gives null rather than the Normal card, so the caller
// has to check before using the result.
const CardGeometry* findCardGeometry(const QString& caseKind) {
    if (caseKind == case_kind::kNormal)
        return &cardGeometry(CaseKind::Normal);
    if (caseKind == case_kind::kSlim1)
        return &cardGeometry(CaseKind::Slim1);
    if (caseKind == case_kind::kSlim2)
        return &cardGeometry(CaseKind::Slim2);
    return nullptr;
}

QString tapeLineText(const QString& tapeBias, const QString& tapeTime) {
    return QStringLiteral("Tape Bias / EQ  ") + tapeBias + QStringLiteral(" / Time ") + tapeTime;
}

QString sideHeaderText(QChar side, const QString& noiseReduction) {
    return QStringLiteral("Side ") + side + QStringLiteral("  / NR ") + noiseReduction;
}

QString dateLineText(const QString& date) {
    return QStringLiteral("Date  ") + date;
}

QString sourceLineText(const QString& source) {
    return QStringLiteral("Source  ") + source;
}

// The joined row has one space after "Date" and leaves out the word "Source", unlike the two
// separate rows. An empty source still leaves the slash.
QString dateSourceLineText(const QString& date, const QString& source) {
    return QStringLiteral("Date ") + date + QStringLiteral(" / ") + source;
}

QString sealLabelText(const LabelDocument& document, QChar side) {
    if (document.showSidePrefix != 0)
        return side + QStringLiteral(": ") + document.title;
    return document.title;
}

} // namespace plimo
