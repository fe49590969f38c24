// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

class CommandSlots;
struct LabelDatabaseFiles;

// The database window's commands: CommandSlot::Database shows frmDataBase, or brings the one that
// is open to the front; CommandSlot::CloseDatabaseWindow closes it for the quit confirmation,
// storing an edited title first. There is at most one window; closing it destroys it.
void registerDatabaseCommands(CommandSlots& commandSlots);

// The same, with the program that takes an Access file over named (tests run the real program
// from a test binary); an empty name means this program.
void registerDatabaseCommands(CommandSlots& commandSlots, const QString& importProgram);

// The same, with the files and the waits given (an empty importProgram means this program).
void registerDatabaseCommands(CommandSlots& commandSlots, const LabelDatabaseFiles& files);

} // namespace plimo
