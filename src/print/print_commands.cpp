// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_commands.h"

#include "document/backup.h"
#include "document/command_slots.h"
#include "document/label_document.h"
#include "layout/card_geometry.h"
#include "platform/common_dialog.h"
#include "platform/message_sink.h"
#include "platform/wait_cursor.h"
#include "print/calibration_dialog.h"
#include "print/calibration_page.h"
#include "print/calibration_store.h"
#include "print/picture_command.h"
#include "print/print_job.h"
#include "print/print_preview.h"
#include "print/sheet_dialog.h"

#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QScopeGuard>

#include <memory>

namespace plimo {

namespace {

// Made on first use: a printer asks the spooler for its default at once, which a window that
// never prints need not wait for. While it has found no printer and the user has chosen none, it
// asks again each time, so a printer added (or a spooler started) later is found.
class CurrentPrinter {
public:
    QPrinter& printer() {
        if (!printer_ || nothingChosen(*printer_)) {
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            paperChosen_ = false;
        }
        return *printer_;
    }

    // The printer for a card: on the paper chosen in the set-up, else on the queue's default (or
    // the smallest of its papers that holds the card), looked up anew as the queue's default may
    // have changed.
    QPrinter& forCard(const LabelDocument& document) {
        QPrinter& current = printer();
        if (!paperChosen_)
            useQueuePaper(current, cardReachMm(document));
        return current;
    }

    // The set-up: a paper the user changed there is kept; another printer picked with the paper
    // left as it was prints on that printer's own default.
    void setUp(CommonDialog& commonDialog) {
        QPrinter& current = printer();
        const QString printerBefore = current.printerName();
        const QPageSize paperBefore = current.pageLayout().pageSize();
        if (!commonDialog.showPrinter(current))
            return;
        if (!current.pageLayout().pageSize().isEquivalentTo(paperBefore))
            paperChosen_ = true;
        else if (current.printerName() != printerBefore)
            paperChosen_ = false;
    }

private:
    static bool nothingChosen(const QPrinter& printer) {
        return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
    }

