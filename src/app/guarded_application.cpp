// SPDX-License-Identifier: GPL-3.0-or-later
#include "guarded_application.h"

#include "platform/console.h"
#include "platform/message_sink.h"

#include <QScopeGuard>

#include <exception>
#include <new>

namespace plimo {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        report(Failure::OutOfMemory, nullptr);
    } catch (const std::exception& error) {
        report(Failure::Other, error.what());
    } catch (...) {
        report(Failure::Other, nullptr);
    }
    return false;
}

void GuardedApplication::report(Failure failure, const char* what) {
    // Building the text asks for memory too: whatever fails here ends in the line on standard
    // error, which needs none, and never leaves notify.
    try {
        QString text;
        if (failure == Failure::OutOfMemory)
            text = tr("%1。操作を取りやめました。").arg(outOfMemoryReason());
        else if (what && *what)
            text = tr("思わぬ誤りで操作を取りやめました（%1）。").arg(QString::fromLocal8Bit(what));
        else
            text = tr("思わぬ誤りで操作を取りやめました。");
        // The message box runs events of its own; what throws while it is up is written, not
        // stacked in a second box.
        if (reporting_ || !messages_) {
            printToStderr(QStringLiteral("plimo: %1\n").arg(text));
            return;
        }
        reporting_ = true;
        const auto done = qScopeGuard([this] { reporting_ = false; });
        messages_->show({kApplicationTitle, text, MessageIcon::Exclamation, MessageButtons::Ok});
    } catch (...) {
        printOutOfMemory();
    }
}

} // namespace plimo
