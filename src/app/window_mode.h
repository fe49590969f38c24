// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

// The program with its window: the label named by the argument (the command line's operands
// joined by spaces), or a new one. Returns the exit status.
int runWindowMode(const QString& argument, char* programName);

} // namespace plimo
