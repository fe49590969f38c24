// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_cli.h"

#include "database/access_reader.h"
#include "database/crash_guard.h"
#include "database/import_writer.h"
#include "database/sqlite_connection.h"
#include "document/command_line_load.h"
#include "platform/cli_registry.h"
#include "platform/console.h"

#include <QCoreApplication>

#include <new>

namespace plimo {

namespace {

// Prints one line, the number of records taken over, and exits 0; or prints the reason on
// standard error and exits 1, having created or changed no store. Everything is read before the
// store is touched, so a crash while reading leaves nothing behind.
int runImportMdb(const cli::Invocation& invocation) {
    const QString& accessPath = invocation.operands.at(0);
    const QString storePath = invocation.operands.value(1, kStoreFileName);

    // Running out of memory is said as such, not taken for a damaged file: nothing has been
    // written by then, and what was begun is undone as the objects go.
    AccessReadResult read;
    try {
        const QString crashed = QCoreApplication::translate(
            "plimo::DatabaseCli", "Access ファイルを読む途中で異常終了しました"
                                  "（ファイルが壊れています）");
        const CrashGuard guard(QStringLiteral("plimo: %1: %2").arg(accessPath, crashed),
                               QStringLiteral("plimo: %1: %2").arg(accessPath, kOutOfMemory));
        read = readAccessLabels(accessPath);
    } catch (const std::bad_alloc&) {
        read = {{}, kOutOfMemory};
    }
    if (!read.error.isEmpty()) {
        printCommandLineError(accessPath + QStringLiteral(": ") + read.error);
        return 1;
    }
    StoreResult<qint64> written;
    try {
        written = writeImportedLabels(storePath, read.rows);
    } catch (const std::bad_alloc&) {
        written = StoreResult<qint64>::failed(
            QCoreApplication::translate("plimo::DatabaseCli", "書き込めません（%1）")
                .arg(kOutOfMemory));
    }
    if (!written.ok()) {
        printCommandLineError(storePath + QStringLiteral(": ") + written.error);
        return 1;
    }
    printToStdout(QString::number(written.value) + QLatin1Char('\n'));
    return 0;
}

} // namespace

void registerDatabaseCliModes(cli::Registry& registry) {
    registry.addMode({.name = QStringLiteral("--import-mdb"),
                      .operandSyntax = QStringLiteral("IN.mdb [OUT.sqlite]"),
                      .minOperands = 1,
                      .maxOperands = 2,
                      .summary = QStringLiteral("append every row of the Access file's table "
                                                "Label_Index to OUT (default Plimodb.sqlite), "
                                                "print how many"),
                      .app = cli::AppKind::Core,
                      .run = runImportMdb});
}

} // namespace plimo
