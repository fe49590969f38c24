// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_commands.h"

#include "database/database_opening.h"
#include "database/database_window.h"
#include "document/command_slots.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace plimo {

namespace {

struct OpenWindow {
    QPointer<DatabaseWindow> window;
    // Taking an Access file over runs the event loop; a second request meanwhile waits for it.
    bool opening = false;
    DatabaseNoticesGiven notices;
};

bool isShown(const QPointer<DatabaseWindow>& window) {
    // A closed window lingers, hidden, until the event loop deletes it.
    return window && window->isVisible();
}

void bringToFront(DatabaseWindow& window) {
    if (window.isMinimized())
        window.showNormal();
    window.raise();
    window.activateWindow();
}

void showDatabaseWindow(OpenWindow& open, const QString& importProgram, CommandContext& context) {
    if (isShown(open.window)) {
        bringToFront(*open.window);
        return;
    }
    if (open.opening)
        return;
    open.opening = true;
    LabelDatabaseFiles files;
    files.importProgram =
        importProgram.isEmpty() ? QCoreApplication::applicationFilePath() : importProgram;
    auto store = std::make_unique<LabelStore>();
    openLabelDatabase(*store, files, context.window, context.messages, open.notices);
    open.opening = false;

    open.window = new DatabaseWindow(context, std::move(store));
    open.window->show();
    bringToFront(*open.window);
}

} // namespace

void registerDatabaseCommands(CommandSlots& commandSlots) {
    registerDatabaseCommands(commandSlots, QString());
}

void registerDatabaseCommands(CommandSlots& commandSlots, const QString& importProgram) {
    auto open = std::make_shared<OpenWindow>();
    commandSlots.fill(CommandSlot::Database, [open, importProgram](CommandContext& context) {
        showDatabaseWindow(*open, importProgram, context);
    });
    commandSlots.fill(CommandSlot::CloseDatabaseWindow, [open](CommandContext&) {
        if (isShown(open->window))
            open->window->close();
    });
}

} // namespace plimo
