// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_job.h"

#include "document/backup.h"
#include "document/label_document.h"
#include "layout/card_geometry.h"
#include "platform/message_sink.h"
#include "platform/units.h"
#include "platform/wait_cursor.h"
#include "print/card_printer.h"
#include "print/painter_surface.h"
#include "print/sheet_printer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>
#include <QTransform>

#include <cups/cups.h>
#include <cups/ppd.h>

#include <unistd.h>

// The PPD API is the one libcups has that gives the imageable area in the PPD's own numbers (the
// IPP answer rounds it to hundredths of a millimetre and drops the paper's name); it is marked
// deprecated, not going away while CUPS 2 serves PPD queues.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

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

constexpr double kMmPerPoint = 25.4 / 72;

QString queueOf(const QString& printerName) {
    return printerName.section(QLatin1Char('/'), 0, 0);
}

// The PPD paper Qt's page size stands for: by name, else by size within a point.
const PrinterPaper* paperFor(const QueuePapers& queue, const QPageSize& size) {
    for (const PrinterPaper& paper : queue.papers)
        if (paper.name == size.key())
            return &paper;
    const QSizeF mm = size.size(QPageSize::Millimeter);
    const PrinterPaper* nearest = nullptr;
    double best = kMmPerPoint;
    for (const PrinterPaper& paper : queue.papers) {
        const double off = std::max(qAbs(paper.sizeMm.width() - mm.width()),
                                    qAbs(paper.sizeMm.height() - mm.height()));
        if (off < best) {
            best = off;
            nearest = &paper;
        }
    }
    return nearest;
}

// Qt picks the printer's paper of the same size and title, so that of two papers of one size
// ("Letter" and "AnsiA") the one meant is sent, with its own printable area.
QPageSize pageSizeOf(const PrinterPaper& paper) {
    return QPageSize(paper.sizeMm / kMmPerPoint, QPageSize::Point, paper.title);
}

QString paperTitle(ppd_file_t* ppd, const char* name) {
    if (ppd_option_t* option = ppdFindOption(ppd, "PageSize"))
        if (ppd_choice_t* choice = ppdFindChoice(option, name))
            return QString::fromUtf8(choice->text);
    return QString::fromUtf8(name);
}

// Where a page's millimetres start on the page Qt sends. Qt sizes a standard paper in its own
// whole points (A5 is 420 wide), which may differ from the PPD's (421); the spooler's filters
// centre the page it is given on the PPD's, so the page is moved back by half the difference.
QPointF originOf(const QPrinter& printer, PageOrigin origin) {
    const PrinterPaper paper = currentPaper(printer);
    const QSizeF sentMm = QSizeF(printer.pageLayout().fullRectPoints().size()) * kMmPerPoint;
    const QPointF centring = goesToSpooler(printer)
                                 ? QPointF(sentMm.width() - paper.sizeMm.width(),
                                           sentMm.height() - paper.sizeMm.height()) /
                                       2
                                 : QPointF();
    if (origin == PageOrigin::PaperCorner)
        return centring;
    return paper.printableMm.topLeft() + centring;
}

// Why the card is not printed on the printer's paper: the paper chosen is too small, or the
// printer has none the card fits.
QString noPaperMessage(const QPrinter& printer, const PrinterPaper& paper, QSizeF reachMm) {
    const QString size = QStringLiteral("%1 × %2 mm")
                             .arg(reachMm.width(), 0, 'f', 1)
                             .arg(reachMm.height(), 0, 'f', 1);
    bool anyHolds = false;
    if (const std::optional<QueuePapers> queue = queuePapers(printer.printerName()))
        for (const PrinterPaper& other : queue->papers)
            anyHolds = anyHolds || paperHolds(other, reachMm);
    if (!anyHolds && goesToSpooler(printer))
        return QCoreApplication::translate(
                   "plimo::PrintJob",
                   "プリンター「%1」には、カード (%2) の収まる用紙がありません。")
            .arg(queueOf(printer.printerName()), size);
    return QCoreApplication::translate(
               "plimo::PrintJob",
               "カード (%1) が用紙「%2」の印刷できる範囲 (%3 × %4 mm) に収まりません。"
               "「プリンタ設定」で大きな用紙を選んでください。")
        .arg(size, paper.name)
        .arg(paper.printableMm.width(), 0, 'f', 1)
        .arg(paper.printableMm.height(), 0, 'f', 1);
}

