// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/preview_model.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>

#include <memory>
#include <vector>

class QFontMetricsF;
class QPainter;
class QPaintDevice;
class QTextLayout;

namespace plimo {

// How paper sets a font: the pitch from one line's top to the next, the height of a line's cell
// above its baseline and the width of a text, in millimetres. The printed card measures its fonts
// unhinted and at their exact size, so these hold at any resolution.
class PaperFont {
public:
    PaperFont(const QString& family, int sizePt, bool bold, bool italic);

    double lineHeightMm() const;
    double ascentMm() const;
    double textWidthMm(const QString& text) const;

private:
    std::shared_ptr<const QFontMetricsF> metrics_;
    double mmPerPixel_;
};

// The family that draws a stored font name: the stand-in of a Windows family, else the name.
QString drawingFamily(const QString& family);

// The text of a label or text box as the preview shows it. The lines stand where the paper puts
// them, one paper line pitch apart from the box's top and aligned as paper aligns them, so that a
// list on screen runs as far down as the printed one; the preview alone wraps a line at the box's
// width (each piece taking a line of its own) and stops at the box's bottom edge or after maxLines.
// Only what can show is laid out, so a text of any length costs what its beginning does.
class PreviewText {
public:
    struct Line {
        QString text;  // the part of the text on this line, line break excluded
        double topMm;  // the top of its character cell, from the card's origin
        double leftMm; // where it starts
    };

    PreviewText(const PreviewControl& control, int maxLines, const QPaintDevice* device);
    ~PreviewText();
    PreviewText(const PreviewText&) = delete;
    PreviewText& operator=(const PreviewText&) = delete;

    const std::vector<Line>& lines() const { return lines_; }
    // Draws every line in the colour given; the caller clips to the box.
    void draw(QPainter& painter, QColor color) const;

private:
    std::vector<Line> lines_;
    std::vector<std::unique_ptr<QTextLayout>> paragraphs_;
    QPointF origin_; // the box's top-left corner, in screen dots
};

} // namespace plimo
