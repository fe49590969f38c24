// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_registrars.h"
#include "app/window/card_zoom.h"
#include "app/window/main_window.h"
#include "app/window/screen_real_size.h"
#include "dialogs/dialog_buttons.h"
#include "layout/card_geometry.h"
#include "layout/preview_model.h"
#include "layout/preview_widget.h"
#include "platform/units.h"
#include "print/export_command.h"
#include "print/print_test_support.h"
#include "screen_fakes.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <cmath>

using namespace plimo;
using namespace plimo::test;

namespace {

// The routes' commands as a record of which ran, for which side.
CommandSlots recordingSlots(QStringList& calls) {
    CommandSlots commandSlots;
    // Each recorder keeps a copy of the name pointer and a reference to the list, so names must be
    // literals and the caller's list must outlive the window that runs the commands.
    const auto record = [&calls](const char* name) {
        return [&calls, name](CommandContext& context) {
            // The side is read when the command runs, not when it is filled in, so an entry such
            // as "frmNR A" also shows which side was being edited at that moment.
            calls << QString::fromLatin1(name) + QLatin1Char(' ') + context.state.session.editSide;
        };
    };
    commandSlots.fill(CommandSlot::NoiseReduction, record("frmNR"));
    commandSlots.fill(CommandSlot::Songs, record("frmSong"));
    commandSlots.fill(CommandSlot::TapeBias, record("frmBias"));
    commandSlots.fill(CommandSlot::TapeTime, record("frmTime"));
    commandSlots.fill(CommandSlot::Date, record("frmDate"));
    commandSlots.fill(CommandSlot::Source, record("frmSour"));
    commandSlots.fill(CommandSlot::Title, record("frmTitle"));
    commandSlots.fill(CommandSlot::Picture, record("Picture"));
    return commandSlots;
}

// Holds no state. Its one function gives a window the layer commands alone; the other tests here
// pass recorders or no commands at all.
struct Program {
    static CommandSlots allCommands() {
        CommandSlots commandSlots;
        registerLayerCommands(commandSlots);
        return commandSlots;
    }
};

// The window on a screen of 96 dots per inch, where real size is one 96 dpi dot to a dot, so
// that the places below are the card's at every zoom.
struct Window : WindowHarness<ScriptedBackend> {
    // The base class builds the window before the screens member exists, so the fake reader can
    // only be handed over here in the body.
    explicit Window(CommandSlots commandSlots = {}) : WindowHarness(std::move(commandSlots)) {
        // The fake derives a physical size from this: a screen 960 pixels wide reports 960 * 25.4
        // / 96 = 254 mm.
        screens.dotsPerInch = 96;
        window->realSize().setReader(screens);
        window->resize(window->defaultSize());
        // Text on every part, solid lines, and every text on white paper in black.
        LabelDocument& document = state.document;
        document.title = QStringLiteral("Zoom タイトル");
        document.sideASongs = QStringLiteral("Song one\r\nSong two");
        document.sideBSongs = QStringLiteral("B side");
        document.borderStyle = 1;
        document.sealCount = 2;
        // The fields above are written straight into the state, so the preview has to be refreshed
        // before a test reads its model or grabs its picture.
        window->refreshPreview();
    }
    PreviewWidget& preview() const { return *window->previewWidget(); }
    FakeScreenReader screens;
};

// The point of the zoomed preview that shows the millimetre point.
QPoint pointAt(double zoom, QPointF mm) {
    // The cut to whole dots comes after the scaling. A point at 50.7 dots lands on 101 at twice
    // the size; cutting first would give 100, and the error would grow with the zoom.
    return QPoint(int(units::mmToScreenDots(mm.x()) * zoom),
                  int(units::mmToScreenDots(mm.y()) * zoom));
}

QPointF middleMm(const PreviewControl& control) {
    return {control.box.leftMm + control.box.widthMm / 2,
            control.box.topMm + control.box.heightMm / 2};
}

// The bounds are tested before the pixel is read, so callers may probe past the edge of the image;
// a place outside counts as light. A grey of 127 is dark, 128 is not.
bool dark(const QImage& image, int x, int y) {
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
           qGray(image.pixel(x, y)) < 128;
}

// The share of the line's length, sampled dot by dot, that shows ink on it or one dot beside it.
double inkedShare(const QImage& image, const PreviewControl& line, double zoom) {
    const QPointF from(units::mmToScreenDots(line.line.from.xMm) * zoom,
                       units::mmToScreenDots(line.line.from.yMm) * zoom);
    const QPointF to(units::mmToScreenDots(line.line.to.xMm) * zoom,
                     units::mmToScreenDots(line.line.to.yMm) * zoom);
    const int samples = std::max(1, int(std::hypot(to.x() - from.x(), to.y() - from.y())));
    int inked = 0;
    // Both ends are sampled, so there is one point more than there are steps: 51 for a length of
    // 50.
    for (int i = 0; i <= samples; ++i) {
        const QPointF at = from + (to - from) * (double(i) / samples);
        bool found = false;
        // Looks at the dot and its eight neighbours and stops at the first dark one, so a line
        // drawn one dot away through rounding still counts.
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx)
                found = dark(image, int(std::lround(at.x())) + dx, int(std::lround(at.y())) + dy);
        // A sample adds one at most, however many neighbours are dark, which keeps the share from
        // going above 1.
        inked += found ? 1 : 0;
    }
    // With 51 points, 46 inked give 0.902 and pass the 0.9 the caller asks for; 45 give 0.882 and
    // fail.
    return double(inked) / (samples + 1);
}

