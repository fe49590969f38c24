#include "window_mode.h"

#include "platform/cli_registry.h"
#include "platform/console.h"

namespace plimo {

bool displayAvailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

int runWindowMode(const QString& argument, const cli::Registry& registry) {
    if (!displayAvailable()) {
        printToStderr(QStringLiteral(
            "plimo: no display is available (DISPLAY and WAYLAND_DISPLAY are not set), "
            "so the label window cannot open; 'plimo --help' lists the commands that "
            "need no window.\n"));
        return 1;
    }
    QString text = QStringLiteral("The label window is not in this build yet");
    if (!argument.isEmpty())
        text += QStringLiteral(" (asked to open %1)").arg(argument);
    text += QStringLiteral(". What plimo can do without a window:\n") + registry.usage();
    printToStdout(text);
    return 0;
}

} // namespace plimo
