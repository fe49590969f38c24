// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

// A tag field as the program shows it. Old Japanese files hold code page 932 bytes in fields
// their tags declare as Latin-1, which arrive here as one character per byte: such a field is
// read as code page 932 when its bytes decode cleanly so and do not make sensible Latin-1 text
// (they hold C1 control codes, or signs where letters would be). Every other text is kept.
QString tagText(const QString& field);

// A text as one song line holds it: a run of control codes (a line break, a tab) becomes a blank,
// and the blanks at either end go; every character inside stays, the ideographic space among them.
QString tagLine(const QString& field);

} // namespace plimo
