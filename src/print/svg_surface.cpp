// SPDX-License-Identifier: GPL-3.0-or-later
#include "svg_surface.h"

#include "layout/paper_text.h"
#include "platform/font_catalogue.h"
#include "platform/picture_loader.h"
#include "platform/system_colors.h"
#include "platform/units.h"
#include "print/jpeg_embedding.h"

#include <QBuffer>
#include <QFontMetricsF>

#include <cmath>
#include <new>

namespace plimo {

namespace {

const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");

// Thin enough to be the one device dot the printer draws, thick enough that a renderer shows it
// at every resolution.
const QString kHairlineMm = QStringLiteral("0.1");

const double kDotsPerMm = units::mmToDots(1, SvgSurface::kDotsPerInch);

// Millimetres to a tenth of a micrometre, without trailing zeros.
QString number(double value) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    QString text = QString::number(value, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

bool isXmlCharacter(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// XML 1.0 has no way at all to hold most control characters, a lone surrogate or U+FFFE and
// U+FFFF, not even as character references; a label may hold any of them, and each becomes the
// replacement character so that the file stays well-formed.
QString xmlSafe(const QString& text) {
    QString safe;
    bool changed = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        char32_t code = c.unicode();
        qsizetype units = 1;
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(i + 1));
            units = 2;
        }
        const bool valid = isXmlCharacter(code);
        if (!valid && !changed) {
            safe.reserve(size);
            safe.append(QStringView(text).left(i));
            changed = true;
        }
        if (changed) {
            if (valid)
                safe.append(QStringView(text).mid(i, units));
            else
                safe.append(QChar::ReplacementCharacter);
        }
        i += units - 1;
    }
    return changed ? safe : text;
}

// A family as a quoted CSS string; what would end or break the string is escaped.
QString cssString(const QString& family) {
    QString quoted = QStringLiteral("'");
    for (const QChar c : family) {
        if (c == QLatin1Char('\'') || c == QLatin1Char('\\'))
            quoted.append(QLatin1Char('\\')).append(c);
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            quoted.append(QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16));
        else
            quoted.append(c);
    }
    return quoted + QLatin1Char('\'');
}

// Mincho faces have serifs (the strokes' ends the brush leaves); Gothic ones, and whatever else a
// label names, have none.
bool isSerifFamily(const QString& family) {
    return family.contains(QLatin1String("Mincho"), Qt::CaseInsensitive) ||
           family.contains(QStringLiteral("明朝")) ||
           (family.contains(QLatin1String("Serif"), Qt::CaseInsensitive) &&
            !family.contains(QLatin1String("Sans"), Qt::CaseInsensitive));
}

// The family that draws the text first, so that a renderer on this system draws what the PDF
// does; the label's own family after it, for a system that has it and for whoever edits the file;
// last the generic family of its kind, for a system that has neither.
QString fontFamiliesOf(const QString& labelFamily) {
    const QString drawing = drawingFamily(labelFamily);
    QStringList families;
    if (!drawing.isEmpty())
        families << cssString(xmlSafe(drawing));
    if (!labelFamily.isEmpty() && labelFamily.compare(drawing, Qt::CaseInsensitive) != 0)
        families << cssString(xmlSafe(labelFamily));
    families << (isSerifFamily(drawing) || isSerifFamily(labelFamily)
                     ? QStringLiteral("serif")
                     : QStringLiteral("sans-serif"));
    return families.join(QStringLiteral(", "));
}

// The slant of Qt's PDF engine for a face it synthesises: each glyph sheared by 0.3 of its height
// above the baseline, as skewX gives it in SVG's downward y.
constexpr double kSyntheticSlant = 0.3;
// Its synthesised bold draws the glyphs once more, moved to the left by half the font's line
// width.
constexpr double kSyntheticBoldShift = -0.5;

} // namespace

