// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

struct CommandContext;

// The file name the CSV dialogs propose for a label file name: its last three characters made
// "csv" ("new.cab" gives "new.csv"); a name shorter than that gets ".csv" added.
QString csvInitialFileName(const QString& labelFileName);

// "&C/CSV保存": writes the title and the song lists to the file the user picks in CMDialog1.
// Cancel writes nothing and says nothing; a failure says which file and why.
void saveCsvCommand(CommandContext& context);

// "&V/CSV読込": replaces the title and the song lists from the file the user picks, says so and
// refreshes the preview. A file that ends early is told about; what it replaced stays replaced
// and is shown.
void loadCsvCommand(CommandContext& context);

} // namespace plimo
