// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo {

class CommandSlots;

// The print menu (print without and with the illustration, printer set-up, print preview,
// calibration) and the illustration command. The print commands share one current printer: made
// at the first command that needs it, configured by the set-up and reused by every later job.
void registerPrintCommands(CommandSlots& commandSlots);

} // namespace plimo
