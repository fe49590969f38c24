// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_text.h"

#include "platform/font_catalogue.h"
#include "platform/units.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

// Paper measures every font at this many pixels, unhinted, and scales the result to the size
// asked for; measuring the same way here gives the same pitch to the last digit.
constexpr int kMeasurePixels = 4096;

// Paper moves a centred or right-aligned line by whole millimetres, the nearest (halves to the
// even one), so a line may stand up to half a millimetre from its exact place.
double alignedOffsetMm(TextAlign align, double boxWidthMm, double lineWidthMm) {
    switch (align) {
    case TextAlign::Left:
        return 0;
    case TextAlign::Center:
        return std::nearbyint((boxWidthMm - lineWidthMm) / 2);
    case TextAlign::Right:
        return std::nearbyint(boxWidthMm - lineWidthMm);
    }
    return 0;
}

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// At the exact size paper prints, in the screen's 96 logical dots per inch whatever the device
// reports, so that a 20 point line is as wide on screen as on paper.
QFont screenFont(const PreviewControl& control, const QPaintDevice* device) {
    QFont font(drawingFamily(control.fontName));
    const int dotsPerInch = device && device->logicalDpiY() > 0 ? device->logicalDpiY()
                                                                : int(units::kScreenDotsPerInch);
    const double sizePt = std::max(1, control.fontSizePt);
    font.setPointSizeF(sizePt * units::kScreenDotsPerInch / dotsPerInch);
    font.setBold(control.bold);
    font.setItalic(control.italic);
    return font;
}

double dots(double mm) {
    return units::mmToScreenDots(mm);
}

} // namespace

QString drawingFamily(const QString& family) {
    return standInFor(family).value_or(family);
}

PaperFont::PaperFont(const QString& family, int sizePt, bool bold, bool italic)
    : mmPerPixel_(std::max(1, sizePt) / units::kPointsPerInch * units::kMmPerInch /
                  kMeasurePixels) {
    // Resolving a font costs more than laying out a label; a card uses a few fonts, and Qt reads
    // the system's fonts once a run, so each one's measures are kept.
    struct Measured {
        QString family;
        bool bold;
        bool italic;
        std::shared_ptr<const QFontMetricsF> metrics;
    };
    thread_local std::vector<Measured> measured;
    const QString drawn = drawingFamily(family);
    auto found = std::find_if(measured.begin(), measured.end(), [&](const Measured& m) {
        return m.family == drawn && m.bold == bold && m.italic == italic;
    });
    if (found == measured.end()) {
        QFont font;
        font.setFamily(drawn);
        font.setPixelSize(kMeasurePixels);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setBold(bold);
        font.setItalic(italic);
        constexpr std::size_t kKept = 16;
        if (measured.size() >= kKept)
            measured.erase(measured.begin());
        measured.push_back({drawn, bold, italic, std::make_shared<const QFontMetricsF>(font)});
        found = measured.end() - 1;
    }
    metrics_ = found->metrics;
}

double PaperFont::lineHeightMm() const {
    return metrics_->lineSpacing() * mmPerPixel_;
}

double PaperFont::ascentMm() const {
    return metrics_->ascent() * mmPerPixel_;
}

double PaperFont::textWidthMm(const QString& text) const {
    return metrics_->horizontalAdvance(text) * mmPerPixel_;
}

PreviewText::PreviewText(const PreviewControl& control, int maxLines, const QPaintDevice* device) {
    const RectMm& box = control.box;
    origin_ = QPointF(dots(box.leftMm), dots(box.topMm));
    if (control.text.isEmpty() || maxLines < 1 || !(box.heightMm > 0) || !(box.widthMm > 0))
        return;
    const QFont font = screenFont(control, device);
    const PaperFont paper(control.fontName, control.fontSizePt, control.bold, control.italic);
    // A font without height still moves on, so that every line of the box is reached.
    const double pitchMm = std::max(paper.lineHeightMm(), units::screenDotsToMm(1));
    const double widthDots = dots(box.widthMm);
    const int linesThatFit = int(std::ceil(box.heightMm / pitchMm)) + 1;
    // No line holds more characters than this, unless they draw narrower than a quarter pixel;
    // a paragraph without a break is cut here rather than laid out whole.
    const qsizetype budget =
        qsizetype(widthDots * 4 + 64) * qsizetype(std::min(linesThatFit, maxLines));

    // Each line is placed here, as paper places it, not by the layout's own alignment.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    const QString& text = control.text;
    const auto nextTopMm = [&] { return box.topMm + double(lines_.size()) * pitchMm; };
    const auto roomForLine = [&] {
        return int(lines_.size()) < maxLines && nextTopMm() < box.bottomMm();
    };
    qsizetype from = 0;
    while (roomForLine()) {
        const qsizetype limit = std::min(text.size(), from + budget);
        qsizetype end = from;
        while (end < limit && !isLineBreak(text[end]))
            ++end;

        auto layout = std::make_unique<QTextLayout>(text.mid(from, end - from), font, device);
        layout->setTextOption(option);
        layout->beginLayout();
        bool anyLine = false;
        while (roomForLine()) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(widthDots);
            const double topMm = nextTopMm();
            // The glyphs stand on paper's baseline; the screen font's own ascent says how far
            // above it the layout puts the line.
            const double baselineDots = dots(topMm + paper.ascentMm() - box.topMm);
            const QString shown = layout->text().mid(line.textStart(), line.textLength());
            // The blank that a wrap broke at does not count as part of the line.
            const bool wrapped = line.textStart() + line.textLength() < layout->text().size();
            const double offsetMm = alignedOffsetMm(
                control.align, box.widthMm,
                paper.textWidthMm(wrapped ? QStringView(shown).trimmed().toString() : shown));
            line.setPosition(QPointF(dots(offsetMm), baselineDots - line.ascent()));
            lines_.push_back({shown, topMm, box.leftMm + offsetMm});
            anyLine = true;
        }
        layout->endLayout();
        if (anyLine)
            paragraphs_.push_back(std::move(layout));
        else if (roomForLine())
            lines_.push_back({QString(), nextTopMm(), box.leftMm}); // an empty line takes its place

        if (end >= text.size() || !isLineBreak(text[end]))
            break;
        const bool crLf = text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
                          text[end + 1] == QLatin1Char('\n');
        from = end + (crLf ? 2 : 1);
    }
}

PreviewText::~PreviewText() = default;

void PreviewText::draw(QPainter& painter, QColor color) const {
    painter.save();
    painter.setPen(color);
    for (const std::unique_ptr<QTextLayout>& layout : paragraphs_)
        layout->draw(&painter, origin_);
    painter.restore();
}

} // namespace plimo
