// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/file_result.h"
#include "print/page_surface.h"
#include "print/paper.h"
#include "print/print_calibration.h"

#include <functional>
#include <vector>

class QImage;
class QPrinter;

namespace plimo {

class MessageSink;
struct AppState;
struct SheetLabel;

inline const QString kPrinterErrorText = QStringLiteral("プリンターのエラーです。");

// Whether a printer can take a job at all: a printer of the spooler that it still lists, or a
// file to print into. A printer that is gone, or none at all, is a printer error, not a job sent
// nowhere.
bool printerReady(const QPrinter& printer);

// The card's millimetres start at the top-left corner of the area the printer's driver says it
// can ink (the imageable area of its PPD or IPP answer, which Qt holds as the page layout's
// minimum margins; the whole sheet for a file), never at the page margins Qt starts a printer
// with. Every path that paints on a printer sets it just before it begins, as the print and page
// set-ups may have changed the margins since.
void usePrintableArea(QPrinter& printer);

// Runs one page on the printer through a print surface, moved and scaled by the calibration, and
// ends the job. False on any printer failure: a printer that is not ready, a queue of the spooler
// that refuses jobs, or a printer that does not open is sent nothing, and a job the spooler
// refuses as it is sent fails too; Qt's engines cannot cancel a job once it is open, so a page
// that failed part-way is still ended with what was drawn.
bool printPage(QPrinter& printer, const PrintCalibration& calibration,
               const std::function<bool(PageSurface&)>& draw);

struct PrintJobResult {
    enum class Outcome {
        Printed,
        UnknownKind,  // caseKind is none of the three kinds: nothing was sent, nothing shown
        PrinterError, // "プリンターのエラーです。" has been shown
    };
    Outcome outcome = Outcome::Printed;
    SaveResult backup;
};

// The print job of the print commands: the backup file first (a failure is shown once and the
// job goes on), printWithPicture set, the card of the document's kind printed on the printer with
// its calibration, under the wait cursor. A missing or failing printer shows the printer error
// after the normal cursor is back. fileDir and fileName are left as they were.
PrintJobResult printLabel(AppState& state, bool withPicture, const QImage& picture,
                          QPrinter& printer, const PrintCalibration& calibration,
                          MessageSink& messages);

// A sheet of cards on the printer, on the paper named (which the printer is set to), centred on
// the sheet itself rather than from the printable area's corner; the calibration moves the whole
// sheet. False on any printer failure, as printPage; nothing is shown.
bool printSheetJob(QPrinter& printer, const PrintCalibration& calibration, Paper paper,
                   const std::vector<SheetLabel>& labels, bool withPicture, bool cropMarks);

} // namespace plimo
