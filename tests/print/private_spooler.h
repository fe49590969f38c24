// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

// A CUPS spooler of the test's own: its configuration, spool, cache, state, logs and socket in a
// scratch folder, listening on that socket only. CUPS_SERVER points this process and the programs
// it starts at the socket, so a test never sees or changes the machine's queues and jobs, and
// runs alike whether or not the machine's own spooler runs. Its queues print through the real
// filter chain into PostScript files in the folder.
namespace plimo::test {

inline const QString kCupsd = QStringLiteral("/usr/sbin/cupsd");
inline const QString kCupsPdfPpd = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");

struct ToolRun {
    int status = -1;
    QByteArray out;
};

inline ToolRun runTool(const QString& program, const QStringList& arguments, int waitMs = 30000) {
    QProcess process;
    process.start(program, arguments);
    ToolRun run;
    if (process.waitForFinished(waitMs) && process.exitStatus() == QProcess::NormalExit)
        run.status = process.exitCode();
    run.out = process.readAllStandardOutput() + process.readAllStandardError();
    return run;
}

class PrivateSpooler {
public:
    PrivateSpooler() = default;
    PrivateSpooler(const PrivateSpooler&) = delete;
    PrivateSpooler& operator=(const PrivateSpooler&) = delete;
    ~PrivateSpooler() { stop(); }

    // Writes the configuration, starts cupsd and waits until it answers. The folder lies in the
    // temporary folder, as a socket's path must stay short.
    bool start() {
        if (!folder_.isValid())
            return false;
        // The filters run as the spooler's own user, which must reach the PPDs and the output.
        QFile::setPermissions(folder_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                  QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther);
        for (const char* sub : {"spool", "cache", "state", "tmp", "log", "ppd", "out"})
            QDir(folder_.path()).mkpath(QString::fromLatin1(sub));
        // The filters write their temporary files here, as the spooler's group, as they do in
        // the spooler's own temporary folder.
        const group* spoolerGroup = ::getgrnam("lp");
        const QByteArray tmp = QFile::encodeName(path(QStringLiteral("tmp")));
        if (!spoolerGroup || ::chown(tmp.constData(), 0, spoolerGroup->gr_gid) != 0 ||
            ::chmod(tmp.constData(), 01770) != 0)
            return false;
        const QString root = folder_.path();
        const QByteArray cupsd = QStringLiteral("Listen %1/cups.sock\n"
                                                "Browsing No\n"
                                                "DefaultAuthType None\n"
                                                "LogLevel warn\n"
                                                "<Location />\n  Order allow,deny\n  Allow all\n"
                                                "</Location>\n"
                                                "<Location /admin>\n  Order allow,deny\n"
                                                "  Allow all\n</Location>\n")
                                     .arg(root)
                                     .toLocal8Bit();
        const QByteArray files = QStringLiteral("ServerRoot %1\n"
                                                "RequestRoot %1/spool\n"
                                                "CacheDir %1/cache\n"
                                                "StateDir %1/state\n"
                                                "TempDir %1/tmp\n"
                                                "AccessLog %1/log/access_log\n"
                                                "ErrorLog %1/log/error_log\n"
                                                "PageLog %1/log/page_log\n"
                                                "DataDir /usr/share/cups\n"
                                                "ServerBin /usr/lib/cups\n"
                                                "FileDevice Yes\n")
                                     .arg(root)
                                     .toLocal8Bit();
        if (!writeBytes(path(QStringLiteral("cupsd.conf")), cupsd) ||
            !writeBytes(path(QStringLiteral("cups-files.conf")), files))
            return false;
        // Set before anything of libcups runs in this process: it reads the server once.
        qputenv("CUPS_SERVER", path(QStringLiteral("cups.sock")).toLocal8Bit());
        cupsd_.setProcessChannelMode(QProcess::MergedChannels);
        cupsd_.start(kCupsd, {QStringLiteral("-f"), QStringLiteral("-c"),
                              path(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                              path(QStringLiteral("cups-files.conf"))});
        if (!cupsd_.waitForStarted())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 10000) {
            if (runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")})
                    .out.contains("scheduler is running"))
                return true;
            if (cupsd_.state() == QProcess::NotRunning)
                break;
            QTest::qWait(50);
        }
        qWarning() << "cupsd did not answer:" << cupsd_.readAll() << log();
        return false;
    }

    void stop() {
        if (cupsd_.state() == QProcess::NotRunning)
            return;
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(15000))
            cupsd_.kill();
        cupsd_.waitForFinished();
    }

    QString path(const QString& name) const { return folder_.filePath(name); }
    // Where a queue's device writes each job, overwriting the one before.
    QString outputOf(const QString& queue) const {
        return path(QStringLiteral("out/%1.ps").arg(queue));
    }
    // The end of the spooler's log, for a failure's message.
    QByteArray log() const { return readBytes(path(QStringLiteral("log/error_log"))).right(1500); }

