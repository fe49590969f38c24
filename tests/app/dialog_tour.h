// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/window/main_window.h"
#include "app/window/routes.h"
#include "print/calibration_dialog.h"
#include "window_harness.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QStringList>
#include <QTest>

#include <functional>

// Every window of the program's own that a user opens from the main window, each opened as the
// user opens it (its menu item), looked at and closed again. The tests that look at all of them
// in one language or another go through this one list.
namespace plimo::test {

struct TourStop {
    const char* item;   // the menu item that opens it
    const char* window; // the object name of what opens
    bool modeless = false;
    // How it opens where its menu item needs what a test machine lacks (a printer of the
    // spooler), as the item opens it.
    std::function<void(QWidget& mainWindow, MessageSink& messages)> open{};
};

inline QList<TourStop> tourStops() {
    return {
        {"mnuHyoujun", "frmHyoujun"},
        {"mnuKind", "frmKind"},
        {"mnuTime", "frmTime"},
        {"mnuTapebias", "frmBias"},
        {"mnuTitle", "frmTitle"},
        {"mnuNR_A", "frmNR"},
        {"mnuDate_A", "frmDate"},
        {"mnuSource_A", "frmSour"},
        {"mnuName_A", "frmSong"},
        {"mnuSave", "frmFilesel"},
        {"mnuLode", "frmFilesel"},
        {"mnuImportTracks", "frmTrackImport"},
        {"mnuPrintCalib", "frmCalib", false,
         [](QWidget& mainWindow, MessageSink& messages) {
             CalibrationDialog dialog(QStringLiteral("Printer"), messages, {}, &mainWindow);
             dialog.exec();
         }},
        {"mnuPrintSheet", "frmSheet"},
        {"mnuPrintPreview", "frmPrintPreview"},
        {"mnuExport", "frmExport"},
        {"mnuScreenCalibration", "frmScreenCalibration"},
        {"mnuAbout", "frmAbout"},
        {"mnuDB", "frmDataBase", true},
        {"mnuLibrary", "frmLibrary", true},
    };
}

// Opens each stop in turn from the window w (a WindowHarness whose backend answers every file
// question with fileAnswer), hands what opened to look, and closes it without writing. The
// folder takes the files the stops ask for. What did not open as expected comes back.
template <typename Window>
QStringList tourEveryWindow(Window& w, const QString& folder,
                            const std::function<void(QWidget&)>& look) {
    QStringList missed;
    const QString songs = folder + QStringLiteral("/songs.txt");
    QFile list(songs);
    if (!list.open(QIODevice::WriteOnly) || list.write("One 3:00\nTwo 4:00\n") < 0)
        return {QStringLiteral("cannot write ") + songs};
    list.close();
    for (const TourStop& stop : tourStops()) {
        const QString item = QString::fromLatin1(stop.item);
        // The track import reads a list; the export asks where to write first.
        w.backend.fileAnswer =
            item == QLatin1String("mnuImportTracks") ? songs : folder + QStringLiteral("/card.png");
        QString opened;
        const auto visit = [&](QWidget& shown) {
            QCoreApplication::processEvents();
            opened = shown.objectName();
            look(shown);
        };
        if (stop.modeless) {
            w.window->runMenuItem(item);
            QCoreApplication::processEvents();
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->isVisible() && top->objectName() == QLatin1String(stop.window)) {
                    visit(*top);
                    top->close();
                }
            }
        } else {
            ModalScript script(*w.window, {[&](QDialog& dialog) {
                visit(dialog);
                dialog.reject();
            }});
            if (stop.open)
                stop.open(*w.window, w.messages);
            else if (findMenuRoute(item))
                w.window->runMenuItem(item);
            else if (QAction* action = w.window->menuAction(item))
                action->trigger();
        }
        if (opened != QLatin1String(stop.window))
            missed << QStringLiteral("%1 opened \"%2\", not %3")
                          .arg(item, opened, QLatin1String(stop.window));
    }
    return missed;
}

} // namespace plimo::test
