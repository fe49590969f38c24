// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

class QPrintPreviewDialog;
class QRect;
class QPrinter;

namespace plimo {

struct CommandContext;

// Qt's print preview of the printer: the page as the print commands print it (the printable
// area's origin, the printer's calibration), as the print command with the illustration or the
// one without would print it: that of the last print, which the preview's "挿絵付き" button
// turns, and which its title names with the copies chosen. Printing from the preview runs
// printLabel as shown, backup included. The dialog lies on the screen with its print button in
// reach. It only lives while the command runs.
QString printPreviewTitle(bool withPicture, int copies);
// Most of the screen's height, so that the card is shown near its real size, and wide enough for
// the whole toolbar where the screen allows; where it does not, the print button goes first so
// that the toolbar never folds it away. The whole dialog lies in the area.
void fitPrintPreview(QPrintPreviewDialog& dialog, const QRect& area);
std::unique_ptr<QPrintPreviewDialog> makePrintPreview(CommandContext& context, QPrinter& printer);
void runPrintPreview(CommandContext& context, QPrinter& printer);

} // namespace plimo
