// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_buttons.h"
#include "text_dialog_support.h"

#include <QCheckBox>

using namespace plimo;
using namespace plimo::test;

// frmHyoujun: the font and colour of the standard texts.
class TestStandardTextDialog : public QObject {
    Q_OBJECT

private slots:
    // The first two columns are the flags the document starts with, the ticked pair is what the
    // boxes must show, and the stored pair is what 了解 must write back.
    void loadAndConfirm_data() {
        QTest::addColumn<qint16>("bold");
        QTest::addColumn<qint16>("italic");
        QTest::addColumn<bool>("boldTicked");
        QTest::addColumn<bool>("italicTicked");
        QTest::addColumn<qint16>("storedBold");
        QTest::addColumn<qint16>("storedItalic");

        QTest::newRow("new label")
            << qint16(0) << qint16(0) << false << false << qint16(0) << qint16(0);
        QTest::newRow("bold and italic")
            << qint16(1) << qint16(1) << true << true << qint16(1) << qint16(1);
        // A flag that is not 0 is drawn as on; the box shows that and stores its own 1.
        QTest::newRow("title-style flags")
            << qint16(-1) << qint16(0) << true << false << qint16(1) << qint16(0);
    }
    // Loads a document into the dialog, checks the boxes and the sample, then confirms without
    // touching anything. Since the user changes nothing, a difference in the document afterwards
    // comes from confirming alone.
    void loadAndConfirm() {
        QFETCH(qint16, bold);
        QFETCH(qint16, italic);
        QFETCH(bool, boldTicked);
        QFETCH(bool, italicTicked);
        QFETCH(qint16, storedBold);
        QFETCH(qint16, storedItalic);

        DialogRig rig;
        LabelDocument& document = rig.state.document;
        document.standardFont = kInstalledFont;
        document.standardSize = 10;
        document.standardBold = bold;
        document.standardItalic = italic;
        // The low byte is red, so this value has red 0, green 0x80 and blue 0x80, as the sample's
        // colour check below expects.
        document.standardColor = 0x00808000;
        StandardTextDialog dialog(rig.context, nullptr);
        QCOMPARE(control<QLineEdit>(dialog, "txtFont")->text(), kInstalledFont);
        QCOMPARE(control<QLineEdit>(dialog, "txtSize")->text(), QStringLiteral("10"));
        QCOMPARE(control<QCheckBox>(dialog, "chkBold")->isChecked(), boldTicked);
        QCOMPARE(control<QCheckBox>(dialog, "chkItalic")->isChecked(), italicTicked);
        const QLabel* sample = control<QLabel>(dialog, "lblSample");
        // The sample follows the stored flag and not the box's own 1, so a stored -1 must draw
        // bold here.
        QCOMPARE(sample->font().bold(), bold != 0);
        QCOMPARE(sample->font().italic(), italic != 0);
        // 10 points are 13.3 pixels at 96 dots per inch, which makes 13 whole pixels.
        QCOMPARE(sample->font().pixelSize(), 13);
        QCOMPARE(sample->palette().color(QPalette::WindowText), QColor(0, 0x80, 0x80));

        const LabelDocument before = document;
        dialog.show();
        click(dialog, "cmdOK");
        QVERIFY(confirmed(dialog));
        // Comparing whole documents catches a stray write to another field as well. In the -1 row
        // the bold flag must have become 1 while the rest stays as it was.
        LabelDocument expected = before;
        expected.standardBold = storedBold;
        expected.standardItalic = storedItalic;
        QCOMPARE(document, expected);
    }

    void boldStoresOne() {
        DialogRig rig;
        StandardTextDialog dialog(rig.context, nullptr);
        dialog.show();
        auto* bold = control<QCheckBox>(dialog, "chkBold");
        QCOMPARE(bold->text(), QStringLiteral("ボールド体"));
        tick(bold);
        retype(*control<QLineEdit>(dialog, "txtFont"), kInstalledFont);
        // The size is typed with a fraction but stored as a whole number, so 11.5 must arrive as
        // 12.
        retype(*control<QLineEdit>(dialog, "txtSize"), QStringLiteral("11.5"));
        click(dialog, "cmdOK");
        QVERIFY(confirmed(dialog));
        QCOMPARE(rig.state.document.standardBold, qint16(1));
        QCOMPARE(rig.state.document.standardItalic, qint16(0));
        QCOMPARE(rig.state.document.standardFont, kInstalledFont);
        QCOMPARE(rig.state.document.standardSize, qint16(12));
        // The standard texts' dialog writes nothing else.
        LabelDocument others = rig.state.document;
        // A second, untouched rig supplies the starting values. Once the three changed fields are
        // put back from it, the rest must match, the italic flag included.
        DialogRig fresh;
        others.standardBold = fresh.state.document.standardBold;
        others.standardFont = fresh.state.document.standardFont;
        others.standardSize = fresh.state.document.standardSize;
        QCOMPARE(others, fresh.state.document);
    }

    // The shared rows supply the closeBox column that the test fetches, so both ways of leaving
    // the dialog are run.
    void cancelAndCloseBoxWriteNothing_data() { addCancelRows(); }
    void cancelAndCloseBoxWriteNothing() {
        QFETCH(bool, closeBox);
        DialogRig rig;
        // The answers are set before the buttons are clicked, so that the dialog has a new font
        // and colour in hand when it is cancelled.
        rig.backend.colorAnswer = 0x00FF0000;
        rig.backend.fontAnswer = FontChoice{kInstalledFont, 20, true, true};
        const LabelDocument before = rig.state.document;
        StandardTextDialog dialog(rig.context, nullptr);
        dialog.show();
        click(dialog, "cmdModify");
        click(dialog, "cmdColor");
        cancelBy(dialog, closeBox);
        verifyCancelled(dialog);
        QCOMPARE(rig.state.document, before);
    }
};

QTEST_MAIN(TestStandardTextDialog)
#include "tst_standard_text_dialog.moc"