// The newest job of this user on the queue, or 0.
int newestJobOf(const QByteArray& queue) {
    cups_job_t* jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

// Whether the queue was stopped by its keeper: it holds its jobs until it is started again.
bool queueIsStopped(const QByteArray& queue) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return false;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool stopped = state && qstrcmp(state, "5") == 0;
    cupsFreeDests(1, dest);
    return stopped;
}

// A job the spooler took may still be refused on its way to the paper: the device cannot be
// opened, the printer answers that it will not print it. Such a job is stopped or aborted within
// moments; one that is still on its way after a while, or held by a stopped queue, was taken.
// The window repaints meanwhile, but takes no input.
bool jobGoesThrough(const QByteArray& queue, int newestBefore) {
    constexpr int kWaitMs = 1500;
    QElapsedTimer waited;
    waited.start();
    int job = 0;
    while (waited.elapsed() < kWaitMs) {
        cups_job_t* jobs = nullptr;
        const int count =
            cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
        std::optional<ipp_jstate_t> state;
        for (int i = 0; i < count; ++i) {
            if (jobs[i].id > newestBefore && jobs[i].id >= job) {
                job = jobs[i].id;
                state = jobs[i].state;
            }
        }
        cupsFreeJobs(count, jobs);
        if (!state)
            return true; // not to be found: nothing to wait for
        if (*state == IPP_JSTATE_COMPLETED)
            return true;
        if (*state == IPP_JSTATE_STOPPED || *state == IPP_JSTATE_ABORTED ||
            *state == IPP_JSTATE_CANCELED)
            return false;
        if ((*state == IPP_JSTATE_PENDING || *state == IPP_JSTATE_HELD) && queueIsStopped(queue))
            return true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
        QThread::msleep(50);
    }
    return true;
}

} // namespace

QString printerErrorText() {
    return QCoreApplication::translate("plimo::PrintJob", "プリンターのエラーです。");
}

std::optional<QueuePapers> queuePapers(const QString& printerName) {
    if (printerName.isEmpty())
        return std::nullopt;
    const QByteArray queue = queueOf(printerName).toLocal8Bit();
    const QByteArray instance = printerName.section(QLatin1Char('/'), 1).toLocal8Bit();
    const char* fetched = cupsGetPPD2(CUPS_HTTP_DEFAULT, queue.constData());
    if (!fetched)
        return std::nullopt;
    const QByteArray file(fetched);
    ppd_file_t* ppd = ppdOpenFile(file.constData());
    ::unlink(file.constData());
    if (!ppd)
        return std::nullopt;
    ppdMarkDefaults(ppd);
    if (cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(),
                                             instance.isEmpty() ? nullptr : instance.constData())) {
        cupsMarkOptions(ppd, dest->num_options, dest->options);
        cupsFreeDests(1, dest);
    }
    const ppd_size_t* marked = ppdPageSize(ppd, nullptr);
    QueuePapers papers;
    for (int i = 0; i < ppd->num_sizes; ++i) {
        const ppd_size_t& size = ppd->sizes[i];
        // The custom size's entry has no size of its own.
        if (!(size.width > 0 && size.length > 0) || size.right <= size.left ||
            size.top <= size.bottom)
            continue;
        if (marked && qstrcmp(marked->name, size.name) == 0)
            papers.defaultPaper = papers.papers.size();
        papers.papers.push_back(
            {QString::fromUtf8(size.name), paperTitle(ppd, size.name),
             QSizeF(size.width * kMmPerPoint, size.length * kMmPerPoint),
             QRectF(QPointF(size.left * kMmPerPoint, (size.length - size.top) * kMmPerPoint),
                    QPointF(size.right * kMmPerPoint, (size.length - size.bottom) * kMmPerPoint))});
    }
    ppdClose(ppd);
    if (papers.papers.empty())
        return std::nullopt;
    return papers;
}