SvgSurface::SvgSurface(QByteArray& out, QSizeF paperMm, const QString& title)
    : xml_(&out), paperMm_(paperMm), font_(cardTextFont()),
      textScale_(textScaleOf(kFreshFontSizePt, kDotsPerMm)) {
    xml_.setAutoFormatting(true);
    xml_.setAutoFormattingIndent(1);
    xml_.writeStartDocument();
    xml_.writeDefaultNamespace(kSvgNamespace);
    xml_.writeNamespace(kXlinkNamespace, QStringLiteral("xlink"));
    xml_.writeStartElement(kSvgNamespace, QStringLiteral("svg"));
    xml_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
    xml_.writeAttribute(QStringLiteral("width"), number(paperMm.width()) + QStringLiteral("mm"));
    xml_.writeAttribute(QStringLiteral("height"), number(paperMm.height()) + QStringLiteral("mm"));
    xml_.writeAttribute(
        QStringLiteral("viewBox"),
        QStringLiteral("0 0 %1 %2").arg(number(paperMm.width()), number(paperMm.height())));
    const QString shownTitle = xmlSafe(title);
    if (!shownTitle.isEmpty())
        xml_.writeTextElement(kSvgNamespace, QStringLiteral("title"), shownTitle);
}

bool SvgSurface::usable() const {
    return !ended_ && !xml_.hasError();
}

QPointF SvgSurface::toMm(QPointF point) const {
    if (unit_ == Unit::Millimetres)
        return point;
    return point / kDotsPerMm;
}

bool SvgSurface::setUnit(Unit unit) {
    if (!usable())
        return false;
    unit_ = unit;
    return true;
}

bool SvgSurface::setLineStyle(LineStyle style) {
    if (!usable())
        return false;
    lineStyle_ = style;
    return true;
}

// The card never sets a line colour: its lines are in the black of a fresh print context.
void SvgSurface::writeStroke() {
    xml_.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
    xml_.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#000000"));
    xml_.writeAttribute(QStringLiteral("stroke-width"), kHairlineMm);
}

bool SvgSurface::drawSegment(QPointF from, QPointF to) {
    if (!usable())
        return false;
    if (lineStyle_ == LineStyle::Invisible)
        return true;
    const QPointF start = toMm(from);
    const QPointF end = toMm(to);
    xml_.writeEmptyElement(kSvgNamespace, QStringLiteral("path"));
    xml_.writeAttribute(QStringLiteral("d"), QStringLiteral("M %1 %2 L %3 %4")
                                                 .arg(number(start.x()), number(start.y()),
                                                      number(end.x()), number(end.y())));
    writeStroke();
    // The dashes the preview draws on a 96 dpi screen, kept in millimetres as on paper; they
    // start with a dash at the segment's start, as the printed ones do.
    QStringList dashes;
    for (double dots : dashScreenDots(lineStyle_))
        dashes << number(units::screenDotsToMm(dots));
    if (!dashes.isEmpty())
        xml_.writeAttribute(QStringLiteral("stroke-dasharray"), dashes.join(QLatin1Char(' ')));
    return usable();
}

bool SvgSurface::fillRectangle(QRectF corners, quint32 color) {
    if (!usable())
        return false;
    const QRectF mm = QRectF(toMm(corners.topLeft()), toMm(corners.bottomRight())).normalized();
    const QString paper = resolvePaperColor(color).name();
    xml_.writeEmptyElement(kSvgNamespace, QStringLiteral("rect"));
    xml_.writeAttribute(QStringLiteral("x"), number(mm.x()));
    xml_.writeAttribute(QStringLiteral("y"), number(mm.y()));
    xml_.writeAttribute(QStringLiteral("width"), number(mm.width()));
    xml_.writeAttribute(QStringLiteral("height"), number(mm.height()));
    xml_.writeAttribute(QStringLiteral("fill"), paper);
    // Outlined in its own colour, as on paper.
    xml_.writeAttribute(QStringLiteral("stroke"), paper);
    xml_.writeAttribute(QStringLiteral("stroke-width"), kHairlineMm);
    return usable();
}

bool SvgSurface::setFont(const Font& font) {
    if (!usable())
        return false;
    font_.setFamily(drawingFamily(font.name));
    fontFamilies_ = fontFamiliesOf(font.name);
    // A size below one point cannot be drawn; the font keeps the size it had.
    if (font.sizePoints >= 1)
        textScale_ = textScaleOf(font.sizePoints, kDotsPerMm);
    // The renderer synthesises a face the family lacks, as the PDF's viewer does; the metrics are
    // the PDF's, which asks for the face in the same way.
    font_.setBold(font.bold);
    font_.setItalic(font.italic);
    const FontFaces faces = facesOf(font_.family());
    syntheticBold_ = font.bold && !faces.bold;
    syntheticItalic_ = font.italic && !faces.italic;
    return true;
}

