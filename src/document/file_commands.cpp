#include "file_commands.h"

#include "document/command_slots.h"
#include "document/csv_commands.h"
#include "document/file_selection_dialog.h"
#include "platform/form_dialog.h"

namespace plimo {

void registerFileCommands(CommandSlots& commandSlots) {
    commandSlots.fill(CommandSlot::FileSelection, [](CommandContext& context) {
        openModal<FileSelectionDialog>(context.state, context.messages, context.window);
    });
    commandSlots.fill(CommandSlot::CsvSave, saveCsvCommand);
    commandSlots.fill(CommandSlot::CsvLoad, loadCsvCommand);
}

} // namespace plimo
