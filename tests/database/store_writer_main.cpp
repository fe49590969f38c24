// SPDX-License-Identifier: GPL-3.0-or-later
// A second copy of the program as far as the label store is concerned: it opens the store it is
// given (a file, or a postgresql:// URI), says "open", waits for a line on standard input and then
// adds the records one by one through the store, each in its own transaction, telling the key of
// each as soon as it is stored.
//
//     store_writer STORE COUNT PREFIX
//
// Record i is titled "PREFIX i", with the song lists "A of PREFIX i" and "B of PREFIX i". The
// exit status is 0 when every record was added, 1 with the reason on standard error otherwise.

#include "database/label_store.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

using namespace plimo;

namespace {

int fail(const QString& why) {
    QTextStream(stderr) << why << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool isCount = false;
    const int count = arguments.value(2).toInt(&isCount);
    if (arguments.size() != 4 || !isCount || count < 0)
        return fail(QStringLiteral("usage: store_writer STORE COUNT PREFIX"));
    const QString& prefix = arguments[3];

    // SQLite's busy wait is not fair: the copy that holds the lock may keep it for all its adds,
    // each as long as the disk's flush. What is tested is that no record is lost or doubled, so
    // the wait here does not hang on how fast the disk is.
    constexpr int kBusyTimeoutMs = 60'000;
    QString problem;
    const std::optional<StoreLocation> location = parseStoreLocation(arguments[1], &problem);
    if (!location)
        return fail(problem);
    LabelStore store;
    if (const StoreOpening opening = store.open(*location, kBusyTimeoutMs);
        opening.access != StoreAccess::ReadWrite)
        return fail(opening.message);
    std::puts("open");
    std::fflush(stdout);
    char go[16];
    if (!std::fgets(go, sizeof go, stdin))
        return fail(QStringLiteral("no go"));

    for (int i = 0; i < count; ++i) {
        const QString title = prefix + QLatin1Char(' ') + QString::number(i);
        const StoreResult<qint64> added =
            store.add(title, QStringLiteral("A of ") + title, QStringLiteral("B of ") + title);
        if (!added.ok())
            return fail(title + QStringLiteral(": ") + added.error);
        std::printf("%lld\n", static_cast<long long>(added.value));
        std::fflush(stdout);
    }
    return 0;
}
