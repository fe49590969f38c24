// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

// The title's offset from the top of the spine is kept within 0 to 9 mm.
inline constexpr float kLargestTitleOffsetMm = 9;

// The number at the start of the offset box, as the program has always read it: blanks, tabs
// and line feeds are skipped wherever they stand, reading stops at the first character that
// cannot continue a decimal number ("3mm" gives 3), text that starts with no number gives 0; the
// result is then kept within 0 to 9.
float titleOffsetFromText(const QString& text);

// The offset as the box shows it: a blank before a number that is not negative (" 0", " 2.5"),
// the shortest decimal text of the stored single-precision value.
QString titleOffsetText(float offsetMm);

} // namespace plimo
