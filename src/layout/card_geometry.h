// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"

#include <QString>

#include <optional>
#include <vector>

namespace plimo {

// Card positions, in millimetres: X to the right, Y downwards, from the top-left corner of the
// printable area on paper and of the preview's area on screen.
struct PointMm {
    double xMm = 0;
    double yMm = 0;
    bool operator==(const PointMm&) const = default;
};

struct SegmentMm {
    PointMm from;
    PointMm to;
    bool operator==(const SegmentMm&) const = default;
};

struct RectMm {
    double leftMm = 0;
    double topMm = 0;
    double widthMm = 0;
    double heightMm = 0;
    double rightMm() const { return leftMm + widthMm; }
    double bottomMm() const { return topMm + heightMm; }
    bool operator==(const RectMm&) const = default;
};

// A panel between two folds (or a fold and an edge).
struct PanelMm {
    double topMm = 0;
    double bottomMm = 0;
    bool operator==(const PanelMm&) const = default;
};

enum class CaseKind { Normal, Slim1, Slim2 };

// A text column: left edge, width and top; the preview alone clips it to previewHeightMm.
struct TextBoxMm {
    double leftMm = 0;
    double widthMm = 0;
    double topMm = 0;
    double previewHeightMm = 0;
};

// One kind of case laid out flat, with its seal labels below it. Constant data, read by the
// preview and by printing.
struct CardGeometry {
    CaseKind kind;
    double leftMm;
    double rightMm;
    double topMm;
    double bottomMm;
    double sideDividerXMm;

    std::vector<SegmentMm> frameLines; // outline and folds, in the border style, in drawing order
    std::vector<SegmentMm> guideLines; // always solid, in drawing order

    std::optional<PanelMm> flap; // Normal and Slim1 only
    PanelMm spine;
    PanelMm songPanel;
    PanelMm illustrationPanel;

    PointMm tapeLine;
    PointMm sideAHeader;
    PointMm sideBHeader;
    // Normal and Slim1:
    std::optional<PointMm> sideADateLine;
    std::optional<PointMm> sideBDateLine;
    std::optional<PointMm> sideASourceLine;
    std::optional<PointMm> sideBSourceLine;
    // Slim2:
    std::optional<PointMm> sideADateSourceLine;
    std::optional<PointMm> sideBDateSourceLine;

    TextBoxMm titleBox; // topMm and previewHeightMm without the title offset
    RectMm spineFill;
    TextBoxMm sideASongBox;
    TextBoxMm sideBSongBox;
    RectMm illustrationBox;
    PointMm sealLabelA;
    PointMm sealLabelB;

    // The title's box with the document's titleOffset applied: the top moves down, the bottom
    // stays (the preview height never goes below zero).
    TextBoxMm titleBoxAt(double titleOffsetMm) const;
};

// The geometry of a case kind string ("標準", "ｽﾘﾑ1", "ｽﾘﾑ2", compared exactly), or null for any
// other string.
const CardGeometry* findCardGeometry(const QString& caseKind);
const CardGeometry& cardGeometry(CaseKind kind);

// The fixed texts of the one-line items, exactly as they are printed and shown.
QString tapeLineText(const QString& tapeBias, const QString& tapeTime);
QString sideHeaderText(QChar side, const QString& noiseReduction);
QString dateLineText(const QString& date);
QString sourceLineText(const QString& source);
QString dateSourceLineText(const QString& date, const QString& source);
// The seal label of a side ('A' or 'B'): the title, after "A: " or "B: " when showSidePrefix is
// on (any value but 0, as for every check-box flag).
QString sealLabelText(const LabelDocument& document, QChar side);

} // namespace plimo
