// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

namespace plimo {

// The hourglass of a slow job (a print, an import), for as long as the object lives. A message
// box of the job is shown with the normal cursor (hide, show the message, show again), so the
// user sees it waits for them. A command line without a window has no cursor to change.
class WaitCursor {
public:
    WaitCursor() { show(); }
    ~WaitCursor() { hide(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    void show() {
        if (shown_ || !qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        shown_ = true;
    }
    void hide() {
        if (!shown_)
            return;
        QGuiApplication::restoreOverrideCursor();
        shown_ = false;
    }

private:
    bool shown_ = false;
};

} // namespace plimo
