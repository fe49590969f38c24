// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/command_registrars.h"
#include "document/command_slots.h"

namespace plimo::test {

// Every command of the program, as the program gives them to its main window.
inline CommandSlots allCommands() {
    CommandSlots commandSlots;
    registerLayerCommands(commandSlots);
    return commandSlots;
}

} // namespace plimo::test