PrinterPaper currentPaper(const QPrinter& printer) {
    const QPageLayout layout = printer.pageLayout();
    const QPageSize size = layout.pageSize();
    PrinterPaper paper{size.key(), size.name(), size.size(QPageSize::Millimeter), {}};
    if (goesToSpooler(printer)) {
        if (const std::optional<QueuePapers> queue = queuePapers(printer.printerName())) {
            if (const PrinterPaper* listed = paperFor(*queue, size))
                return *listed;
        }
        const QMarginsF margins =
            QPageLayout(size, QPageLayout::Portrait, layout.minimumMargins(), layout.units())
                .margins(QPageLayout::Millimeter);
        paper.printableMm = QRectF(QPointF(margins.left(), margins.top()),
                                   QPointF(paper.sizeMm.width() - margins.right(),
                                           paper.sizeMm.height() - margins.bottom()));
        return paper;
    }
    paper.printableMm = QRectF(QPointF(), paper.sizeMm);
    return paper;
}

QSizeF cardReachMm(const LabelDocument& document) {
    const SheetCardExtent extent = sheetExtentOf(document);
    if (!extent.card)
        return {};
    return {extent.card->rightMm, std::max(extent.card->bottomMm, extent.inkBottomMm)};
}

bool paperHolds(const PrinterPaper& paper, QSizeF reachMm) {
    // A hundredth of a millimetre of play for the PPD's rounded points.
    constexpr double kPlayMm = 0.01;
    return paper.printableMm.width() + kPlayMm >= reachMm.width() &&
           paper.printableMm.height() + kPlayMm >= reachMm.height();
}

void useQueuePaper(QPrinter& printer, std::optional<QSizeF> reachMm) {
    if (!goesToSpooler(printer))
        return;
    const std::optional<QueuePapers> queue = queuePapers(printer.printerName());
    if (!queue)
        return;
    const PrinterPaper* chosen =
        queue->defaultPaper ? &queue->papers[*queue->defaultPaper] : nullptr;
    if (reachMm && (!chosen || !paperHolds(*chosen, *reachMm))) {
        const PrinterPaper* smallest = nullptr;
        for (const PrinterPaper& paper : queue->papers) {
            const auto area = [](const PrinterPaper& p) {
                return p.sizeMm.width() * p.sizeMm.height();
            };
            if (paperHolds(paper, *reachMm) && (!smallest || area(paper) < area(*smallest)))
                smallest = &paper;
        }
        if (smallest)
            chosen = smallest;
    }
    if (chosen) {
        printer.setPageSize(pageSizeOf(*chosen));
        printer.setPageOrientation(QPageLayout::Portrait);
    }
}

bool beginPage(QPainter& painter, QPrinter& printer, PageOrigin origin) {
    const QPointF originMm = originOf(printer, origin);
    // Qt's own margins are whole points; the page starts at the sheet's corner and is moved by
    // the printer's exact ones.
    printer.setFullPage(true);
    if (!painter.begin(&printer))
        return false;
    painter.translate(units::mmToDots(originMm.x(), printer.logicalDpiX()),
                      units::mmToDots(originMm.y(), printer.logicalDpiY()));
    return true;
}

bool printerReady(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return !printer.outputFileName().isEmpty();
    return printer.isValid() &&
           QPrinterInfo::availablePrinterNames().contains(printer.printerName());
}

bool printPage(QPrinter& printer, const PrintCalibration& calibration,
               const std::function<bool(PageSurface&)>& draw, PageOrigin origin) {
    if (!printerReady(printer))
        return false;
    const bool spooled = goesToSpooler(printer);
    if (spooled && !queueAcceptsJobs(printer.printerName()))
        return false;
    const QByteArray queue = queueOf(printer.printerName()).toLocal8Bit();
    const int newestBefore = spooled ? newestJobOf(queue) : 0;
    QPainter painter;
    if (!beginPage(painter, printer, origin))
        return false;
    PainterSurface surface(painter, printer.logicalDpiX(), printer.logicalDpiY(), calibration);
    const bool drawn = draw(surface);
    if (painter.isActive() && !painter.end())
        return false;
    if (spooled && (!spoolerTookTheJob() || !jobGoesThrough(queue, newestBefore)))
        return false;
    const QPrinter::PrinterState state = printer.printerState();
    return drawn && state != QPrinter::Error && state != QPrinter::Aborted;
}

