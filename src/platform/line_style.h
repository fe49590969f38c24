// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>
#include <optional>
#include <span>

namespace plimo {

// How a line of the card is drawn, on screen and on paper alike.
enum class LineStyle { Solid, Dash, Dot, DashDot, DashDotDot, Invisible };

// The card's outline style as the label stores it: 1 to 5 draw, anything above is invisible
// ("透明"). A value below 1 is no style at all; each caller says what that draws.
constexpr std::optional<LineStyle> borderLineStyle(qint16 borderStyle) {
    switch (borderStyle) {
    case 1:
        return LineStyle::Solid;
    case 2:
        return LineStyle::Dash;
    case 3:
        return LineStyle::Dot;
    case 4:
        return LineStyle::DashDot;
    case 5:
        return LineStyle::DashDotDot;
    default:
        if (borderStyle > 5)
            return LineStyle::Invisible;
        return std::nullopt;
    }
}

// The dash patterns of the desktop the labels were designed on, in its 96 dpi screen dots: on,
// off, on, off... Empty for a line drawn whole or not at all. The preview draws them as they are;
// paper keeps their length in millimetres.
inline std::span<const double> dashScreenDots(LineStyle style) {
    static constexpr std::array<double, 2> dash{18, 6};
    static constexpr std::array<double, 2> dot{3, 3};
    static constexpr std::array<double, 4> dashDot{9, 6, 3, 6};
    static constexpr std::array<double, 6> dashDotDot{9, 3, 3, 3, 3, 3};
    switch (style) {
    case LineStyle::Dash:
        return dash;
    case LineStyle::Dot:
        return dot;
    case LineStyle::DashDot:
        return dashDot;
    case LineStyle::DashDotDot:
        return dashDotDot;
    case LineStyle::Solid:
    case LineStyle::Invisible:
        break;
    }
    return {};
}

} // namespace plimo
