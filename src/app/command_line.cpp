#include "command_line.h"

#include "app/cli_registrars.h"
#include "app/screenshot.h"
#include "app/window_mode.h"
#include "platform/cli_registry.h"
#include "platform/console.h"
#include "platform/file_name.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>
#include <new>

namespace plimo {

namespace {

// Qt reads its own options from argv; the program's arguments are parsed before, so Qt gets only
// the program's name.
std::unique_ptr<QCoreApplication> makeApplication(cli::AppKind kind, char* programName) {
    static int argc = 1;
    static char* argv[] = {programName, nullptr};
    switch (kind) {
    case cli::AppKind::None:
        return nullptr;
    case cli::AppKind::Core:
        return std::make_unique<QCoreApplication>(argc, argv);
    case cli::AppKind::Gui:
        return std::make_unique<QGuiApplication>(argc, argv);
    case cli::AppKind::Widgets:
        return std::make_unique<QApplication>(argc, argv);
    }
    return nullptr;
}

int runGuardedCommandLine(int argc, char** argv);

} // namespace

// Memory that runs out anywhere ends the program with one line that says so and status 1. Files
// are written whole or not at all (the save goes to a temporary first), so nothing is left
// half-written.
int runCommandLine(int argc, char** argv) {
    try {
        return runGuardedCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        printOutOfMemory();
        return 1;
    }
}

namespace {

int runGuardedCommandLine(int argc, char** argv) {
    // File names are bytes; decoded so that they come back byte for byte, whatever the locale.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(decodeFileName(argv[i]));

    cli::Registry registry;
    registry.addMode({.name = QStringLiteral("--help"),
                      .summary = QStringLiteral("print this help"),
                      .app = cli::AppKind::None,
                      .run = [&registry](const cli::Invocation&) {
                          printToStdout(registry.usage());
                          return 0;
                      }});
    registerLayerCliModes(registry);
    registerScreenshotMode(registry);

    const cli::Parsed parsed = registry.parse(arguments);
    if (!parsed.error.isEmpty()) {
        printToStderr(QStringLiteral("plimo: ") + parsed.error + QLatin1Char('\n') +
                      registry.usage());
        return cli::kExitUsage;
    }
    if (!parsed.mode)
        return runWindowMode(parsed.invocation.operands.join(QLatin1Char(' ')), argv[0]);

    // Window-less modes never need a screen, and must not wait for one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application =
        makeApplication(parsed.mode->app, argv[0]);
    const int status = parsed.mode->run(parsed.invocation);
    if (status == cli::kExitUsage)
        printToStderr(registry.usage());
    return status;
}

} // namespace

} // namespace plimo
