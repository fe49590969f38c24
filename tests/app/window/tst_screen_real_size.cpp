// SPDX-License-Identifier: GPL-3.0-or-later
// The card at real size on the glass: from the screen's reported size where it is plausible,
// from the user's measure of the screen, kept per screen, and at 96 dpi otherwise; through the
// window, whose screen's report is faked at the seam that reads it.
#include "app/window/main_window.h"
#include "app/window/screen_calibration_dialog.h"
#include "app/window/screen_real_size.h"
#include "app/window/screen_scale.h"
#include "dialogs/dialog_buttons.h"
#include "layout/preview_widget.h"
#include "print/print_test_support.h"
#include "screen_fakes.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAction>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTest>

#include <cmath>

using namespace plimo;
using namespace plimo::test;

Q_DECLARE_METATYPE(plimo::ScreenReport)
Q_DECLARE_METATYPE(plimo::RealSizeSource)

namespace {

constexpr double kCardWidthMm = 102;

ScreenReport screenOf(QSize pixels, QSizeF mm, double ratio = 1, QString name = "DP-1") {
    return {std::move(name), pixels, ratio, mm};
}

// The window on the offscreen screen, which the fake reports at the size a case gives it, with
// the users' measures in a settings file of the case's own.
struct Window : WindowHarness<ScriptedBackend> {
    explicit Window(std::optional<double> dotsPerInch)
        : calibrations(settings.filePath(QStringLiteral("plimo.conf"))) {
        state.document.borderStyle = 1;
        screens.dotsPerInch = dotsPerInch;
        window->realSize().setCalibrations(calibrations);
        window->realSize().setReader(screens);
        window->resize(window->defaultSize());
        window->refreshPreview();
    }

    PreviewWidget& preview() const { return *window->previewWidget(); }
    ScreenReport report() const { return window->realSize().screenReport(); }

    // The length of the card's top edge on the screen, in the screen's own pixels, found as the
    // print tests find a printed line.
    int topEdgeDots() const {
        const QImage shown = preview().grab().toImage();
        const double devicePerMm = preview().dotsPerMm() * shown.devicePixelRatio();
        const int row = int(5 * devicePerMm);
        const auto [first, last] = inkedSpan(shown.convertToFormat(QImage::Format_Grayscale8), row);
        return first < 0 ? -1 : last - first + 1;
    }

    QTemporaryDir settings;
    FakeScreenReader screens;
    ScreenCalibrations calibrations;
};

// The screen's own pixels in the card's width at a resolution.
double cardDots(double dotsPerInch) {
    return kCardWidthMm / 25.4 * dotsPerInch;
}

} // namespace

