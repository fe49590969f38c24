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

Qt::Alignment alignmentOf(TextAlign align) {
    switch (align) {
    case TextAlign::Left:
        return Qt::AlignLeft;
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    }
    return Qt::AlignLeft;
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

PaperLineMetrics paperLineMetrics(const QString& family, int sizePt, bool bold, bool italic) {
    // Resolving a font costs more than laying out a label; a card uses a few fonts, and Qt reads
    // the system's fonts once a run, so each one's measures are kept.
    struct Measured {
        QString family;
        bool bold;
        bool italic;
        double lineSpacingPerPixel;
        double ascentPerPixel;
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
        const QFontMetricsF metrics(font);
        constexpr std::size_t kKept = 16;
        if (measured.size() >= kKept)
            measured.erase(measured.begin());
        measured.push_back({drawn, bold, italic, metrics.lineSpacing() / kMeasurePixels,
                            metrics.ascent() / kMeasurePixels});
        found = measured.end() - 1;
    }
    const double mmPerEm = std::max(1, sizePt) / units::kPointsPerInch * units::kMmPerInch;
    return {found->lineSpacingPerPixel * mmPerEm, found->ascentPerPixel * mmPerEm};
}

PreviewText::PreviewText(const PreviewControl& control, int maxLines, const QPaintDevice* device) {
    const RectMm& box = control.box;
    origin_ = QPointF(dots(box.leftMm), dots(box.topMm));
    if (control.text.isEmpty() || maxLines < 1 || !(box.heightMm > 0) || !(box.widthMm > 0))
        return;
    const QFont font = screenFont(control, device);
    const PaperLineMetrics paper =
        paperLineMetrics(control.fontName, control.fontSizePt, control.bold, control.italic);
    // A font without height still moves on, so that every line of the box is reached.
    const double pitchMm = std::max(paper.lineHeightMm, units::screenDotsToMm(1));
    const double widthDots = dots(box.widthMm);
    const int linesThatFit = int(std::ceil(box.heightMm / pitchMm)) + 1;
    // No line holds more characters than this, unless they draw narrower than a quarter pixel;
    // a paragraph without a break is cut here rather than laid out whole.
    const qsizetype budget =
        qsizetype(widthDots * 4 + 64) * qsizetype(std::min(linesThatFit, maxLines));

    QTextOption option(alignmentOf(control.align));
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
            const double baselineDots = dots(topMm + paper.ascentMm - box.topMm);
            line.setPosition(QPointF(0, baselineDots - line.ascent()));
            lines_.push_back({layout->text().mid(line.textStart(), line.textLength()), topMm});
            anyLine = true;
        }
        layout->endLayout();
        if (anyLine)
            paragraphs_.push_back(std::move(layout));
        else if (roomForLine())
            lines_.push_back({QString(), nextTopMm()}); // an empty line takes its place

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
