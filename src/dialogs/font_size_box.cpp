// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_size_box.h"

#include <cmath>

namespace plimo {

std::optional<qint16> fontSizeToStore(const QString& text) {
    const std::optional<double> typed = typedFontSize(text);
    if (!typed)
        return std::nullopt;
    // rint rounds in the default rounding mode, to nearest with halves to even.
    const double rounded = std::rint(*typed);
    if (rounded < 1 || rounded > kLargestFontSize)
        return std::nullopt;
    return qint16(rounded);
}

} // namespace plimo
