// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QPrintPreviewDialog;
class QPrinter;

namespace plimo {

struct CommandContext;

// Qt's print preview of the printer: the page as the print commands print it (the printable
// area's origin, the printer's calibration), with the illustration when the last print command
// printed one. Printing from the preview runs printLabel, backup included. The dialog only lives
// while the command runs.
std::unique_ptr<QPrintPreviewDialog> makePrintPreview(CommandContext& context, QPrinter& printer);
void runPrintPreview(CommandContext& context, QPrinter& printer);

} // namespace plimo
