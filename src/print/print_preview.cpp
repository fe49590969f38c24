// SPDX-License-Identifier: GPL-3.0-or-later
#include "print_preview.h"

#include "document/command_slots.h"
#include "print/calibration_store.h"
#include "print/painter_surface.h"
#include "print/print_job.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <memory>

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

const QString kPrintActionName = QStringLiteral("actPreviewPrint");

// Qt's preview puts its print button last on its toolbar; it is named once found, as it may be
// moved.
QAction* printActionOf(QToolBar& toolbar) {
    const QList<QAction*> actions = toolbar.actions();
    for (QAction* action : actions)
        if (action->objectName() == kPrintActionName)
            return action;
    for (auto it = actions.crbegin(); it != actions.crend(); ++it) {
        if (!(*it)->isSeparator() && (*it)->isVisible()) {
            (*it)->setObjectName(kPrintActionName);
            return *it;
        }
    }
    return nullptr;
}

} // namespace

void fitPrintPreview(QPrintPreviewDialog& dialog, const QRect& area) {
    auto* toolbar = dialog.findChild<QToolBar*>();
    // The dialog's margins around the toolbar, and room for the window's frame at each side.
    constexpr int kRoomPx = 40;
    constexpr int kFramePx = 16;
    const int widest = area.width() - 2 * kFramePx;
    const int toolbarWidth = toolbar ? toolbar->sizeHint().width() + kRoomPx : 0;
    const int width =
        std::min(widest, std::max(std::min(widest, area.height() * 3 / 4), toolbarWidth));
    const int height = area.height() * 9 / 10;
    dialog.resize(width, height);
    dialog.move(area.left() + (area.width() - width) / 2,
                area.top() + (area.height() - height) / 2);
    if (toolbar && toolbarWidth > width) {
        if (QAction* print = printActionOf(*toolbar); print && toolbar->actions().first() != print)
            toolbar->insertAction(toolbar->actions().first(), print);
    }
}

QString printPreviewTitle(bool withPicture, int copies) {
    const QString title =
        withPicture
            ? QCoreApplication::translate("plimo::PrintPreview", "印刷プレビュー：挿絵付印刷")
            : QCoreApplication::translate("plimo::PrintPreview", "印刷プレビュー：挿絵無し印刷");
    if (copies <= 1)
        return title;
    return QCoreApplication::translate("plimo::PrintPreview", "%1（%n 部）", nullptr, copies)
        .arg(title);
}

std::unique_ptr<QPrintPreviewDialog> makePrintPreview(CommandContext& context, QPrinter& printer) {
    auto dialog = std::make_unique<QPrintPreviewDialog>(&printer, context.window);
    dialog->setObjectName(QStringLiteral("frmPrintPreview"));
    // Qt's preview names its tool buttons for a screen reader, but not its page number box and
    // its view of the pages.
    for (QLineEdit* box : dialog->findChildren<QLineEdit*>()) {
        if (!qobject_cast<QComboBox*>(box->parentWidget()))
            box->setAccessibleName(
                QCoreApplication::translate("plimo::PrintPreview", "ページ番号"));
    }
    // Nor the button a narrow window hides the rest of its tool bar behind, which only Qt's own
    // Japanese names.
    for (QToolButton* more :
         dialog->findChildren<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(
            QCoreApplication::translate("plimo::PrintPreview", "その他のボタン"));
    for (QGraphicsView* view : dialog->findChildren<QGraphicsView*>()) {
        const QString pages = QCoreApplication::translate("plimo::PrintPreview", "印刷の見本");
        view->setAccessibleName(pages);
        view->viewport()->setAccessibleName(pages);
    }
    // The print command the preview is for: that of the last print, until the user turns it.
    const auto withPicture =
        std::make_shared<bool>(context.state.session.printWithPicture != kPrintWithoutPicture);
    QPrintPreviewDialog* shown = dialog.get();
    const auto retitle = [shown, withPicture, &printer] {
        shown->setWindowTitle(printPreviewTitle(*withPicture, printer.copyCount()));
    };
    retitle();
    QObject::connect(dialog.get(), &QPrintPreviewDialog::paintRequested, dialog.get(),
                     [&context, withPicture, retitle](QPrinter* target) {
                         const PrintCalibration calibration =
                             loadCalibration(target->printerName());
                         if (paintsPreview(*target)) {
                             paintPreview(context, *target, *withPicture, calibration);
                             // Copies chosen in the preview's own print dialog show here.
                             retitle();
                         } else {
                             printLabel(context.state, *withPicture, context.picture, *target,
                                        calibration, context.messages);
                         }
                     });
    auto* toolbar = dialog->findChild<QToolBar*>();
    if (toolbar) {
        printActionOf(*toolbar);
        auto* picture = new QAction(QCoreApplication::translate("plimo::PrintPreview", "挿絵付き"),
                                    dialog.get());
        picture->setObjectName(QStringLiteral("actPreviewPicture"));
        picture->setCheckable(true);
        picture->setChecked(*withPicture);
        picture->setToolTip(
            QCoreApplication::translate("plimo::PrintPreview", "挿絵付印刷のページを見る"));
        toolbar->insertAction(toolbar->actions().value(0), picture);
        toolbar->insertSeparator(toolbar->actions().value(1));
        QObject::connect(picture, &QAction::toggled, dialog.get(),
                         [shown, withPicture, retitle](bool on) {
                             *withPicture = on;
                             retitle();
                             if (auto* pages = shown->findChild<QPrintPreviewWidget*>())
                                 pages->updatePreview();
                         });
    }
    if (const QScreen* screen = dialog->screen())
        fitPrintPreview(*dialog, screen->availableGeometry());
    return dialog;
}

void runPrintPreview(CommandContext& context, QPrinter& printer) {
    const std::unique_ptr<QPrintPreviewDialog> dialog = makePrintPreview(context, printer);
    dialog->exec();
}

} // namespace plimo
