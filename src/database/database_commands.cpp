// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_commands.h"

#include "database/database_opening.h"
#include "database/database_window.h"
#include "document/command_slots.h"
#include "platform/message_sink.h"
#include "platform/settings_file.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace plimo {

namespace {

struct OpenWindow {
    // Turns null by itself when the window, which deletes itself on closing, is gone.
    QPointer<DatabaseWindow> window;
    // Taking an Access file over runs the event loop; a second request meanwhile waits for it.
    bool opening = false;
    // Kept across windows, so reopening does not repeat a notice already given.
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

void showDatabaseWindow(OpenWindow& open, LabelDatabaseFiles files, CommandContext& context) {
    if (open.opening)
        return;
    if (files.importProgram.isEmpty())
        files.importProgram = QCoreApplication::applicationFilePath();
    // The library may have been moved (to a server) since the window was last opened.
    QString problem;
    files = withKeptLocation(files, &problem);
    if (!problem.isEmpty())
        context.messages.show({kApplicationTitle,
                               QCoreApplication::translate("plimo::DatabaseCommands",
                                                           "ライブラリの場所を読めません。%1\n"
                                                           "%2 を開きます。")
                                   .arg(problem, files.storePath),
                               MessageIcon::Exclamation, MessageButtons::Ok});
    if (isShown(open.window)) {
        // A window that could not open its store, or only for reading while another program
        // held it, tries again: that program may be done with it by now.
        if (open.window->store().mayOpenBetterLater()) {
            open.opening = true;
            open.window->reopen([&](LabelStore& store) {
                openLabelDatabase(store, files, open.window, context.messages, open.notices);
            });
            open.opening = false;
        }
        if (open.window)
            bringToFront(*open.window);
        return;
    }
    open.opening = true;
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
    LabelDatabaseFiles files;
    files.importProgram = importProgram;
    // The program follows the library's location that the library window keeps.
    files.settingsPath = programSettingsPath();
    registerDatabaseCommands(commandSlots, files);
}

void registerDatabaseCommands(CommandSlots& commandSlots, const LabelDatabaseFiles& files) {
    auto open = std::make_shared<OpenWindow>();
    commandSlots.fill(CommandSlot::Database, [open, files](CommandContext& context) {
        showDatabaseWindow(*open, files, context);
    });
    commandSlots.fill(CommandSlot::CloseDatabaseWindow, [open](CommandContext&) {
        if (isShown(open->window))
            open->window->close();
    });
}

} // namespace plimo
