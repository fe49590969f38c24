// SPDX-License-Identifier: GPL-3.0-or-later
// glib first, before Qt, whose keyword macros clash with its names.
#include <glib.h>

#include "crash_guard.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plimo {

namespace {

constexpr std::array kCrashSignals{SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};

// The handler may only touch what is ready before the crash: a fixed buffer and descriptors.
char crashLine[2048];
size_t crashLineLength = 0;
char outOfMemoryLine[2048];
size_t outOfMemoryLineLength = 0;
guint glibHandler = 0;
int savedStderr = -1;
struct sigaction previousActions[kCrashSignals.size()];
// A crash by stack overflow leaves no stack for the handler.
alignas(16) char alternateStack[64 * 1024];
stack_t previousStack;

[[noreturn]] void endWith(const char* line, size_t length) {
    if (savedStderr >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(savedStderr, line, length);
    }
    ::_exit(1);
}

void onCrash(int) {
    endWith(crashLine, crashLineLength);
}

size_t copyLine(const QString& line, char* buffer, size_t size) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    const size_t length = std::min(static_cast<size_t>(bytes.size()), size);
    std::memcpy(buffer, bytes.constData(), length);
    return length;
}

// GLib's fatal errors end the process right after the handler. The one its allocator raises,
// "failed to allocate N bytes", is no damaged file.
void onGlibError(const gchar*, GLogLevelFlags, const gchar* message, gpointer) {
    if (message && std::strstr(message, "failed to allocate"))
        endWith(outOfMemoryLine, outOfMemoryLineLength);
    endWith(crashLine, crashLineLength);
}

} // namespace

CrashGuard::CrashGuard(const QString& line, const QString& outOfMemory) {
    crashLineLength = copyLine(line, crashLine, sizeof crashLine);
    outOfMemoryLineLength = copyLine(outOfMemory, outOfMemoryLine, sizeof outOfMemoryLine);
    glibHandler =
        g_log_set_handler("GLib", static_cast<GLogLevelFlags>(G_LOG_LEVEL_ERROR | G_LOG_FLAG_FATAL),
                          onGlibError, nullptr);

    std::fflush(stderr);
    savedStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (const int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC); quiet >= 0) {
        ::dup2(quiet, STDERR_FILENO);
        ::close(quiet);
    }

    stack_t stack{};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    ::sigaltstack(&stack, &previousStack);

    struct sigaction action {};
    action.sa_handler = onCrash;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < kCrashSignals.size(); ++i)
        ::sigaction(kCrashSignals[i], &action, &previousActions[i]);
}

CrashGuard::~CrashGuard() {
    g_log_remove_handler("GLib", glibHandler);
    for (size_t i = 0; i < kCrashSignals.size(); ++i)
        ::sigaction(kCrashSignals[i], &previousActions[i], nullptr);
    ::sigaltstack(&previousStack, nullptr);

    std::fflush(stderr);
    if (savedStderr >= 0) {
        ::dup2(savedStderr, STDERR_FILENO);
        ::close(savedStderr);
        savedStderr = -1;
    }
}

} // namespace plimo