    std::unique_ptr<QPrinter> printer_;
    bool paperChosen_ = false;
};

// Copies chosen in the set-up are said before a job prints them, and the user may decline.
bool confirmCopies(CommandContext& context, const QPrinter& printer) {
    if (printer.copyCount() <= 1)
        return true;
    return context.messages.show(
               {kApplicationTitle,
                QCoreApplication::translate("plimo::PrintCommands",
                                            "「プリンタ設定」で選んだとおり %n 部印刷します。",
                                            nullptr, printer.copyCount()),
                MessageIcon::Question, MessageButtons::OkCancel}) == MessageAnswer::Ok;
}

void printWith(CommandContext& context, QPrinter& printer, bool withPicture) {
    if (!confirmCopies(context, printer))
        return;
    printLabel(context.state, withPicture, context.picture, printer,
               loadCalibration(printer.printerName()), context.messages);
}

// The frame of the label's own kind, so the test page lies where its card will; Normal's for a
// kind that prints nothing.
void printTestPage(CommandContext& context, QPrinter& printer,
                   const PrintCalibration& calibration) {
    const CardGeometry* kind = findCardGeometry(context.state.document.caseKind);
    const CardGeometry& card = kind ? *kind : cardGeometry(CaseKind::Normal);
    WaitCursor wait;
    const bool printed = printPage(printer, calibration, [&](PrintSurface& surface) {
        return printCalibrationPage(surface, card, calibration);
    });
    if (!printed) {
        wait.hide();
        context.messages.show(
            {kApplicationTitle, printerErrorText(), MessageIcon::None, MessageButtons::Ok});
    }
}

// A calibration belongs to a printer of the spooler; a file has nothing to correct.
void runCalibration(CommandContext& context, QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat || !printerReady(printer)) {
        context.messages.show(
            {kApplicationTitle,
             QCoreApplication::translate("plimo::PrintCommands",
                                         "印刷位置を補正するプリンターがありません。"
                                         "「プリンタ設定」でプリンターを選んでください。"),
             MessageIcon::Exclamation, MessageButtons::Ok});
        return;
    }
    CalibrationDialog dialog(
        printer.printerName(), context.messages,
        [&](const PrintCalibration& calibration) { printTestPage(context, printer, calibration); },
        context.window);
    dialog.exec();
}

// What the last sheet print was given; the next one starts from it.
struct SheetPrintChoice {
    bool withPicture = false;
    Paper paper = kDefaultPaper;
    SheetChoice sheet;
};

// The backup comes first, as for every print; then the cards go to the current printer.
void runSheetPrint(CommandContext& context, QPrinter& printer, SheetPrintChoice& last) {
    SheetPrintDialog dialog(last.withPicture, last.paper, last.sheet, context.commonDialog,
                            context.window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    last = {dialog.withPicture(), dialog.paper(), dialog.choice()};
    const std::optional<std::vector<SheetLabel>> labels =
        windowSheetLabels(context, last.sheet, last.withPicture);
    if (!labels)
        return;
    const QString problem =
        sheetLayoutProblem(layOutLabels(paperSizeMm(last.paper), *labels), ExportFormat::Pdf);
    if (!problem.isEmpty()) {
        context.messages.show(
            {kApplicationTitle, problem, MessageIcon::Exclamation, MessageButtons::Ok});
        return;
    }
    // The sheet's paper is the sheet's alone: the card's prints go on the paper they had.
    const QPageLayout cardPaper = printer.pageLayout();
    const auto restore = qScopeGuard([&] { printer.setPageLayout(cardPaper); });
    // What of the sheet the printer cannot ink is said before anything is printed.
    printer.setPageSize(QPageSize(pageSizeIdOf(last.paper)));
    printer.setPageOrientation(QPageLayout::Portrait);
    const QString outside = sheetOutsidePrintableArea(
        layOutLabels(paperSizeMm(last.paper), *labels), currentPaper(printer),
        loadCalibration(printer.printerName()), last.sheet.cropMarks);
    if (!outside.isEmpty() &&
        context.messages.show(
            {kApplicationTitle,
             QCoreApplication::translate("plimo::PrintCommands", "%1\nこのまま印刷しますか？")
                 .arg(outside),
             MessageIcon::Question, MessageButtons::OkCancel}) != MessageAnswer::Ok)
        return;
    if (!confirmCopies(context, printer))
        return;
    WaitCursor wait;
    const SaveResult backup = writeBackup(context.state.document);
    if (!backup.saved) {
        wait.hide();
        context.messages.show(backupFailureMessage(backup));
        wait.show();
    }
    printer.setDocName(context.state.session.fileName);
    if (!printSheetJob(printer, loadCalibration(printer.printerName()), last.paper, *labels,
                       last.withPicture, last.sheet.cropMarks)) {
        wait.hide();
        context.messages.show(
            {kApplicationTitle, printerErrorText(), MessageIcon::None, MessageButtons::Ok});
    }
}

} // namespace

void registerPrintCommands(CommandSlots& commandSlots) {
    const auto current = std::make_shared<CurrentPrinter>();
    commandSlots.fill(CommandSlot::PrintWithoutPicture, [current](CommandContext& context) {
        printWith(context, current->forCard(context.state.document), false);
    });
    commandSlots.fill(CommandSlot::PrintWithPicture, [current](CommandContext& context) {
        printWith(context, current->forCard(context.state.document), true);
    });
    commandSlots.fill(CommandSlot::PrintSetup,
                      [current](CommandContext& context) { current->setUp(context.commonDialog); });
    commandSlots.fill(CommandSlot::PrintPreview, [current](CommandContext& context) {
        runPrintPreview(context, current->forCard(context.state.document));
    });
    commandSlots.fill(CommandSlot::PrintCalibration, [current](CommandContext& context) {
        runCalibration(context, current->forCard(context.state.document));
    });
    commandSlots.fill(
        CommandSlot::PrintSheet,
        [current, last = std::make_shared<SheetPrintChoice>()](CommandContext& context) {
            runSheetPrint(context, current->printer(), *last);
        });
    commandSlots.fill(CommandSlot::Picture, runPictureCommand);
}

} // namespace plimo