class TestScreenRealSize : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.enter()); }

    // Where a millimetre's size comes from, for screens that report every kind of size.
    void realSizeOfAScreen_data() {
        QTest::addColumn<ScreenReport>("screen");
        QTest::addColumn<double>("calibratedDpi"); // 0: none
        QTest::addColumn<double>("expectedLogicalDpi");
        QTest::addColumn<RealSizeSource>("source");
        const QSize fullHd(1920, 1080);
        // 1920 pixels over 508 mm and 1080 over 285.75 mm: 96 dpi both ways.
        QTest::newRow("96 dpi reported")
            << screenOf(fullHd, {508, 285.75}) << 0.0 << 96.0 << RealSizeSource::Reported;
        // 120 dpi of glass at a desktop scale of 125 %: 96 logical dots to the inch.
        QTest::newRow("120 dpi at 125 %") << screenOf({2400, 1350}, {508, 285.75}, 1.25) << 0.0
                                          << 96.0 << RealSizeSource::Reported;
        QTest::newRow("120 dpi at 100 %")
            << screenOf({2400, 1350}, {508, 285.75}) << 0.0 << 120.0 << RealSizeSource::Reported;
        QTest::newRow("288 dpi at 150 %") << screenOf({3840, 2160}, {338.67, 190.5}, 1.5) << 0.0
                                          << 192.0 << RealSizeSource::Reported;
        QTest::newRow("no size") << screenOf(fullHd, {0, 0}) << 0.0 << 96.0
                                 << RealSizeSource::Assumed;
        QTest::newRow("aspect ratio 160 x 90")
            << screenOf(fullHd, {160, 90}) << 0.0 << 96.0 << RealSizeSource::Assumed;
        QTest::newRow("aspect ratio 16 x 10")
            << screenOf({1920, 1200}, {16, 10}) << 0.0 << 96.0 << RealSizeSource::Assumed;
        // 1920 pixels over a metre and a half: 32.5 dpi.
        QTest::newRow("too coarse")
            << screenOf(fullHd, {1500, 843.75}) << 0.0 << 96.0 << RealSizeSource::Assumed;
        // 1920 pixels over 60 mm: 813 dpi.
        QTest::newRow("too fine") << screenOf(fullHd, {60, 33.75}) << 0.0 << 96.0
                                  << RealSizeSource::Assumed;
        QTest::newRow("unlike ways")
            << screenOf(fullHd, {508, 508}) << 0.0 << 96.0 << RealSizeSource::Assumed;
        // The user's measure wins over any report, and is given in the glass's own pixels.
        QTest::newRow("measure over a report")
            << screenOf(fullHd, {508, 285.75}) << 110.0 << 110.0 << RealSizeSource::Calibration;
        QTest::newRow("measure at 200 %")
            << screenOf({3840, 2160}, {0, 0}, 2) << 220.0 << 110.0 << RealSizeSource::Calibration;
        QTest::newRow("measure out of range")
            << screenOf(fullHd, {508, 285.75}) << 700.0 << 96.0 << RealSizeSource::Reported;
    }
    void realSizeOfAScreen() {
        QFETCH(ScreenReport, screen);
        QFETCH(double, calibratedDpi);
        QFETCH(double, expectedLogicalDpi);
        QFETCH(RealSizeSource, source);
        const std::optional<double> calibration =
            calibratedDpi > 0 ? std::optional<double>(calibratedDpi / 25.4) : std::nullopt;
        const RealSize size = realSizeOn(screen, calibration);
        QCOMPARE(size.source, source);
        QVERIFY2(std::abs(size.dotsPerMm * 25.4 - expectedLogicalDpi) < 0.05,
                 qPrintable(QString::number(size.dotsPerMm * 25.4)));
    }

    // A measure belongs to one screen: its name and its size in pixels.
    void measuresAreKeptPerScreen() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("plimo.conf"));
        ScreenCalibrations calibrations(file);
        const ScreenReport left = screenOf({1920, 1080}, {}, 1, QStringLiteral("HDMI/1"));
        const ScreenReport right = screenOf({2560, 1440}, {}, 1, QStringLiteral("DP-2"));
        QVERIFY(calibrations.store(left, 4.2));
        QVERIFY(calibrations.store(right, 5.5));
        QCOMPARE(ScreenCalibrations(file).devicePixelsPerMm(left), std::optional<double>(4.2));
        QCOMPARE(calibrations.devicePixelsPerMm(right), std::optional<double>(5.5));
        // The same name at another size is another screen, and so is another name.
        QCOMPARE(calibrations.devicePixelsPerMm(screenOf({2560, 1440}, {}, 1, "HDMI/1")),
                 std::nullopt);
        QCOMPARE(calibrations.devicePixelsPerMm(screenOf({1920, 1080}, {}, 1, "HDMI-2")),
                 std::nullopt);
        QVERIFY(calibrations.forget(left));
        QCOMPARE(calibrations.devicePixelsPerMm(left), std::nullopt);
        QCOMPARE(calibrations.devicePixelsPerMm(right), std::optional<double>(5.5));
        // Out of the range nothing is kept, and a value edited by hand to nonsense is none.
        QVERIFY(!calibrations.store(left, 40));
        QCOMPARE(calibrations.devicePixelsPerMm(left), std::nullopt);
        QSettings(file, QSettings::IniFormat)
            .setValue(QStringLiteral("screens/DP-2%202560x1440/devicePixelsPerMm"),
                      QStringLiteral("wide"));
        QCOMPARE(calibrations.devicePixelsPerMm(right), std::nullopt);
    }

    // At a fractional scale the window system knows the screen's pixels only to within the
    // scale (1280 × 1024 at 150 % comes back as 1280 × 1025): a measure made at one desktop
    // scale holds at another, and a measure made again replaces it.
    void aMeasureHoldsAtEveryScale() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("plimo.conf"));
        ScreenCalibrations calibrations(file);
        QVERIFY(calibrations.store(screenOf({1280, 1025}, {}, 1.5, "VGA-1"), 4.42));
        QCOMPARE(calibrations.devicePixelsPerMm(screenOf({1280, 1024}, {}, 1, "VGA-1")),
                 std::optional<double>(4.42));
        QCOMPARE(calibrations.devicePixelsPerMm(screenOf({1280, 1025}, {}, 1.25, "VGA-1")),
                 std::optional<double>(4.42));
        QVERIFY(calibrations.store(screenOf({1280, 1024}, {}, 1, "VGA-1"), 4.5));
        QCOMPARE(calibrations.devicePixelsPerMm(screenOf({1280, 1025}, {}, 1.5, "VGA-1")),
                 std::optional<double>(4.5));
        QCOMPARE(QSettings(file, QSettings::IniFormat).allKeys().size(), 1);
        // A screen a few pixels larger than the scale can explain is another screen.
        QCOMPARE(calibrations.devicePixelsPerMm(screenOf({1284, 1024}, {}, 1.5, "VGA-1")),
                 std::nullopt);
        QVERIFY(calibrations.forget(screenOf({1280, 1025}, {}, 1.5, "VGA-1")));
        QCOMPARE(calibrations.devicePixelsPerMm(screenOf({1280, 1024}, {}, 1, "VGA-1")),
                 std::nullopt);
    }

    // At real size the card's 102 mm take the screen's own pixels that its reported size makes
    // them, whatever the desktop's scale (this test also runs at 150 %); without a plausible
    // size, the 96 dpi of old.
    void theCardIsItsRealSize_data() {
        QTest::addColumn<double>("reportedDpi"); // 0: an aspect ratio in place of a size
        QTest::addColumn<double>("expectedDpi");
        QTest::newRow("100 dpi") << 100.0 << 100.0;
        QTest::newRow("120 dpi") << 120.0 << 120.0;
        QTest::newRow("72 dpi") << 72.0 << 72.0;
        QTest::newRow("aspect ratio") << 0.0 << 96.0;
    }
    void theCardIsItsRealSize() {
        QFETCH(double, reportedDpi);
        QFETCH(double, expectedDpi);
        Window w(std::nullopt);
        if (reportedDpi > 0)
            w.screens.dotsPerInch = reportedDpi;
        else
            w.screens.physicalSizeMm = QSizeF(160, 90);
        w.window->realSize().update();
        const double ratio = w.report().devicePixelRatio;
        // Where no size is believed, 96 logical dots to the inch.
        const double deviceDpi = reportedDpi > 0 ? expectedDpi : expectedDpi * ratio;
        QVERIFY2(
            std::abs(w.topEdgeDots() - cardDots(deviceDpi)) <= 1.5,
            qPrintable(
                QStringLiteral("%1 dots for %2").arg(w.topEdgeDots()).arg(cardDots(deviceDpi))));
    }

    // Started on a screen that has room, the whole card shows without scroll bars; on one that
    // has not, the window takes no more than the screen.
    void theWindowHoldsTheCardWhereTheScreenHasRoom() {
        Window w(std::nullopt);
        QVERIFY(w.showActive());
        QCoreApplication::processEvents();
        auto* area = w.window->findChild<QScrollArea*>(QStringLiteral("previewArea"));
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        QVERIFY(
            w.preview().rect().contains(QRect(QPoint(0, 0), w.preview().sizeHint() - QSize(1, 1))));

        // Moved to a screen of twice the resolution, the card takes twice the pixels and the
        // window grows, as far as the screen allows.
        const QSize before = w.window->size();
        w.screens.dotsPerInch = 200;
        QEvent moved(QEvent::ScreenChangeInternal);
        QCoreApplication::sendEvent(w.window.get(), &moved);
        QVERIFY(std::abs(w.topEdgeDots() - cardDots(200)) <= 1.5);
        // The screen's room, less the window's frame.
        const QSize room = w.window->screen()->availableGeometry().size() -
                           (w.window->frameGeometry().size() - w.window->size());
        QVERIFY(w.window->width() >= before.width() && w.window->height() >= before.height());
        QCOMPARE(w.window->size(), w.window->sizeHint().boundedTo(room).expandedTo(before));
        // (A screen too low for the toolbar's buttons leaves the window as high as they are.)
        QVERIFY(w.window->height() > before.height() || w.window->height() >= room.height());
    }

    // 画面の実寸合わせ…: ten presses of the right arrow stretch the card's outline by ten
    // pixels; 了解 keeps that measure for the screen and the card follows it. Going back to the
    // reported size drops the measure.
    void theUsersMeasureIsKeptAndWins() {
        Window w(100);
        QAction* item = w.window->menuAction(QStringLiteral("mnuScreenCalibration"));
        QVERIFY(item);
        QCOMPARE(item->text(), QStringLiteral("&C/画面の実寸合わせ…"));
        const double ratio = w.report().devicePixelRatio;
        const double startWidth = CalibrationCard::kWidthMm * 100 / 25.4;
        ModalScript stretch(*w.window, {[](QDialog& dialog) {
            QCOMPARE(dialog.objectName(), QStringLiteral("frmScreenCalibration"));
            auto* card = dialog.findChild<CalibrationCard*>();
            for (int i = 0; i < 10; ++i)
                QTest::keyClick(card, Qt::Key_Right);
            QTest::keyClick(card, Qt::Key_Up, Qt::ShiftModifier);
            QTest::keyClick(card, Qt::Key_Left);
            clickButton(dialog, QStringLiteral("cmdOK"));
        }});
        item->trigger();
        QVERIFY(stretch.finished());
        const double measured = (startWidth + 19) / CalibrationCard::kWidthMm;
        const std::optional<double> kept = w.calibrations.devicePixelsPerMm(w.report());
        QVERIFY(kept && std::abs(*kept - measured) < 1e-9);
        QCOMPARE(w.window->realSize().realSize().source, RealSizeSource::Calibration);
        QVERIFY(std::abs(w.preview().realSizeDotsPerMm() - measured / ratio) < 1e-9);
        QVERIFY(std::abs(w.topEdgeDots() - kCardWidthMm * measured) <= 1.5);

        // Cancelled, nothing changes.
        ModalScript cancel(*w.window, {[](QDialog& dialog) {
            QTest::keyClick(dialog.findChild<CalibrationCard*>(), Qt::Key_Right);
            clickButton(dialog, QStringLiteral("cmdNG"));
        }});
        item->trigger();
        QVERIFY(cancel.finished());
        QCOMPARE(w.calibrations.devicePixelsPerMm(w.report()), kept);

        ModalScript back(*w.window, {[](QDialog& dialog) {
            clickButton(dialog, QStringLiteral("cmdReported"));
            clickButton(dialog, QStringLiteral("cmdOK"));
        }});
        item->trigger();
        QVERIFY(back.finished());
        QCOMPARE(w.calibrations.devicePixelsPerMm(w.report()), std::nullopt);
        QCOMPARE(w.window->realSize().realSize().source, RealSizeSource::Reported);
        QVERIFY(std::abs(w.topEdgeDots() - cardDots(100)) <= 1.5);
    }

    // The outline's right edge follows a drag: the card then spans from its left edge to the
    // pointer; a drag that would squeeze it to nothing is not followed.
    void theOutlineFollowsTheMouse() {
        CalibrationCard card(100 / 25.4);
        card.resize(card.sizeHint());
        card.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card));
        const double ratio = card.devicePixelRatioF();
        // The outline starts 8 mm in from the canvas's corner.
        const double startDots = 8 * 100 / 25.4 / ratio;
        const int to = int(startDots + 400 / ratio);
        QTest::mousePress(&card, Qt::LeftButton, {}, QPoint(int(startDots + 300 / ratio), 50));
        QTest::mouseMove(&card, QPoint(to, 60));
        QTest::mouseRelease(&card, Qt::LeftButton, {}, QPoint(to, 60));
        const double expected = to * ratio / (8 + CalibrationCard::kWidthMm);
        QVERIFY2(std::abs(card.devicePixelsPerMm() - expected) < 1e-9,
                 qPrintable(QString::number(card.devicePixelsPerMm())));
        QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(int(startDots + 2), 60));
        QVERIFY(std::abs(card.devicePixelsPerMm() - expected) < 1e-9);
    }

    // A measure that cannot be kept (the settings folder cannot be written) is said so, and the
    // card stays as it was.
    void aMeasureThatCannotBeKeptIsSaidSo() {
        Window w(100);
        QTemporaryDir folder;
        const QString blocked = folder.filePath(QStringLiteral("file"));
        QVERIFY(writeBytes(blocked, "not a folder"));
        ScreenCalibrations unwritable(blocked + QStringLiteral("/plimo.conf"));
        w.window->realSize().setCalibrations(unwritable);
        const double before = w.preview().realSizeDotsPerMm();
        ModalScript stretch(*w.window, {[](QDialog& dialog) {
            QTest::keyClick(dialog.findChild<CalibrationCard*>(), Qt::Key_Right, Qt::ShiftModifier);
            clickButton(dialog, QStringLiteral("cmdOK"));
        }});
        w.window->menuAction(QStringLiteral("mnuScreenCalibration"))->trigger();
        QVERIFY(stretch.finished());
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown.first().text,
                 QStringLiteral("画面の実寸合わせを設定ファイルに保存できませんでした。"));
        QCOMPARE(w.preview().realSizeDotsPerMm(), before);
        w.window->realSize().setCalibrations(w.calibrations);
    }
};

QTEST_MAIN(TestScreenRealSize)
#include "tst_screen_real_size.moc"
