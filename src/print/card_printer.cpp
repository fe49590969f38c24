// SPDX-License-Identifier: GPL-3.0-or-later
#include "card_printer.h"

#include "document/cp932_codec.h"
#include "document/label_document.h"
#include "layout/card_geometry.h"
#include "layout/paper_text.h"
#include "platform/units.h"

#include <QCoreApplication>
#include <QImage>

#include <cmath>
#include <limits>

namespace plimo {

namespace {

// Printer pixels per millimetre are taken from this many twips in a millimetre (not the exact
// 56.69), so that the illustration lands on the pixels it always has.
constexpr double kTwipsPerMmForPicture = 56.7;

using LineStyle = PrintSurface::LineStyle;
using Unit = PrintSurface::Unit;

// A style below the ones a label holds cannot come from the case style dialog; it draws as a
// fresh printer would, solid.
LineStyle frameLineStyle(qint16 borderStyle) {
    return borderLineStyle(borderStyle).value_or(LineStyle::Solid);
}

bool overlaps(double fromMm, double lengthMm, double lowMm, double highMm) {
    return fromMm + lengthMm > lowMm && fromMm < highMm;
}

bool rowIsOnPage(const std::optional<QRectF>& page, double yMm, double heightMm) {
    return !page || overlaps(yMm, heightMm, page->top(), page->bottom());
}

bool isOnPage(const std::optional<QRectF>& page, double xMm, double yMm, double widthMm,
              double heightMm) {
    return rowIsOnPage(page, yMm, heightMm) &&
           (!page || overlaps(xMm, widthMm, page->left(), page->right()));
}

bool drawSegments(PrintSurface& surface, const std::vector<SegmentMm>& segments) {
    for (const SegmentMm& s : segments) {
        if (!surface.drawSegment({s.from.xMm, s.from.yMm}, {s.to.xMm, s.to.yMm}))
            return false;
    }
    return true;
}

// A printed line is drawn whole, without wrapping, and the paper cuts it off. No page shows
// more characters of one line than this, even in the smallest font a printer draws (1 point), so
// a longer line is cut here rather than shaped whole: a line of millions of characters would take
// minutes and gigabytes to measure. A centred or right-aligned line that long is placed by the
// width of what is kept; it runs off both edges of the page either way.
constexpr qsizetype kMaxPrintedLineLength = 8192;

QString printedPart(QStringView line) {
    return line.left(kMaxPrintedLineLength).toString();
}

// A header item is one line as it stands, at its anchor.
bool printItem(PrintSurface& surface, PointMm anchor, const QString& item) {
    const QString text = printedPart(item);
    const std::optional<QRectF> page = surface.pageMm();
    if (page &&
        !isOnPage(page, anchor.xMm, anchor.yMm, surface.textWidth(text), surface.lineHeight()))
        return true;
    return surface.drawText({anchor.xMm, anchor.yMm}, text);
}

// A measure that is not a number means the device is not answering.
bool isMeasure(double mm) {
    return std::isfinite(mm);
}

PrintSurface::Font fontOf(const QString& name, qint16 sizePt, qint16 bold, qint16 italic) {
    return {name, sizePt, bold != 0, italic != 0};
}

// A title offset that is no number is taken as none, as on screen.
double titleOffsetMm(float titleOffset) {
    return std::isfinite(titleOffset) ? double(titleOffset) : 0;
}

class CardPrinter {
public:
    CardPrinter(PrintSurface& surface, const LabelDocument& document, const CardGeometry& card)
        : surface_(surface), document_(document), card_(card) {}

    // The order matters where later drawing covers earlier drawing: the spine fill goes over the
    // frame, the picture over the divider and any song that runs into its panel.
    bool run(bool withPicture, const QImage& picture) {
        return surface_.setUnit(Unit::Millimetres) && printLines() && printStandardTexts() &&
               printSpineFill() && printTitle() && printSongs() &&
               (!withPicture || printPicture(picture));
    }

private:
    // The lines take whatever colour the printer draws in; nothing here sets one.
    bool printLines() {
        return surface_.setLineStyle(frameLineStyle(document_.borderStyle)) &&
               drawSegments(surface_, card_.frameLines) &&
               surface_.setLineStyle(LineStyle::Solid) && drawSegments(surface_, card_.guideLines);
    }

