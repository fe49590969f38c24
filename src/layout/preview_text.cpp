// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_text.h"

#include "platform/units.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

bool isLineBreak(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

} // namespace

PreviewText::PreviewText(const PreviewControl& control, int maxLines) {
    const RectMm& box = control.box;
    if (control.text.isEmpty() || maxLines < 1 || !(box.heightMm > 0) || !(box.widthMm > 0))
        return;
    const PaperFont& paper =
        font_.emplace(control.fontName, control.fontSizePt, control.bold, control.italic);
    // A font without height still moves on, so that every line of the box is reached.
    const double pitchMm = std::max(paper.lineHeightMm(), units::screenDotsToMm(1));
    const int linesThatFit = int(std::ceil(box.heightMm / pitchMm)) + 1;
    // No line holds more characters than this, unless they draw narrower than a quarter of a
    // 96 dpi pixel; a paragraph without a break is cut here rather than laid out whole.
    const qsizetype budget = qsizetype(units::mmToScreenDots(box.widthMm) * 4 + 64) *
                             qsizetype(std::min(linesThatFit, maxLines));

    // Each line is placed here, as paper places it, not by the layout's own alignment.
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const double widthPixels = box.widthMm / paper.mmPerPixel();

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

        QTextLayout layout(text.mid(from, end - from), paper.font());
        layout.setTextOption(option);
        layout.beginLayout();
        bool anyLine = false;
        while (roomForLine()) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(widthPixels);
            const QString shown = layout.text().mid(line.textStart(), line.textLength());
            // The blank that a wrap broke at does not count as part of the line.
            const bool wrapped = line.textStart() + line.textLength() < layout.text().size();
            // Placed as paper places it.
            const double leftMm =
                alignedX(
                    box.leftMm, box.widthMm,
                    paper.textWidthMm(wrapped ? QStringView(shown).trimmed().toString() : shown),
                    int(control.align))
                    .value_or(box.leftMm);
            lines_.push_back({shown, nextTopMm(), leftMm});
            anyLine = true;
        }
        layout.endLayout();
        if (!anyLine && roomForLine())
            lines_.push_back({QString(), nextTopMm(), box.leftMm}); // an empty line takes its place

        if (end >= text.size() || !isLineBreak(text[end]))
            break;
        const bool crLf = text[end] == QLatin1Char('\r') && end + 1 < text.size() &&
                          text[end + 1] == QLatin1Char('\n');
        from = end + (crLf ? 2 : 1);
    }
}

void PreviewText::draw(QPainter& painter, double dotsPerMm, QColor color) const {
    if (!font_)
        return;
    painter.save();
    painter.setPen(color);
    for (const Line& line : lines_) {
        if (!line.text.isEmpty())
            font_->drawLine(painter, QPointF(line.leftMm * dotsPerMm, line.topMm * dotsPerMm),
                            dotsPerMm, line.text);
    }
    painter.restore();
}

} // namespace plimo
