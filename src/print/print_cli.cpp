// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_cli.h"

#include "document/command_line_load.h"
#include "layout/font_fallback.h"
#include "platform/cli_registry.h"
#include "platform/clock.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"
#include "print/calibration_store.h"
#include "print/card_export.h"
#include "print/card_printer.h"
#include "print/export_cli.h"
#include "print/print_job.h"

#include <QFileInfo>
#include <QImage>
#include <QPrinter>

#include <limits>
#include <new>

namespace plimo {

namespace {

// Runs a print from the command line and turns its result into an exit status. The options are
// read first and pick one of two paths: a sheet that holds the cards of all the operands, or one
// label that goes through the same printLabel as the window's commands. Both make a fresh
// QPrinter, settle its queue before anything is looked up by printer name, and only then load the
// calibration and draw. Running out of memory on either path ends in a message and status 1.
const QString kPrintMode = QStringLiteral("--print");
const QString kPrinterOption = QStringLiteral("--printer");

// Qt keeps the printer it has when it is asked for one the spooler does not know; a job for an
// unknown printer must not go to the default one instead, so such a printer prints nowhere.
void choosePrinter(QPrinter& printer, const QString& name) {
    printer.setPrinterName(name);
    // PDF output with no file name fails printerReady, so printPage returns false before it draws
    // and the run ends with status 1.
    if (printer.printerName().compare(name, Qt::CaseInsensitive) != 0)
        printer.setOutputFormat(QPrinter::PdfFormat);
}

int runSheetPrint(const cli::Invocation& invocation, const SheetOptions& options) {
    const bool withPicture = invocation.has(kWithPictureOption);
    const QString jobName = invocation.operands.constFirst();
    try {
        SheetLabels loaded = loadSheetLabels(invocation.operands, withPicture);
        if (loaded.exitStatus != 0)
            return loaded.exitStatus;
        // The copies become labels of their own before the layout, so the check below counts the
        // room they take. The loaded labels are moved from here.
        const std::vector<SheetLabel> labels = withCopies(std::move(loaded.labels), options.copies);
        // Checked before a printer is made: printSheetJob also gives up on a layout that does not
        // fit, but its plain false would come out as a printer error.
        const QString problem =
            sheetLayoutProblem(layOutLabels(paperSizeMm(options.paper), labels), ExportFormat::Pdf);
        if (!problem.isEmpty()) {
            printCommandLineError(jobName + QStringLiteral(": ") + problem);
            return 1;
        }
        QPrinter printer(QPrinter::HighResolution);
        if (invocation.has(kPrinterOption))
            choosePrinter(printer, invocation.value(kPrinterOption));
        printer.setDocName(QFileInfo(jobName).fileName());
        if (printSheetJob(printer, loadCalibration(printer.printerName()), options.paper, labels,
                          withPicture, options.cropMarks))
            return 0;
    } catch (const std::bad_alloc&) {
        printCommandLineError(jobName + QStringLiteral(": ") + outOfMemoryMessage({}));
        return 1;
    }
    printCommandLineError(printerErrorText());
    return 1;
}

int runPrint(const cli::Invocation& invocation) {
    registerFontSubstitutes();
    // No value means the options could not be used, which is a usage error rather than a failed
    // print.
    const std::optional<SheetOptions> sheet = sheetOptionsOf(invocation, false);
    if (!sheet)
        return cli::kExitUsage;
    if (sheet->sheet)
        return runSheetPrint(invocation, *sheet);
    StderrMessageSink messages;
    SystemClock clock;
    AppState state;
    const QString& file = invocation.operands.at(0);
    const LoadResult load = loadCommandLineLabel(state, file, messages, clock);
    if (!load.loaded())
        return exitStatusOf(load);
    applyStandardFontRule(state.document, SystemFontCatalogue(), messages);

    const bool withPicture = invocation.has(kWithPictureOption);
    PrintJobResult result;
    try {
        const QImage picture = withPicture ? commandLinePicture(state.document) : QImage();
        QPrinter printer(QPrinter::HighResolution);
        if (invocation.has(kPrinterOption))
            choosePrinter(printer, invocation.value(kPrinterOption));
        // Comes after the printer is chosen, since the papers are those of its queue, and after
        // the load, since the card's size decides whether the default paper will do.
        useQueuePaper(printer, cardReachMm(state.document));

        // The standard-error sink puts each message on one line, as every window-less mode does.
        result = printLabel(state, withPicture, picture, printer,
                            loadCalibration(printer.printerName()), messages);
    } catch (const std::bad_alloc&) {
        printCommandLineError(file + QStringLiteral(": ") + outOfMemoryMessage({}));
        return 1;
    }
    switch (result.outcome) {
    case PrintJobResult::Outcome::Printed:
        return 0;
    // printLabel returns this outcome without a message, so the reason is given here.
    case PrintJobResult::Outcome::UnknownKind:
        printCommandLineError(file + QStringLiteral(": ") +
                              unknownCaseKindReason(state.document.caseKind));
        return 1;
    // printLabel has already shown a message for both of these; another line here would report the
    // failure twice.
    case PrintJobResult::Outcome::PrinterError:
    case PrintJobResult::Outcome::NoPaper:
        return 1;
    }
    // Reached only by a value outside the enumerators, which counts as a failure.
    return 1;
}

} // namespace

void registerPrintCliMode(cli::Registry& registry) {
    // The operand limit is open because --sheet takes many files; without it runPrint reads only
    // the first.
    registry.addMode({.name = kPrintMode,
                      .operandSyntax = QStringLiteral("FILE..."),
                      .minOperands = 1,
                      .maxOperands = std::numeric_limits<int>::max(),
                      .summary = QStringLiteral("print the label FILE on the default printer (or "
                                                "NAME) as the print command does, backup "
                                                "included; with --sheet, the cards of every FILE "
                                                "side by side, without a backup"),
                      .app = cli::AppKind::Gui,
                      .run = runPrint});
    registry.addOption({.name = kPrinterOption,
                        .valueName = QStringLiteral("NAME"),
                        .summary = QStringLiteral("the printer of the spooler to print on")},
                       {kPrintMode});
    // --with-picture is registered with --export, for both modes.
}

} // namespace plimo
