// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_dialog_commands.h"

#include "dialogs/song_dialog.h"
#include "dialogs/standard_text_dialog.h"
#include "dialogs/title_dialog.h"
#include "document/command_slots.h"
#include "platform/form_dialog.h"

namespace plimo {

namespace {

// Fills three command slots with functions that each open one dialog modally. The lambda captures
// nothing: the context and its parent window arrive when the command runs, so registering creates
// no dialog and needs only the slots.
template <typename Dialog> Command openModally() {
    return [](CommandContext& context) { openModal<Dialog>(context, context.window); };
}

} // namespace

void registerTextDialogCommands(CommandSlots& commandSlots) {
    commandSlots.fill(CommandSlot::Title, openModally<TitleDialog>());
    commandSlots.fill(CommandSlot::Songs, openModally<SongDialog>());
    commandSlots.fill(CommandSlot::StandardText, openModally<StandardTextDialog>());
}

} // namespace plimo
