#pragma once

#include <QString>

namespace plimo {

// Longer than any label library takes; a child that still runs then is taken to hang.
constexpr int kAccessImportTimeoutMs = 60000;

struct AccessImportOutcome {
    bool imported = false;
    qint64 count = 0; // records taken over
    // One line for the window to show: how many records were taken over, or why none were.
    QString message;
};

// Whether the window takes over the Access file before it opens the store: only when there is no
// store yet and there is an Access file beside it.
bool accessImportWanted(const QString& storePath, const QString& accessPath);

// Runs "program --import-mdb accessPath storePath" as a child process and waits for it at most
// timeoutMs, so that an Access file that crashes or hangs the library that reads it cannot take
// the window down with it. A child that takes too long is killed.
AccessImportOutcome runAccessImport(const QString& program, const QString& accessPath,
                                    const QString& storePath,
                                    int timeoutMs = kAccessImportTimeoutMs);

} // namespace plimo
