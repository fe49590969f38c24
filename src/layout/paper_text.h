// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

#include <memory>
#include <optional>

class QFontMetricsF;
class QPainter;

namespace plimo {

// Fonts come in whole pixels: a 9 point font at 300 dpi, 37.5 dots, would be drawn at 38 and
// every width would be off by more than a percent. So the card's texts are always shaped in a
// font this many pixels tall, and scaled to the size asked for: on paper, in the exports and on
// the screen alike.
inline constexpr int kTextPixels = 4096;

// What a fresh print context draws in before the card sets a size.
inline constexpr int kFreshFontSizePt = 9;

// The font every text of the card is measured and shaped in: kTextPixels tall, unhinted, as
// hinting would fit the glyphs to the huge pixel grid rather than to the device's.
QFont cardTextFont();

// Device dots for each pixel of cardTextFont() in a text of sizePoints, at dotsPerMmY.
double textScaleOf(double sizePoints, double dotsPerMmY);

// The family that draws a stored font name: the stand-in of a Windows family, else the name.
QString drawingFamily(const QString& family);

// Where a line of lineWidthMm starts in the box: 0 left, 1 centre, 2 right, the offset from the
// box's left edge rounded to whole millimetres (halves to even), so a line may stand up to half a
// millimetre from its exact place. None for any other alignment.
std::optional<double> alignedX(double leftMm, double widthMm, double lineWidthMm, int alignment);

// How paper sets a font: the pitch from one line's top to the next, the height of a line's cell
// above its baseline and the width of a text, in millimetres. The printed card measures its fonts
// unhinted and at their exact size, so these hold at any resolution.
class PaperFont {
public:
    PaperFont(const QString& family, int sizePt, bool bold, bool italic);

    double lineHeightMm() const;
    double ascentMm() const;
    double textWidthMm(const QString& text) const;
    // Millimetres for each pixel of font().
    double mmPerPixel() const { return mmPerPixel_; }
    // The face the texts are shaped and drawn in, kTextPixels tall: a bold or italic that the
    // family has no face for is left plain here, and drawLine synthesises it.
    const QFont& font() const;

    // One line of text as paper draws it: the top-left corner of its cell at cellDots of the
    // painter's coordinates, which are device dots at dotsPerMm.
    void drawLine(QPainter& painter, QPointF cellDots, double dotsPerMm, const QString& text) const;

private:
    struct Face;
    std::shared_ptr<const Face> face_;
    double mmPerPixel_;
};

} // namespace plimo
