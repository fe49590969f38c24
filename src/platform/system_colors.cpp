// SPDX-License-Identifier: GPL-3.0-or-later
#include "system_colors.h"

#include <QPalette>

#include <array>

namespace plimo {

namespace {

struct SystemColor {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QRgb paper; // the classic "Windows Standard" scheme, which labels were designed against
};

constexpr auto kCurrent = QPalette::Current;

// Indexed as the stored references count them: 0 scroll bar up to 24 tooltip background.
// Palette roles stand in for the desktop's parts that Qt has no name for.
constexpr std::array<SystemColor, 25> kSystemColors{{
    {kCurrent, QPalette::Button, 0xC0C0C0},          // 0 scroll bar
    {kCurrent, QPalette::Window, 0x008080},          // 1 desktop
    {kCurrent, QPalette::Highlight, 0x000080},       // 2 active caption
    {kCurrent, QPalette::Dark, 0x808080},            // 3 inactive caption
    {kCurrent, QPalette::Window, 0xC0C0C0},          // 4 menu
    {kCurrent, QPalette::Base, 0xFFFFFF},            // 5 window
    {kCurrent, QPalette::Shadow, 0x000000},          // 6 window frame
    {kCurrent, QPalette::WindowText, 0x000000},      // 7 menu text
    {kCurrent, QPalette::Text, 0x000000},            // 8 window text
    {kCurrent, QPalette::HighlightedText, 0xFFFFFF}, // 9 caption text
    {kCurrent, QPalette::Window, 0xC0C0C0},          // 10 active border
    {kCurrent, QPalette::Window, 0xC0C0C0},          // 11 inactive border
    {kCurrent, QPalette::Mid, 0x808080},             // 12 application workspace
    {kCurrent, QPalette::Highlight, 0x000080},       // 13 highlight
    {kCurrent, QPalette::HighlightedText, 0xFFFFFF}, // 14 highlighted text
    {kCurrent, QPalette::Button, 0xC0C0C0},          // 15 button face
    {kCurrent, QPalette::Dark, 0x808080},            // 16 button shadow
    {QPalette::Disabled, QPalette::Text, 0x808080},  // 17 grey text
    {kCurrent, QPalette::ButtonText, 0x000000},      // 18 button text
    {kCurrent, QPalette::Midlight, 0xC0C0C0},        // 19 inactive caption text
    {kCurrent, QPalette::Light, 0xFFFFFF},           // 20 button highlight
    {kCurrent, QPalette::Shadow, 0x000000},          // 21 3D dark shadow
    {kCurrent, QPalette::Midlight, 0xC0C0C0},        // 22 3D light
    {kCurrent, QPalette::ToolTipText, 0x000000},     // 23 tooltip text
    {kCurrent, QPalette::ToolTipBase, 0xFFFFE1},     // 24 tooltip background
}};

constexpr quint32 kWindowTextIndex = 8;

// An index nobody defined draws as ordinary text, so whatever it labels stays readable.
const SystemColor& systemColorOf(quint32 value) {
    const quint32 index = value & ~kSystemColorFlag;
    return kSystemColors[index < kSystemColors.size() ? index : kWindowTextIndex];
}

QColor rgbColorOf(quint32 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

QColor resolveScreenColor(quint32 value, const QPalette& palette) {
    if (!isSystemColor(value))
        return rgbColorOf(value);
    const SystemColor& system = systemColorOf(value);
    return palette.color(system.group, system.role);
}

QColor resolvePaperColor(quint32 value) {
    if (!isSystemColor(value))
        return rgbColorOf(value);
    return QColor::fromRgb(systemColorOf(value).paper);
}

quint32 colorValueOf(const QColor& color) {
    const QColor rgb = color.toRgb();
    return quint32(rgb.red()) | quint32(rgb.green()) << 8 | quint32(rgb.blue()) << 16;
}

} // namespace plimo
