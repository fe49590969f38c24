// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo {

class CommandSlots;

// Fills the commands of the case style dialog and of the tape and per-side settings dialogs.
// Each opens its dialog modally over the main window, which redraws the preview once it closes.
void registerSettingsDialogCommands(CommandSlots& commandSlots);

} // namespace plimo