// Counts whatever is dark within the control's box, so a line crossing the box counts as well as
// the text. The right and bottom edges are left out.
int inkInBox(const QImage& image, const PreviewControl& control, double zoom) {
    const QPoint topLeft = pointAt(zoom, {control.box.leftMm, control.box.topMm});
    const QPoint bottomRight = pointAt(zoom, {control.box.rightMm(), control.box.bottomMm()});
    int ink = 0;
    for (int y = topLeft.y(); y < bottomRight.y(); ++y)
        for (int x = topLeft.x(); x < bottomRight.x(); ++x)
            ink += dark(image, x, y) ? 1 : 0;
    return ink;
}

// The rows come from the program's own list of steps, so a step added there is tested without a
// change here.
void addScaleRows() {
    QTest::addColumn<int>("percent");
    for (int percent : CardZoom::kStepsPercent)
        QTest::newRow(qPrintable(QStringLiteral("%1 %").arg(percent))) << percent;
}

} // namespace

// Each test builds its own window, so no scale or document carries over to the next; the scratch
// directory is what they share.
class TestCardZoom : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

private slots:
    // Qt Test runs this first and skips the test functions if it fails, so none of them works
    // outside the scratch directory.
    void initTestCase() { QVERIFY(scratch.enter()); }

    void opensAtRealSizeWithAViewMenu() {
        Window w;
        QCOMPARE(w.window->zoom().factor(), 1.0);
        const QList<QAction*> menus = w.window->menuBar()->actions();
        QStringList captions;
        for (const QAction* menu : menus)
            captions << menu->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("&F/ﾌｧｲﾙ"), QStringLiteral("&E/編集"),
                                        QStringLiteral("&V/表示"), QStringLiteral("&P/印刷"),
                                        QStringLiteral("&H/ﾍﾙﾌﾟ")}));
        auto* view = w.window->findChild<QMenu*>(QStringLiteral("mnuView"));
        QVERIFY(view);
        QStringList items;
        // Separators are written as "-" so that the comparison covers the grouping of the items as
        // well as their order.
        for (const QAction* item : view->actions())
            items << (item->isSeparator() ? QStringLiteral("-") : item->text());
        QCOMPARE(items,
                 (QStringList{"&I/拡大", "&O/縮小", "&A/実寸", "&W/ウィンドウに合わせる", "-",
                              "50 %", "75 %", "100 %", "125 %", "150 %", "200 %", "300 %", "400 %",
                              "-", "&C/画面の実寸合わせ…", "&L/言語 (Language)"}));
        QVERIFY(w.window->findChild<QAction*>(QStringLiteral("mnuZoom100"))->isChecked());
        QCOMPARE(w.window->findChild<QAction*>(QStringLiteral("mnuZoomIn"))->shortcut().toString(),
                 QStringLiteral("Ctrl++"));
        QCOMPARE(w.window->findChild<QAction*>(QStringLiteral("mnuZoomOut"))->shortcut().toString(),
                 QStringLiteral("Ctrl+-"));
        QCOMPARE(
            w.window->findChild<QAction*>(QStringLiteral("mnuZoomActual"))->shortcut().toString(),
            QStringLiteral("Ctrl+0"));
    }

    // Ctrl+plus however it is typed, then minus, then 0 for real size; the steps end at both ends.
    void theKeysStepThroughTheScales_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl++") << int(Qt::Key_Plus) << int(Qt::ControlModifier);
        QTest::newRow("keypad plus")
            << int(Qt::Key_Plus) << int(Qt::ControlModifier | Qt::KeypadModifier);
        // On many keyboards plus is Shift and the equals key, so Ctrl with the unshifted key has
        // to zoom in too.
        QTest::newRow("Ctrl+=") << int(Qt::Key_Equal) << int(Qt::ControlModifier);
    }
    void theKeysStepThroughTheScales() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Window w;
        // Shortcuts answer only in an active window; without this the key presses below could go
        // unheard.
        QVERIFY(w.showActive());
        QList<double> seen;
        // Five presses reach 400 % from real size; the sixth shows that the scale stays there.
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(w.window.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            seen << w.window->zoom().factor();
        }
        QCOMPARE(seen, (QList<double>{1.25, 1.5, 2, 3, 4, 4}));
        QVERIFY(w.window->findChild<QAction*>(QStringLiteral("mnuZoom400"))->isChecked());
        seen.clear();
        // Seven presses lead from 400 % down to 50 %, and the eighth must change nothing.
        for (int i = 0; i < 8; ++i) {
            QTest::keyClick(w.window.get(), Qt::Key_Minus, Qt::ControlModifier);
            seen << w.window->zoom().factor();
        }
        QCOMPARE(seen, (QList<double>{3, 2, 1.5, 1.25, 1, 0.75, 0.5, 0.5}));
        QTest::keyClick(w.window.get(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(w.window->zoom().factor(), 1.0);
        QCOMPARE(w.preview().size(), w.preview().sizeHint());
    }

    // A click on a part of the card opens the same dialogs at every scale.
    void clicksReachTheSameParts_data() {
        QTest::addColumn<double>("zoom");
        QTest::newRow("50 %") << 0.5;
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("200 %") << 2.0;
        QTest::newRow("125 %") << 1.25;
    }
    void clicksReachTheSameParts() {
        QFETCH(double, zoom);
        // Declared before the window, so that it is destroyed after it: the recorders write into
        // this list.
        QStringList calls;
        Window w(recordingSlots(calls));
        w.window->zoom().setFactor(zoom);
        QCOMPARE(w.preview().zoom(), zoom);
        const PreviewModel& model = w.window->preview();
        // The order matters, since the recorded calls are compared as one sequence.
        for (const char* name : {"Label1", "Label2", "Label3", "Label4", "Label7", "txtT", "txtA",
                                 "txtB", "Label9", "Picture1"}) {
            const PreviewControl* control = model.find(QString::fromLatin1(name));
            QVERIFY2(control && control->visible, name);
            // The place is worked out from the model's millimetres and the zoom, not asked of the
            // widget, so a hit test that left out the scale would find another part.
            QTest::mouseClick(&w.preview(), Qt::LeftButton, {}, pointAt(zoom, middleMm(*control)));
        }
        // Ten clicks leave thirteen entries, because a part may run more than one command.
        QCOMPARE(calls, (QStringList{"frmNR A", "frmSong A", "frmNR B", "frmSong B", "frmBias B",
                                     "frmTime B", "frmDate A", "frmSour B", "frmTitle B",
                                     "frmSong A", "frmSong B", "frmTitle B", "Picture B"}));
    }

    // Every line and every text that shows at real size shows at every scale: no label laid
    // over a line hides it once both are scaled.
    void everyLineAndTextStaysVisible_data() { addScaleRows(); }
    void everyLineAndTextStaysVisible() {
        QFETCH(int, percent);
        const double zoom = percent / 100.0;
        Window w;
        // Taken before the scale changes: this picture decides which lines and texts the zoomed
        // one has to show.
        const QImage real = w.preview().grab().toImage();
        w.window->zoom().setFactor(zoom);
        const QImage zoomed = w.preview().grab().toImage();
        QCOMPARE(zoomed.size(), w.preview().sizeHint());
        int lines = 0;
        int texts = 0;
        for (const PreviewControl* control : w.window->preview().controls()) {
            if (!control->visible)
                continue;
            if (control->kind == PreviewControl::Kind::Line) {
                // A line that is already covered or faint at real size is passed over; only one
                // with at least 0.9 of its length inked there must keep that share when scaled.
                if (control->lineStyle == LineStyle::Invisible ||
                    inkedShare(real, *control, 1) < 0.9)
                    continue;
                ++lines;
                QVERIFY2(inkedShare(zoomed, *control, zoom) >= 0.9, qPrintable(control->name));
            } else if (!control->text.trimmed().isEmpty() && inkInBox(real, *control, 1) > 0) {
                // Counted only if its box had ink at real size, so a text that draws nothing there
                // is not demanded here.
                ++texts;
                QVERIFY2(inkInBox(zoomed, *control, zoom) > 0, qPrintable(control->name));
            }
        }
        // The card has its outline, its folds and its texts to check.
        QVERIFY(lines >= 8);
        // Without these minimums the test would pass even if the conditions above had skipped
        // every control.
        QVERIFY(texts >= 6);
    }

    // Larger than the window, the card scrolls; made to fit, it does not, and a hundredth more
    // would not fit.
    void scrollsOrFits() {
        Window w;
        QVERIFY(w.showActive());
        auto* area = w.window->findChild<QScrollArea*>(QStringLiteral("previewArea"));
        QVERIFY(area);
        // Half the size of the card fits any window the card fitted at real size.
        w.window->zoom().setFactor(0.5);
        // Lets the scroll area lay itself out, so that the scroll bars' ranges belong to the new
        // scale. A maximum of 0 means there is nothing to scroll.
        QCoreApplication::processEvents();
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        w.window->zoom().setFactor(4);
        QCoreApplication::processEvents();
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
        // Makes the window too small for the card at real size, so the fitting scale must come out
        // below 1.
        w.window->resize(w.window->defaultSize() * 0.8);
        // The new size has to reach the viewport before the fit is worked out from it.
        QCoreApplication::processEvents();
        w.window->findChild<QAction*>(QStringLiteral("mnuZoomFit"))->trigger();
        QCoreApplication::processEvents();
        const double fit = w.window->zoom().factor();
        QVERIFY(fit >= 0.5 && fit < 1);
        // The viewport's size as it would be with no scroll bars showing, which is the room a
        // fitted card has.
        const QSize room = area->maximumViewportSize();
        QVERIFY(w.preview().width() <= room.width() && w.preview().height() <= room.height());
        // Set on the widget alone, so the window's own factor stays at the fit. One side running
        // over is enough, since the tighter side decides the fit.
        w.preview().setZoom(fit + 0.01);
        QVERIFY(w.preview().width() > room.width() || w.preview().height() > room.height());
        // Between steps no step is checked; the next step up is 75 % or 100 %.
        w.preview().setZoom(fit);
        // From a fit of 0.6 the next step is 0.75; from 0.8 it is 1.0.
        w.window->zoom().zoomIn();
        QVERIFY(w.window->zoom().factor() > fit);
        QVERIFY(w.window->zoom().factor() == 0.75 || w.window->zoom().factor() == 1.0);
    }

    // The mark of a song list that runs off its panel stays at the panel's foot when zoomed.
    void overflowMarksFollowTheZoom() {
        Window w(Program::allCommands());
        QString songs;
        for (int i = 1; i <= 60; ++i)
            songs += QStringLiteral("Song %1\r\n").arg(i);
        // Replaces the two songs the window started with, so the preview must be refreshed again.
        w.state.document.sideASongs = songs;
        w.window->refreshPreview();
        const double zoom = 2;
        w.window->zoom().setFactor(zoom);
        const QImage shown = w.preview().grab().toImage();
        const CardGeometry& card = cardGeometry(CaseKind::Normal);
        // Starting values outside the image, so that the first dot found sets both; a bottom still
        // at -1 means no mark was found.
        int top = shown.height();
        int bottom = -1;
        // Only dots of exactly the mark's red count, so blended dots at its edges do not widen the
        // range.
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixelColor(x, y) == QColor(0xc0, 0, 0)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        QVERIFY2(bottom >= 0, "no overflow mark");
        const double footDots = units::mmToScreenDots(card.songPanel.bottomMm) * zoom;
        // The whole mark must lie in the last 6 mm above the panel's foot. At 96 dots per inch
        // that is about 22.7 dots, or 45.4 at this zoom.
        QVERIFY2(
            bottom <= footDots && top >= footDots - units::mmToScreenDots(6) * zoom,
            qPrintable(QStringLiteral("%1..%2 against %3").arg(top).arg(bottom).arg(footDots)));
    }

    // The scale is the view's: the label and what is drawn of it stay the same.
    void nothingPrintedOrSavedChanges() {
        Window w;
        // A copy, so that later changes to the state would show in the comparison.
        const LabelDocument before = w.state.document;
        // Drawn straight from the document before any zoom, at the same 72 dpi that is entered in
        // the dialog below; otherwise the bytes could not be compared.
        const CardExport real = exportCardPng(w.state.document, false, QImage(), 72);
        w.window->zoom().setFactor(3);
        w.window->refreshPreview();
        QCOMPARE(w.state.document, before);
        const QString out = scratch.filePath(QStringLiteral("zoomed.png"));
        w.backend.fileAnswer = out;
        // Must be in place before the export starts, because the dialog is modal and holds up the
        // call until it is answered.
        ModalScript script(*w.window, {[](QDialog& dialog) {
            dialog.findChild<QSpinBox*>(QStringLiteral("spinDpi"))->setValue(72);
            clickButton(dialog, QStringLiteral("cmdOK"));
        }});
        w.window->exportCard();
        // Fails if the dialog never came up, in which case the file below would prove nothing.
        QVERIFY(script.finished());
        QCOMPARE(readBytes(out), real.bytes);
    }
};

// Widgets are shown and grabbed here, so the test needs the main function that creates a full
// QApplication.
QTEST_MAIN(TestCardZoom)
#include "tst_card_zoom.moc"
