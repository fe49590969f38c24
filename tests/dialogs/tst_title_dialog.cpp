// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_buttons.h"
#include "text_dialog_support.h"

#include <QCheckBox>
#include <QRadioButton>

using namespace plimo;
using namespace plimo::test;

namespace {

// Drives the title dialog through its named controls and compares them with the label document in
// the rig. One group of tests fills the document first and checks what the dialog shows, another
// operates the controls, confirms with cmdOK and checks what was stored, and the last cancels and
// expects no change. In each test the rig comes before the dialog, which takes its context, so the
// rig is destroyed after it. The document is to be filled before the dialog is constructed, since
// that is when the controls take their values.
const QStringList kAlignOptions{"optL", "optC", "optR"};

} // namespace

// frmTitle: what it shows of the stored title and what it stores of what the user sets.
class TestTitleDialog : public QObject {
    Q_OBJECT

private slots:
    void load_data() {
        QTest::addColumn<qint16>("bold");
        QTest::addColumn<qint16>("italic");
        QTest::addColumn<qint16>("align");
        QTest::addColumn<float>("offsetMm");
        QTest::addColumn<qint16>("sidePrefix");
        QTest::addColumn<bool>("boldTicked");
        QTest::addColumn<bool>("italicTicked");
        QTest::addColumn<bool>("sampleBold");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("offsetText");
        QTest::addColumn<bool>("prefixTicked");

        // The flags are stored as numbers, with -1 for a ticked box, and alignments 0, 1 and 2
        // stand for optL, optC and optR.
        QTest::newRow("new label") << qint16(-1) << qint16(0) << qint16(0) << 0.0f << qint16(0)
                                   << true << false << true << "optL"
                                   << " 0" << false;
        QTest::newRow("italic, centred, offset") << qint16(0) << qint16(-1) << qint16(1) << 2.5f
                                                 << qint16(1) << false << true << false << "optC"
                                                 << " 2.5" << true;
        // A flag of 1 read from a file draws bold, yet only -1 ticks the title's box.
        QTest::newRow("flag 1 from a file") << qint16(1) << qint16(1) << qint16(2) << 9.0f
                                            << qint16(0) << false << false << true << "optR"
                                            << " 9" << false;
        // No option button stands for 5, so none may be chosen, and the expected name is empty.
        QTest::newRow("alignment 5") << qint16(0) << qint16(0) << qint16(5) << 0.0f << qint16(0)
                                     << false << false << false << ""
                                     << " 0" << false;
        // The offset is shown as stored, although typing the same "-3" and confirming stores 0.
        QTest::newRow("negative alignment and offset from a file")
            << qint16(0) << qint16(0) << qint16(-1) << -3.0f << qint16(0) << false << false << false
            << ""
            << "-3" << false;
    }
    void load() {
        QFETCH(qint16, bold);
        QFETCH(qint16, italic);
        QFETCH(qint16, align);
        QFETCH(float, offsetMm);
        QFETCH(qint16, sidePrefix);
        QFETCH(bool, boldTicked);
        QFETCH(bool, italicTicked);
        QFETCH(bool, sampleBold);
        QFETCH(QString, option);
        QFETCH(QString, offsetText);
        QFETCH(bool, prefixTicked);

        DialogRig rig;
        LabelDocument& document = rig.state.document;
        // The stored title separates its lines with CR LF, whereas the text box reports a single
        // line feed between them.
        document.title = QStringLiteral("一行目\r\n二行目");
        document.titleFont = kInstalledFont;
        document.titleSize = 18;
        document.titleBold = bold;
        document.titleItalic = italic;
        document.titleAlign = align;
        document.titleOffset = offsetMm;
        document.showSidePrefix = sidePrefix;
        document.titleForeColor = 0x00102030;
        document.titleBackColor = kWindowBackgroundColor;
        // A copy taken before the dialog exists, so that the comparison at the end shows whether
        // merely opening it changes a field.
        const LabelDocument before = document;

        TitleDialog dialog(rig.context, nullptr);
        QCOMPARE(control<QPlainTextEdit>(dialog, "txtTitle")->toPlainText(),
                 QStringLiteral("一行目\n二行目"));
        QCOMPARE(control<QLineEdit>(dialog, "txtFont")->text(), kInstalledFont);
        QCOMPARE(control<QLineEdit>(dialog, "txtSize")->text(), QStringLiteral("18"));
        QCOMPARE(control<QCheckBox>(dialog, "chkBold")->isChecked(), boldTicked);
        QCOMPARE(control<QCheckBox>(dialog, "chkItalic")->isChecked(), italicTicked);
        QCOMPARE(checkedOptions(dialog, kAlignOptions), option);
        QCOMPARE(control<QLineEdit>(dialog, "txtTPos")->text(), offsetText);
        QCOMPARE(control<QCheckBox>(dialog, "chkAB")->isChecked(), prefixTicked);
        const QLabel* sample = control<QLabel>(dialog, "lblSample");
        QCOMPARE(sample->font().family(), kInstalledFont);
        // The sample scales the stored size by 4/3, the ratio of pixels to points at 96 dots per
        // inch: 18 * 96 / 72 = 24.
        QCOMPARE(sample->font().pixelSize(), 24);
        QCOMPARE(sample->font().bold(), sampleBold);
        // Any nonzero flag slants the sample, unlike the tick box, which needs -1. In the row with
        // flag 1 the sample is italic while chkItalic stays clear.
        QCOMPARE(sample->font().italic(), italic != 0);
        // Stored colours keep red in the lowest byte, so 0x00102030 has red 0x30, green 0x20 and
        // blue 0x10.
        QCOMPARE(sample->palette().color(QPalette::WindowText), QColor(0x30, 0x20, 0x10));
        // The stored background is a system colour rather than an RGB value, and the sample
        // resolves it to the palette's Base colour.
        QCOMPARE(sample->palette().color(QPalette::Window), QPalette().color(QPalette::Base));
        QCOMPARE(document, before);
        QVERIFY(rig.messages.shown.isEmpty());
    }

