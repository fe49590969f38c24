// SPDX-License-Identifier: GPL-3.0-or-later
#include "paper_text.h"

#include "platform/font_catalogue.h"
#include "platform/units.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace plimo {

namespace {

// The slant of a synthesised italic, and how far a synthesised bold draws each glyph again (to
// the left), in line widths of the font: what Qt's PDF engine does, and so what paper shows.
constexpr double kSyntheticSlant = 0.3;
constexpr double kSyntheticBoldShift = -0.5;

} // namespace

QFont cardTextFont() {
    QFont font;
    font.setPixelSize(kTextPixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

double textScaleOf(double sizePoints, double dotsPerMmY) {
    return units::pointsToDots(sizePoints, dotsPerMmY * units::kMmPerInch) / kTextPixels;
}

std::optional<double> alignedX(double leftMm, double widthMm, double lineWidthMm, int alignment) {
    switch (alignment) {
    case 0:
        return leftMm;
    case 1:
        return leftMm + units::roundHalfEven((widthMm - lineWidthMm) / 2);
    case 2:
        return leftMm + units::roundHalfEven(widthMm - lineWidthMm);
    default:
        return std::nullopt;
    }
}

QString drawingFamily(const QString& family) {
    return standInFor(family).value_or(family);
}

struct PaperFont::Face {
    QString family;
    bool bold;
    bool italic;
    QFont font;
    QFontMetricsF metrics;
    bool syntheticBold;
    bool syntheticItalic;
};

PaperFont::PaperFont(const QString& family, int sizePt, bool bold, bool italic)
    : mmPerPixel_(std::max(1, sizePt) / units::kPointsPerInch * units::kMmPerInch / kTextPixels) {
    // Resolving a font costs more than laying out a label; a card uses a few fonts, and Qt reads
    // the system's fonts once a run, so each one's measures are kept.
    thread_local std::vector<std::shared_ptr<const Face>> measured;
    const QString drawn = drawingFamily(family);
    auto found = std::find_if(measured.begin(), measured.end(), [&](const auto& face) {
        return face->family == drawn && face->bold == bold && face->italic == italic;
    });
    if (found == measured.end()) {
        QFont font = cardTextFont();
        font.setFamily(drawn);
        const FontFaces faces = facesOf(drawn);
        font.setBold(bold && faces.bold);
        font.setItalic(italic && faces.italic);
        constexpr std::size_t kKept = 16;
        if (measured.size() >= kKept)
            measured.erase(measured.begin());
        measured.push_back(
            std::make_shared<const Face>(Face{drawn, bold, italic, font, QFontMetricsF(font),
                                              bold && !faces.bold, italic && !faces.italic}));
        found = measured.end() - 1;
    }
    face_ = *found;
}

double PaperFont::lineHeightMm() const {
    return face_->metrics.lineSpacing() * mmPerPixel_;
}

double PaperFont::ascentMm() const {
    return face_->metrics.ascent() * mmPerPixel_;
}

double PaperFont::textWidthMm(const QString& text) const {
    return face_->metrics.horizontalAdvance(text) * mmPerPixel_;
}

const QFont& PaperFont::font() const {
    return face_->font;
}

void PaperFont::drawLine(QPainter& painter, QPointF cellDots, double dotsPerMm,
                         const QString& text) const {
    const double scale = mmPerPixel_ * dotsPerMm;
    painter.save();
    painter.translate(cellDots.x(), cellDots.y() + face_->metrics.ascent() * scale);
    painter.scale(scale, scale);
    if (face_->syntheticItalic)
        painter.shear(-kSyntheticSlant, 0);
    painter.setFont(face_->font);
    painter.drawText(QPointF(0, 0), text);
    if (face_->syntheticBold)
        painter.drawText(QPointF(kSyntheticBoldShift * face_->metrics.lineWidth(), 0), text);
    painter.restore();
}

} // namespace plimo
