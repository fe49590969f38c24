// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo {

// The whole program: reads the command line, runs the chosen mode or the window, and returns the
// exit status.
int runCommandLine(int argc, char** argv);

} // namespace plimo
