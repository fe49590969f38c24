// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/window/recent_labels.h"
#include "document/command_slots.h"
#include "layout/preview_model.h"
#include "platform/common_dialog.h"
#include "platform/font_catalogue.h"
#include "print/export_command.h"

#include <QHash>
#include <QImage>
#include <QMainWindow>

#include <memory>

class QAction;
class QScrollArea;
class QSessionManager;

namespace plimo {

struct MenuEntry;

class ActivationGuard;
class CardZoom;
class Clock;
class HelpController;
class MessageSink;
class PreviewWidget;
class ScreenCalibrations;
class ScreenRealSize;
class UndoHistory;
class TapeAdvice;
struct Route;

// frmMain: the real-size preview of the card, the menu bar and the toolbar on the right, which
// route every click to its command; the quit confirmation.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // The window fills the commandSlots it owns itself (new label, quit, About, help) and shows
    // every route whose commands are all missing as disabled.
    MainWindow(AppState& state, MessageSink& messages, CommonDialogBackend& dialogs,
               const Clock& clock, CommandSlots commandSlots);
    ~MainWindow() override;

    // Lays the preview out from the document again and repaints it.
    void refreshPreview();
    // The quit confirmation; true when the window may close.
    bool confirmQuit();
    // The desktop session is ending (shutdown, logout): the same question, and a Cancel keeps
    // the session from ending where the session manager allows it.
    void commitSessionData(QSessionManager& manager);
    // A session that ends without letting the program ask: everything the quit confirmation does
    // after its question still happens, so that a title being edited in the database window is
    // stored too.
    void quitWithoutQuestion();

    // Runs what a menu item, a toolbar key or a preview control routes to, as a click does.
    void runMenuItem(const QString& itemName);
    void runToolbarKey(const QString& key);
    void runPreviewControl(const QString& controlName);

    CommandContext& commandContext() { return context_; }
    const PreviewModel& preview() const { return preview_; }
    PreviewWidget* previewWidget() const { return previewWidget_; }
    HelpController& help() { return *help_; }
    QAction* menuAction(const QString& itemName) const { return menuActions_.value(itemName); }
    QAction* toolbarAction(const QString& key) const { return toolbarActions_.value(key); }
    UndoHistory& history() { return *history_; }
    CardZoom& zoom() { return *zoom_; }
    // The card's real size on the window's screen, and the user's measure of that screen.
    ScreenRealSize& realSize() { return *realSize_; }
    RecentLabels& recentLabels() { return recent_; }
    // Loads a label file as 読込 does, as one step of the history, and notes it in the recent
    // list; a recent file that is gone is said so and taken off the list.
    void loadLabelFrom(const QString& path);
    // Runs a command whose file dialog the user has already answered with path (a drop).
    void runWithChosenFile(CommandSlot slot, const QString& path);
    void exportCard();

    // The main window's size before the user changes it: the whole Normal card with its lower
    // seal label at real size, and the toolbar; no more than the screen has room for.
    QSize defaultSize() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Shown, the window has its fonts and its screen for certain: it grows to hold what they
    // need.
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void fillOwnSlots(const Clock& clock);
    void run(const Route* route);
    // The drops onto the window.
    void addDesktopItems();
    // The menu entries the window makes itself, where the table of window controls puts them:
    // an item's action (undo, redo, export, the screen's measure), and a menu's own items (the
    // zoom, the recent labels).
    QAction* windowItem(const MenuEntry& entry);
    void fillWindowMenu(const MenuEntry& entry, QMenu* menu);
    void fillRecentMenu();
    // A larger card on the screen: the window grows as far as the card needs and the screen
    // allows; it never shrinks under the user's hand.
    void growToShowCard();

    AppState& state_;
    MessageSink& messages_;
    SystemFontCatalogue fonts_;
    CommonDialog commonDialog_;
    CommandSlots commandSlots_;
    PreviewModel preview_;
    CommandContext context_;
    PreviewWidget* previewWidget_ = nullptr;
    QScrollArea* scrollArea_ = nullptr;
    QHash<QString, QAction*> menuActions_;
    QHash<QString, QAction*> toolbarActions_;
    std::unique_ptr<HelpController> help_;
    std::unique_ptr<ActivationGuard> activationGuard_;
    std::unique_ptr<UndoHistory> history_;
    RecentLabels recent_;
    ExportChoice exportChoice_;
    QMenu* recentMenu_ = nullptr;
    CardZoom* zoom_ = nullptr;
    std::unique_ptr<ScreenCalibrations> screenCalibrations_;
    ScreenRealSize* realSize_ = nullptr;
    std::unique_ptr<TapeAdvice> tapeAdvice_;
    bool closing_ = false;
    bool quitConfirmed_ = false;
};

} // namespace plimo
