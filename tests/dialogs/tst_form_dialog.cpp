// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_dialog_support.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

using namespace plimo;
using namespace plimo::test;

// QTest columns and QFETCH look up a value's type as a Qt metatype, so the enum is declared as
// one.
Q_DECLARE_METATYPE(plimo::test::TextDialogKind)

// The frame of the program's own dialogs, through the dialogs built on it: Tab over option
// groups, clicks on option buttons, and what Enter presses.
class TestFormDialog : public QObject {
    Q_OBJECT

private slots:
    // The alignment options are one tab stop, at the selected option; with none selected, at the
    // first.
    void alignmentIsOneTabStop_data() {
        QTest::addColumn<TextDialogKind>("kind");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("after");

        // The number picks the option that must be the stop: 1 gives optC and 2 gives optR. The 7
        // further down matches no option, so there the stop falls to optL.
        QTest::newRow("title centre") << TextDialogKind::Title << 1 << "chkItalic"
                                      << "optC"
                                      << "CmdBColor";
        QTest::newRow("title right") << TextDialogKind::Title << 2 << "chkItalic"
                                     << "optR"
                                     << "CmdBColor";
        QTest::newRow("title none selected") << TextDialogKind::Title << 7 << "chkItalic"
                                             << "optL"
                                             << "CmdBColor";
        QTest::newRow("songs right") << TextDialogKind::SongsA << 2 << "cmdColor"
                                     << "optR"
                                     << "chkBold";
    }
    void alignmentIsOneTabStop() {
        QFETCH(TextDialogKind, kind);
        QFETCH(int, align);
        QFETCH(QString, before);
        QFETCH(QString, stop);
        QFETCH(QString, after);

        DialogRig rig;
        // Both alignment fields get the value, so a row need not say which of them its dialog
        // reads.
        rig.state.document.titleAlign = qint16(align);
        rig.state.document.sideAAlign = qint16(align);
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        QVERIFY(showActive(*dialog));
        // The walk starts on the control just before the group. One Tab must enter it and the next
        // must leave it, without visiting the other options: chkItalic, optC, CmdBColor, and the
        // same way back.
        dialog->findChild<QWidget*>(before)->setFocus();
        // The receiver is looked up again for each key, because the key before it has moved the
        // focus.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedControl(*dialog), stop);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focusedControl(*dialog), after);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedControl(*dialog), stop);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(focusedControl(*dialog), before);
    }

