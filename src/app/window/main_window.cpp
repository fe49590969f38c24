// SPDX-License-Identifier: GPL-3.0-or-later
#include "main_window.h"

#include "app/window/about_box.h"
#include "app/window/activation_guard.h"
#include "app/window/card_zoom.h"
#include "app/window/help.h"
#include "app/window/routes.h"
#include "app/window/screen_real_size.h"
#include "app/window/screen_scale.h"
#include "app/window/toolbar_icons.h"
#include "app/window/undo_history.h"
#include "app/window/window_controls.h"
#include "document/backup.h"
#include "layout/preview_layout.h"
#include "layout/preview_widget.h"
#include "platform/message_sink.h"
#include "platform/units.h"
#include "tracks/tape_advice.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QSessionManager>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace plimo {

namespace {

// The place the window has always opened at; the window system may put it elsewhere.
constexpr int kLeftTwips = 60;
constexpr int kTopTwips = 675;

// Asks for room for the whole card, so that the window's default size shows it without
// scrolling; made smaller, it scrolls.
class PreviewArea final : public QScrollArea {
public:
    QSize sizeHint() const override {
        const int frame = 2 * frameWidth();
        return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
    }
};

} // namespace

MainWindow::MainWindow(AppState& state, MessageSink& messages, CommonDialogBackend& dialogs,
                       const Clock& clock, CommandSlots commandSlots)
    : state_(state), messages_(messages), commonDialog_(dialogs),
      commandSlots_(std::move(commandSlots)), context_{state,
                                                       messages,
                                                       this,
                                                       commonDialog_,
                                                       preview_.pictureImage(),
                                                       fonts_,
                                                       [this](const QString& path) {
                                                           recent_.add(path);
                                                       }} {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kMainWindowCaption);

    fillOwnSlots(clock);
    history_ = std::make_unique<UndoHistory>(state_, [this] { refreshPreview(); });
    commandSlots_ = history_->recorded(commandSlots_);

    previewWidget_ = new PreviewWidget(preview_);
    previewWidget_->setObjectName(QStringLiteral("preview"));
    previewWidget_->resize(previewWidget_->sizeHint());
    connect(previewWidget_, &PreviewWidget::controlClicked, this, &MainWindow::runPreviewControl);
    scrollArea_ = new PreviewArea;
    scrollArea_->setObjectName(QStringLiteral("previewArea"));
    scrollArea_->setAccessibleName(tr("カードの表示"));
    scrollArea_->setFrameShape(QFrame::NoFrame);
    // The form the card stands on is white; the menu bar, the toolbar and the scroll bars
    // around it follow the desktop's palette.
    QPalette white = scrollArea_->viewport()->palette();
    white.setColor(QPalette::Window, Qt::white);
    scrollArea_->viewport()->setPalette(white);
    scrollArea_->viewport()->setBackgroundRole(QPalette::Window);
    scrollArea_->viewport()->setAutoFillBackground(true);
    scrollArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scrollArea_->setWidget(previewWidget_);
    setCentralWidget(scrollArea_);
    // The card takes its real size before anything that stands on it is laid out.
    screenCalibrations_ = std::make_unique<ScreenCalibrations>();
    realSize_ = new ScreenRealSize(*this, *previewWidget_, *screenCalibrations_, messages_);
    realSize_->update();
    tapeAdvice_ = std::make_unique<TapeAdvice>(*this, *previewWidget_, state_);

    zoom_ = new CardZoom(*previewWidget_, *scrollArea_, this);
    buildMenus();
    buildToolbar();
    addDesktopItems();
    connect(realSize_, &ScreenRealSize::realSizeChanged, this, &MainWindow::growToShowCard);

    move(qRound(units::twipsToScreenDots(kLeftTwips)), qRound(units::twipsToScreenDots(kTopTwips)));
    resize(defaultSize());

    // Lower layers redraw through here after they changed the label; the database window does so
    // while no command runs, and its change is a step of its own.
    state_.refreshPreviewHook = [this] {
        history_->noteChange(tr("データベース操作"));
        refreshPreview();
    };
    state_.repaintPreviewHook = [this] { previewWidget_->update(); };
    help_ = std::make_unique<HelpController>(*this, messages_);
    activationGuard_ = std::make_unique<ActivationGuard>(*this, [this] { refreshPreview(); });
}

