// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_buttons.h"
#include "dialogs/date_dialog.h"
#include "dialogs/noise_reduction_dialog.h"
#include "dialogs/source_dialog.h"
#include "document/label_document.h"
#include "label_samples.h"
#include "settings_dialog_checks.h"

#include <QPushButton>
#include <QRadioButton>

#include <memory>

using namespace plimo;

namespace {

// Checks three dialogs that each edit one field of one side of a label: noise reduction, date or
// source. open builds the dialog for a SideDialog value and shown reads the value it displays, so
// tests that apply to several dialogs share one body with a row for each. A dialog works on the
// test's own LabelDocument by reference: it loads the field when built and writes it when
// confirmed, so the document has to outlive the dialog. Where a test compares whole documents, a
// write to the other side or to another field is noticed too.
enum class SideDialog { NoiseReduction, Date, Source };

LabelDocument sampleLabel() {
    // The two sides get different values in each pair of fields, so a dialog that loads or writes
    // the wrong side cannot go unnoticed. The dates mix free text with the month-day-year form
    // because the field is plain text.
    LabelDocument document = test::newLabel(QDate(1995, 1, 17));
    document.sideANr = QStringLiteral("Dolby C");
    document.sideBNr = QStringLiteral("dbx");
    document.sideADate = QStringLiteral("1995年1月");
    document.sideBDate = QStringLiteral("02-28-1995");
    document.sideASource = QStringLiteral("CD");
    document.sideBSource = QStringLiteral("ﾁｭｰﾅｰ");
    return document;
}

std::unique_ptr<QDialog> open(SideDialog kind, LabelDocument& document, const QString& editSide) {
    switch (kind) {
    case SideDialog::NoiseReduction:
        return std::make_unique<NoiseReductionDialog>(document, editSide);
    case SideDialog::Date:
        return std::make_unique<DateDialog>(document, editSide);
    case SideDialog::Source:
        return std::make_unique<SourceDialog>(document, editSide);
    }
    // The switch has no default, so a compiler can warn when a new kind lacks a case; this return
    // only serves a value outside the enum.
    return nullptr;
}

// Object names, not captions. checkedOptions gives the name of the selected one, or an empty
// string when none is selected.
const QStringList kNrOptions{"optDNRB", "optDNRC", "optDNRS", "optDBX", "optOff"};

QComboBox* sourceBox(QDialog& dialog) {
    return dialog.findChild<QComboBox*>(QStringLiteral("cmbSource"));
}

QLineEdit* dateBox(QDialog& dialog) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("txtDate"));
}

// The value the dialog shows for its field.
QString shown(SideDialog kind, QDialog& dialog) {
    switch (kind) {
    case SideDialog::NoiseReduction: {
        // This dialog has no text box, so its value is the caption of the selected option. That
        // caption is also the text the document stores: optDNRC reads Dolby C. With no option
        // selected there is no button to ask, and the value is empty.
        const QString option = test::checkedOptions(dialog, kNrOptions);
        return option.isEmpty() ? QString() : dialog.findChild<QRadioButton*>(option)->text();
    }
    case SideDialog::Date:
        return dateBox(dialog)->text();
    case SideDialog::Source:
        return sourceBox(dialog)->currentText();
    }
    return {};
}

} // namespace

// Both types are used as columns of test data, which needs them known as metatypes. The macro has
// to stand outside any namespace and after the enum.
Q_DECLARE_METATYPE(SideDialog)
Q_DECLARE_METATYPE(QList<plimo::test::ControlSpec>)

