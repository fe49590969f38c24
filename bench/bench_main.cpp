// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/font_catalogue.h"

#include <QApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// A warning that every iteration meets (the offscreen platform cannot raise a window) would bury
// the figures: each different message is printed once.
void printEachMessageOnce(QtMsgType, const QMessageLogContext&, const QString& message) {
    static QMutex mutex;
    static QSet<QString> printed;
    QMutexLocker lock(&mutex);
    if (!printed.contains(message)) {
        printed.insert(message);
        std::fprintf(stderr, "%s\n", qPrintable(message));
    }
}

} // namespace

// The windows are painted off screen, so the figures do not depend on a display being there;
// the fonts draw as in the program, the Windows families with their IPA stand-ins.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt gets only the program's name: the arguments are Google Benchmark's.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    qInstallMessageHandler(printEachMessageOnce);
    QApplication application(qtArgc, qtArgv);
    plimo::registerFontSubstitutes();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