    bool printStandardTexts() {
        const LabelDocument& d = document_;
        if (!surface_.setFont(
                fontOf(d.standardFont, d.standardSize, d.standardBold, d.standardItalic)) ||
            !surface_.setTextColor(d.standardColor))
            return false;
        if (!printItem(surface_, card_.sideAHeader, sideHeaderText(QLatin1Char('A'), d.sideANr)) ||
            !printItem(surface_, card_.sideBHeader, sideHeaderText(QLatin1Char('B'), d.sideBNr)) ||
            !printItem(surface_, card_.tapeLine, tapeLineText(d.tapeBias, d.tapeTime)))
            return false;
        if (card_.sideADateSourceLine) {
            if (!printItem(surface_, *card_.sideADateSourceLine,
                           dateSourceLineText(d.sideADate, d.sideASource)) ||
                !printItem(surface_, *card_.sideBDateSourceLine,
                           dateSourceLineText(d.sideBDate, d.sideBSource)))
                return false;
        } else if (!printItem(surface_, *card_.sideADateLine, dateLineText(d.sideADate)) ||
                   !printItem(surface_, *card_.sideBDateLine, dateLineText(d.sideBDate)) ||
                   !printItem(surface_, *card_.sideASourceLine, sourceLineText(d.sideASource)) ||
                   !printItem(surface_, *card_.sideBSourceLine, sourceLineText(d.sideBSource))) {
            return false;
        }
        return printSealLabels();
    }

    // Both seal labels lie below the card, in the standard font, left-aligned.
    bool printSealLabels() {
        const qint16 count = document_.sealCount;
        if (count != 1 && count != 2)
            return true;
        const double width = card_.titleBox.widthMm;
        if (!printMultiline(surface_, sealLabelText(document_, QLatin1Char('A')),
                            card_.sealLabelA.yMm, card_.sealLabelA.xMm, width, 0))
            return false;
        if (count != 2)
            return true;
        return printMultiline(surface_, sealLabelText(document_, QLatin1Char('B')),
                              card_.sealLabelB.yMm, card_.sealLabelB.xMm, width, 0);
    }

    // White, and the window's background (white on paper), leave the paper to show through.
    bool printSpineFill() {
        const ColorValue back = document_.titleBackColor;
        if (back == kWindowBackgroundColor || back == kWhite)
            return true;
        const RectMm& fill = card_.spineFill;
        return surface_.fillRectangle(
            QRectF(QPointF(fill.leftMm, fill.topMm), QPointF(fill.rightMm(), fill.bottomMm())),
            back);
    }

    bool printTitle() {
        const LabelDocument& d = document_;
        const TextBoxMm& box = card_.titleBox;
        return surface_.setTextColor(d.titleForeColor) &&
               surface_.setFont(fontOf(d.titleFont, d.titleSize, d.titleBold, d.titleItalic)) &&
               printMultiline(surface_, d.title, box.topMm + titleOffsetMm(d.titleOffset),
                              box.leftMm, box.widthMm, d.titleAlign);
    }

    bool printSongs() {
        const LabelDocument& d = document_;
        const TextBoxMm& a = card_.sideASongBox;
        const TextBoxMm& b = card_.sideBSongBox;
        return surface_.setTextColor(d.sideAColor) &&
               surface_.setFont(fontOf(d.sideAFont, d.sideASize, d.sideABold, d.sideAItalic)) &&
               printMultiline(surface_, d.sideASongs, a.topMm, a.leftMm, a.widthMm, d.sideAAlign) &&
               surface_.setTextColor(d.sideBColor) &&
               surface_.setFont(fontOf(d.sideBFont, d.sideBSize, d.sideBBold, d.sideBItalic)) &&
               printMultiline(surface_, d.sideBSongs, b.topMm, b.leftMm, b.widthMm, d.sideBAlign);
    }

    // The picture's box in printer pixels, each value a whole pixel held in 16 bits as printers
    // have always been given it; a value that does not fit is the printer's failure.
    bool printPicture(const QImage& picture) {
        if (!surface_.setUnit(Unit::DevicePixels))
            return false;
        const double kx = kTwipsPerMmForPicture / surface_.twipsPerPixelX();
        const double ky = kTwipsPerMmForPicture / surface_.twipsPerPixelY();
        const RectMm& box = card_.illustrationBox;
        std::optional<qint16> left = pixelOf(box.leftMm * kx);
        std::optional<qint16> top = pixelOf(box.topMm * ky);
        std::optional<qint16> width = pixelOf(box.widthMm * kx);
        std::optional<qint16> height = pixelOf(box.heightMm * ky);
        if (!left || !top || !width || !height)
            return false;
        if (picture.isNull())
            return true;
        return surface_.drawPicture(picture, QRect(*left, *top, *width, *height));
    }