    // A queue with the PPD whose device is a file of the folder; the message of lpadmin when it
    // cannot be added.
    std::optional<QByteArray> addQueue(const QString& queue, const QString& ppd) {
        const ToolRun added =
            runTool(QStringLiteral("lpadmin"),
                    {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                     QStringLiteral("file:") + outputOf(queue), QStringLiteral("-P"), ppd});
        if (added.status == 0)
            return std::nullopt;
        return added.out.isEmpty() ? QByteArray("lpadmin failed") : added.out;
    }

    // A copy of a PPD in the folder whose imageable area of a paper size reads area ("llx lly
    // urx ury" in points).
    QString ppdWithImageableArea(const QString& ppd, const QString& paper, const QString& area,
                                 const QString& name) const {
        QString text = QString::fromLatin1(readBytes(ppd));
        const QRegularExpression line(QStringLiteral(R"re(^\*ImageableArea %1/([^:]*): "[^"]*")re")
                                          .arg(QRegularExpression::escape(paper)),
                                      QRegularExpression::MultilineOption);
        if (!line.match(text).hasMatch())
            return {};
        text.replace(line, QStringLiteral(R"re(*ImageableArea %1/\1: "%2")re").arg(paper, area));
        const QString copy = path(QStringLiteral("ppd/") + name);
        return writeBytes(copy, text.toLatin1()) ? copy : QString();
    }

    // A copy of a PPD in the folder whose default paper is another of its papers.
    QString ppdWithDefaultPaper(const QString& ppd, const QString& paper,
                                const QString& name) const {
        QString text = QString::fromLatin1(readBytes(ppd));
        for (const char* keyword : {"PageSize", "PageRegion", "ImageableArea", "PaperDimension"}) {
            const QRegularExpression line(
                QStringLiteral(R"re(^\*Default%1: .*$)re").arg(QLatin1String(keyword)),
                QRegularExpression::MultilineOption);
            if (!line.match(text).hasMatch())
                return {};
            text.replace(line, QStringLiteral("*Default%1: %2").arg(QLatin1String(keyword), paper));
        }
        const QString copy = path(QStringLiteral("ppd/") + name);
        return writeBytes(copy, text.toLatin1()) ? copy : QString();
    }

    // The jobs of a queue that have not completed, one line each.
    QStringList pendingJobs(const QString& queue) const {
        return QString::fromLocal8Bit(
                   runTool(QStringLiteral("lpstat"),
                           {QStringLiteral("-W"), QStringLiteral("not-completed"),
                            QStringLiteral("-o"), queue})
                       .out)
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Every job the queue holds or held.
    QStringList allJobs(const QString& queue) const {
        return QString::fromLocal8Bit(
                   runTool(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("all"),
                                                      QStringLiteral("-o"), queue})
                       .out)
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Waits until the queue has finished its jobs and its file holds one, then turns that
    // PostScript into a PDF with ghostscript, as cups-pdf does; an empty name when nothing came.
    QString awaitOutputPdf(const QString& queue, const QString& pdfName, int waitMs = 30000) {
        const QString ps = outputOf(queue);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < waitMs) {
            if (QFileInfo(ps).size() > 0 && pendingJobs(queue).isEmpty()) {
                const QString pdf = path(pdfName);
                QFile::remove(pdf);
                const ToolRun converted = runTool(QStringLiteral("ps2pdf"), {ps, pdf}, 60000);
                if (converted.status == 0)
                    return pdf;
                qWarning() << "ps2pdf:" << converted.out;
                return {};
            }
            QTest::qWait(100);
        }
        qWarning() << "no job came out of" << queue << log();
        return {};
    }

private:
    QTemporaryDir folder_;
    QProcess cupsd_;
};

// The imageable area a PPD gives a paper size: its left and top margins in millimetres, from
// the PPD's own numbers (its *ImageableArea and *PaperDimension, in points from the bottom left).
inline std::optional<QPointF> ppdPrintableCornerMm(const QString& ppd, const QString& paper) {
    const QString text = QString::fromLatin1(readBytes(ppd));
    const auto numbers = [&](const QString& keyword) -> QList<double> {
        const QRegularExpression line(QStringLiteral(R"re(^\*%1 %2/[^:]*: "([^"]*)")re")
                                          .arg(keyword, QRegularExpression::escape(paper)),
                                      QRegularExpression::MultilineOption);
        QList<double> values;
        for (const QString& field :
             line.match(text).captured(1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            values << field.toDouble();
        return values;
    };
    const QList<double> area = numbers(QStringLiteral("ImageableArea"));
    const QList<double> paperSize = numbers(QStringLiteral("PaperDimension"));
    if (area.size() != 4 || paperSize.size() != 2)
        return std::nullopt;
    constexpr double kMmPerPoint = 25.4 / 72;
    return QPointF(area[0] * kMmPerPoint, (paperSize[1] - area[3]) * kMmPerPoint);
}

} // namespace plimo::test
