// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/window/main_window.h"
#include "document/command_slots.h"
#include "document/label_document.h"
#include "fixed_clock.h"
#include "platform/clock.h"
#include "platform/common_dialog.h"
#include "platform/message_sink.h"
#include "recording_message_sink.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The real main window in a test, and the modal dialogs its commands open, answered as a user
// answers them. Only tests that link plimo_app include this.
namespace plimo::test {

// The day new labels get their dates from, unless a test names its own.
inline const QDate kWindowToday(1999, 3, 14);

// frmMain over a state of its own: a new label of the given day, without the default picture
// (the tests look at the layout and the commands, not at that picture), the messages it shows
// kept, its common dialogs answered by Backend. The window is not shown yet.
template <typename Backend = CancellingDialogBackend> struct WindowHarness {
    FixedClock clock;
    AppState state;
    RecordingMessageSink messages;
    Backend backend;
    std::unique_ptr<MainWindow> window;

    explicit WindowHarness(CommandSlots commandSlots = {}, QDate today = kWindowToday)
        : clock(today) {
        resetDocument(state.document, state.session, clock);
        state.document.pictureFile.clear();
        window =
            std::make_unique<MainWindow>(state, messages, backend, clock, std::move(commandSlots));
    }

    // Shows the window and waits until it is the active one, as the user finds it.
    bool showActive() {
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }
};

// The slots as one layer's registration fills them.
template <typename Fill> CommandSlots commandSlotsFilledBy(Fill fill) {
    CommandSlots commandSlots;
    fill(commandSlots);
    return commandSlots;
}

// What the user saw of a dialog that a command opened.
struct SeenDialog {
    QString name;
    QString caption;
    Qt::WindowModality modality = Qt::NonModal;
    bool overMainWindow = false;
};

using DialogStep = std::function<void(QDialog&)>;

// Plays the steps on the modal dialogs a command opens, one step for each dialog as it comes up,
// the way a user answers them, and notes what each dialog was.
class ModalScript {
public:
    ModalScript(QWidget& mainWindow, QList<DialogStep> steps)
        : mainWindow_(mainWindow), steps_(std::move(steps)) {
        QTimer::singleShot(0, &timers_, [this] { poll(); });
    }

    QList<SeenDialog> seen;
    bool finished() const { return steps_.isEmpty(); }

private:
    void poll() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // A guarded pointer: the next dialog may be made where the last one was freed.
        if (dialog && dialog != last_ && dialog->isVisible()) {
            last_ = dialog;
            seen.append({dialog->objectName(), dialog->windowTitle(), dialog->windowModality(),
                         dialog->parentWidget() == &mainWindow_});
            const DialogStep step = steps_.takeFirst();
            step(*dialog);
        }
        if (!steps_.isEmpty())
            QTimer::singleShot(10, &timers_, [this] { poll(); });
    }

    QWidget& mainWindow_;
    QList<DialogStep> steps_;
    QPointer<QDialog> last_;
    // Owns the pending polls, so that none outlives the script.
    QObject timers_;
};

} // namespace plimo::test
