// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_dialog_commands.h"

#include "dialogs/case_style_dialog.h"
#include "dialogs/date_dialog.h"
#include "dialogs/noise_reduction_dialog.h"
#include "dialogs/source_dialog.h"
#include "dialogs/tape_bias_dialog.h"
#include "dialogs/tape_time_dialog.h"
#include "document/command_slots.h"
#include "platform/form_dialog.h"

namespace plimo {

// Binds each command slot below to a captureless lambda that opens one settings dialog modally
// when the command runs. Nothing is kept from the time of registration: document, session and
// window come from the CommandContext handed to each call. The noise reduction, date and source
// dialogs are also given session.editSide, so they edit whichever side is current when the command
// runs. The case style, tape time and tape bias dialogs take no side.
void registerSettingsDialogCommands(CommandSlots& commandSlots) {
    commandSlots.fill(CommandSlot::CaseStyle, [](CommandContext& context) {
        openModal<CaseStyleDialog>(context.state.document, context.messages, context.window);
    });
    commandSlots.fill(CommandSlot::TapeTime, [](CommandContext& context) {
        openModal<TapeTimeDialog>(context.state.document, context.window);
    });
    commandSlots.fill(CommandSlot::TapeBias, [](CommandContext& context) {
        openModal<TapeBiasDialog>(context.state.document, context.window);
    });
    commandSlots.fill(CommandSlot::NoiseReduction, [](CommandContext& context) {
        openModal<NoiseReductionDialog>(context.state.document, context.state.session.editSide,
                                        context.window);
    });
    commandSlots.fill(CommandSlot::Date, [](CommandContext& context) {
        openModal<DateDialog>(context.state.document, context.state.session.editSide,
                              context.window);
    });
    commandSlots.fill(CommandSlot::Source, [](CommandContext& context) {
        openModal<SourceDialog>(context.state.document, context.state.session.editSide,
                                context.window);
    });
}

} // namespace plimo
