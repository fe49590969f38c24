// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

class CommandSlots;

// The library window's command: CommandSlot::Library shows frmLibrary, or brings the one that is
// open to the front. The window keeps its location in the program's settings file.
void registerLibraryCommands(CommandSlots& commandSlots);

// The same, with the settings file named (tests keep theirs in a folder of their own).
void registerLibraryCommands(CommandSlots& commandSlots, const QString& settingsPath);

} // namespace plimo