    static std::optional<qint16> pixelOf(double pixels) {
        const double whole = units::roundHalfEven(pixels);
        if (!std::isfinite(whole) || whole < std::numeric_limits<qint16>::min() ||
            whole > std::numeric_limits<qint16>::max())
            return std::nullopt;
        return qint16(whole);
    }

    PrintSurface& surface_;
    const LabelDocument& document_;
    const CardGeometry& card_;
};

} // namespace

bool printMultiline(PrintSurface& surface, const QString& text, double topMm, double leftMm,
                    double widthMm, int alignment) {
    if (alignment < 0 || alignment > 2)
        return true;
    const double lineHeightMm = surface.lineHeight();
    if (!isMeasure(lineHeightMm))
        return false;
    const std::optional<QRectF> page = surface.pageMm();
    const QStringView all(text);
    qsizetype from = 0;
    for (qsizetype i = 0;; ++i) {
        const qsizetype lf = all.indexOf(QLatin1Char('\n'), from);
        QStringView line = all.mid(from, (lf < 0 ? all.size() : lf) - from);
        if (lf >= 0 && line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const double yMm = topMm + double(i) * lineHeightMm;
        // The lines never go up: once one starts below the page, so do the rest.
        if (page && lineHeightMm >= 0 && yMm >= page->bottom())
            return true;
        // An empty line leaves no ink; it only takes its place.
        if (!line.isEmpty() && rowIsOnPage(page, yMm, lineHeightMm)) {
            const QString shown = printedPart(line);
            const double lineWidthMm = surface.textWidth(shown);
            if (!isMeasure(lineWidthMm))
                return false;
            const double xMm = *alignedX(leftMm, widthMm, lineWidthMm, alignment);
            const PrintSurface::TextAnchor anchor =
                alignment == 1   ? PrintSurface::TextAnchor::Middle
                : alignment == 2 ? PrintSurface::TextAnchor::End
                                 : PrintSurface::TextAnchor::Start;
            if (isOnPage(page, xMm, yMm, lineWidthMm, lineHeightMm) &&
                !surface.drawAlignedText({xMm, yMm}, shown, lineWidthMm, anchor))
                return false;
        }
        if (lf < 0)
            return true;
        from = lf + 1;
    }
}

QString unknownCaseKindReason(const QString& caseKind) {
    // The kind is the file's, of any length and bytes; enough of it is quoted, escaped, to
    // recognise it. Said for a print and an export alike: neither has a card to draw.
    constexpr qsizetype kQuotedLength = 40;
    return QCoreApplication::translate(
               "plimo::CardPrinter",
               "ケースの種類「%1」は %2・%3・%4 のどれでもないので、カードを描けません")
        .arg(messageExcerpt(caseKind, kQuotedLength), case_kind::kNormal, case_kind::kSlim1,
             case_kind::kSlim2);
}

namespace {

PrintCardResult drawCard(PrintSurface& surface, const LabelDocument& document, bool withPicture,
                         const QImage& picture) {
    const CardGeometry* card = findCardGeometry(document.caseKind);
    if (!card)
        return PrintCardResult::UnknownKind;
    return CardPrinter(surface, document, *card).run(withPicture, picture)
               ? PrintCardResult::Printed
               : PrintCardResult::Failed;
}

} // namespace

PrintCardResult printCardContent(PrintSurface& surface, const LabelDocument& document,
                                 bool withPicture, const QImage& picture) {
    const PrintCardResult drawn = drawCard(surface, document, withPicture, picture);
    if (drawn != PrintCardResult::Printed || !withPicture)
        return drawn;
    return surface.setUnit(PrintSurface::Unit::Millimetres) ? PrintCardResult::Printed
                                                            : PrintCardResult::Failed;
}

PrintCardResult printCard(PrintSurface& surface, const LabelDocument& document, bool withPicture,
                          const QImage& picture) {
    const PrintCardResult drawn = drawCard(surface, document, withPicture, picture);
    if (drawn != PrintCardResult::Printed)
        return drawn;
    return surface.endDocument() ? PrintCardResult::Printed : PrintCardResult::Failed;
}

} // namespace plimo