MainWindow::~MainWindow() {
    activationGuard_.reset();
    help_.reset();
    state_.refreshPreviewHook = nullptr;
    state_.repaintPreviewHook = nullptr;
}

QSize MainWindow::defaultSize() const {
    // The card's size, which changes with the screen, reaches the window's size hint through the
    // scroll area.
    scrollArea_->updateGeometry();
    if (layout())
        layout()->invalidate();
    QSize wanted = sizeHint();
    // The toolbar's buttons and the status bar's text in the desktop's font may need more than
    // the card does: laid out at its present size, the window finds how much more it must be
    // to hold all of them.
    if (layout()) {
        layout()->activate();
        int shortDown = 0;
        if (const QWidget* toolbar = findChild<QToolBar*>(QStringLiteral("Toolbar1")))
            shortDown = toolbar->sizeHint().height() - toolbar->height();
        int shortAcross = 0;
        for (const QLabel* label : statusBar()->findChildren<QLabel*>()) {
            if (label->isVisibleTo(this))
                shortAcross = std::max(shortAcross, label->sizeHint().width() - label->width());
        }
        wanted = wanted.expandedTo(QSize(shortAcross > 0 ? width() + shortAcross : 0,
                                         shortDown > 0 ? height() + shortDown : 0));
    }
    const QScreen* shownOn = screen();
    if (!shownOn)
        return wanted;
    // The window's frame, once the window system has given it one.
    const QSize frame = isVisible() ? frameGeometry().size() - geometry().size() : QSize();
    return wanted.boundedTo(shownOn->availableGeometry().size() - frame);
}

void MainWindow::growToShowCard() {
    const QSize grown = size().expandedTo(defaultSize());
    if (grown != size())
        resize(grown);
}

void MainWindow::fillOwnSlots(const Clock& clock) {
    commandSlots_.fill(CommandSlot::NewLabel, [this, &clock](CommandContext& context) {
        resetDocument(context.state.document, context.state.session, clock);
        refreshPreview();
    });
    commandSlots_.fill(CommandSlot::Quit, [this](CommandContext&) { close(); });
    commandSlots_.fill(CommandSlot::About, [this](CommandContext&) {
        AboutBox about(this);
        about.exec();
    });
    commandSlots_.fill(CommandSlot::Help, [this](CommandContext&) { help_->sendHelpKey(); });
}

void MainWindow::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setNativeMenuBar(false);
    const auto addItems = [this](QMenu* menu, const MenuEntry& entry, auto& self) -> void {
        for (const MenuEntry& item : entry.items) {
            if (item.isSeparator()) {
                menu->addSeparator()->setObjectName(item.name);
            } else if (item.isMenu()) {
                QMenu* submenu = menu->addMenu(shownCaption(item));
                submenu->setObjectName(item.name);
                submenu->menuAction()->setObjectName(item.name);
                if (item.madeByWindow)
                    fillWindowMenu(item, submenu);
                self(submenu, item, self);
            } else if (item.madeByWindow) {
                QAction* action = windowItem(item);
                action->setObjectName(item.name);
                action->setShortcuts(menuShortcuts(item.name));
                menu->addAction(action);
                menuActions_.insert(item.name, action);
            } else {
                QAction* action = menu->addAction(shownCaption(item));
                action->setObjectName(item.name);
                action->setShortcuts(menuShortcuts(item.name));
                const Route* route = findMenuRoute(item.name);
                action->setEnabled(route && routeAvailable(*route, commandSlots_));
                connect(action, &QAction::triggered, this,
                        [this, name = item.name] { runMenuItem(name); });
                menuActions_.insert(item.name, action);
            }
        }
    };
    for (const MenuEntry& entry : menuBarEntries()) {
        QMenu* menu = bar->addMenu(shownCaption(entry));
        menu->setObjectName(entry.name);
        menu->menuAction()->setObjectName(entry.name);
        if (entry.madeByWindow)
            fillWindowMenu(entry, menu);
        addItems(menu, entry, addItems);
    }
}

