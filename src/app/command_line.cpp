// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include "app/app_setup.h"
#include "app/cli_registrars.h"
#include "app/screenshot.h"
#include "app/window_mode.h"
#include "platform/cli_registry.h"
#include "platform/console.h"
#include "platform/file_name.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <new>
#include <unistd.h>
#include <vector>

namespace plimo {

namespace {

// The options QApplication and its platforms take for themselves, as every Qt program does:
// with "-" or "--", before or after the program's own, until "--" ends the options. Those of
// the first list take the next argument as their value; the "=" forms are Qt's own too.
const QList<QByteArray> kQtValueOptions = {"platform",        "platformpluginpath",
                                           "platformtheme",   "plugin",
                                           "qwindowgeometry", "geometry",
                                           "qwindowtitle",    "title",
                                           "qwindowicon",     "icon",
                                           "display",         "name",
                                           "session",         "style",
                                           "stylesheet",      "visual"};
const QList<QByteArray> kQtFlags = {"reverse", "nograb",      "dograb",
                                    "sync",    "testability", "widgetcount"};
const QList<QByteArray> kQtEqualsOptions = {"style=", "stylesheet=", "qmljsdebugger=", "session="};

// The command line parted: the program's own arguments and Qt's (with their values), and what Qt
// is told of the screen, which the window's check of the display must know.
struct ArgumentParts {
    QList<char*> program;
    QList<char*> qt;
    // For a window-less mode: Qt's options less those that choose a platform or a display, as
    // such a mode never opens a window.
    QList<char*> qtWithoutScreen;
    QByteArray platform;
    QByteArray display;
    QByteArray missingValue; // a value option at the end, without its value
};

QByteArray qtOptionName(const char* argument) {
    QByteArray name(argument);
    if (name.startsWith("--"))
        name.remove(0, 2);
    else if (name.startsWith('-'))
        name.remove(0, 1);
    else
        return {};
    return name;
}

ArgumentParts partArguments(int argc, char** argv) {
    ArgumentParts parts;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray name = optionsEnded ? QByteArray() : qtOptionName(argv[i]);
        if (qstrcmp(argv[i], "--") == 0)
            optionsEnded = true;
        const bool screen = name == "platform" || name == "display" ||
                            name == "platformpluginpath" || name == "platformtheme";
        if (kQtValueOptions.contains(name)) {
            if (i + 1 >= argc) {
                parts.missingValue = argv[i];
                break;
            }
            if (name == "platform")
                parts.platform = argv[i + 1];
            if (name == "display")
                parts.display = argv[i + 1];
            parts.qt << argv[i] << argv[i + 1];
            if (!screen)
                parts.qtWithoutScreen << argv[i] << argv[i + 1];
            ++i;
        } else if (kQtFlags.contains(name) ||
                   std::any_of(kQtEqualsOptions.begin(), kQtEqualsOptions.end(),
                               [&](const QByteArray& start) { return name.startsWith(start); })) {
            parts.qt << argv[i];
            parts.qtWithoutScreen << argv[i];
        } else {
            parts.program << argv[i];
        }
    }
    return parts;
}

// Qt reads its own options from argv: it is given the program's name and Qt's options, which the
// program's own grammar never sees.
std::unique_ptr<QCoreApplication> makeApplication(cli::AppKind kind, char* programName,
                                                  const QList<char*>& qtOptions) {
    static int argc = 0;
    static std::vector<char*> argv;
    argv.assign(1, programName);
    argv.insert(argv.end(), qtOptions.begin(), qtOptions.end());
    argv.push_back(nullptr);
    argc = int(argv.size()) - 1;
    switch (kind) {
    case cli::AppKind::None:
        return nullptr;
    case cli::AppKind::Core:
        return std::make_unique<QCoreApplication>(argc, argv.data());
    case cli::AppKind::Gui:
        return std::make_unique<QGuiApplication>(argc, argv.data());
    case cli::AppKind::Widgets:
        return std::make_unique<QApplication>(argc, argv.data());
    }
    return nullptr;
}

int runGuardedCommandLine(int argc, char** argv);

QtMessageHandler qtHandler = nullptr;
QByteArray runtimeDirectoryMade; // removed by endWhenNoThreadStarts too

// Qt does not check that the threads it starts for its own work have started: when no memory is
// left for a thread's stack, the work handed to it is never done, and whoever waits for it (the
// image drawing waits for its filling threads) waits for good. So a thread that cannot be
// started ends the program, as memory that runs out anywhere else does. Only the one line goes
// out and nothing is unwound: the failure may come from any thread, with Qt's locks held.
// Nothing is left half-written, as every file goes to a temporary name first.
void endWhenNoThreadStarts(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
    if (message.startsWith(QLatin1String("QThread::start: Thread creation error"))) {
        printOutOfMemory();
        if (!runtimeDirectoryMade.isEmpty())
            ::rmdir(runtimeDirectoryMade.constData());
        ::_exit(1);
    }
    if (qtHandler)
        qtHandler(type, context, message);
}

// Qt warns on standard error when the session has no runtime folder (a cron job, ssh, a container),
// which would break the one-line-per-message rule of the window-less modes. Such a run gets a
// private folder of its own (owner only, as mkdtemp makes it), removed when the run ends.
std::unique_ptr<QTemporaryDir> makeRuntimeDirectoryIfMissing() {
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return nullptr;
    auto directory =
        std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/plimo-runtime-XXXXXX"));
    if (!directory->isValid())
        return nullptr;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(directory->path()));
    runtimeDirectoryMade = QFile::encodeName(directory->path());
    return directory;
}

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
    const ArgumentParts parts = partArguments(argc, argv);
    // File names are bytes; decoded so that they come back byte for byte, whatever the locale.
    QStringList arguments;
    for (const char* argument : parts.program)
        arguments.append(decodeFileName(argument));

    cli::Registry registry;
    registry.addMode({.name = QStringLiteral("--help"),
                      .summary = QStringLiteral("print this help"),
                      .app = cli::AppKind::None,
                      .run = [&registry](const cli::Invocation&) {
                          printToStdout(registry.usage());
                          return 0;
                      }});
    registry.addMode({.name = QStringLiteral("--version"),
                      .summary = QStringLiteral("print the program's name and version"),
                      .app = cli::AppKind::None,
                      .run = [](const cli::Invocation&) {
                          printToStdout(QStringLiteral("plimo " PLIMO_VERSION "\n"));
                          return 0;
                      }});
    registerLayerCliModes(registry);
    registerScreenshotMode(registry);

    if (!parts.missingValue.isEmpty()) {
        printToStderr(QStringLiteral("plimo: Qt's option %1 needs a value\n")
                          .arg(QString::fromLocal8Bit(parts.missingValue)) +
                      registry.usage());
        return cli::kExitUsage;
    }
    const cli::Parsed parsed = registry.parse(arguments);
    if (!parsed.error.isEmpty()) {
        printToStderr(QStringLiteral("plimo: ") + parsed.error + QLatin1Char('\n') +
                      registry.usage());
        return cli::kExitUsage;
    }
    if (!parsed.mode)
        return runWindowMode(parsed.invocation.operands.join(QLatin1Char(' ')), argv[0],
                             {parts.qt, parts.platform, parts.display});

    // Window-less modes never need a screen, and must not wait for one.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QTemporaryDir> runtimeDirectory = makeRuntimeDirectoryIfMissing();
    qtHandler = qInstallMessageHandler(endWhenNoThreadStarts);
    const std::unique_ptr<QCoreApplication> application =
        makeApplication(parsed.mode->app, argv[0], parts.qtWithoutScreen);
    // Before the mode runs, so that every message it writes is in the interface's language.
    if (application)
        installTranslations(*application, TranslationUse::CommandLine);
    const int status = parsed.mode->run(parsed.invocation);
    if (status == cli::kExitUsage)
        printToStderr(registry.usage());
    return status;
}

} // namespace

} // namespace plimo
