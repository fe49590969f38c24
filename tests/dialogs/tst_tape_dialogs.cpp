// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_buttons.h"
#include "dialogs/tape_bias_dialog.h"
#include "dialogs/tape_time_dialog.h"
#include "document/label_document.h"
#include "label_samples.h"
#include "settings_dialog_checks.h"

#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace plimo;

namespace {

// The date is fixed so that the labels made here do not depend on the day the tests run.
LabelDocument newLabel() {
    return test::newLabel(QDate(1989, 11, 9));
}

// The order counts, because timeConfirm_data picks by position: 0 is "10min", 3 is "30min", 7 is
// "46min" and 19 is "180min". Putting in or moving an entry means changing those rows too.
const QStringList kTapeLengths{"10min", "15min", "20min",  "30min",  "40min",  "42min", "45min",
                               "46min", "50min", "54min",  "60min",  "64min",  "70min", "74min",
                               "80min", "90min", "100min", "110min", "120min", "180min"};

const QStringList kBiasOptions{QStringLiteral("optNormal"), QStringLiteral("optHigh"),
                               QStringLiteral("optMetal")};

// Gives null when the dialog has no such child. The callers use the result at once, so call it on
// the tape length dialog only.
QComboBox* timeBox(QDialog& dialog) {
    return dialog.findChild<QComboBox*>(QStringLiteral("cmbTime"));
}

// The caller owns the dialog, which works on the caller's document by reference. Declare the
// document before the dialog, as the tests here do, so that it is destroyed after it.
std::unique_ptr<QDialog> open(bool bias, LabelDocument& document) {
    if (bias)
        return std::make_unique<TapeBiasDialog>(document);
    return std::make_unique<TapeTimeDialog>(document);
}

} // namespace

// Lets a list of control specs be a column of test data. The macro has to stand outside every
// namespace, hence the full name.
Q_DECLARE_METATYPE(QList<plimo::test::ControlSpec>)

