// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QEventLoop>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTimer>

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
// the window down with it. A child that takes too long is killed. It waits in an event loop of
// its own (an AccessImportJob's), so it needs the application object; waitFlags says which
// events that loop handles meanwhile.
AccessImportOutcome
runAccessImport(const QString& program, const QString& accessPath, const QString& storePath,
                int timeoutMs = kAccessImportTimeoutMs,
                QEventLoop::ProcessEventsFlags waitFlags = QEventLoop::AllEvents);

// The same import for a window: the child runs while the caller's event loop goes on, so that
// the screen keeps being drawn; finished() comes once, with the outcome, also when the child
// could not start or was killed after timeoutMs. A job destroyed before that kills its child.
class AccessImportJob final : public QObject {
    Q_OBJECT

public:
    AccessImportJob(QString program, QString accessPath, QString storePath,
                    int timeoutMs = kAccessImportTimeoutMs, QObject* parent = nullptr);
    ~AccessImportJob() override;

    void start();
    bool isFinished() const { return finished_; }
    const AccessImportOutcome& outcome() const { return outcome_; }

signals:
    void finished();

private:
    void finish(AccessImportOutcome outcome);
    void childEnded();
    void childFailedToStart();
    void timedOut();

    QString program_;
    QString accessPath_;
    QString storePath_;
    int timeoutMs_;
    QProcess child_;
    QTimer timeout_;
    bool finished_ = false;
    AccessImportOutcome outcome_;
};

} // namespace plimo
