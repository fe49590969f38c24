// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/file_result.h"
#include "print/page_surface.h"
#include "print/paper.h"
#include "print/print_calibration.h"

#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QImage;
class QPrinter;

namespace plimo {

class MessageSink;
struct AppState;
struct LabelDocument;
struct SheetLabel;
struct SheetLayout;

// What a print that the printer did not take says, in the window and on the command line.
QString printerErrorText();

// Whether a printer can take a job at all: a printer of the spooler that it still lists, or a
// file to print into. A printer that is gone, or none at all, is a printer error, not a job sent
// nowhere.
bool printerReady(const QPrinter& printer);

// One paper of a printer, in millimetres from the sheet's top-left corner: the sheet and the area
// the printer inks on it, exactly as its PPD's *PaperDimension and *ImageableArea say (Qt rounds
// the margins to whole points, up to a quarter of a millimetre off).
struct PrinterPaper {
    QString name;  // the PPD's own, "Letter"
    QString title; // as the PPD shows it, "US Letter"
    QSizeF sizeMm;
    QRectF printableMm;
};

// The papers of a queue of the spooler, from its PPD, and the one it prints on when told nothing:
// the PPD's default as the queue's and the user's default options mark it. None for a printer
// without a PPD (a file, a queue the spooler does not have).
struct QueuePapers {
    std::vector<PrinterPaper> papers;
    std::optional<std::size_t> defaultPaper;
};
std::optional<QueuePapers> queuePapers(const QString& printerName);

// The paper the printer is set to, with its printable area: the queue's PPD's where it lists the
// paper, else what Qt holds (its minimum margins); a file's is the whole sheet.
PrinterPaper currentPaper(const QPrinter& printer);

// How far the card reaches from its (0, 0) mm, right and down: its outline, and the seal labels
// as its standard font prints them. Empty for a kind that prints nothing.
QSizeF cardReachMm(const LabelDocument& document);
bool paperHolds(const PrinterPaper& paper, QSizeF reachMm);

// Sets a queue's printer to the paper the queue prints on by default; when the card of reachMm
// does not fit that paper's printable area, to the smallest of its papers that holds it. A file,
// or a queue without a PPD, keeps its paper.
void useQueuePaper(QPrinter& printer, std::optional<QSizeF> reachMm = std::nullopt);

// Runs one page on the printer through a print surface, moved and scaled by the calibration, and
// ends the job. False on any printer failure: a printer that is not ready, a queue of the spooler
// that refuses jobs, or a printer that does not open is sent nothing, and a job the spooler
// refuses as it is sent fails too; Qt's engines cannot cancel a job once it is open, so a page
// that failed part-way is still ended with what was drawn.
// The card's (0, 0) mm is the printable area's corner of the printer's paper (currentPaper);
// a sheet's is the paper's own corner.
enum class PageOrigin { PrintableCorner, PaperCorner };
bool printPage(QPrinter& printer, const PrintCalibration& calibration,
               const std::function<bool(PageSurface&)>& draw,
               PageOrigin origin = PageOrigin::PrintableCorner);

// Opens the painter on the printer for a page whose millimetres start at the origin: the printer
// is set to its whole sheet and the painter moved to the origin, in device dots. False when the
// printer does not open.
bool beginPage(QPainter& painter, QPrinter& printer, PageOrigin origin);

struct PrintJobResult {
    enum class Outcome {
        Printed,
        UnknownKind,  // caseKind is none of the three kinds: nothing was sent, nothing shown
        PrinterError, // "プリンターのエラーです。" has been shown
        NoPaper,      // the card fits no paper of the printer, or not the one chosen: said so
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

// Why a sheet would not print whole on the printer's paper: some of its cards' outer cut lines,
// or of its crop marks when they are drawn, fall outside the printable area once the
// calibration has moved them. Empty when all of it lies inside.
QString sheetOutsidePrintableArea(const SheetLayout& layout, const PrinterPaper& paper,
                                  const PrintCalibration& calibration, bool cropMarks);

// A sheet of cards on the printer, on the paper named (which the printer is set to), centred on
// the sheet itself rather than from the printable area's corner; the calibration moves the whole
// sheet. False on any printer failure, as printPage; nothing is shown.
bool printSheetJob(QPrinter& printer, const PrintCalibration& calibration, Paper paper,
                   const std::vector<SheetLabel>& labels, bool withPicture, bool cropMarks);

} // namespace plimo
