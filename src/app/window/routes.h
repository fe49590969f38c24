// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/command_slots.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace plimo {

// What one menu item, toolbar key or preview control does: set the side and the file mode that
// the dialogs read while they load, then run its commands one after the other, each once the one
// before has returned (a modal dialog has closed, confirmed or not).
struct Route {
    QString control; // "mnuSave", the toolbar key "Save", "Label1"
    std::optional<QString> editSide{};
    std::optional<QString> fileMode{};
    std::vector<CommandSlot> commands{};
};

std::span<const Route> menuRoutes();

// Exact matches; null when the name is none of them (the toolbar's separator, lblDamy).
const Route* findMenuRoute(const QString& itemName);
const Route* findToolbarRoute(const QString& key);
const Route* findPreviewRoute(const QString& controlName);

// A route can run once any of its commands is in the program.
bool routeAvailable(const Route& route, const CommandSlots& commandSlots);

// Sets editSide and fileMode when the route names them, then runs each filled command in order.
void runRoute(const Route& route, const CommandSlots& commandSlots, CommandContext& context);

} // namespace plimo
