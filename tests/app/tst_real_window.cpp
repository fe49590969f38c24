// SPDX-License-Identifier: GPL-3.0-or-later
#include "test_support.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <unistd.h>

// The program on a real X server with no window manager, driven as a user would: nothing but
// the program itself activates its window, and clicks and keys arrive as from a mouse and a
// keyboard.
// How long a step of the program may take before it counts as lost: generous, since the suite
// runs beside its sanitizer build and other tests on a machine of two cores.
constexpr int kPatienceMs = 30000;

class TestRealWindow : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;
    QProcess server;
    QString display;
    QProcess program;

    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("PLIMO_TODAY"), QStringLiteral("03-14-1999"));
        return environment;
    }

    QByteArray tool(const QString& name, const QStringList& arguments) const {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(name, arguments);
        process.waitForFinished(kPatienceMs);
        return process.readAllStandardOutput();
    }

    // The window with this caption: its id and its place on the screen.
    struct Found {
        QString id;
        QRect geometry;
    };
    Found findWindow(const QString& caption) const {
        const QString tree =
            QString::fromUtf8(tool(QStringLiteral("xwininfo"), {"-root", "-tree"}));
        const QRegularExpression line(
            QStringLiteral(R"((0x[0-9a-f]+) "%1":.*?(\d+)x(\d+)\+\d+\+\d+\s+\+(-?\d+)\+(-?\d+))")
                .arg(QRegularExpression::escape(caption)));
        const QRegularExpressionMatch match = line.match(tree);
        if (!match.hasMatch())
            return {};
        return {match.captured(1), QRect(match.captured(4).toInt(), match.captured(5).toInt(),
                                         match.captured(2).toInt(), match.captured(3).toInt())};
    }

    static double dots(double mm) { return mm * 96 / 25.4; }

    // The rows of the screen that are dark all across side A, where the card's two solid guide
    // lines run, at the card's scale.
    QList<int> solidRows(const Found& window, double zoom) const {
        const QImage image = screenshot();
        QList<int> rows;
        for (int y = window.geometry.top(); y < window.geometry.bottom(); ++y) {
            bool dark = true;
            for (int x = window.geometry.left() + int(dots(12) * zoom);
                 x <= window.geometry.left() + int(dots(59) * zoom) && dark; ++x)
                dark = qGray(image.pixel(x, y)) < 100;
            if (dark)
                rows << y;
        }
        return rows;
    }

    // QTRY counts its waits, not the time a slow check takes; a screenshot takes a while.
    static bool eventually(const std::function<bool()>& check, int milliseconds = kPatienceMs) {
        QElapsedTimer clock;
        clock.start();
        while (!check()) {
            if (clock.elapsed() > milliseconds)
                return false;
            QTest::qWait(100);
        }
        return true;
    }

    void key(const char* keys) const { tool(QStringLiteral("xdotool"), {"key", keys}); }

    QImage screenshot() const {
        const QString path = scratch.filePath(QStringLiteral("screen.png"));
        QFile::remove(path);
        tool(QStringLiteral("import"), {"-window", "root", path});
        return QImage(path);
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        // A display number of this run's own, so that parallel runs do not meet.
        int number = 100 + int(getpid() % 800);
        while (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            ++number;
        display = QStringLiteral(":%1").arg(number);
        server.start(QStringLiteral("Xvfb"),
                     {display, "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QVERIFY2(server.waitForStarted(), "Xvfb is installed by scripts/setup");
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), kPatienceMs);
    }

    void cleanupTestCase() {
        program.kill();
        program.waitForFinished();
        server.terminate();
        server.waitForFinished();
    }

    // The first preview is drawn although no window manager activates the window, and F1 opens
    // the help.
    void startsWithTheCardDrawnAndOpensTheHelp() {
        program.setProcessEnvironment(environment());
        program.setWorkingDirectory(scratch.path());
        program.start(QStringLiteral(PLIMO_BINARY), {});
        QVERIFY(program.waitForStarted());
        const QString caption = QStringLiteral("zodezize･dare PLIMO95 Ver2.2");
        QTRY_VERIFY_WITH_TIMEOUT(!findWindow(caption).id.isEmpty(), kPatienceMs);
        const Found window = findWindow(caption);

        // The two solid guide lines of a Normal card, 29 mm apart, run across side A.
        QList<int> rows;
        QTRY_VERIFY_WITH_TIMEOUT((rows = solidRows(window, 1)).size() == 2, kPatienceMs);
        QVERIFY(qAbs(rows[1] - rows[0] - dots(29)) <= 1.0);

        const QPoint onCard = window.geometry.topLeft() + QPoint(int(dots(30)), int(dots(60)));
        tool(QStringLiteral("xdotool"),
             {"mousemove", QString::number(onCard.x()), QString::number(onCard.y())});
        tool(QStringLiteral("xdotool"), {"key", "F1"});
        QTRY_VERIFY_WITH_TIMEOUT(!findWindow(QStringLiteral("PLIMOヘルプ")).id.isEmpty(),
                                 kPatienceMs);
    }

    // Keys as a keyboard types them (Ctrl+plus is Ctrl+Shift+= there), on a window of its own.
    void realKeys() {
        program.kill();
        program.waitForFinished();
        program.start(QStringLiteral(PLIMO_BINARY), {});
        QVERIFY(program.waitForStarted());
        const QString caption = QStringLiteral("zodezize･dare PLIMO95 Ver2.2");
        QTRY_VERIFY_WITH_TIMEOUT(!findWindow(caption).id.isEmpty(), kPatienceMs);
        const Found window = findWindow(caption);
        QList<int> rows;
        QVERIFY(eventually([&] { return (rows = solidRows(window, 1)).size() == 2; }));
        // A click on the toolbar below its last button gives the main window the focus.
        const QPoint toolbar = window.geometry.bottomRight() - QPoint(20, 20);
        tool(QStringLiteral("xdotool"), {"mousemove", QString::number(toolbar.x()),
                                         QString::number(toolbar.y()), "click", "1"});
        key("ctrl+shift+equal");
        QVERIFY(eventually([&] { return (rows = solidRows(window, 1.25)).size() == 2; }));
        QVERIFY(qAbs(rows[1] - rows[0] - dots(29) * 1.25) <= 1.5);
        key("ctrl+0");
        QVERIFY(eventually([&] { return (rows = solidRows(window, 1)).size() == 2; }));
        QVERIFY(qAbs(rows[1] - rows[0] - dots(29)) <= 1.0);
        key("ctrl+KP_Add");
        QVERIFY(eventually([&] { return (rows = solidRows(window, 1.25)).size() == 2; }));
        key("ctrl+minus");
        QVERIFY(eventually([&] { return (rows = solidRows(window, 1)).size() == 2; }));
        QVERIFY(qAbs(rows[1] - rows[0] - dots(29)) <= 1.0);

        key("ctrl+q");
        QTRY_VERIFY_WITH_TIMEOUT(!findWindow(QStringLiteral("Plimo終了確認")).id.isEmpty(),
                                 kPatienceMs);
    }

    // On a screen that reports its own resolution, at every desktop scale, the card's two solid
    // guide lines run across side A 29 mm of glass apart, neither of them lost.
    void realSizeOnTheGlass_data() {
        QTest::addColumn<int>("dotsPerInch");
        QTest::addColumn<QString>("scale");
        QTest::newRow("120 dpi at 100 %") << 120 << QStringLiteral("1");
        QTest::newRow("120 dpi at 150 %") << 120 << QStringLiteral("1.5");
        QTest::newRow("96 dpi at 125 %") << 96 << QStringLiteral("1.25");
        QTest::newRow("144 dpi at 175 %") << 144 << QStringLiteral("1.75");
    }
    void realSizeOnTheGlass() {
        QFETCH(int, dotsPerInch);
        QFETCH(QString, scale);
        program.kill();
        program.waitForFinished();
        // A server of its own: Qt reads the core screen's millimetres, which -dpi sets, only
        // where RandR is off.
        int number = 100 + int((getpid() + 400) % 800);
        while (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            ++number;
        const QString ownDisplay = QStringLiteral(":%1").arg(number);
        QProcess ownServer;
        ownServer.start(QStringLiteral("Xvfb"),
                        {ownDisplay, "-screen", "0", "1600x1200x24", "-dpi",
                         QString::number(dotsPerInch), "-extension", "RANDR", "-nolisten", "tcp"});
        QVERIFY(ownServer.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)), kPatienceMs);
        const QString before = display;
        display = ownDisplay;
        const auto restore = qScopeGuard([&] {
            program.kill();
            program.waitForFinished();
            ownServer.terminate();
            ownServer.waitForFinished();
            display = before;
        });

        QProcessEnvironment scaled = environment();
        scaled.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
        scaled.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.filePath(QStringLiteral("none")));
        program.setProcessEnvironment(scaled);
        program.start(QStringLiteral(PLIMO_BINARY), {});
        QVERIFY(program.waitForStarted());
        const QString caption = QStringLiteral("zodezize･dare PLIMO95 Ver2.2");
        QVERIFY(eventually([&] { return !findWindow(caption).id.isEmpty(); }));
        const Found window = findWindow(caption);
        const auto glass = [&](double mm) { return mm * dotsPerInch / 25.4; };
        QList<int> rows;
        QVERIFY(eventually([&] {
            const QImage image = screenshot();
            rows.clear();
            for (int y = window.geometry.top(); y < window.geometry.bottom(); ++y) {
                bool dark = true;
                for (int x = window.geometry.left() + int(glass(12));
                     x <= window.geometry.left() + int(glass(59)) && dark; ++x)
                    dark = qGray(image.pixel(x, y)) < 100;
                if (dark)
                    rows << y;
            }
            return rows.size() == 2;
        }));
        QVERIFY2(
            qAbs(rows[1] - rows[0] - glass(29)) <= 1.5,
            qPrintable(QStringLiteral("%1 dots for %2").arg(rows[1] - rows[0]).arg(glass(29))));
    }

    // A label named on the command line is loaded as 読込 loads one, so the recent list has it
    // first; one that cannot be read is not listed.
    void startUpLoadIsRecent() {
        program.kill();
        program.waitForFinished();
        const QString config = scratch.filePath(QStringLiteral("config"));
        const QString label = scratch.filePath(QStringLiteral("named.cab"));
        QVERIFY(QFile::copy(plimo::test::fixturePath(QStringLiteral("peer-card.cab")), label));
        QProcessEnvironment withSettings = environment();
        withSettings.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        const QString caption = QStringLiteral("zodezize･dare PLIMO95 Ver2.2");
        const auto recentAfterStarting = [&](const QString& operand) {
            program.setProcessEnvironment(withSettings);
            program.start(QStringLiteral(PLIMO_BINARY), {operand});
            if (!program.waitForStarted() ||
                !eventually([&] { return !findWindow(caption).id.isEmpty(); }))
                return QStringList{QStringLiteral("no window")};
            program.kill();
            program.waitForFinished();
            QSettings settings(config + QStringLiteral("/plimo/plimo.conf"), QSettings::IniFormat);
            return settings.value(QStringLiteral("recent/labels")).toStringList();
        };
        QCOMPARE(recentAfterStarting(label), QStringList{label});
        QCOMPARE(recentAfterStarting(scratch.filePath(QStringLiteral("missing.cab"))),
                 QStringList{label});
    }

    // Qt's options open the window as Qt takes them, before and after the label named: the style
    // sheet colours the toolbar of the window on the screen.
    void qtOptionsOpenTheWindow() {
        program.kill();
        program.waitForFinished();
        const QString sheet = scratch.filePath(QStringLiteral("green.qss"));
        QVERIFY(plimo::test::writeBytes(sheet, "QToolBar { background: #12ab34; }"));
        const QString label = scratch.filePath(QStringLiteral("styled.cab"));
        QVERIFY(QFile::copy(plimo::test::fixturePath(QStringLiteral("peer-card.cab")), label));
        program.setProcessEnvironment(environment());
        program.start(QStringLiteral(PLIMO_BINARY),
                      {"-stylesheet", sheet, label, "-style", "fusion"});
        QVERIFY(program.waitForStarted());
        const QString caption = QStringLiteral("zodezize･dare PLIMO95 Ver2.2");
        QVERIFY2(eventually([&] { return !findWindow(caption).id.isEmpty(); }),
                 program.readAllStandardError().constData());
        const Found window = findWindow(caption);
        QVERIFY(eventually([&] {
            const QImage shot = screenshot();
            // Halfway down the right edge, between the toolbar's buttons.
            const QPoint inToolbar(window.geometry.right() - 4, window.geometry.center().y());
            return shot.valid(inToolbar) && shot.pixelColor(inToolbar) == QColor(0x12, 0xab, 0x34);
        }));
        program.kill();
        program.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestRealWindow)
#include "tst_real_window.moc"
