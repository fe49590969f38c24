// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's additions that every desktop program has: undo and redo, the recent labels,
// the export, the zoom, the interface's language and the drops onto the window.
#include "app/window/card_zoom.h"
#include "app/window/drop_handler.h"
#include "app/window/language_menu.h"
#include "app/window/main_window.h"
#include "app/window/screen_real_size.h"
#include "app/window/undo_history.h"
#include "app/window/window_controls.h"
#include "document/file_selection_dialog.h"
#include "document/label_loading.h"
#include "layout/preview_widget.h"
#include "platform/file_name.h"
#include "platform/message_sink.h"
#include "platform/settings_file.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QScrollArea>

#include <optional>

namespace plimo {

namespace {

// The side whose song list a preview control shows, or nothing.
QString songPanelSideOf(const QString& control) {
    // Names are matched whole, so any other control yields an empty side, and DropHandler then
    // refuses a CSV file or track list there.
    static const QStringList sideA = {QStringLiteral("txtA"), QStringLiteral("txtAC"),
                                      QStringLiteral("txtAR")};
    static const QStringList sideB = {QStringLiteral("txtB"), QStringLiteral("txtBC"),
                                      QStringLiteral("txtBR")};
    if (sideA.contains(control))
        return QStringLiteral("A");
    if (sideB.contains(control))
        return QStringLiteral("B");
    return {};
}

// A menu shows "&" as the accelerator's mark; a file name's own stays a character.
QString menuText(const QString& text) {
    // Replacing works in place, hence the copy: "A&B.txt" becomes "A&&B.txt" and shows as written.
    QString escaped = text;
    return escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace

// Undo and redo come from the history, whose actions follow its stack; the other entries get a
// plain action connected here by name.
QAction* MainWindow::windowItem(const MenuEntry& entry) {
    if (entry.name == QLatin1String("mnuUndo"))
        return history_->createUndoAction(shownCaption(entry), this);
    if (entry.name == QLatin1String("mnuRedo"))
        return history_->createRedoAction(shownCaption(entry), this);
    auto* action = new QAction(shownCaption(entry), this);
    if (entry.name == QLatin1String("mnuExport"))
        connect(action, &QAction::triggered, this, &MainWindow::exportCard);
    else if (entry.name == QLatin1String("mnuScreenCalibration"))
        connect(action, &QAction::triggered, realSize_, &ScreenRealSize::calibrate);
    else
        action->setEnabled(false); // an entry the window does not know: shown, as routes are
    return action;
}

void MainWindow::fillWindowMenu(const MenuEntry& entry, QMenu* menu) {
    if (entry.name == QLatin1String("mnuView")) {
        zoom_->addItemsTo(menu);
    } else if (entry.name == QLatin1String("mnuLanguage")) {
        new LanguageMenu(*menu, messages_, programSettingsPath());
    } else if (entry.name == QLatin1String("mnuRecent")) {
        recentMenu_ = menu;
        // Loads and missing files change the list while the window is open, so the menu is rebuilt
        // each time it is about to show.
        connect(recentMenu_, &QMenu::aboutToShow, this, &MainWindow::fillRecentMenu);
        fillRecentMenu();
    }
}

void MainWindow::addDesktopItems() {
    // Gives the control under a window point, or nullopt when the point is off the visible card.
    // Both tests are needed: a card larger than the viewport has parts scrolled out of sight that
    // still lie within its own rectangle.
    const auto previewControlAt = [this](QPoint windowPoint) {
        const QPoint point = previewWidget_->mapFrom(this, windowPoint);
        if (!previewWidget_->rect().contains(point) ||
            !scrollArea_->viewport()->rect().contains(
                scrollArea_->viewport()->mapFrom(this, windowPoint)))
            return std::optional<QString>();
        return std::optional<QString>(previewWidget_->controlAt(point));
    };
    // The handler makes the window its parent, which deletes it, so no pointer is kept.
    new DropHandler(
        *this,
        {.onCard = [previewControlAt](QPoint point) { return bool(previewControlAt(point)); },
         .songPanelSide =
             [previewControlAt](QPoint point) {
                 const std::optional<QString> control = previewControlAt(point);
                 return control ? songPanelSideOf(*control) : QString();
             },
         .loadLabel = [this](const QString& path) { loadLabelFrom(path); },
         .setPicture =
             [this](const QString& path) { runWithChosenFile(CommandSlot::Picture, path); },
         .loadCsv = [this](const QString& path) { runWithChosenFile(CommandSlot::CsvLoad, path); },
         .importTracks =
             [this](const QString& path, const QString& side) {
                 // As the side's own menu item does: the side first, then the command.
                 state_.session.editSide = side;
                 runWithChosenFile(CommandSlot::TrackImport, path);
             }});
}

// Clearing deletes the old items along with their connections. Each new item captures its own copy
// of the path, as the list is local to this call.
void MainWindow::fillRecentMenu() {
    recentMenu_->clear();
    const QStringList files = recent_.files();
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString& path = files[i];
        // The first file gets "&1 " before its path, making the digit its accelerator.
        QAction* item = recentMenu_->addAction(QStringLiteral("&%1 ").arg(i + 1) +
                                               menuText(QDir::toNativeSeparators(path)));
        item->setObjectName(QStringLiteral("mnuRecent%1").arg(i + 1));
        item->setData(path);
        connect(item, &QAction::triggered, this, [this, path] { loadLabelFrom(path); });
    }
    if (files.isEmpty()) {
        QAction* none = recentMenu_->addAction(tr("（なし）"));
        none->setEnabled(false);
    }
}

// Serves both the recent menu and dropped label files. A path that is no regular file leaves the
// label untouched, drops out of the recent list and is reported.
void MainWindow::loadLabelFrom(const QString& path) {
    // The name's own bytes, as the load will use them: a name that is no UTF-8 is not gone.
    if (!isRegularFile(path)) {
        recent_.remove(path);
        messages_.show({kApplicationTitle,
                        fileFailureText(loadFailureText(), path,
                                        tr("ファイルが見つかりません。最近使ったファイルの"
                                           "一覧から外しました。")),
                        MessageIcon::Exclamation, MessageButtons::Ok});
        return;
    }
    // The load and the refresh share one run, so whatever the refresh changes belongs to the same
    // undo step. A load that leaves the label unchanged adds none.
    history_->run(tr("読込"), [&] {
        // A failed load does not enter the recent list, but the preview is refreshed either way.
        if (loadLabelFile(state_, path, messages_))
            recent_.add(path);
        refreshPreview();
    });
}

// Runs a command as its menu item would, except that its file dialog is answered with path. The
// backend, dialog and context are locals that refer to one another, so they are declared in this
// order and the command must be done with them when it returns.
void MainWindow::runWithChosenFile(CommandSlot slot, const QString& path) {
    ChosenFileBackend backend(path);
    CommonDialog chosen(backend);
    CommandContext context{
        state_, messages_, this, chosen, context_.picture, context_.fonts, context_.labelFileDone};
    commandSlots_.run(slot, context);
}

void MainWindow::exportCard() {
    runExportCommand(context_, exportChoice_);
}

} // namespace plimo
