// SPDX-License-Identifier: GPL-3.0-or-later
// glib first, before Qt, whose keyword macros clash with its names.
#include <glib.h>

#include "database/crash_guard.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

#include <csignal>

using namespace plimo;

namespace {

const char kChildVariable[] = "PLIMO_CRASH_GUARD_CHILD";

// In the child, under a guard: what a damaged Access file can make the library do.
int runChild(const QByteArray& what) {
    const CrashGuard guard(QStringLiteral("crashed"), QStringLiteral("out of memory"));
    if (what == "glib-allocation")
        g_free(g_malloc(gsize{1} << 45)); // more than any machine has to give
    else if (what == "segfault")
        std::raise(SIGSEGV);
    else if (what == "abort")
        std::abort();
    return 0;
}

} // namespace

// What the window-less Access import prints when the library that reads the file ends the
// process: a crash is a damaged file, GLib's failed allocation is memory that ran out. Each case
// runs in a child, this program again.
class TestCrashGuard : public QObject {
    Q_OBJECT

private slots:
    void endsWithItsLine_data() {
        QTest::addColumn<QByteArray>("what");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("err");
        QTest::newRow("GLib allocation fails")
            << QByteArray("glib-allocation") << 1 << QByteArray("out of memory\n");
        QTest::newRow("segmentation fault")
            << QByteArray("segfault") << 1 << QByteArray("crashed\n");
        QTest::newRow("abort") << QByteArray("abort") << 1 << QByteArray("crashed\n");
        QTest::newRow("nothing happens") << QByteArray("nothing") << 0 << QByteArray();
    }
    void endsWithItsLine() {
        QFETCH(QByteArray, what);
        QFETCH(int, status);
        QFETCH(QByteArray, err);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(kChildVariable, QString::fromLatin1(what));
        // AddressSanitizer would end the process on a failed allocation itself.
        if (environment.contains("ASAN_OPTIONS"))
            environment.insert("ASAN_OPTIONS",
                               environment.value("ASAN_OPTIONS") + ":allocator_may_return_null=1");
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), status);
        QCOMPARE(child.readAllStandardError(), err);
    }
};

int main(int argc, char** argv) {
    if (const QByteArray what = qgetenv(kChildVariable); !what.isEmpty())
        return runChild(what);
    QCoreApplication app(argc, argv);
    TestCrashGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crash_guard.moc"