    // On a dark desktop the yellow dialogs keep dark text on their yellow, and the sample shows
    // the window-text colour as the card prints it: black on white.
    void darkDesktopKeepsTheYellowReadable_data() {
        QTest::addColumn<TextDialogKind>("kind");
        QTest::newRow("title") << TextDialogKind::Title;
        QTest::newRow("songs") << TextDialogKind::SongsA;
        QTest::newRow("standard texts") << TextDialogKind::Standard;
    }
    void darkDesktopKeepsTheYellowReadable() {
        QFETCH(TextDialogKind, kind);
        const QPalette desktop = QApplication::palette();
        // The palette belongs to the whole application. A failed QVERIFY returns from the function
        // at once, so only a guard puts the desktop's palette back on that path too.
        const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
        QPalette dark;
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
            dark.setColor(role, QColor(0x2A, 0x2A, 0x30));
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            dark.setColor(role, QColor(0xEE, 0xEE, 0xEE));
        QApplication::setPalette(dark);

        DialogRig rig;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        QVERIFY(showActive(*dialog));
        // RGB32 pixels read back with full alpha, as qRgb builds its values, so the two can be
        // compared with == below.
        const QImage shot = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        QVERIFY(!labels.isEmpty());
        for (const QLabel* label : labels) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            // The sample stands on white; the other labels stand on the dialog's yellow.
            const bool sample = label->objectName() == QStringLiteral("lblSample");
            const QRect area(label->mapTo(dialog.get(), QPoint(0, 0)), label->size());
            int ink = 0;
            int ground = 0;
            for (int y = area.top(); y <= area.bottom(); ++y) {
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb pixel = shot.pixel(x, y);
                    // Ink is a pixel with a grey value under 80. The dark palette's light text is
                    // 238 and pure yellow is 215, so neither counts. The dark window colour would
                    // count, at 42, and it is the ground check that rules it out.
                    ink += qGray(pixel) < 80 ? 1 : 0;
                    ground += pixel == (sample ? qRgb(255, 255, 255) : qRgb(255, 255, 0)) ? 1 : 0;
                }
            }
            const int pixels = area.width() * area.height();
            QVERIFY2(ink > 0, qPrintable(label->objectName()));
            // The exact ground colour must cover more than half of the label. Smoothed glyph edges
            // count as neither ink nor ground, which is why the two need not add up to the area: a
            // label of 100 by 20 needs at least 1001 ground pixels.
            QVERIFY2(ground > pixels / 2, qPrintable(label->objectName()));
        }
    }

    // The blank beside a short caption is part of the option button's place.
    void optionTakesClickOnItsWholePlace() {
        DialogRig rig;
        // Another option is selected first, so optL can only become checked through the click.
        rig.state.document.titleAlign = 2;
        TitleDialog dialog(rig.context, nullptr);
        QVERIFY(showActive(dialog));
        auto* left = control<QRadioButton>(dialog, "optL");
        // Three pixels in from the right edge lies beyond the caption, where a plain QRadioButton
        // ignores the mouse.
        QTest::mouseClick(left, Qt::LeftButton, {}, QPoint(left->width() - 3, left->height() / 2));
        QVERIFY(left->isChecked());
    }

    // Where 了解 is the default button, a button with the focus takes Enter; back on a box, Enter
    // is 了解's again.
    void focusedButtonStandsInAsDefault() {
        DialogRig rig;
        StandardTextDialog dialog(rig.context, nullptr);
        QVERIFY(showActive(dialog));
        auto* cancel = control<QPushButton>(dialog, "cmdNG");
        cancel->setFocus(Qt::TabFocusReason);
        QVERIFY(cancel->isDefault());
        QTest::keyClick(cancel, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        // The first dialog was closed by Enter, so the way back to a box needs a second one. The
        // focus visits cmdNG first, so that the default has to return to cmdOK.
        StandardTextDialog again(rig.context, nullptr);
        QVERIFY(showActive(again));
        control<QPushButton>(again, "cmdNG")->setFocus(Qt::TabFocusReason);
        auto* font = control<QLineEdit>(again, "txtFont");
        font->setFocus(Qt::TabFocusReason);
        QVERIFY(control<QPushButton>(again, "cmdOK")->isDefault());
        QTest::keyClick(font, Qt::Key_Return);
        QVERIFY(confirmed(again));
    }

    // Where there is no default button, a button that had the focus does not become one.
    void noDefaultButtonEvenWhenAButtonHadFocus() {
        DialogRig rig;
        TitleDialog dialog(rig.context, nullptr);
        QVERIFY(showActive(dialog));
        control<QPushButton>(dialog, "cmdNG")->setFocus(Qt::TabFocusReason);
        auto* font = control<QLineEdit>(dialog, "txtFont");
        font->setFocus(Qt::TabFocusReason);
        QTest::keyClick(font, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        // The loop covers cmdNG as well, the button that had the focus a moment ago.
        for (const QPushButton* button : dialog.findChildren<QPushButton*>())
            QVERIFY2(!button->isDefault(), qPrintable(button->objectName()));
    }

    // A refused size keeps the dialog open and writes nothing; Enter on 了解 is the same path.
    void refusedSizeKeepsTheDialogOpen() {
        DialogRig rig;
        // A copy taken before the dialog exists, to compare the whole document with after the
        // refusal.
        const LabelDocument before = rig.state.document;
        TitleDialog dialog(rig.context, nullptr);
        QVERIFY(showActive(dialog));
        retype(*control<QLineEdit>(dialog, "txtSize"), QStringLiteral("0"));
        auto* ok = control<QPushButton>(dialog, "cmdOK");
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(rig.state.document, before);
        // Exactly one message: the single Enter must not run the check twice.
        QCOMPARE(rig.messages.shown.size(), 1);
    }
};

QTEST_MAIN(TestFormDialog)
#include "tst_form_dialog.moc"
