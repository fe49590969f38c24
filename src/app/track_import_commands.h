// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo {

class CommandSlots;

// "曲目の取込…": a track list into one side's song list (each side's menu) or into both (the file
// menu), after a preview of the lines that the user confirms.
void registerTrackImportCommands(CommandSlots& commandSlots);

} // namespace plimo
