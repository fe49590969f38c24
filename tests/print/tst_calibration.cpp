// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/card_geometry.h"
#include "platform/message_sink.h"
#include "print/calibration_dialog.h"
#include "print/calibration_page.h"
#include "print/calibration_store.h"
#include "recording_message_sink.h"
#include "recording_surface.h"
#include "test_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;

// Lets std::optional<double> pass through Qt's meta-type system, which QTest::addColumn and QFETCH
// use to carry the offset and scale columns of valuesFromText. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<double>)

namespace {

// The slash matters: QSettings takes one in a key as a group separator, so a store that used this
// name as it stands would file it as Laser 2 under a group Office.
const QString kPrinter = QStringLiteral("Office/Laser 2");

QLineEdit* box(QDialog& dialog, const char* name) {
    return dialog.findChild<QLineEdit*>(QLatin1String(name));
}

// Replaces the whole text of the box without sending key events. A missing box fails the test
// through QVERIFY, but that returns only from this helper, and the calling test runs on.
void type(QDialog& dialog, const char* name, const QString& text) {
    QLineEdit* edit = box(dialog, name);
    QVERIFY(edit);
    edit->setText(text);
}

// The button's handlers run inside click(), so callers look at the dialog's result, the messages
// and the stored values straight after it.
void click(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QPushButton*>(QLatin1String(name));
    QVERIFY(button);
    button->click();
}

} // namespace

namespace plimo {

// QCOMPARE finds this by argument-dependent lookup, so it lives in the namespace of
// PrintCalibration. It compares exactly, without tolerance: 101.2 or 99.5 must come back unchanged
// from the settings file or a text box.
bool operator==(const PrintCalibration& a, const PrintCalibration& b) {
    return a.offsetXMm == b.offsetXMm && a.offsetYMm == b.offsetYMm &&
           a.scaleXPercent == b.scaleXPercent && a.scaleYPercent == b.scaleYPercent;
}

// QTest looks this up for the message of a failed QCOMPARE and frees the result with delete[],
// hence qstrdup. A percent sign without a digit after it is no place marker to arg(), so the
// values 1.5, -2, 101, 99.5 read as {1.5 mm, -2 mm, 101 %, 99.5 %}.
char* toString(const PrintCalibration& c) {
    return qstrdup(QStringLiteral("{%1 mm, %2 mm, %3 %, %4 %}")
                       .arg(c.offsetXMm)
                       .arg(c.offsetYMm)
                       .arg(c.scaleXPercent)
                       .arg(c.scaleYPercent)
                       .toUtf8()
                       .constData());
}

} // namespace plimo

class TestCalibration : public QObject {
    Q_OBJECT

    QTemporaryDir settingsHome;

    // The place where QSettings keeps user settings in its native format on Unix, below the folder
    // given to setPath: the organisation as a folder, the application as the .conf file. Both are
    // plimo, as in damagedValuesCorrectNothing.
    QString settingsFile() const {
        return settingsHome.filePath(QStringLiteral("plimo/plimo.conf"));
    }

private slots:
    // Runs once before the tests. setPath affects only QSettings objects made after it, so it must
    // come before the first store or load; otherwise the tests would write into the user's own
    // settings.
    void initTestCase() {
        QVERIFY(settingsHome.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsHome.path());
    }
    // Also runs after each data row. Where a test stored nothing, the removal fails and that is
    // ignored.
    void cleanup() { QFile::remove(settingsFile()); }

    // The four numbers are the offsets across and down in millimetres, then the scales in per
    // cent. They differ within each printer, so two swapped fields would show, and both printers
    // are stored before either is loaded, so one overwriting the other would show too.
    void keptPerPrinterName() {
        const PrintCalibration laser{1.5, -2, 101, 99.5};
        const PrintCalibration inkjet{0, 0.25, 100, 102};
        QVERIFY(storeCalibration(kPrinter, laser));
        QVERIFY(storeCalibration(QStringLiteral("インクジェット"), inkjet));
        QVERIFY(QFile::exists(settingsFile()));
        QCOMPARE(loadCalibration(kPrinter), laser);
        QCOMPARE(loadCalibration(QStringLiteral("インクジェット")), inkjet);
        // The name is not split at its slash into another printer's settings.
        QCOMPARE(loadCalibration(QStringLiteral("Office")), PrintCalibration{});
        QCOMPARE(loadCalibration(QStringLiteral("never calibrated")), PrintCalibration{});
    }

