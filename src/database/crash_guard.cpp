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
int savedStderr = -1;
struct sigaction previousActions[kCrashSignals.size()];
// A crash by stack overflow leaves no stack for the handler.
alignas(16) char alternateStack[64 * 1024];
stack_t previousStack;

void onCrash(int) {
    if (savedStderr >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(savedStderr, crashLine, crashLineLength);
    }
    ::_exit(1);
}

} // namespace

CrashGuard::CrashGuard(const QString& line) {
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    crashLineLength = std::min(static_cast<size_t>(bytes.size()), sizeof crashLine);
    std::memcpy(crashLine, bytes.constData(), crashLineLength);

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
