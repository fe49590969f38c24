// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_job.h"

#include "document/backup.h"
#include "document/label_document.h"
#include "layout/card_geometry.h"
#include "platform/message_sink.h"
#include "platform/wait_cursor.h"
#include "print/card_printer.h"
#include "print/painter_surface.h"
#include "print/sheet_printer.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

namespace plimo {

namespace {

// A job the spooler receives, rather than a file Qt writes itself.
bool goesToSpooler(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
}

// Qt names an instance of a queue "queue/instance"; whether jobs are taken is the queue's state.
// A queue that is stopped still takes jobs and holds them. An answer without the attribute (a
// printer the spooler found on the network rather than one set up in it) is not a refusal.
bool queueAcceptsJobs(const QString& printerName) {
    const QByteArray queue = printerName.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return false;
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool accepts = !accepting || qstrcmp(accepting, "false") != 0;
    cupsFreeDests(1, dest);
    return accepts;
}

// Qt's CUPS engine submits the job as the painter ends, its last word with the spooler, and drops
// the answer; the library keeps that answer as this thread's last error. An error is this job
// refused, by a queue that stopped taking jobs while the page was drawn.
bool spoolerTookTheJob() {
    return cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

} // namespace

bool printerReady(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid() &&
           QPrinterInfo::availablePrinterNames().contains(printer.printerName());
}

void usePrintableArea(QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

bool printPage(QPrinter& printer, const PrintCalibration& calibration,
               const std::function<bool(PageSurface&)>& draw) {
    if (!printerReady(printer))
        return false;
    const bool spooled = goesToSpooler(printer);
    if (spooled && !queueAcceptsJobs(printer.printerName()))
        return false;
    usePrintableArea(printer);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    PainterSurface surface(painter, printer.logicalDpiX(), printer.logicalDpiY(), calibration);
    const bool drawn = draw(surface);
    if (painter.isActive() && !painter.end())
        return false;
    if (spooled && !spoolerTookTheJob())
        return false;
    const QPrinter::PrinterState state = printer.printerState();
    return drawn && state != QPrinter::Error && state != QPrinter::Aborted;
}

bool printSheetJob(QPrinter& printer, const PrintCalibration& calibration, Paper paper,
                   const std::vector<SheetLabel>& labels, bool withPicture, bool cropMarks) {
    const SheetLayout layout = layOutLabels(paperSizeMm(paper), labels);
    if (!layout.placedAll)
        return false;
    printer.setPageSize(QPageSize(pageSizeIdOf(paper)));
    printer.setPageOrientation(QPageLayout::Portrait);
    return printPage(printer, calibration, [&](PageSurface& surface) {
        // The cards are placed on the sheet; the surface starts at the printable area's corner.
        const QRectF paint = printer.pageLayout().paintRect(QPageLayout::Millimeter);
        return printSheet(surface, layout, labels, withPicture, cropMarks, paint.topLeft()) ==
               PrintCardResult::Printed;
    });
}

PrintJobResult printLabel(AppState& state, bool withPicture, const QImage& picture,
                          QPrinter& printer, const PrintCalibration& calibration,
                          MessageSink& messages) {
    PrintJobResult result;
    WaitCursor wait;
    // The backup goes to the working directory under its own name; the session keeps naming the
    // label's file, so the next save still proposes it.
    result.backup = writeBackup(state.document);
    if (!result.backup.saved) {
        wait.hide();
        messages.show(backupFailureMessage(result.backup));
        wait.show();
    }
    state.session.printWithPicture = withPicture ? -1 : 0;
    if (!findCardGeometry(state.document.caseKind)) {
        result.outcome = PrintJobResult::Outcome::UnknownKind;
        return result;
    }
    // The spooler's queue shows the job under the label's name.
    printer.setDocName(state.session.fileName);
    const bool printed = printPage(printer, calibration, [&](PrintSurface& surface) {
        return printCard(surface, state.document, withPicture, picture) == PrintCardResult::Printed;
    });
    if (!printed) {
        wait.hide();
        messages.show(
            {kApplicationTitle, kPrinterErrorText, MessageIcon::None, MessageButtons::Ok});
        result.outcome = PrintJobResult::Outcome::PrinterError;
    }
    return result;
}

} // namespace plimo