    void aJobWithoutPrinterNameHasNoCalibration() {
        QVERIFY(!storeCalibration(QString(), {5, 5, 100, 100}));
        QCOMPARE(loadCalibration(QString()), PrintCalibration{});
        // The refusal has to come before anything is written, not just be reported by the return
        // value.
        QVERIFY(!QFile::exists(settingsFile()));
    }

    // A settings file edited by hand: each value that is no number or out of bounds counts as no
    // correction, the others still hold.
    void damagedValuesCorrectNothing() {
        QVERIFY(storeCalibration(kPrinter, {2, 3, 104, 96}));
        {
            // The inner scope ends the life of this QSettings object, whose destructor writes the
            // changes out, before loadCalibration reads them.
            QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                               QStringLiteral("plimo"), QStringLiteral("plimo"));
            settings.beginGroup(QStringLiteral("calibration"));
            // The group is looked up rather than spelled out, so the test does not depend on how
            // the printer's name is encoded. Only one printer has been stored, so the first child
            // group is the right one.
            const QString printerGroup = settings.childGroups().value(0);
            settings.beginGroup(printerGroup);
            settings.setValue(QStringLiteral("offsetXMm"), QStringLiteral("left a bit"));
            settings.setValue(QStringLiteral("scaleYPercent"), 1e9);
        }
        // From 2, 3, 104, 96 the first value is now text and falls back to 0, the last is out of
        // bounds and falls back to 100, and the middle two stay. The parentheses keep the macro
        // from splitting the braces at their commas.
        QCOMPARE(loadCalibration(kPrinter), (PrintCalibration{0, 3, 104, 100}));
    }

    void valuesFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("offset");
        QTest::addColumn<std::optional<double>>("scale");
        // Marks a text that the parser must refuse. Offsets run from -30 to 30 and scales from 50
        // to 150, so no number suits both, and every row has none in at least one column.
        const std::optional<double> none;
        QTest::newRow("zero") << QStringLiteral("0") << std::optional(0.0) << none;
        QTest::newRow("decimal") << QStringLiteral("-1.25") << std::optional(-1.25) << none;
        QTest::newRow("full width") << QStringLiteral("－２．５") << std::optional(-2.5) << none;
        QTest::newRow("spaces") << QStringLiteral(" 3 ") << std::optional(3.0) << none;
        QTest::newRow("offset limit") << QStringLiteral("30") << std::optional(30.0) << none;
        QTest::newRow("scale") << QStringLiteral("100") << none << std::optional(100.0);
        QTest::newRow("scale limits") << QStringLiteral("150") << none << std::optional(150.0);
        QTest::newRow("small scale") << QStringLiteral("50") << none << std::optional(50.0);
        QTest::newRow("too small") << QStringLiteral("49.9") << none << none;
        QTest::newRow("words") << QStringLiteral("abc") << none << none;
        QTest::newRow("empty") << QString() << none << none;
        // Neither a decimal comma nor a group separator: were the comma skipped, the text would
        // read as 15, a valid offset.
        QTest::newRow("comma") << QStringLiteral("1,5") << none << none;
        QTest::newRow("not a number") << QStringLiteral("nan") << none << none;
        QTest::newRow("infinite") << QStringLiteral("inf") << none << none;
        QTest::newRow("huge") << QStringLiteral("1e300") << none << none;
    }
    void valuesFromText() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, offset);
        QFETCH(std::optional<double>, scale);
        QCOMPARE(offsetMmFromText(text), offset);
        QCOMPARE(scalePercentFromText(text), scale);
    }

    void opensOnTheStoredValues() {
        QVERIFY(storeCalibration(kPrinter, {1.5, -0.5, 101.2, 99}));
        RecordingMessageSink messages;
        CalibrationDialog dialog(kPrinter, messages, {});
        QCOMPARE(dialog.objectName(), QStringLiteral("frmCalib"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("印刷位置の補正"));
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblPrinter"))->text(), kPrinter);
        QCOMPARE(box(dialog, "txtOffsetX")->text(), QStringLiteral("1.5"));
        QCOMPARE(box(dialog, "txtOffsetY")->text(), QStringLiteral("-0.5"));
        QCOMPARE(box(dialog, "txtScaleX")->text(), QStringLiteral("101.2"));
        QCOMPARE(box(dialog, "txtScaleY")->text(), QStringLiteral("99"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->text(),
                 QStringLiteral("了解"));
        QCOMPARE(dialog.findChild<QPushButton*>(QStringLiteral("cmdNG"))->text(),
                 QStringLiteral("取消"));
        QCOMPARE(dialog.palette().color(QPalette::Window), QColor(255, 255, 0));
    }

    void aNewPrinterOpensOnNoCorrection() {
        RecordingMessageSink messages;
        CalibrationDialog dialog(QStringLiteral("brand new"), messages, {});
        QCOMPARE(box(dialog, "txtOffsetX")->text(), QStringLiteral("0"));
        QCOMPARE(box(dialog, "txtOffsetY")->text(), QStringLiteral("0"));
        QCOMPARE(box(dialog, "txtScaleX")->text(), QStringLiteral("100"));
        QCOMPARE(box(dialog, "txtScaleY")->text(), QStringLiteral("100"));
    }

    void confirmStoresForThatPrinter() {
        RecordingMessageSink messages;
        CalibrationDialog dialog(kPrinter, messages, {});
        type(dialog, "txtOffsetX", QStringLiteral("0.75"));
        type(dialog, "txtOffsetY", QStringLiteral("-1"));
        type(dialog, "txtScaleX", QStringLiteral("98.5"));
        // Full-width digits typed in the box are stored as the plain number 101.
        type(dialog, "txtScaleY", QStringLiteral("１０１"));
        click(dialog, "cmdOK");
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(loadCalibration(kPrinter), (PrintCalibration{0.75, -1, 98.5, 101}));
        QCOMPARE(loadCalibration(QStringLiteral("another")), PrintCalibration{});
    }

    void cancelAndCloseStoreNothing_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("取消") << false;
        QTest::newRow("close box") << true;
    }
    void cancelAndCloseStoreNothing() {
        QFETCH(bool, closeBox);
        const PrintCalibration stored{1, 1, 100, 100};
        QVERIFY(storeCalibration(kPrinter, stored));
        RecordingMessageSink messages;
        CalibrationDialog dialog(kPrinter, messages, {});
        // The dialog has to be visible first, since a new QDialog already has the result Rejected:
        // only its disappearance shows that the button or the close box did anything.
        dialog.show();
        type(dialog, "txtOffsetX", QStringLiteral("9"));
        if (closeBox)
            dialog.close();
        else
            click(dialog, "cmdNG");
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(loadCalibration(kPrinter), stored);
    }

    void badValueKeepsTheDialogOpen_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The rows put the name of the faulty box before this shared ending, so the whole message
        // is compared.
        const QString offset = QStringLiteral("は -30 から 30 までの数 (mm) で入力してください。");
        const QString scale = QStringLiteral("は 50 から 150 までの数 (%) で入力してください。");
        QTest::newRow("x offset words") << QStringLiteral("txtOffsetX") << QStringLiteral("abc")
                                        << QStringLiteral("横のずれ") + offset;
        QTest::newRow("y offset too far") << QStringLiteral("txtOffsetY") << QStringLiteral("31")
                                          << QStringLiteral("縦のずれ") + offset;
        QTest::newRow("x scale zero") << QStringLiteral("txtScaleX") << QStringLiteral("0")
                                      << QStringLiteral("横の倍率") + scale;
        QTest::newRow("y scale empty")
            << QStringLiteral("txtScaleY") << QString() << QStringLiteral("縦の倍率") + scale;
    }
    void badValueKeepsTheDialogOpen() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        RecordingMessageSink messages;
        CalibrationDialog dialog(kPrinter, messages, {});
        dialog.show();
        // The focus is checked below, and QApplication::focusWidget() is null as long as no widget
        // of the application has the keyboard focus.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        type(dialog, qPrintable(field), text);
        click(dialog, "cmdOK");
        QVERIFY(dialog.isVisible());
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, message);
        QCOMPARE(messages.shown[0].title, kApplicationTitle);
        QCOMPARE(QApplication::focusWidget(), box(dialog, qPrintable(field)));
        // The other three boxes hold valid values, yet none of them is stored: it is all four or
        // nothing.
        QVERIFY(!QFile::exists(settingsFile()));
        dialog.reject();
    }

    // The test page is printed with what is typed, and nothing is stored by it.
    void testPagePrintsTheTypedValues() {
        QVERIFY(storeCalibration(kPrinter, {}));
        RecordingMessageSink messages;
        // Declared before the dialog, whose callback refers to it, so that it outlives the dialog.
        QList<PrintCalibration> printed;
        CalibrationDialog dialog(kPrinter, messages,
                                 [&](const PrintCalibration& c) { printed << c; });
        type(dialog, "txtOffsetX", QStringLiteral("2"));
        type(dialog, "txtScaleY", QStringLiteral("103"));
        click(dialog, "cmdTest");
        // The two boxes left alone contribute the values the dialog opened with, 0 and 100.
        QCOMPARE(printed, (QList<PrintCalibration>{{2, 0, 100, 103}}));
        QCOMPARE(loadCalibration(kPrinter), PrintCalibration{});

        type(dialog, "txtScaleX", QStringLiteral("1000"));
        click(dialog, "cmdTest");
        // A scale of 1000 is refused with a message before the callback is reached, so the count
        // stays at the one page printed above.
        QCOMPARE(printed.size(), 1);
        QCOMPARE(messages.shown.size(), 1);
    }

    // The frame first, as the card draws it, then the rulers inside each edge, the notes, and
    // the end of the document.
    void testPageDrawsTheFrameAndRulers() {
        RecordingSurface surface;
        const CardGeometry& card = cardGeometry(CaseKind::Normal);
        QVERIFY(printCalibrationPage(surface, card, {1, 2, 100, 100}));
        const QList<SurfaceCall> segments = surface.callsOf(SurfaceCall::Kind::DrawSegment);
        QVERIFY(segments.size() > qsizetype(card.frameLines.size()));
        // The frame's coordinates arrive as the card defines them, although the page is given a
        // correction of 1 and 2 mm: the page names the correction in its notes and does not add it
        // to what it draws.
        for (std::size_t i = 0; i < card.frameLines.size(); ++i) {
            QCOMPARE(segments[qsizetype(i)].from,
                     QPointF(card.frameLines[i].from.xMm, card.frameLines[i].from.yMm));
            QCOMPARE(segments[qsizetype(i)].to,
                     QPointF(card.frameLines[i].to.xMm, card.frameLines[i].to.yMm));
        }
        // Along the top edge a mark every millimetre from 10 to 112, the tens longest.
        const auto markAt = [&](QPointF from) {
            for (const SurfaceCall& call : segments)
                if (call.from == from)
                    return call.to;
            return QPointF(-1, -1);
        };
        // Marks point inward from the frame: 2.5 mm long at the tens, 1.75 at the fives and 1 at
        // the rest. They count the page's millimetres, not the distance from the frame, so 160 has
        // a long mark though it lies 155 mm below the top edge.
        QCOMPARE(markAt({20, 5}), QPointF(20, 7.5));
        QCOMPARE(markAt({25, 5}), QPointF(25, 6.75));
        QCOMPARE(markAt({21, 5}), QPointF(21, 6));
        QCOMPARE(markAt({112, 50}), QPointF(109.5, 50));
        QCOMPARE(markAt({10, 160}), QPointF(12.5, 160));
        QCOMPARE(markAt({50, 162}), QPointF(50, 159.5));
        QStringList texts;
        for (const SurfaceCall& call : surface.callsOf(SurfaceCall::Kind::DrawText))
            texts << call.text;
        QVERIFY(texts.contains(QStringLiteral("110")));
        QVERIFY(texts.contains(QStringLiteral("150")));
        // 2 mm from the bottom edge, 160 would run into the bottom ruler.
        QVERIFY(!texts.contains(QStringLiteral("160")));
        // The frame runs from 10 to 112 across and from 5 to 162 down, which gives 102 by 157.
        QVERIFY(texts.contains(QStringLiteral("枠の大きさ: 横 102 mm × 縦 157 mm")));
        QVERIFY(texts.contains(QStringLiteral("今の補正: 横のずれ +1 mm、縦のずれ +2 mm")));
        QCOMPARE(surface.calls.last().kind, SurfaceCall::Kind::EndDocument);
    }

    void testPageStopsAtAFailingStep() {
        RecordingSurface surface;
        surface.failAtCall(5);
        QVERIFY(!printCalibrationPage(surface, cardGeometry(CaseKind::Slim1), {}));
        QVERIFY(surface.callsOf(SurfaceCall::Kind::EndDocument).isEmpty());
        // The failing call is the last one recorded, so the page neither retries it nor goes on
        // drawing.
        QCOMPARE(surface.calls.last().succeeded, false);
    }

    void everyControlLiesInsideTheWindow() {
        RecordingMessageSink messages;
        CalibrationDialog dialog(kPrinter, messages, {});
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // geometry() is in the parent's coordinates, which for the dialog's direct children are
        // those of dialog.rect().
        for (const QWidget* child : dialog.findChildren<QWidget*>())
            QVERIFY2(dialog.rect().contains(child->geometry()), qPrintable(child->objectName()));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestCalibration)
#include "tst_calibration.moc"