class TestTapeDialogs : public QObject {
    Q_OBJECT

private slots:
    // Each dialog's window and controls stand where its layout table puts them; 了解 is the
    // default button.
    void controlsAsLaidOut_data() {
        QTest::addColumn<bool>("bias"); // else the tape length
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // The rectangle just carries four numbers in twips: left, top, width and height. They are
        // unpacked again for verifyForm.
        QTest::addColumn<QRect>("formTwips");
        QTest::addColumn<QList<test::ControlSpec>>("controls");
        // A twip is 1/1440 inch, so at 96 dots per inch this form is 273 pixels wide (4095 / 15)
        // and 97 high (1455 / 15). Each control has its object name, class and caption, then left,
        // top, width and height.
        QTest::newRow("frmTime")
            << false << "frmTime"
            << "テープ時間設定" << QRect(1095, 1620, 4095, 1455)
            << QList<test::ControlSpec>{
                   {"Label1", "QLabel", QStringLiteral("ﾃｰﾌﾟ時間:"), 120, 120, 1095, 255},
                   {"cmbTime", "QComboBox", QString(), 1320, 120, 2655, 390},
                   {"cmdOK", "QPushButton", QStringLiteral("了解"), 120, 720, 1815, 615},
                   {"cmdNG", "QPushButton", QStringLiteral("取消"), 2160, 720, 1815, 615},
               };
        // The caption is in half-width kana, unlike that of the other dialog. The comparison is
        // exact, so full-width letters would fail it.
        QTest::newRow("frmBias")
            << true << "frmBias"
            << "ﾃｰﾌﾟ･ﾊﾞｲｱｽの設定" << QRect(1995, 2295, 3795, 1890)
            << QList<test::ControlSpec>{
                   {"Label1", "QLabel", QStringLiteral("ﾊﾞｲｱｽの種類:"), 120, 120, 1695, 255},
                   {"cmdOK", "QPushButton", QStringLiteral("了解"), 2520, 240, 1215, 735},
                   {"optNormal", "QRadioButton", QStringLiteral("Normal / 120uS"), 360, 480, 1935,
                    270},
                   {"optHigh", "QRadioButton", QStringLiteral("High / 70uS"), 360, 960, 1935, 270},
                   {"cmdNG", "QPushButton", QStringLiteral("取消"), 2520, 1080, 1215, 735},
                   {"optMetal", "QRadioButton", QStringLiteral("Metal / 70uS"), 360, 1440, 1935,
                    270},
               };
    }
    // Builds the dialog from an ordinary new label, as the layout must come from the dialog and
    // not from the stored tape length or bias.
    void controlsAsLaidOut() {
        QFETCH(bool, bias);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, formTwips);
        QFETCH(QList<test::ControlSpec>, controls);
        LabelDocument document = newLabel();
        const std::unique_ptr<QDialog> dialog = open(bias, document);
        QCOMPARE(dialog->objectName(), name);
        QCOMPARE(dialog->windowTitle(), caption);
        test::verifyForm(*dialog, formTwips.x(), formTwips.y(), formTwips.width(),
                         formTwips.height());
        test::verifyControls(*dialog, controls);
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
    }

    // The length box takes any text, and its list offers the usual lengths.
    void timeList() {
        LabelDocument document = newLabel();
        TapeTimeDialog dialog(document);
        QVERIFY(timeBox(dialog)->isEditable());
        // Comparing the lists as a whole also checks their order and catches an entry that appears
        // twice.
        QCOMPARE(test::entriesOf(*timeBox(dialog)), kTapeLengths);
    }

    void timeLoad_data() {
        QTest::addColumn<QString>("tapeTime");
        QTest::newRow("new label, empty") << "";
        QTest::newRow("an entry") << "60min";
        QTest::newRow("the first entry") << "10min";
        QTest::newRow("free text") << "C-90";
        // The blanks at both ends would show it if loading trimmed the text.
        QTest::newRow("blanks kept") << " 90 min ";
    }
    // The box shows the stored text as it is; filling the list must not put its first entry
    // there.
    void timeLoad() {
        QFETCH(QString, tapeTime);
        LabelDocument document = newLabel();
        document.tapeTime = tapeTime;
        TapeTimeDialog dialog(document);
        QCOMPARE(timeBox(dialog)->currentText(), tapeTime);
        // Free text such as "C-90" must be shown without being added as an entry, so the count
        // stays at 20.
        QCOMPARE(timeBox(dialog)->count(), kTapeLengths.size());
        // The opened list and the arrow keys start from the entry shown, when it is one.
        QCOMPARE(timeBox(dialog)->currentIndex(), int(kTapeLengths.indexOf(tapeTime)));
    }

    void timeConfirm_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("pick"); // list position chosen, -1 for none
        // A null string means that nothing is typed, while an empty one means that the box is
        // emptied. The test tells them apart with isNull, so do not swap QString() and "" in the
        // rows.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("tapeTime");
        QTest::newRow("46min from the list") << "" << 7 << QString() << "46min";
        // Position 0 has to count as a real choice here, although the box starts with free text
        // that is not in the list.
        QTest::newRow("the first entry over free text") << "C-60" << 0 << QString() << "10min";
        QTest::newRow("the last entry") << "60min" << 19 << QString() << "180min";
        QTest::newRow("typed, not in the list") << "60min" << -1 << "C-90"
                                                << "C-90";
        // Both steps happen in this row: entry 3, "30min", is picked first and then typed over,
        // and the typed text must win.
        QTest::newRow("typed over a choice") << "" << 3 << "約60分"
                                             << "約60分";
        // Emptying is a change like any other, so the stored "90min" must become an empty text and
        // not come back.
        QTest::newRow("emptied") << "90min" << -1 << ""
                                 << "";
        // An editable combo box of Qt completes typed text from its list unless told not to, which
        // would turn "12" into "120min".
        QTest::newRow("typed, the start of an entry") << "" << -1 << "12"
                                                      << "12";
        // Qt's own completion ignores case, so it could replace this text with the entry "60min".
        QTest::newRow("typed, an entry in other case") << "" << -1 << "60MIN"
                                                       << "60MIN";
        QTest::newRow("unchanged free text") << "C-46" << -1 << QString() << "C-46";
        QTest::newRow("unchanged empty") << "" << -1 << QString() << "";
    }
    // Picks, then types, then confirms, in that order, so that a row giving both ends with the
    // typed text. The expected document differs from the loaded one in the tape length alone, so a
    // write to another field fails the last comparison.
    void timeConfirm() {
        QFETCH(QString, stored);
        QFETCH(int, pick);
        QFETCH(QString, typed);
        QFETCH(QString, tapeTime);
        LabelDocument document = newLabel();
        document.tapeTime = stored;
        LabelDocument expected = document;
        expected.tapeTime = tapeTime;
        TapeTimeDialog dialog(document);
        QVERIFY(test::showActive(dialog));
        QComboBox* box = timeBox(dialog);
        if (pick >= 0)
            test::pickEntry(*box, pick);
        if (!typed.isNull())
            test::retype(*box->lineEdit(), typed);
        // Picking and typing must stay inside the dialog; the document still holds the old text
        // until 了解 is clicked.
        QCOMPARE(document.tapeTime, stored);
        test::clickButton(dialog, QStringLiteral("cmdOK"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(document, expected);
    }

    // Enter in the box confirms what was typed; Esc does nothing; what was typed never joins
    // the list.
    // Nothing completes what is typed from the list: "12" is not the start of "120min" to it.
    void timeKeyboard_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("free text") << "C-90";
        QTest::newRow("the start of an entry") << "12";
        QTest::newRow("an entry in other case") << "60MIN";
    }
    // Uses real key presses throughout, with no click on a button, to cover the path from the
    // box's own key handling to the dialog's confirmation.
    void timeKeyboard() {
        QFETCH(QString, typed);
        LabelDocument document = newLabel();
        TapeTimeDialog dialog(document);
        QVERIFY(test::showActive(dialog));
        // The box must have the focus as soon as the dialog opens, since the keys below go to
        // whatever has it.
        QCOMPARE(test::focusedControl(dialog), QStringLiteral("cmbTime"));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        // Esc comes between typing and confirming. A plain QDialog would close on it, and the
        // check of the stored text further down also shows that Esc did not clear the box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(document.tapeTime, typed);
        // An editable combo box adds the typed text to its list on Enter by default, so the count
        // shows whether that is turned off.
        QCOMPARE(timeBox(dialog)->count(), kTapeLengths.size());
    }

    // The stored text has to match an option's caption exactly. Another case, a shortened name or
    // a trailing blank falls back to optNormal, just as an empty text does.
    void biasLoad_data() {
        QTest::addColumn<QString>("tapeBias");
        QTest::addColumn<QString>("option");
        QTest::newRow("new label, empty") << ""
                                          << "optNormal";
        QTest::newRow("normal") << "Normal / 120uS"
                                << "optNormal";
        QTest::newRow("high") << "High / 70uS"
                              << "optHigh";
        QTest::newRow("metal") << "Metal / 70uS"
                               << "optMetal";
        QTest::newRow("other case") << "metal / 70uS"
                                    << "optNormal";
        QTest::newRow("short name") << "High"
                                    << "optNormal";
        QTest::newRow("trailing blank") << "High / 70uS "
                                        << "optNormal";
    }
    // Exactly one option is selected whatever the stored bias holds, and loading writes nothing.
    void biasLoad() {
        QFETCH(QString, tapeBias);
        QFETCH(QString, option);
        LabelDocument document = newLabel();
        document.tapeBias = tapeBias;
        // The copy is made before the dialog exists, so that a write during loading is caught. A
        // stored "High" shows optNormal but must still read "High" afterwards.
        const LabelDocument before = document;
        TapeBiasDialog dialog(document);
        QCOMPARE(test::checkedOptions(dialog, kBiasOptions), option);
        QCOMPARE(document, before);
    }

    // Confirming writes the caption of the selected option, whether or not the user clicked one.
    // That is why a stored text matching no option is replaced even in the unchanged rows.
    void biasConfirm_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("click"); // empty: confirm as loaded
        QTest::addColumn<QString>("tapeBias");
        QTest::newRow("empty, unchanged") << ""
                                          << ""
                                          << "Normal / 120uS";
        // "Chrome" matches no option, so optNormal is selected on loading, and 了解 then stores
        // "Normal / 120uS" in its place.
        QTest::newRow("odd, unchanged") << "Chrome"
                                        << ""
                                        << "Normal / 120uS";
        QTest::newRow("metal, unchanged") << "Metal / 70uS"
                                          << ""
                                          << "Metal / 70uS";
        QTest::newRow("high chosen") << ""
                                     << "optHigh"
                                     << "High / 70uS";
        QTest::newRow("metal chosen") << "High / 70uS"
                                      << "optMetal"
                                      << "Metal / 70uS";
        QTest::newRow("normal chosen") << "Metal / 70uS"
                                       << "optNormal"
                                       << "Normal / 120uS";
    }
    // The click is optional; without it the test confirms the option that loading selected. The
    // whole document is compared, so the bias must be the one field that changes.
    void biasConfirm() {
        QFETCH(QString, stored);
        QFETCH(QString, click);
        QFETCH(QString, tapeBias);
        LabelDocument document = newLabel();
        document.tapeBias = stored;
        LabelDocument expected = document;
        expected.tapeBias = tapeBias;
        TapeBiasDialog dialog(document);
        QVERIFY(test::showActive(dialog));
        if (!click.isEmpty())
            QTest::mouseClick(dialog.findChild<QRadioButton*>(click), Qt::LeftButton);
        test::clickButton(dialog, QStringLiteral("cmdOK"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(document, expected);
    }

    void cancel_data() {
        QTest::addColumn<bool>("bias"); // else the tape length
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("length, 取消") << false << false;
        QTest::newRow("length, close box") << false << true;
        QTest::newRow("bias, 取消") << true << false;
        QTest::newRow("bias, close box") << true << true;
    }
    // Makes a change in the dialog first, then leaves by 取消 or the close box. Without that change
    // the last comparison would hold even if cancelling wrote to the document.
    void cancel() {
        QFETCH(bool, bias);
        QFETCH(bool, closeBox);
        LabelDocument document = newLabel();
        // Any length other than the first entry will do: the test selects "10min" below, and that
        // must not replace "54min".
        document.tapeTime = QStringLiteral("54min");
        const LabelDocument before = document;
        const std::unique_ptr<QDialog> dialog = open(bias, document);
        if (bias)
            dialog->findChild<QRadioButton*>(QStringLiteral("optMetal"))->setChecked(true);
        else
            timeBox(*dialog)->setCurrentIndex(0);
        QVERIFY(test::showActive(*dialog));
        test::cancelBy(*dialog, closeBox);
        test::verifyCancelled(*dialog);
        QCOMPARE(document, before);
    }

    // Enter on an option button confirms through the default button.
    void biasEnterConfirms() {
        LabelDocument document = newLabel();
        TapeBiasDialog dialog(document);
        QVERIFY(test::showActive(dialog));
        auto* high = dialog.findChild<QRadioButton*>(QStringLiteral("optHigh"));
        high->setFocus();
        // Setting the focus from code does not select an option button, so Space does it. Without
        // this step Return would confirm optNormal.
        QTest::keyClick(high, Qt::Key_Space);
        QTest::keyClick(high, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(document.tapeBias, QStringLiteral("High / 70uS"));
    }

    // The option buttons are one stop, at the selected one.
    void tabFollowsTheVisualOrder() {
        LabelDocument document = newLabel();
        // Metal is stored so that the selected option is not the first one, which shows that Tab
        // stops at the selected button.
        document.tapeBias = QStringLiteral("Metal / 70uS");
        TapeTimeDialog time(document);
        QVERIFY(test::showActive(time));
        test::verifyTabOrder(time, {"cmbTime", "cmdOK", "cmdNG"});
        // Closed before the bias dialog opens, so that the second one can become the active window
        // and take the Tab keys.
        time.close();
        TapeBiasDialog bias(document);
        QVERIFY(test::showActive(bias));
        // The two buttons come first because optMetal stands lowest on the form, at 1440 twips
        // from the top against 1080 for 取消.
        test::verifyTabOrder(bias, {"cmdOK", "cmdNG", "optMetal"});
    }
};

QTEST_MAIN(TestTapeDialogs)
#include "tst_tape_dialogs.moc"
