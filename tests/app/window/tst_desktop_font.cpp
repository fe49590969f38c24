// SPDX-License-Identifier: GPL-3.0-or-later
// The window and every dialog with a larger desktop font and another style: every control holds
// its text, nothing is cut off, and the card shows whole at start-up where the screen has room.
#include "all_commands.h"
#include "app/window/main_window.h"
#include "app/window/routes.h"
#include "app/window/screen_real_size.h"
#include "print/print_test_support.h"
#include "screen_fakes.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace plimo;
using namespace plimo::test;

namespace {

// The controls of a window whose text does not fit their place: a caption wider or taller than
// its control, a text box lower than its font.
QStringList cutControls(const QWidget& window) {
    QStringList cut;
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&window) || control->isWindow())
            continue;
        const QSize hint = control->sizeHint();
        const QSize has = control->size();
        const QFontMetrics metrics = control->fontMetrics();
        bool fits = true;
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            if (label->text().isEmpty() || label->wordWrap() || !label->pixmap().isNull())
                continue;
            fits = hint.width() <= has.width() && hint.height() <= has.height();
        } else if (qobject_cast<const QToolButton*>(control)) {
            continue;
        } else if (const auto* button = qobject_cast<const QPushButton*>(control)) {
            // A push button's caption, and a little room on each side.
            const QSize text = metrics.size(Qt::TextShowMnemonic, button->text());
            fits = text.width() + 4 <= has.width() && text.height() <= has.height();
        } else if (qobject_cast<const QAbstractButton*>(control)) {
            // A check box or an option button: its mark and its caption, a line of its font high.
            fits = hint.width() <= has.width() && metrics.height() <= has.height();
        } else if ((qobject_cast<const QLineEdit*>(control) &&
                    !qobject_cast<const QComboBox*>(control->parentWidget())) ||
                   qobject_cast<const QComboBox*>(control)) {
            // An edit box holds a line of its font; its width is the place's.
            fits = metrics.height() <= has.height();
        } else {
            continue;
        }
        if (!fits)
            cut << QStringLiteral("%1 %2 (%3x%4 for %5x%6)")
                       .arg(window.objectName(), control->objectName())
                       .arg(has.width())
                       .arg(has.height())
                       .arg(hint.width())
                       .arg(hint.height());
    }
    return cut;
}

// The desktop's font this much larger, in another style, for the life of the object.
class LargerDesktop {
public:
    LargerDesktop(double points, const QString& style) : font_(QApplication::font()) {
        QFont larger = font_;
        larger.setPointSizeF(points);
        QApplication::setFont(larger);
        if (!style.isEmpty())
            QApplication::setStyle(QStyleFactory::create(style));
    }
    ~LargerDesktop() { QApplication::setFont(font_); }

private:
    QFont font_;
};

struct Window : WindowHarness<ScriptedBackend> {
    Window() : WindowHarness(allCommands()) {
        // A screen of 96 dpi and enough room for the card at real size.
        screens.dotsPerInch = 96;
        window->realSize().setReader(screens);
        window->resize(window->defaultSize());
        state.document.pictureFile.clear();
        window->refreshPreview();
    }
    FakeScreenReader screens;
};

} // namespace

class TestDesktopFont : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.enter()); }

    // The main window at start-up: the whole card without scroll bars, every toolbar button on
    // the toolbar, the status bar's text whole; in its old place. (A 20 pt toolbar is taller
    // than the offscreen screen.)
    void theWindowHoldsItsParts_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("style");
        QTest::newRow("as it is") << QApplication::font().pointSizeF() << QString();
        QTest::newRow("14 pt") << 14.0 << QString();
        QTest::newRow("16 pt Fusion") << 16.0 << QStringLiteral("Fusion");
    }
    void theWindowHoldsItsParts() {
        QFETCH(double, points);
        QFETCH(QString, style);
        LargerDesktop desktop(points, style);
        Window w;
        QVERIFY(w.showActive());
        QCoreApplication::processEvents();
        auto* area = w.window->findChild<QScrollArea*>(QStringLiteral("previewArea"));
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        QCOMPARE(area->verticalScrollBar()->maximum(), 0);
        auto* toolbar = w.window->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
        for (QAction* action : toolbar->actions()) {
            if (action->isSeparator())
                continue;
            const QWidget* button = toolbar->widgetForAction(action);
            QVERIFY2(button && button->isVisible() && toolbar->rect().contains(button->geometry()),
                     qPrintable(QStringLiteral("%1: toolbar %2x%3 (wants %4x%5), window %6x%7")
                                    .arg(action->text())
                                    .arg(toolbar->width())
                                    .arg(toolbar->height())
                                    .arg(toolbar->sizeHint().width())
                                    .arg(toolbar->sizeHint().height())
                                    .arg(w.window->width())
                                    .arg(w.window->height())));
        }
        const QStatusBar* status = w.window->statusBar();
        for (const QLabel* label : status->findChildren<QLabel*>()) {
            if (label->isVisible())
                QVERIFY2(label->sizeHint().width() <= label->width(), qPrintable(label->text()));
        }
        QCOMPARE(w.window->pos(), QPoint(4, 45));
    }

    // Each dialog the menus open holds every caption and every text box's font, with a font
    // larger than the 9 pt their twips were laid out for.
    void everyDialogHoldsItsTexts_data() {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("style");
        QTest::newRow("11 pt") << 11.0 << QString();
        QTest::newRow("14 pt") << 14.0 << QString();
        QTest::newRow("16 pt Fusion") << 16.0 << QStringLiteral("Fusion");
        QTest::newRow("20 pt") << 20.0 << QString();
    }
    void everyDialogHoldsItsTexts() {
        QFETCH(double, points);
        QFETCH(QString, style);
        LargerDesktop desktop(points, style);
        Window w;
        QVERIFY(w.showActive());
        // The export asks for its file first.
        w.backend.fileAnswer = scratch.filePath(QStringLiteral("card.png"));
        QStringList cut;
        int opened = 0;
        for (const char* item :
             {"mnuHyoujun", "mnuKind", "mnuTime", "mnuTapebias", "mnuTitle", "mnuNR_A", "mnuDate_A",
              "mnuSource_A", "mnuName_A", "mnuSave", "mnuLode", "mnuAbout", "mnuPrintSheet",
              "mnuExport", "mnuScreenCalibration"}) {
            ModalScript script(*w.window, {[&](QDialog& dialog) {
                QCoreApplication::processEvents();
                cut << cutControls(dialog);
                ++opened;
                dialog.reject();
            }});
            w.window->runMenuItem(QString::fromLatin1(item));
            if (QAction* action = w.window->menuAction(QString::fromLatin1(item));
                action && !findMenuRoute(QString::fromLatin1(item)))
                action->trigger();
            QVERIFY2(script.finished(), item);
        }
        QCOMPARE(opened, 15);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
    }
};

QTEST_MAIN(TestDesktopFont)
#include "tst_desktop_font.moc"
