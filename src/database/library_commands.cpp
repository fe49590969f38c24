// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_commands.h"

#include "database/library_window.h"
#include "document/command_slots.h"
#include "platform/settings_file.h"

#include <QPointer>

#include <memory>

namespace plimo {

// Fills the Library command slot with a handler that shows one LibraryWindow and, when it is
// already visible, brings it forward.
void registerLibraryCommands(CommandSlots& commandSlots) {
    registerLibraryCommands(commandSlots, QString());
}

void registerLibraryCommands(CommandSlots& commandSlots, const QString& settingsPath) {
    // Shared, so that copies of the handler see the same window. The QPointer turns null by itself
    // when the window is deleted, so it is never left dangling.
    auto open = std::make_shared<QPointer<LibraryWindow>>();
    commandSlots.fill(CommandSlot::Library, [open, settingsPath](CommandContext& context) {
        // A closed window lingers, hidden, until the event loop deletes it.
        if (!*open || !(*open)->isVisible()) {
            *open = new LibraryWindow(context, settingsPath.isEmpty() ? programSettingsPath()
                                                                      : settingsPath);
            (*open)->show();
        }
        LibraryWindow& window = **open;
        if (window.isMinimized())
            window.showNormal();
        window.raise();
        window.activateWindow();
    });
}

} // namespace plimo
