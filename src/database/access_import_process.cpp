// SPDX-License-Identifier: GPL-3.0-or-later
#include "access_import_process.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

namespace plimo {

namespace {

// Runs the import of an Access file in a child process and turns whatever happens to it into one
// outcome with a line of text. AccessImportJob starts the child and a timer together; a normal
// end, a failed start and a timeout all lead to finish(), which keeps the first outcome and
// signals it once. runAccessImport() wraps such a job in an event loop of its own for callers that
// want to wait.
AccessImportOutcome refused(const QString& accessPath, const QString& why) {
    // Both texts are filled in by one arg() call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return {false, 0,
            QCoreApplication::translate("plimo::AccessImport", "%1 を取り込めませんでした（%2）")
                .arg(QFileInfo(accessPath).fileName(), why)};
}

// The child's reason is its last line on standard error, "plimo: " and the text.
QString reasonFrom(const QByteArray& standardError) {
    // Earlier lines are ignored: "note\nplimo: no table\n" gives "no table". Skipping empty parts
    // keeps the final line break from counting as an empty last line.
    const QStringList lines =
        QString::fromUtf8(standardError).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return QCoreApplication::translate("plimo::AccessImport", "理由は分かりません");
    QString reason = lines.last().trimmed();
    const QString prefix = QStringLiteral("plimo: ");
    if (reason.startsWith(prefix))
        reason.remove(0, prefix.size());
    return reason;
}

AccessImportOutcome notStarted(const QString& program, const QString& accessPath,
                               const QProcess& child) {
    return refused(accessPath, QCoreApplication::translate("plimo::AccessImport",
                                                           "取り込み処理 %1 を起動できません: %2")
                                   .arg(program, child.errorString()));
}

AccessImportOutcome tookTooLong(const QString& accessPath, int timeoutMs) {
    // Dividing by 1000.0 keeps fractions: 60000 shows as 60 and 1500 as 1.5.
    return refused(accessPath, QCoreApplication::translate(
                                   "plimo::AccessImport", "%1 秒たっても終わらないため中止しました")
                                   .arg(timeoutMs / 1000.0));
}

// What a child that has ended says: the count on standard output, or why it took nothing over.
AccessImportOutcome outcomeOfEnded(const QString& accessPath, QProcess& child) {
    // This comes first because the exit code means nothing after a crash.
    if (child.exitStatus() == QProcess::CrashExit)
        return refused(accessPath, QCoreApplication::translate(
                                       "plimo::AccessImport",
                                       "読み込みの途中で異常終了しました。ファイルが壊れています"));
    if (child.exitCode() != 0)
        return refused(accessPath, reasonFrom(child.readAllStandardError()));

    // Output that is empty or not a number is refused even though the exit code was 0. A count of
    // 0 is a successful import.
    bool isNumber = false;
    const qint64 count = child.readAllStandardOutput().trimmed().toLongLong(&isNumber);
    if (!isNumber || count < 0)
        return refused(accessPath, QCoreApplication::translate("plimo::AccessImport",
                                                               "取り込み処理の答えが読めません"));
    return {true, count,
            QCoreApplication::translate("plimo::AccessImport",
                                        "%1 から %2 件のレコードを取り込みました。")
                .arg(QFileInfo(accessPath).fileName(), QString::number(count))};
}

} // namespace

bool accessImportWanted(const QString& storePath, const QString& accessPath) {
    // exists() follows links, so a link whose target is missing needs the isSymLink() test to
    // count as a store.
    const QFileInfo store(storePath);
    return !store.exists() && !store.isSymLink() && QFileInfo(accessPath).isFile();
}

AccessImportOutcome runAccessImport(const QString& program, const QString& accessPath,
                                    const QString& storePath, int timeoutMs,
                                    QEventLoop::ProcessEventsFlags waitFlags) {
    AccessImportJob job(program, accessPath, storePath, timeoutMs);
    QEventLoop loop;
    QObject::connect(&job, &AccessImportJob::finished, &loop, &QEventLoop::quit);
    job.start();
    // The start can fail inside start() itself. The quit() would then come before the loop runs
    // and be lost, and exec() would wait for a signal that has already been sent.
    if (!job.isFinished())
        loop.exec(waitFlags);
    return job.outcome();
}

AccessImportJob::AccessImportJob(QString program, QString accessPath, QString storePath,
                                 int timeoutMs, QObject* parent)
    : QObject(parent), program_(std::move(program)), accessPath_(std::move(accessPath)),
      storePath_(std::move(storePath)), timeoutMs_(timeoutMs) {
    child_.setProgram(program_);
    // "--" keeps a file name that starts with '-' a file name.
    child_.setArguments(
        {QStringLiteral("--import-mdb"), QStringLiteral("--"), accessPath_, storePath_});
    child_.setStandardInputFile(QProcess::nullDevice());
    timeout_.setSingleShot(true);
    connect(&child_, &QProcess::finished, this, &AccessImportJob::childEnded);
    // A child that fails to start never emits finished, so it is caught here. Other errors are
    // passed over; a crash arrives through childEnded() as well.
    connect(&child_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            childFailedToStart();
    });
    connect(&timeout_, &QTimer::timeout, this, &AccessImportJob::timedOut);
}

AccessImportJob::~AccessImportJob() {
    if (child_.state() != QProcess::NotRunning) {
        // Disconnected first, since waiting for the killed child emits its signals, which would
        // otherwise call into a job being destroyed.
        child_.disconnect(this);
        child_.kill();
        child_.waitForFinished(-1);
    }
}

void AccessImportJob::start() {
    // The timer starts before the child, so that a failure reported during child_.start() finds it
    // running and stops it in finish().
    timeout_.start(timeoutMs_);
    child_.start();
}

void AccessImportJob::finish(AccessImportOutcome outcome) {
    // The first outcome wins; after a timeout, the crash that the kill causes is dropped here.
    if (finished_)
        return;
    finished_ = true;
    timeout_.stop();
    // Stored before the signal, so that a slot can read outcome() at once.
    outcome_ = std::move(outcome);
    emit finished();
}

void AccessImportJob::childEnded() {
    finish(outcomeOfEnded(accessPath_, child_));
}

void AccessImportJob::childFailedToStart() {
    finish(notStarted(program_, accessPath_, child_));
}

void AccessImportJob::timedOut() {
    // Killed, the child still ends through childEnded; the outcome is the timeout's.
    finish(tookTooLong(accessPath_, timeoutMs_));
    // The job must still exist when finish() returns, as the child is killed and waited for only
    // then.
    child_.kill();
    child_.waitForFinished(-1);
}

} // namespace plimo