bool SvgSurface::setTextColor(quint32 color) {
    if (!usable())
        return false;
    textColor_ = resolvePaperColor(color);
    return true;
}

double SvgSurface::textWidth(const QString& text) {
    if (!usable())
        return 0;
    return QFontMetricsF(font_).horizontalAdvance(text) * textScale_ / kDotsPerMm;
}

double SvgSurface::lineHeight() {
    if (!usable())
        return 0;
    return QFontMetricsF(font_).lineSpacing() * textScale_ / kDotsPerMm;
}

bool SvgSurface::drawText(QPointF topLeft, const QString& text) {
    return drawAlignedText(topLeft, text, 0, TextAnchor::Start);
}

bool SvgSurface::drawAlignedText(QPointF topLeft, const QString& text, double widthMm,
                                 TextAnchor anchor) {
    if (!usable())
        return false;
    const QPointF cell = toMm(topLeft);
    const QFontMetricsF metrics(font_);
    const double baselineMm = cell.y() + metrics.ascent() * textScale_ / kDotsPerMm;
    const double width = std::isfinite(widthMm) ? widthMm : 0;
    const double anchorMm = anchor == TextAnchor::Middle ? cell.x() + width / 2
                            : anchor == TextAnchor::End  ? cell.x() + width
                                                         : cell.x();
    xml_.writeStartElement(kSvgNamespace, QStringLiteral("text"));
    xml_.writeAttribute(QStringLiteral("x"), number(anchorMm));
    xml_.writeAttribute(QStringLiteral("y"), number(baselineMm));
    if (anchor != TextAnchor::Start)
        xml_.writeAttribute(QStringLiteral("text-anchor"), anchor == TextAnchor::Middle
                                                               ? QStringLiteral("middle")
                                                               : QStringLiteral("end"));
    if (!fontFamilies_.isEmpty())
        xml_.writeAttribute(QStringLiteral("font-family"), fontFamilies_);
    xml_.writeAttribute(QStringLiteral("font-size"), number(kTextPixels * textScale_ / kDotsPerMm));
    xml_.writeAttribute(QStringLiteral("font-weight"), font_.bold() && !syntheticBold_
                                                           ? QStringLiteral("bold")
                                                           : QStringLiteral("normal"));
    xml_.writeAttribute(QStringLiteral("font-style"), font_.italic() && !syntheticItalic_
                                                          ? QStringLiteral("italic")
                                                          : QStringLiteral("normal"));
    xml_.writeAttribute(QStringLiteral("fill"), textColor_.name());
    QString id;
    if (syntheticBold_) {
        id = QStringLiteral("bold%1").arg(++boldCount_);
        xml_.writeAttribute(QStringLiteral("id"), id);
    }
    if (syntheticItalic_) {
        // Sheared about the baseline: the skew moves every point by its height above it.
        static const QString kSkew =
            number(-std::atan(kSyntheticSlant) * 180 / 3.14159265358979323846);
        xml_.writeAttribute(QStringLiteral("transform"),
                            QStringLiteral("translate(%1 0) skewX(%2)")
                                .arg(number(kSyntheticSlant * baselineMm), kSkew));
    }
    xml_.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
    xml_.writeCharacters(xmlSafe(text));
    xml_.writeEndElement();
    if (syntheticBold_) {
        // The second drawing is a clone of the text, so that the file holds the text once, for
        // whoever searches or edits it, as the PDF does.
        xml_.writeEmptyElement(kSvgNamespace, QStringLiteral("use"));
        xml_.writeAttribute(kXlinkNamespace, QStringLiteral("href"), QLatin1Char('#') + id);
        xml_.writeAttribute(QStringLiteral("x"), number(kSyntheticBoldShift * metrics.lineWidth() *
                                                        textScale_ / kDotsPerMm));
    }
    return usable();
}

std::optional<QRectF> SvgSurface::pageMm() const {
    if (!usable())
        return std::nullopt;
    const QRectF page(-originMm_, paperMm_);
    return clipMm_ ? page.intersected(*clipMm_) : page;
}

double SvgSurface::twipsPerPixelX() const {
    return units::kTwipsPerInch / kDotsPerInch;
}

