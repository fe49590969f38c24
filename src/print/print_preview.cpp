#include "print_preview.h"

#include "document/command_slots.h"
#include "print/calibration_store.h"
#include "print/painter_surface.h"
#include "print/print_job.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

#include <algorithm>

namespace plimo {

namespace {

// The preview paints each page into pictures of its own through the printer, whose paint engine
// is then a picture recorder; printing from the preview paints the printer itself.
bool paintsPreview(QPrinter& printer) {
    const QPaintEngine* engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

void paintPreview(CommandContext& context, QPrinter& printer, bool withPicture,
                  const PrintCalibration& calibration) {
    QPainter painter;
    if (!beginPage(painter, printer, PageOrigin::PrintableCorner))
        return;
    printCardOn(painter, printer.logicalDpiX(), printer.logicalDpiY(), context.state.document,
                withPicture, context.picture, calibration);
    // A kind that draws nothing leaves the painter open: the preview shows an empty page.
    if (painter.isActive())
        painter.end();
}

} // namespace

std::unique_ptr<QPrintPreviewDialog> makePrintPreview(CommandContext& context, QPrinter& printer) {
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer, context.window);
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                     [&context](QPrinter* target) {
                         const bool withPicture = context.state.session.printWithPicture != 0;
                         const PrintCalibration calibration =
                             loadCalibration(target->printerName());
                         if (paintsPreview(*target))
                             paintPreview(context, *target, withPicture, calibration);
                         else
                             printLabel(context.state, withPicture, context.picture, *target,
                                        calibration, context.messages);
                     });
    return dialog;
}

void runPrintPreview(CommandContext& context, QPrinter& printer) {
    const std::unique_ptr<QPrintPreviewDialog> dialog = makePrintPreview(context, printer);
    // Most of the screen's height, so that the card is shown near its real size.
    if (const QScreen* screen = dialog->screen()) {
        const QRect area = screen->availableGeometry();
        dialog->resize(std::min(area.width(), area.height() * 3 / 4), area.height() * 9 / 10);
    }
    dialog->exec();
}

} // namespace plimo
