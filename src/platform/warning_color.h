// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <cmath>

namespace plimo {

// The red of every warning the program shows besides the card (the tape's excess in the status
// bar, the song list's totals, the track import's sides) and of the marks on the card. On
// whatever it stands on it keeps at least the contrast WCAG AA asks of text, 4.5 : 1: on a dark
// palette it is lightened until it does, on a light one darkened.
inline const QColor kWarningRed(0xc0, 0x00, 0x00);
inline constexpr double kWarningContrast = 4.5;

// WCAG 2's relative luminance and contrast ratio.
inline double relativeLuminance(const QColor& color) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

inline double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline QColor warningTextColor(const QColor& background) {
    if (contrastRatio(kWarningRed, background) >= kWarningContrast)
        return kWarningRed;
    // On a dark ground the red is lit up to the brightest red first, then towards white, so that
    // it stays a red as long as it can; on a light one it is darkened towards black.
    const bool dark = relativeLuminance(background) < 0.18;
    const QList<QColor> path = dark ? QList<QColor>{kWarningRed, QColor(0xff, 0, 0), Qt::white}
                                    : QList<QColor>{kWarningRed, Qt::black};
    constexpr int kSteps = 32;
    for (qsizetype leg = 0; leg + 1 < path.size(); ++leg) {
        const QColor& from = path[leg];
        const QColor& to = path[leg + 1];
        for (int step = 1; step <= kSteps; ++step) {
            const double t = double(step) / kSteps;
            const auto mix = [t](double a, double b) { return float(a + (b - a) * t); };
            const QColor mixed =
                QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                                 mix(from.blueF(), to.blueF()));
            if (contrastRatio(mixed, background) >= kWarningContrast)
                return mixed;
        }
    }
    return path.last();
}

// A warning in rich text, bold, in the colour for its ground.
inline QString warningHtml(const QString& text, const QColor& background) {
    return QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>")
        .arg(warningTextColor(background).name(), text.toHtmlEscaped());
}

} // namespace plimo
