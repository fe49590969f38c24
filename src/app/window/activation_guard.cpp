// SPDX-License-Identifier: GPL-3.0-or-later
#include "activation_guard.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace plimo {

ActivationGuard::ActivationGuard(QWidget& mainWindow, std::function<void()> refresh)
    : mainWindow_(mainWindow), refresh_(std::move(refresh)) {
    qApp->installEventFilter(this);
}

ActivationGuard::~ActivationGuard() {
    qApp->removeEventFilter(this);
}

bool ActivationGuard::isOwnWindow(const QObject* object) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget && widget->isWindow() && widget->objectName().startsWith(QStringLiteral("frm"));
}

bool ActivationGuard::mainWindowActivated() {
    if (!pending_ || refreshing_)
        return false;
    pending_ = false;
    refreshing_ = true;
    refresh_();
    refreshing_ = false;
    return true;
}

void ActivationGuard::returnToMainWindow() {
    // Without a window manager (or with one that leaves it to the program) nothing becomes
    // active when a dialog closes, and the preview would never follow the document. The next
    // dialog of a two-dialog click, already open, keeps the focus.
    if (QApplication::activeWindow() || QApplication::activeModalWidget() ||
        !mainWindow_.isVisible())
        return;
    mainWindow_.activateWindow();
}

bool ActivationGuard::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::WindowActivate && type != QEvent::WindowDeactivate && type != QEvent::Hide)
        return false;
    if (watched == &mainWindow_) {
        if (type == QEvent::WindowActivate)
            mainWindowActivated();
    } else if (type != QEvent::WindowActivate && isOwnWindow(watched)) {
        ownWindowLeft();
        if (type == QEvent::Hide)
            QTimer::singleShot(0, this, &ActivationGuard::returnToMainWindow);
    }
    return false;
}

} // namespace plimo