QString sheetOutsidePrintableArea(const SheetLayout& layout, const PrinterPaper& paper,
                                  const PrintCalibration& calibration, bool cropMarks) {
    // Millimetres in, millimetres out.
    const QTransform moved = calibrationTransform(calibration, 25.4, 25.4);
    // A hundredth of a millimetre of play for the PPD's rounded points.
    const QRectF inked = paper.printableMm.adjusted(-0.01, -0.01, 0.01, 0.01);
    bool cutLines = false;
    bool marks = false;
    for (const SheetPage& page : layout.pages) {
        for (const SheetPlacement& card : page.cards) {
            const QRectF outline = moved.mapRect(card.outlineMm);
            cutLines = cutLines || !inked.contains(outline);
            if (!cropMarks)
                continue;
            for (const CropMark& mark : card.cropMarks)
                marks = marks || !inked.contains(moved.map(mark.from)) ||
                        !inked.contains(moved.map(mark.to));
        }
    }
    if (!cutLines && !marks)
        return {};
    const QString what =
        cutLines && marks
            ? QCoreApplication::translate("plimo::PrintJob", "外側の切り取り線とトンボ")
        : cutLines ? QCoreApplication::translate("plimo::PrintJob", "外側の切り取り線")
                   : QCoreApplication::translate("plimo::PrintJob", "トンボ");
    const QRectF area = paper.printableMm;
    return QCoreApplication::translate(
               "plimo::PrintJob",
               "シートの%1の一部が、プリンターの印刷できる範囲（用紙「%2」の端から"
               "左 %3・上 %4・右 %5・下 %6 mm の内側）の外にあり、印刷されません。")
        .arg(what, paper.name)
        .arg(area.left(), 0, 'f', 1)
        .arg(area.top(), 0, 'f', 1)
        .arg(paper.sizeMm.width() - area.right(), 0, 'f', 1)
        .arg(paper.sizeMm.height() - area.bottom(), 0, 'f', 1);
}

bool printSheetJob(QPrinter& printer, const PrintCalibration& calibration, Paper paper,
                   const std::vector<SheetLabel>& labels, bool withPicture, bool cropMarks) {
    const SheetLayout layout = layOutLabels(paperSizeMm(paper), labels);
    if (!layout.placedAll)
        return false;
    printer.setPageSize(QPageSize(pageSizeIdOf(paper)));
    printer.setPageOrientation(QPageLayout::Portrait);
    return printPage(
        printer, calibration,
        [&](PageSurface& surface) {
            return printSheet(surface, layout, labels, withPicture, cropMarks) ==
                   PrintCardResult::Printed;
        },
        PageOrigin::PaperCorner);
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
    state.session.printWithPicture = withPicture ? kPrintWithPicture : kPrintWithoutPicture;
    if (!findCardGeometry(state.document.caseKind)) {
        result.outcome = PrintJobResult::Outcome::UnknownKind;
        return result;
    }
    const QSizeF reach = cardReachMm(state.document);
    const PrinterPaper paper = currentPaper(printer);
    if (printerReady(printer) && !paperHolds(paper, reach)) {
        wait.hide();
        messages.show({kApplicationTitle, noPaperMessage(printer, paper, reach),
                       MessageIcon::Exclamation, MessageButtons::Ok});
        result.outcome = PrintJobResult::Outcome::NoPaper;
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
            {kApplicationTitle, printerErrorText(), MessageIcon::None, MessageButtons::Ok});
        result.outcome = PrintJobResult::Outcome::PrinterError;
    }
    return result;
}

} // namespace plimo
