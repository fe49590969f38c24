// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/paper_text.h"
#include "layout/preview_model.h"

#include <QColor>
#include <QString>

#include <optional>
#include <vector>

class QPainter;

namespace plimo {

// The text of a label or text box as the preview shows it. The lines stand where the paper puts
// them, one paper line pitch apart from the box's top and aligned as paper aligns them, and are
// shaped and drawn in paper's own unhinted font at its exact size, so that on screen each glyph
// stands where it prints. The preview alone wraps a line at the box's width (each piece taking a
// line of its own) and stops at the box's bottom edge or after maxLines. The wrap is measured on
// paper too, so the text breaks into the same lines on every screen and at every zoom. Only what
// can show is laid out, so a text of any length costs what its beginning does.
class PreviewText {
public:
    struct Line {
        QString text;  // the part of the text on this line, line break excluded
        double topMm;  // the top of its character cell, from the card's origin
        double leftMm; // where it starts
    };

    PreviewText(const PreviewControl& control, int maxLines);

    const std::vector<Line>& lines() const { return lines_; }
    // Draws every line in the colour given, on a painter whose coordinates are device dots at
    // dotsPerMm from the card's origin; the caller clips to the box.
    void draw(QPainter& painter, double dotsPerMm, QColor color) const;

private:
    std::vector<Line> lines_;
    std::optional<PaperFont> font_;
};

} // namespace plimo