    // What each control stores, with the title's -1 for a ticked box.
    void confirm_data() {
        QTest::addColumn<QString>("typedTitle");
        QTest::addColumn<bool>("tickBold");
        QTest::addColumn<bool>("tickItalic");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("offsetText");
        QTest::addColumn<bool>("tickPrefix");
        QTest::addColumn<QString>("title");
        QTest::addColumn<qint16>("bold");
        QTest::addColumn<qint16>("italic");
        QTest::addColumn<qint16>("align");
        QTest::addColumn<float>("offsetMm");
        QTest::addColumn<qint16>("sidePrefix");

        QTest::newRow("ticked, left")
            << "Title" << true << true << "optL"
            << "4" << true << "Title" << qint16(-1) << qint16(-1) << qint16(0) << 4.0f << qint16(1);
        QTest::newRow("cleared, centred") << "Title" << false << false << "optC"
                                          << " 2.5" << false << "Title" << qint16(0) << qint16(0)
                                          << qint16(1) << 2.5f << qint16(0);
        QTest::newRow("right, offset above 9") << "Title" << false << true << "optR"
                                               << "12" << false << "Title" << qint16(0)
                                               << qint16(-1) << qint16(2) << 9.0f << qint16(0);
        // With no option chosen the alignment falls through to 2, the value of optR. It does not
        // keep the 5 that the document held before.
        QTest::newRow("no option chosen stores right")
            << "Title" << true << false << ""
            << "-3" << false << "Title" << qint16(-1) << qint16(0) << qint16(2) << 0.0f
            << qint16(0);
        QTest::newRow("offset with a unit") << "Title" << false << false << "optL"
                                            << "3mm" << false << "Title" << qint16(0) << qint16(0)
                                            << qint16(0) << 3.0f << qint16(0);
        QTest::newRow("offset that is no number") << "Title" << false << false << "optL"
                                                  << "abc" << false << "Title" << qint16(0)
                                                  << qint16(0) << qint16(0) << 0.0f << qint16(0);
        // The text is typed with Return between the lines, and each break must be stored as a CR
        // LF pair, including both around the empty line.
        QTest::newRow("lines keep CR LF") << "A\nB\n\nC" << false << false << "optL"
                                          << "0" << false << "A\r\nB\r\n\r\nC" << qint16(0)
                                          << qint16(0) << qint16(0) << 0.0f << qint16(0);
    }
    void confirm() {
        QFETCH(QString, typedTitle);
        QFETCH(bool, tickBold);
        QFETCH(bool, tickItalic);
        QFETCH(QString, option);
        QFETCH(QString, offsetText);
        QFETCH(bool, tickPrefix);
        QFETCH(QString, title);
        QFETCH(qint16, bold);
        QFETCH(qint16, italic);
        QFETCH(qint16, align);
        QFETCH(float, offsetMm);
        QFETCH(qint16, sidePrefix);

        DialogRig rig;
        // Alignment 5 opens with no option chosen, so that a row can leave it so.
        rig.state.document.titleAlign = 5;
        TitleDialog dialog(rig.context, nullptr);
        dialog.show();
        auto* text = control<QPlainTextEdit>(dialog, "txtTitle");
        text->setFocus();
        // "A\nB\n\nC" splits into "A", "B", "" and "C". The empty piece types nothing, but the
        // Return before it still makes the blank line.
        const QStringList lines = typedTitle.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            // Return goes before every piece except the first, so the typed text gets no extra
            // break at either end.
            if (i > 0)
                QTest::keyClick(text, Qt::Key_Return);
            QTest::keyClicks(text, lines[i]);
        }
        control<QCheckBox>(dialog, "chkBold")->setChecked(tickBold);
        control<QCheckBox>(dialog, "chkItalic")->setChecked(tickItalic);
        // An empty name leaves the option buttons as the dialog opened them, with none chosen.
        if (!option.isEmpty())
            tick(dialog.findChild<QRadioButton*>(option));
        retype(*control<QLineEdit>(dialog, "txtTPos"), offsetText);
        control<QCheckBox>(dialog, "chkAB")->setChecked(tickPrefix);
        click(dialog, "cmdOK");

