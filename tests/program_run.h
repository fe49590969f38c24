// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

// The program itself, run as outside checks run it: its exit status, standard output and error.
// The tests that use it depend on the plimo target, so that they run the program just built.
namespace plimo::test {

struct ProgramRun {
    int status = -1; // stays -1 when the program did not start, crashed or did not end in time
    QByteArray out;
    QByteArray err;
};

inline ProgramRun
runProgram(const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           const QString& workingDirectory = {}) {
    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(QStringLiteral(PLIMO_BINARY), arguments);
    ProgramRun result;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        // Said in the log, so that a run that fails now and then shows whether the program did
        // not start, crashed or ran out of time, and what it said before.
        qWarning().noquote() << "plimo" << arguments.join(QLatin1Char(' '))
                             << "did not end normally:" << process.errorString()
                             << QString::fromUtf8(process.readAllStandardError().right(2000));
        process.kill();
        process.waitForFinished(1000);
        return result;
    }
    result.status = process.exitCode();
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// The system's environment with a fixed today (mm-dd-yyyy), so that a new label's dates are known.
inline QProcessEnvironment environmentWithToday(const QString& today) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PLIMO_TODAY"), today);
    return environment;
}

// The object --dump writes; what is no JSON is said in the log and gives an empty object.
inline QJsonObject parseJsonObject(const QByteArray& text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning() << "not JSON:" << error.errorString() << text.left(200);
    return document.object();
}

// The one line of complaint on standard error, "plimo: FILE: reason", naming file and saying what
// is in says.
inline void verifyComplaint(const ProgramRun& run, const QString& file, const QString& says) {
    const QString err = QString::fromUtf8(run.err);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(err.startsWith(QStringLiteral("plimo: ") + file + QStringLiteral(": ")),
             qPrintable(err));
    QVERIFY2(err.contains(says), qPrintable(err));
}

} // namespace plimo::test
