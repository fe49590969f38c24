// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace plimo {

// Decides when the main window's activation redraws the preview: at the first activation, and
// when it becomes active again after one of the program's own windows (the frm… dialogs, the
// About box, the database window) closed or lost the focus. Qt's file, colour, font and print
// dialogs and the message boxes belong to the command that opened them: they never cause a
// refresh, so a message box that a refresh shows cannot start another refresh.
class ActivationGuard : public QObject {
    Q_OBJECT

public:
    ActivationGuard(QWidget& mainWindow, std::function<void()> refresh);
    ~ActivationGuard() override;

    // The program's own windows carry names that start with "frm"; the main window is one too.
    static bool isOwnWindow(const QObject* object);

    // The bookkeeping, apart from Qt's events, so that it can be checked on its own.
    void ownWindowLeft() { pending_ = true; }
    bool mainWindowActivated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void returnToMainWindow();

    QWidget& mainWindow_;
    std::function<void()> refresh_;
    bool pending_ = true; // the first activation draws the preview
    bool refreshing_ = false;
};

} // namespace plimo
