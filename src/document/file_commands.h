// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo {

class CommandSlots;

// The label file's commands of the file menu and the toolbar: the file-selection dialog, which
// saves or loads as the route's fileMode says, and the CSV save and load.
void registerFileCommands(CommandSlots& commandSlots);

} // namespace plimo
