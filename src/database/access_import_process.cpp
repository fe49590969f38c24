#include "access_import_process.h"

#include <QFileInfo>
#include <QProcess>

namespace plimo {

namespace {

AccessImportOutcome refused(const QString& accessPath, const QString& why) {
    return {false, 0,
            QStringLiteral("%1 を取り込めませんでした（%2）")
                .arg(QFileInfo(accessPath).fileName(), why)};
}

// The child's reason is its last line on standard error, "plimo: " and the text.
QString reasonFrom(const QByteArray& standardError) {
    const QStringList lines =
        QString::fromUtf8(standardError).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return QStringLiteral("理由は分かりません");
    QString reason = lines.last().trimmed();
    const QString prefix = QStringLiteral("plimo: ");
    if (reason.startsWith(prefix))
        reason.remove(0, prefix.size());
    return reason;
}

} // namespace

bool accessImportWanted(const QString& storePath, const QString& accessPath) {
    const QFileInfo store(storePath);
    return !store.exists() && !store.isSymLink() && QFileInfo(accessPath).isFile();
}

AccessImportOutcome runAccessImport(const QString& program, const QString& accessPath,
                                    const QString& storePath, int timeoutMs) {
    QProcess child;
    child.setProgram(program);
    // "--" keeps a file name that starts with '-' a file name.
    child.setArguments(
        {QStringLiteral("--import-mdb"), QStringLiteral("--"), accessPath, storePath});
    child.setStandardInputFile(QProcess::nullDevice());
    child.start();
    if (!child.waitForStarted(timeoutMs))
        return refused(accessPath, QStringLiteral("取り込み処理 %1 を起動できません: %2")
                                       .arg(program, child.errorString()));
    if (!child.waitForFinished(timeoutMs)) {
        child.kill();
        child.waitForFinished(-1);
        return refused(
            accessPath,
            QStringLiteral("%1 秒たっても終わらないため中止しました").arg(timeoutMs / 1000.0));
    }
    if (child.exitStatus() == QProcess::CrashExit)
        return refused(accessPath,
                       QStringLiteral("読み込みの途中で異常終了しました。ファイルが壊れています"));
    if (child.exitCode() != 0)
        return refused(accessPath, reasonFrom(child.readAllStandardError()));

    bool isNumber = false;
    const qint64 count = child.readAllStandardOutput().trimmed().toLongLong(&isNumber);
    if (!isNumber || count < 0)
        return refused(accessPath, QStringLiteral("取り込み処理の答えが読めません"));
    return {true, count,
            QStringLiteral("%1 から %2 件のレコードを取り込みました。")
                .arg(QFileInfo(accessPath).fileName())
                .arg(count)};
}

} // namespace plimo