class TestSideDialogs : public QObject {
    Q_OBJECT

private slots:
    // Each dialog's window and controls stand where its layout table puts them; 了解 is the
    // default button.
    void controlsAsLaidOut_data() {
        QTest::addColumn<SideDialog>("kind");
        QTest::addColumn<QString>("name");
        // The QRect only carries x, y, width and height in twips and is never used as a pixel
        // area. A twip is a twentieth of a point, so 120 twips are 6 points, or 8 pixels at 96
        // dots per inch.
        QTest::addColumn<QRect>("formTwips");
        QTest::addColumn<QList<test::ControlSpec>>("controls");
        // Each entry gives object name, class, caption, x, y, width and height. The button cmdOK
        // starts at 2520 and is 1215 wide, so it ends at 3735, inside the form's width of 3885.
        QTest::newRow("frmNR")
            << SideDialog::NoiseReduction << "frmNR" << QRect(3000, 2310, 3885, 2880)
            << QList<test::ControlSpec>{
                   {"Label1", "QLabel", QStringLiteral("ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝの種類:"), 120, 120, 2415, 255},
                   {"cmdOK", "QPushButton", QStringLiteral("了解"), 2520, 360, 1215, 735},
                   {"optDNRB", "QRadioButton", QStringLiteral("Dolby B"), 480, 480, 1455, 270},
                   {"optDNRC", "QRadioButton", QStringLiteral("Dolby C"), 480, 960, 1455, 270},
                   {"cmdNG", "QPushButton", QStringLiteral("取消"), 2520, 1320, 1215, 735},
                   {"optDNRS", "QRadioButton", QStringLiteral("Dolby S"), 480, 1440, 1452, 252},
                   {"optDBX", "QRadioButton", QStringLiteral("dbx"), 480, 1920, 1452, 276},
                   {"optOff", "QRadioButton", QStringLiteral("off"), 480, 2400, 1452, 276},
               };
        QTest::newRow("frmDate")
            << SideDialog::Date << "frmDate" << QRect(2895, 2295, 3000, 1440)
            << QList<test::ControlSpec>{
                   {"Label1", "QLabel", QStringLiteral("日付:"), 120, 120, 735, 375},
                   {"txtDate", "QLineEdit", QString(), 720, 120, 2175, 405},
                   {"cmdOK", "QPushButton", QStringLiteral("了解"), 120, 600, 1335, 735},
                   {"cmdNG", "QPushButton", QStringLiteral("取消"), 1560, 600, 1335, 735},
               };
        QTest::newRow("frmSour")
            << SideDialog::Source << "frmSour" << QRect(2490, 2280, 3465, 1380)
            << QList<test::ControlSpec>{
                   {"Label1", "QLabel", QStringLiteral("音源:"), 120, 120, 615, 255},
                   {"cmbSource", "QComboBox", QString(), 840, 120, 2535, 390},
                   {"cmdOK", "QPushButton", QStringLiteral("了解"), 120, 600, 1575, 615},
                   {"cmdNG", "QPushButton", QStringLiteral("取消"), 1800, 600, 1575, 615},
               };
    }
    void controlsAsLaidOut() {
        QFETCH(SideDialog, kind);
        QFETCH(QString, name);
        QFETCH(QRect, formTwips);
        QFETCH(QList<test::ControlSpec>, controls);
        LabelDocument document = sampleLabel();
        std::unique_ptr<QDialog> dialog = open(kind, document, QStringLiteral("A"));
        QCOMPARE(dialog->objectName(), name);
        test::verifyForm(*dialog, formTwips.x(), formTwips.y(), formTwips.width(),
                         formTwips.height());
        test::verifyControls(*dialog, controls);
        QVERIFY(dialog->findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
    }

    // The source box takes any text, and its list offers the usual sources.
    void sourceList() {
        LabelDocument document = sampleLabel();
        SourceDialog dialog(document, QStringLiteral("A"));
        QVERIFY(sourceBox(dialog)->isEditable());
        // The order matters as well as the texts, because other tests here pick by index from 0:
        // entry 4 is GM音源 and entry 8 is the escaped one. That entry joins three half-width
        // characters with a full-width last one, U+30C9, a difference that is easy to miss in a
        // plain literal.
        QCOMPARE(test::entriesOf(*sourceBox(dialog)),
                 (QStringList{"CD", "DAT", "MD", "DCC", "GM音源", "MTR", "HDR", "ﾃｰﾌﾟ",
                              QString::fromUtf16(u"\uFF9A\uFF7A\uFF70\u30C9"), "ﾁｭｰﾅｰ", "生録音"}));
    }

    void sideSelection_data() {
        QTest::addColumn<SideDialog>("kind");
        QTest::addColumn<QString>("editSide");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value"); // what the dialog shows: the field of the side edited
        const struct {
            SideDialog kind;
            const char* name;
            QString caption;
            QString sideA;
            QString sideB;
        } dialogs[] = {
            {SideDialog::NoiseReduction, "frmNR", QStringLiteral("ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝの設定 "),
             QStringLiteral("Dolby C"), QStringLiteral("dbx")},
            {SideDialog::Date, "frmDate", QStringLiteral("日付の設定 "),
             QStringLiteral("1995年1月"), QStringLiteral("02-28-1995")},
            {SideDialog::Source, "frmSour", QStringLiteral("音源の設定 "), QStringLiteral("CD"),
             QStringLiteral("ﾁｭｰﾅｰ")},
        };
        for (const auto& dialog : dialogs) {
            // The expected side is passed in by hand instead of being worked out from editSide, so
            // the table states the result on its own. Seven calls for each of the three dialogs
            // make 21 rows.
            const auto row = [&dialog](const char* label, const char* editSide, bool sideA) {
                // addRow formats the row name from its arguments, giving for example "frmDate,
                // lower-case a".
                QTest::addRow("%s, %s", dialog.name, label)
                    << dialog.kind << QString::fromUtf8(editSide)
                    << dialog.caption + (sideA ? QStringLiteral("A面") : QStringLiteral("B面"))
                    << (sideA ? dialog.sideA : dialog.sideB);
            };
            row("A", "A", true);
            row("B", "B", false);
            // These five texts are not refused but taken as side B. They show that the side is
            // compared without ignoring case, trimming blanks or treating full-width letters as
            // equal.
            row("lower-case a", "a", false);
            row("empty", "", false);
            row("A with a blank", "A ", false);
            row("full-width Ａ", "Ａ", false);
            row("C", "C", false);
        }
    }
    // Only exactly "A" is side A; the caption names the side that is edited, and confirming
    // writes that side's field alone (here with a value typed or chosen to differ from both).
    void sideSelection() {
        QFETCH(SideDialog, kind);
        QFETCH(QString, editSide);
        QFETCH(QString, caption);
        QFETCH(QString, value);
        LabelDocument document = sampleLabel();
        const bool sideA = editSide == QStringLiteral("A");
        std::unique_ptr<QDialog> dialog = open(kind, document, editSide);
        QCOMPARE(dialog->windowTitle(), caption);
        QCOMPARE(shown(kind, *dialog), value);

        // Nothing has been written yet, so this copy is the loaded label, and the switch below
        // changes just one field in it. The conditional there yields the chosen member itself, not
        // a copy, which is why it can be assigned to.
        LabelDocument expected = document;
        QVERIFY(test::showActive(*dialog));
        switch (kind) {
        case SideDialog::NoiseReduction:
            // Dolby S is stored on neither side of the sample label, so the click is a real change
            // for both.
            QTest::mouseClick(dialog->findChild<QRadioButton*>(QStringLiteral("optDNRS")),
                              Qt::LeftButton);
            (sideA ? expected.sideANr : expected.sideBNr) = QStringLiteral("Dolby S");
            break;
        case SideDialog::Date:
            test::retype(*dateBox(*dialog), QStringLiteral("12/24"));
            (sideA ? expected.sideADate : expected.sideBDate) = QStringLiteral("12/24");
            break;
        case SideDialog::Source:
            // Index 4 is the fifth entry of the list.
            test::pickEntry(*sourceBox(*dialog), 4);
            (sideA ? expected.sideASource : expected.sideBSource) = QStringLiteral("GM音源");
            break;
        }
        test::clickButton(*dialog, QStringLiteral("cmdOK"));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(document, expected);
    }

    void nrLoadAndConfirm_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("option"); // selected at load; empty for none
        QTest::addColumn<QString>("click");  // the option the user then clicks, if any
        QTest::addColumn<QString>("stores");
        QTest::newRow("new label, off") << "off"
                                        << "optOff"
                                        << ""
                                        << "off";
        QTest::newRow("Dolby B") << "Dolby B"
                                 << "optDNRB"
                                 << ""
                                 << "Dolby B";
        QTest::newRow("Dolby C") << "Dolby C"
                                 << "optDNRC"
                                 << ""
                                 << "Dolby C";
        QTest::newRow("Dolby S") << "Dolby S"
                                 << "optDNRS"
                                 << ""
                                 << "Dolby S";
        QTest::newRow("dbx") << "dbx"
                             << "optDBX"
                             << ""
                             << "dbx";
        // A stored text that matches no option leaves all of them unselected. Confirming without a
        // choice then stores off, so the unknown text is replaced even though the user touched
        // nothing.
        QTest::newRow("unknown, confirmed as off") << "Dolby A"
                                                   << ""
                                                   << ""
                                                   << "off";
        // The match is exact in case: DBX does not select the option for dbx.
        QTest::newRow("other case, confirmed as off") << "DBX"
                                                      << ""
                                                      << ""
                                                      << "off";
        QTest::newRow("empty, confirmed as off") << ""
                                                 << ""
                                                 << ""
                                                 << "off";
        QTest::newRow("unknown, then chosen") << "HX Pro"
                                              << ""
                                              << "optDNRB"
                                              << "Dolby B";
        QTest::newRow("off, then dbx") << "off"
                                       << "optOff"
                                       << "optDBX"
                                       << "dbx";
        QTest::newRow("Dolby S, then off") << "Dolby S"
                                           << "optDNRS"
                                           << "optOff"
                                           << "off";
    }
    void nrLoadAndConfirm() {
        QFETCH(QString, stored);
        QFETCH(QString, option);
        QFETCH(QString, click);
        QFETCH(QString, stores);
        LabelDocument document = sampleLabel();
        // Has to be set before the dialog is built, since the selected option is checked before
        // the dialog is even shown.
        document.sideBNr = stored;
        LabelDocument expected = document;
        expected.sideBNr = stores;
        NoiseReductionDialog dialog(document, QStringLiteral("B"));
        QCOMPARE(test::checkedOptions(dialog, kNrOptions), option);
        QVERIFY(test::showActive(dialog));
        if (!click.isEmpty())
            QTest::mouseClick(dialog.findChild<QRadioButton*>(click), Qt::LeftButton);
        // Selecting an option does not write to the document; the field changes only on
        // confirming.
        QCOMPARE(document.sideBNr, stored);
        test::clickButton(dialog, QStringLiteral("cmdOK"));
        QCOMPARE(document, expected);
    }

