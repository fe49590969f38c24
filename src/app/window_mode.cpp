// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_mode.h"

#include "app/app_setup.h"
#include "app/command_registrars.h"
#include "app/guarded_application.h"
#include "app/startup.h"
#include "app/window/main_window.h"
#include "app/window/recent_labels.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/qt_message_sink.h"
#include "tracks/track_import_commands.h"

#include <QScopeGuard>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace plimo {

namespace {

// The local X server of a display name such as ":1" or ":1.0", by the socket it listens on
// (Linux's abstract socket first, then the file). Qt ends the process when it cannot connect,
// so the program asks first and explains. Remote and other displays are left to Qt.
bool localXServerAnswers(const QByteArray& display) {
    if (!display.startsWith(':'))
        return true;
    QByteArray number = display.mid(1);
    if (const qsizetype dot = number.indexOf('.'); dot >= 0)
        number.truncate(dot);
    bool isNumber = false;
    number.toInt(&isNumber);
    if (!isNumber)
        return true;
    const QByteArray path = "/tmp/.X11-unix/X" + number;
    for (bool abstract : {true, false}) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return true;
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const int offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.constData(), size_t(path.size()));
        const socklen_t length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + path.size());
        const bool connected =
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
        ::close(fd);
        if (connected)
            return true;
    }
    return false;
}

// Empty when the window can open, otherwise why not. A platform named on the command line is
// Qt's to open, as one named in the environment; a display named there is the one to ask.
QString displayProblem(const QtOptions& qt) {
    if (!qt.platform.isEmpty() ||
        (qt.display.isEmpty() && (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
                                  !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))))
        return {};
    const QByteArray display = qt.display.isEmpty() ? qgetenv("DISPLAY") : qt.display;
    if (display.isEmpty())
        return QStringLiteral("no display is available (DISPLAY and WAYLAND_DISPLAY are not "
                              "set)");
    if (!localXServerAnswers(display))
        return QStringLiteral("the display %1 does not answer")
            .arg(QString::fromLocal8Bit(display));
    return {};
}

} // namespace

int runWindowMode(const QString& argument, char* programName, const QtOptions& qt) {
    if (const QString problem = displayProblem(qt); !problem.isEmpty()) {
        printToStderr(QStringLiteral("plimo: %1, so the label window cannot open; 'plimo --help' "
                                     "lists the commands that need no window.\n")
                          .arg(problem));
        return 1;
    }
    int status = 0;
    {
        std::vector<char*> argv{programName};
        argv.insert(argv.end(), qt.arguments.begin(), qt.arguments.end());
        argv.push_back(nullptr);
        int argc = int(argv.size()) - 1;
        GuardedApplication application(argc, argv.data());
        prepareApplication(application);

        AppState state;
        QtMessageSink messages;
        application.setMessages(&messages);
        const auto forgetMessages = qScopeGuard([&] { application.setMessages(nullptr); });
        QtCommonDialogBackend dialogs;
        const SystemClock clock;
        const StartupLoad load = startUp(state, argument, messages, clock);
        // A label named on the command line is a load like any other.
        RecentLabels recent;
        noteStartupLabel(recent, argument, load.result, labelFilePath(state.session));

        CommandSlots commandSlots;
        registerLayerCommands(commandSlots);
        MainWindow window(state, messages, dialogs, clock, std::move(commandSlots));
        messages.setParent(&window);
        dialogs.setParent(&window);
        QObject::connect(&application, &QGuiApplication::commitDataRequest, &window,
                         &MainWindow::commitSessionData);
        window.show();
        // The first activation draws the preview; without a window manager nobody else would
        // activate the window.
        window.activateWindow();
        if (!load.warning.isEmpty())
            QTimer::singleShot(0, &window, [&] {
                messages.show({kApplicationTitle, load.warning, MessageIcon::Exclamation,
                               MessageButtons::Ok});
            });
        status = application.exec();
    }
    // A cancelled import may still be in TagLib, over a file it takes minutes to read: the
    // window, the label's backup and the settings are done with, and what the program's statics
    // would tear down is nothing the thread needs to finish.
    if (trackReadsRunning()) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace plimo
