// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

class QPalette;

namespace plimo {

// A stored colour is an RGB value (red in the low byte) or, with the top bit set, the index of a
// system colour, resolved only when it is drawn.
inline constexpr quint32 kSystemColorFlag = 0x80000000;

inline constexpr bool isSystemColor(quint32 value) {
    return (value & kSystemColorFlag) != 0;
}

// On screen a system colour follows the desktop's palette.
QColor resolveScreenColor(quint32 value, const QPalette& palette);

// On paper and in exports a system colour takes the classic default (window text black, window
// background white) whatever the desktop's theme, so a dark theme never prints white on white.
QColor resolvePaperColor(quint32 value);

// The stored value of an RGB colour.
quint32 colorValueOf(const QColor& color);

} // namespace plimo
