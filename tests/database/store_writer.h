// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace plimo::test {

// How long a writer may take for its records; only a hang or a lock never given up runs into it.
inline constexpr int kWriterTimeoutMs = 120000;

// One store_writer process: another copy of the program adding records to the same store.
class Writer {
public:
    Writer(const QString& store, int count, const QString& prefix) {
        process_.setProgram(QStringLiteral(PLIMO_STORE_WRITER));
        process_.setArguments({store, QString::number(count), prefix});
    }
    ~Writer() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    // Starts it and waits until it has the store open.
    bool start() {
        process_.start();
        return process_.waitForStarted() && nextLine() == "open";
    }
    void go() { process_.write("go\n"); }
    // The next line it wrote; empty when it wrote none in time.
    QByteArray nextLine() {
        while (!process_.canReadLine()) {
            if (!process_.waitForReadyRead(kWriterTimeoutMs))
                return {};
        }
        return process_.readLine().trimmed();
    }
    bool finishedWell() {
        return process_.waitForFinished(kWriterTimeoutMs) &&
               process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
    QByteArray errors() { return process_.readAllStandardError(); }
    qint64 pid() const { return process_.processId(); }
    bool killedBySignal() {
        return process_.waitForFinished(kWriterTimeoutMs) &&
               process_.exitStatus() == QProcess::CrashExit;
    }

private:
    QProcess process_;
};

// Two writers, "first" and "second", each adding COUNT records to one store: both start (and
// open it) at the same time, then both add at once. What went wrong, or empty.
inline QString twoWritersAtOnce(const QString& store, int count) {
    Writer first(store, count, QStringLiteral("first"));
    Writer second(store, count, QStringLiteral("second"));
    if (!first.start() || !second.start())
        return QStringLiteral("a writer did not open the store");
    first.go();
    second.go();
    for (Writer* writer : {&first, &second})
        if (!writer->finishedWell())
            return QString::fromLocal8Bit(writer->errors());
    return {};
}

// The first title of a writer (each prefix's "PREFIX N", N from 0 to COUNT - 1) that does not
// stand after its writer's one before it in TITLES; empty when every writer's records stand in
// the order it added them, whatever came between.
inline QString firstOutOfOrder(const QStringList& titles, const QStringList& prefixes, int count) {
    for (const QString& prefix : prefixes) {
        qsizetype last = -1;
        for (int i = 0; i < count; ++i) {
            const QString title = prefix + ' ' + QString::number(i);
            const qsizetype at = titles.indexOf(title);
            if (at <= last)
                return title;
            last = at;
        }
    }
    return {};
}

} // namespace plimo::test