    void dateConfirm_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed"); // null: left as loaded
        QTest::addColumn<QString>("stores");
        // This is the text a new label of 17 January 1995 gets as its date.
        QTest::newRow("today's date, unchanged") << "01-17-1995" << QString() << "01-17-1995";
        QTest::newRow("free text") << "01-17-1995"
                                   << "平成7年 冬"
                                   << "平成7年 冬";
        // The literal "" becomes an empty string that is not null, so this row clears the box,
        // whereas a row with QString() leaves the box alone.
        QTest::newRow("emptied") << "01-17-1995"
                                 << ""
                                 << "";
        QTest::newRow("empty, unchanged") << "" << QString() << "";
        // The text is stored as typed, with no check that it is a date.
        QTest::newRow("not a date") << ""
                                    << "99-99-9999 ??"
                                    << "99-99-9999 ??";
    }
    void dateConfirm() {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, stores);
        LabelDocument document = sampleLabel();
        document.sideADate = stored;
        LabelDocument expected = document;
        expected.sideADate = stores;
        DateDialog dialog(document, QStringLiteral("A"));
        QCOMPARE(dateBox(dialog)->text(), stored);
        QVERIFY(test::showActive(dialog));
        // Tests for null and not for empty; with isEmpty() the row that clears the box would skip
        // its typing and the old date would stay.
        if (!typed.isNull())
            test::retype(*dateBox(dialog), typed);
        test::clickButton(dialog, QStringLiteral("cmdOK"));
        QCOMPARE(document, expected);
    }

    void sourceLoadAndConfirm_data() {
        QTest::addColumn<QString>("stored");
        // An index into the list, or -1 when nothing is picked.
        QTest::addColumn<int>("pick");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stores");
        // Guards against a combo box that selects its first entry by itself, which would turn an
        // empty source into CD on confirming.
        QTest::newRow("empty stays empty") << "" << -1 << QString() << "";
        QTest::newRow("an entry, unchanged") << "MD" << -1 << QString() << "MD";
        // This source is not in the list, so the box has to show it as free text and not drop it
        // at loading.
        QTest::newRow("free text, unchanged") << "FM東京" << -1 << QString() << "FM東京";
        QTest::newRow("chosen from the list")
            << "" << 8 << QString() << QString::fromUtf16(u"\uFF9A\uFF7A\uFF70\u30C9");
        QTest::newRow("typed") << "CD" << -1 << "Walkman"
                               << "Walkman";
        QTest::newRow("emptied") << "DAT" << -1 << ""
                                 << "";
    }
    // The box shows the stored source, not the list's first entry, and stores its text as it
    // stands.
    void sourceLoadAndConfirm() {
        QFETCH(QString, stored);
        QFETCH(int, pick);
        QFETCH(QString, typed);
        QFETCH(QString, stores);
        LabelDocument document = sampleLabel();
        document.sideBSource = stored;
        LabelDocument expected = document;
        expected.sideBSource = stores;
        SourceDialog dialog(document, QStringLiteral("B"));
        QCOMPARE(sourceBox(dialog)->currentText(), stored);
        QCOMPARE(sourceBox(dialog)->count(), 11);
        QVERIFY(test::showActive(dialog));
        // No row both picks and types, so the order of these two steps does not affect a result.
        if (pick >= 0)
            test::pickEntry(*sourceBox(dialog), pick);
        if (!typed.isNull())
            test::retype(*sourceBox(dialog)->lineEdit(), typed);
        test::clickButton(dialog, QStringLiteral("cmdOK"));
        QCOMPARE(document, expected);
        // An editable combo box can add typed text to its list. The count is still 11 after
        // confirming, so texts such as Walkman go to the document and not into the list.
        QCOMPARE(sourceBox(dialog)->count(), 11);
    }

    void cancel_data() {
        QTest::addColumn<SideDialog>("kind");
        // True closes the window itself, false presses the cancel button; both ways have to drop
        // the change.
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("frmNR, 取消") << SideDialog::NoiseReduction << false;
        QTest::newRow("frmNR, close box") << SideDialog::NoiseReduction << true;
        QTest::newRow("frmDate, 取消") << SideDialog::Date << false;
        QTest::newRow("frmDate, close box") << SideDialog::Date << true;
        QTest::newRow("frmSour, 取消") << SideDialog::Source << false;
        QTest::newRow("frmSour, close box") << SideDialog::Source << true;
    }
    void cancel() {
        QFETCH(SideDialog, kind);
        QFETCH(bool, closeBox);
        LabelDocument document = sampleLabel();
        const LabelDocument before = document;
        std::unique_ptr<QDialog> dialog = open(kind, document, QStringLiteral("A"));
        QVERIFY(test::showActive(*dialog));
        // The value is changed first, because cancelling an untouched dialog would leave the
        // document equal in any case. The option dbx differs from the Dolby C that side A loads.
        if (kind == SideDialog::NoiseReduction)
            dialog->findChild<QRadioButton*>(QStringLiteral("optDBX"))->setChecked(true);
        else if (kind == SideDialog::Date)
            test::retype(*dateBox(*dialog), QStringLiteral("changed"));
        else
            test::retype(*sourceBox(*dialog)->lineEdit(), QStringLiteral("changed"));
        test::cancelBy(*dialog, closeBox);
        test::verifyCancelled(*dialog);
        QCOMPARE(document, before);
    }

    // Enter in the text boxes confirms what was typed; Esc does nothing.
    void keyboard_data() {
        // Noise reduction has no row here because it has no text box to type into.
        QTest::addColumn<SideDialog>("kind");
        QTest::newRow("frmDate") << SideDialog::Date;
        QTest::newRow("frmSour") << SideDialog::Source;
    }
    void keyboard() {
        QFETCH(SideDialog, kind);
        LabelDocument document = sampleLabel();
        std::unique_ptr<QDialog> dialog = open(kind, document, QStringLiteral("B"));
        QVERIFY(test::showActive(*dialog));
        const QString box = kind == SideDialog::Date ? "txtDate" : "cmbSource";
        // Nothing has moved the focus yet, so this is where it stands when the dialog opens: the
        // user can type at once.
        QCOMPARE(test::focusedControl(*dialog), box);
        QLineEdit* edit =
            kind == SideDialog::Date ? dateBox(*dialog) : sourceBox(*dialog)->lineEdit();
        test::retype(*edit, QStringLiteral("typed"));
        // A plain QDialog is rejected by Esc, so the dialog being still visible shows that this
        // default does not apply here. The key goes to whichever widget has the focus, as a real
        // key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(dialog->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(kind == SideDialog::Date ? document.sideBDate : document.sideBSource,
                 QStringLiteral("typed"));
    }

    // The option buttons are one stop, at the selected one (the first when none is selected).
    void tabFollowsTheVisualOrder_data() {
        QTest::addColumn<SideDialog>("kind");
        QTest::addColumn<QString>("editSide");
        QTest::addColumn<QString>("sideNr");
        QTest::addColumn<QStringList>("order");
        // The stop moves with the selection, as the order goes by position from the top. In the
        // layout table cmdOK is at 360, Dolby C at 960, cmdNG at 1320 and dbx at 1920. With Dolby
        // C selected the options therefore come before cmdNG, and with dbx selected they come
        // after it.
        QTest::newRow("frmNR, Dolby C") << SideDialog::NoiseReduction << "A"
                                        << "Dolby C" << QStringList{"cmdOK", "optDNRC", "cmdNG"};
        QTest::newRow("frmNR, dbx") << SideDialog::NoiseReduction << "B"
                                    << "dbx" << QStringList{"cmdOK", "cmdNG", "optDBX"};
        // Dolby A matches no option, so the stop is the first one, optDNRB at 480, which lies
        // between the two buttons.
        QTest::newRow("frmNR, none") << SideDialog::NoiseReduction << "B"
                                     << "Dolby A" << QStringList{"cmdOK", "optDNRB", "cmdNG"};
        // The noise reduction text is left empty in this row and the next, as these dialogs do not
        // show it.
        QTest::newRow("frmDate") << SideDialog::Date << "A"
                                 << "" << QStringList{"txtDate", "cmdOK", "cmdNG"};
        QTest::newRow("frmSour") << SideDialog::Source << "B"
                                 << "" << QStringList{"cmbSource", "cmdOK", "cmdNG"};
    }
    void tabFollowsTheVisualOrder() {
        QFETCH(SideDialog, kind);
        QFETCH(QString, editSide);
        QFETCH(QString, sideNr);
        QFETCH(QStringList, order);
        // The text goes to the side the dialog will edit, and before the dialog is built, because
        // the option selected at loading decides where the stop is.
        LabelDocument document = sampleLabel();
        (editSide == QStringLiteral("A") ? document.sideANr : document.sideBNr) = sideNr;
        std::unique_ptr<QDialog> dialog = open(kind, document, editSide);
        QVERIFY(test::showActive(*dialog));
        test::verifyTabOrder(*dialog, order);
    }
};

QTEST_MAIN(TestSideDialogs)
#include "tst_side_dialogs.moc"
