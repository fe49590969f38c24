// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_commands.h"

#include "document/command_slots.h"
#include "document/csv_commands.h"
#include "document/file_selection_dialog.h"
#include "platform/form_dialog.h"
#include "platform/message_sink.h"

#include <QCoreApplication>

#include <new>

namespace plimo {

namespace {

// Memory that runs out half-way through a file command leaves the label as it was before the
// command and says so; the program runs on. The copy is cheap: the texts are shared until one
// of them changes.
Command keepingTheLabel(void (*command)(CommandContext&)) {
    return [command](CommandContext& context) {
        try {
            const LabelDocument before = context.state.document;
            try {
                command(context);
            } catch (const std::bad_alloc&) {
                context.state.document = before;
                throw;
            }
        } catch (const std::bad_alloc&) {
            context.messages.show(
                {kApplicationTitle,
                 QCoreApplication::translate("plimo::FileCommands",
                                             "メモリが足りません。ラベルは元のままです。"),
                 MessageIcon::Exclamation, MessageButtons::Ok});
        }
    };
}

} // namespace

void registerFileCommands(CommandSlots& commandSlots) {
    // The dialog runs its own event loop, so it deals with memory that runs out itself.
    commandSlots.fill(CommandSlot::FileSelection, [](CommandContext& context) {
        FileSelectionDialog dialog(context.state, context.messages, context.window);
        // The dialog closes with OK only once its save or load is done.
        const bool done = dialog.exec() == QDialog::Accepted;
        const QString& mode = context.state.session.fileMode;
        if (done && (mode == kFileModeSave || mode == kFileModeLoad) && context.labelFileDone)
            context.labelFileDone(labelFilePath(context.state.session));
    });
    commandSlots.fill(CommandSlot::CsvSave, keepingTheLabel(saveCsvCommand));
    commandSlots.fill(CommandSlot::CsvLoad, keepingTheLabel(loadCsvCommand));
}

} // namespace plimo