        QVERIFY(confirmed(dialog));
        const LabelDocument& document = rig.state.document;
        QCOMPARE(document.title, title);
        QCOMPARE(document.titleBold, bold);
        QCOMPARE(document.titleItalic, italic);
        QCOMPARE(document.titleAlign, align);
        QCOMPARE(document.titleOffset, offsetMm);
        QCOMPARE(document.showSidePrefix, sidePrefix);
        // The test never touches the font and size boxes, so confirming must write back the values
        // they were loaded with.
        QCOMPARE(document.titleFont, kDefaultFont);
        QCOMPARE(document.titleSize, qint16(12));
    }

    // Both colours come from the sample, which the two colour buttons set.
    void backColourButton() {
        DialogRig rig;
        rig.state.document.titleBackColor = kWhite;
        TitleDialog dialog(rig.context, nullptr);
        dialog.show();
        // Sets the colour that the rig's backend returns in place of a user's choice. Its low byte
        // is red, so 0x00C0FFFF must appear in the sample as red 0xFF, green 0xFF and blue 0xC0.
        rig.backend.colorAnswer = 0x00C0FFFF;
        click(dialog, "CmdBColor");
        QCOMPARE(rig.backend.colorRequests.size(), 1);
        // The chooser must start from the colour the title has now, not from a fixed one.
        QCOMPARE(rig.backend.colorRequests[0].initial, quint32(kWhite));
        QCOMPARE(rig.backend.colorRequests[0].flags, 5);
        QCOMPARE(control<QLabel>(dialog, "lblSample")->palette().color(QPalette::Window),
                 QColor(0xFF, 0xFF, 0xC0));
        // With no answer set, the second click stands for a dismissed chooser. The colour picked
        // by the first click has to survive it and be stored on OK.
        rig.backend.colorAnswer.reset();
        click(dialog, "CmdBColor");
        click(dialog, "cmdOK");
        QVERIFY(confirmed(dialog));
        QCOMPARE(rig.state.document.titleBackColor, ColorValue(0x00C0FFFF));
        // Choosing a background must leave the text colour alone, still as the system colour
        // constant and not as the RGB value it is drawn with.
        QCOMPARE(rig.state.document.titleForeColor, kWindowTextColor);
    }

    // The title keeps what a box edits as it stands: a no-break space and a lone line break
    // come back as a space and a CR LF pair only where the box made them so.
    void titleTextRoundTrip_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("confirmed");
        QTest::newRow("CR LF lines") << "A\r\nB"
                                     << "A\r\nB";
        // QPlainTextEdit::toPlainText() turns U+00A0 into an ordinary space, so storing its result
        // directly would fail this row.
        QTest::newRow("no-break space") << QStringLiteral("A\u00A0B") << QStringLiteral("A\u00A0B");
        QTest::newRow("lone line feed") << "A\nB"
                                        << "A\r\nB";
        // The text box treats CR LF, a lone CR and a lone LF alike as one line break, so which of
        // them was stored is lost on loading, and all come back as CR LF.
        QTest::newRow("lone carriage return") << "A\rB"
                                              << "A\r\nB";
        QTest::newRow("empty") << ""
                               << "";
        // The break leaves an empty last line in the box. It must come back as exactly one CR LF,
        // neither dropped nor doubled.
        QTest::newRow("trailing line break") << "A\r\n"
                                             << "A\r\n";
    }
    void titleTextRoundTrip() {
        QFETCH(QString, stored);
        QFETCH(QString, confirmed);
        DialogRig rig;
        rig.state.document.title = stored;
        TitleDialog dialog(rig.context, nullptr);
        dialog.show();
        // Confirms without editing, so any difference comes from loading and storing alone.
        click(dialog, "cmdOK");
        QCOMPARE(rig.state.document.title, confirmed);
    }

    void shiftEnterStartsALineToo() {
        DialogRig rig;
        TitleDialog dialog(rig.context, nullptr);
        dialog.show();
        auto* text = control<QPlainTextEdit>(dialog, "txtTitle");
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("A"));
        // Shift+Return inserts a line separator, U+2028, within the paragraph instead of starting
        // a new one. It has to be stored as CR LF too, which code that joins only paragraphs would
        // miss.
        QTest::keyClick(text, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(text, QStringLiteral("B"));
        click(dialog, "cmdOK");
        QCOMPARE(rig.state.document.title, QStringLiteral("A\r\nB"));
    }

    // The shared rows supply the closeBox column, which selects the way of leaving the dialog.
    void cancelAndCloseBoxWriteNothing_data() { addCancelRows(); }
    void cancelAndCloseBoxWriteNothing() {
        QFETCH(bool, closeBox);
        DialogRig rig;
        rig.state.document.title = QStringLiteral("Before");
        const LabelDocument before = rig.state.document;
        TitleDialog dialog(rig.context, nullptr);
        dialog.show();
        // Edits several kinds of control, so that one that writes to the document at once, instead
        // of waiting for OK, shows up in the final comparison.
        retype(*control<QPlainTextEdit>(dialog, "txtTitle"), QStringLiteral("After"));
        retype(*control<QLineEdit>(dialog, "txtSize"), QStringLiteral("30"));
        retype(*control<QLineEdit>(dialog, "txtTPos"), QStringLiteral("5"));
        control<QCheckBox>(dialog, "chkAB")->setChecked(true);
        tick(control<QRadioButton>(dialog, "optR"));
        cancelBy(dialog, closeBox);
        verifyCancelled(dialog);
        // Compares the whole document, not only the edited fields, so a stray write to any
        // compared field fails as well.
        QCOMPARE(rig.state.document, before);
    }
};

// Widgets need an application object, which this main creates before the tests run.
QTEST_MAIN(TestTitleDialog)
#include "tst_title_dialog.moc"
