// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace plimo {

// The picture of a toolbar button, numbered 1 to 11 in the toolbar's order: Load, Save, Font,
// Style, TapeTime, Print, Print Pic, Print Set, Database, Help, Quit. Any other number gives a
// null icon, so a button that names no picture shows its caption alone.
QIcon toolbarIcon(int picture);

// The program's own icon, a cassette tape: the window, the About box and the desktop show it.
QIcon applicationIcon();

} // namespace plimo
