// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

// Hands the arguments to runCommandLine, whose result becomes the exit status.
int main(int argc, char** argv) {
    return plimo::runCommandLine(argc, argv);
}