double SvgSurface::twipsPerPixelY() const {
    return units::kTwipsPerInch / kDotsPerInch;
}

bool SvgSurface::drawPicture(const QImage& picture, QRect devicePixels) {
    if (!usable() || picture.isNull())
        return false;
    if (devicePixels.width() <= 0 || devicePixels.height() <= 0)
        return true;
    if (pictureData_.isEmpty() || picture.cacheKey() != pictureKey_) {
        // A JPEG file goes in as it is: a PNG of its pixels would be many times its size, and
        // encoding it again would lose more.
        const QByteArray jpeg = pictureJpegBytes(picture);
        if (const std::optional<JpegFacts> facts = embeddableJpeg(jpeg);
            facts && facts->width == picture.width() && facts->height == picture.height()) {
            pictureData_ = QByteArrayLiteral("data:image/jpeg;base64,") + jpeg.toBase64();
            pictureKey_ = picture.cacheKey();
        }
    }
    if (pictureData_.isEmpty() || picture.cacheKey() != pictureKey_) {
        QByteArray png;
        QBuffer buffer(&png);
        // In memory, and in a format Qt always has, the picture fails to encode only for want
        // of memory; it is said as such.
        if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG"))
            throw std::bad_alloc();
        pictureData_ = QByteArrayLiteral("data:image/png;base64,") + png.toBase64();
        pictureKey_ = picture.cacheKey();
    }
    const QPointF topLeft = QPointF(devicePixels.topLeft()) / kDotsPerMm;
    const QSizeF size = QSizeF(devicePixels.size()) / kDotsPerMm;
    xml_.writeEmptyElement(kSvgNamespace, QStringLiteral("image"));
    xml_.writeAttribute(QStringLiteral("x"), number(topLeft.x()));
    xml_.writeAttribute(QStringLiteral("y"), number(topLeft.y()));
    xml_.writeAttribute(QStringLiteral("width"), number(size.width()));
    xml_.writeAttribute(QStringLiteral("height"), number(size.height()));
    xml_.writeAttribute(QStringLiteral("preserveAspectRatio"), QStringLiteral("none"));
    xml_.writeAttribute(kXlinkNamespace, QStringLiteral("href"), QString::fromLatin1(pictureData_));
    return usable();
}

void SvgSurface::closeGroup() {
    if (groupOpen_)
        xml_.writeEndElement();
    groupOpen_ = false;
}

bool SvgSurface::placeOrigin(QPointF originMm, std::optional<QRectF> clipMm) {
    if (!usable())
        return false;
    closeGroup();
    originMm_ = originMm;
    clipMm_ = clipMm;
    if (originMm.isNull() && !clipMm)
        return usable();
    QString clipReference;
    if (clipMm) {
        const QRectF clip = clipMm->normalized();
        clipReference = QStringLiteral("card-clip-%1").arg(++clipCount_);
        xml_.writeStartElement(kSvgNamespace, QStringLiteral("clipPath"));
        xml_.writeAttribute(QStringLiteral("id"), clipReference);
        // In the moved millimetres: the transform of the group that uses it applies to it.
        xml_.writeEmptyElement(kSvgNamespace, QStringLiteral("rect"));
        xml_.writeAttribute(QStringLiteral("x"), number(clip.x()));
        xml_.writeAttribute(QStringLiteral("y"), number(clip.y()));
        xml_.writeAttribute(QStringLiteral("width"), number(clip.width()));
        xml_.writeAttribute(QStringLiteral("height"), number(clip.height()));
        xml_.writeEndElement();
    }
    xml_.writeStartElement(kSvgNamespace, QStringLiteral("g"));
    groupOpen_ = true;
    xml_.writeAttribute(
        QStringLiteral("transform"),
        QStringLiteral("translate(%1 %2)").arg(number(originMm.x()), number(originMm.y())));
    if (clipMm)
        xml_.writeAttribute(QStringLiteral("clip-path"),
                            QStringLiteral("url(#%1)").arg(clipReference));
    return usable();
}

bool SvgSurface::newPage() {
    return false;
}

bool SvgSurface::endDocument() {
    if (!usable())
        return false;
    closeGroup();
    xml_.writeEndDocument();
    ended_ = true;
    return !xml_.hasError();
}

} // namespace plimo