void MainWindow::buildToolbar() {
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("Toolbar1"));
    toolbar->setWindowTitle(QStringLiteral("Toolbar1"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setOrientation(Qt::Vertical);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(24, 24));
    toolbar->toggleViewAction()->setEnabled(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const ToolbarButton& button : toolbarButtons()) {
        if (button.isSeparator()) {
            toolbar->addSeparator();
            continue;
        }
        QAction* action = toolbar->addAction(toolbarIcon(button.picture), button.caption);
        action->setObjectName(QStringLiteral("Toolbar1_") + button.key);
        action->setToolTip(shownTooltip(button));
        action->setData(button.key);
        const Route* route = findToolbarRoute(button.key);
        action->setEnabled(route && routeAvailable(*route, commandSlots_));
        connect(action, &QAction::triggered, this,
                [this, key = button.key] { runToolbarKey(key); });
        toolbarActions_.insert(button.key, action);
    }
    addToolBar(Qt::RightToolBarArea, toolbar);
    // The button that shows the keys a short window has no room for has no caption of its own.
    if (auto* more = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("その他のボタン"));
    statusBar()->setAccessibleName(tr("ステータスバー"));
}

void MainWindow::run(const Route* route) {
    if (!route || !routeAvailable(*route, commandSlots_))
        return;
    runRoute(*route, commandSlots_, context_);
}

void MainWindow::runMenuItem(const QString& itemName) {
    run(findMenuRoute(itemName));
}

void MainWindow::runToolbarKey(const QString& key) {
    run(findToolbarRoute(key));
}

void MainWindow::runPreviewControl(const QString& controlName) {
    run(findPreviewRoute(controlName));
}

void MainWindow::refreshPreview() {
    plimo::refreshPreview(preview_, state_.document, {fonts_, messages_});
    tapeAdvice_->refresh();
    previewWidget_->update();
    history_->settle();
}

bool MainWindow::confirmQuit() {
    const MessageAnswer answer = messages_.show({tr("Plimo終了確認"), tr("本当に終了しますか？"),
                                                 MessageIcon::None, MessageButtons::OkCancel});
    const SaveResult backup = writeBackup(state_.document);
    if (!backup.saved)
        messages_.show(backupFailureMessage(backup));
    commandSlots_.run(CommandSlot::CloseDatabaseWindow, context_);
    return answer == MessageAnswer::Ok;
}

void MainWindow::quitWithoutQuestion() {
    writeBackup(state_.document);
    commandSlots_.run(CommandSlot::CloseDatabaseWindow, context_);
}

void MainWindow::commitSessionData(QSessionManager& manager) {
    if (!manager.allowsInteraction()) {
        quitWithoutQuestion();
        return;
    }
    const bool accepted = confirmQuit();
    manager.release();
    if (accepted)
        quitConfirmed_ = true;
    else
        manager.cancel();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Once the window system has laid the window out and the first refresh has filled it.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, &MainWindow::growToShowCard);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (quitConfirmed_) {
        event->accept();
        return;
    }
    // A second close request while the question is still open (the window system asking again)
    // must not stack a second question.
    if (closing_) {
        event->ignore();
        return;
    }
    closing_ = true;
    const bool accepted = confirmQuit();
    closing_ = false;
    if (accepted)
        event->accept();
    else
        event->ignore();
}

} // namespace plimo
