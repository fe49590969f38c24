#pragma once

#include <QtGlobal>

#include <optional>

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

} // namespace plimo
