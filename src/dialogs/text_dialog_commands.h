// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo {

class CommandSlots;

// The title, song list and standard text commands: each opens its dialog modally over the main
// window, which redraws the preview once the dialog has closed.
void registerTextDialogCommands(CommandSlots& commandSlots);

} // namespace plimo
