// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_buttons.h"
#include "text_dialog_support.h"

#include "dialogs/song_list_totals.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>

using namespace plimo;
using namespace plimo::test;

namespace {

// Drives SongDialog as a user would and checks what its controls show and what ends up in the
// document. The dialog tests prepare the state of a DialogRig first and construct the dialog
// afterwards, because the controls are expected to hold the stored values as soon as the
// constructor returns. They then type, tick and click, and read the same state back. Two further
// tests leave the dialog out and edit a plain QPlainTextEdit watched by SongListTotals, comparing
// its running figures with a fresh count or with numbers worked out by hand.
const QStringList kAlignOptions{"optL", "optC", "optR"};

// Two sides that differ in every field the dialog edits.
void fillBothSides(LabelDocument& document) {
    // Stored lists separate lines with CR LF, while the text box reports plain LF, so the tests
    // expect a different separator on each side of the dialog.
    document.sideASongs = QStringLiteral("A1\r\nA2");
    document.sideAFont = kDefaultFont;
    document.sideASize = 9;
    document.sideABold = 0;
    document.sideAItalic = 1;
    // Red sits in the lowest byte: 0x000000FF is expected on the sample as QColor(255, 0, 0), and
    // side B's 0x0000FF00 as pure green.
    document.sideAColor = 0x000000FF;
    // Alignment 0, 1 and 2 correspond to optL, optC and optR, so side A starts centred and side B
    // on optR. Neither starts on optL, which leaves that option free as a visible change.
    document.sideAAlign = 1;
    document.sideBSongs = QStringLiteral("B1\r\nB2\r\nB3");
    document.sideBFont = kInstalledFont;
    document.sideBSize = 11;
    document.sideBBold = 1;
    document.sideBItalic = 0;
    document.sideBColor = 0x0000FF00;
    document.sideBAlign = 2;
}

} // namespace

// frmSong: one dialog for both song lists; editSide "A" edits side A, anything else side B.
class TestSongDialog : public QObject {
    Q_OBJECT

private slots:
    // The match on the side letter is exact: a lower-case "a", another letter and an empty string
    // all have to open side B, caption included.
    void sideSelection_data() {
        QTest::addColumn<QString>("editSide");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("sideA");
        QTest::newRow("A") << "A"
                           << "曲名の設定 A面" << true;
        QTest::newRow("B") << "B"
                           << "曲名の設定 B面" << false;
        QTest::newRow("lower-case a") << "a"
                                      << "曲名の設定 B面" << false;
        QTest::newRow("other letter") << "C"
                                      << "曲名の設定 B面" << false;
        QTest::newRow("empty") << ""
                               << "曲名の設定 B面" << false;
    }
    // Loads one side, checks every control against it, then changes two fields and confirms.
    // Comparing the whole document afterwards proves both that the untouched fields survive the
    // round trip and that the other side is not written.
    void sideSelection() {
        QFETCH(QString, editSide);
        QFETCH(QString, caption);
        QFETCH(bool, sideA);

        DialogRig rig;
        fillBothSides(rig.state.document);
        rig.state.session.editSide = editSide;
        // Copied before the dialog exists, so a change made by the constructor itself would also
        // show up in the final comparison.
        const LabelDocument before = rig.state.document;
        SongDialog dialog(rig.context, nullptr);
        QCOMPARE(dialog.windowTitle(), caption);
        QCOMPARE(control<QPlainTextEdit>(dialog, "txtSong")->toPlainText(),
                 sideA ? QStringLiteral("A1\nA2") : QStringLiteral("B1\nB2\nB3"));
        QCOMPARE(control<QLineEdit>(dialog, "txtFont")->text(),
                 sideA ? kDefaultFont : kInstalledFont);
        QCOMPARE(control<QLineEdit>(dialog, "txtSize")->text(),
                 sideA ? QStringLiteral("9") : QStringLiteral("11"));
        QCOMPARE(control<QCheckBox>(dialog, "chkBold")->isChecked(), !sideA);
        QCOMPARE(control<QCheckBox>(dialog, "chkItalic")->isChecked(), sideA);
        QCOMPARE(checkedOptions(dialog, kAlignOptions),
                 sideA ? QStringLiteral("optC") : QStringLiteral("optR"));
        const QLabel* sample = control<QLabel>(dialog, "lblSample");
        QCOMPARE(sample->palette().color(QPalette::WindowText),
                 sideA ? QColor(255, 0, 0) : QColor(0, 255, 0));
        // Sizes are stored in points and drawn at 4/3 pixels per point: 9 gives 12, and 11 gives
        // 14.67, which is rounded to 15.
        QCOMPARE(sample->font().pixelSize(), sideA ? 12 : 15);
        QCOMPARE(sample->font().bold(), !sideA);
        QCOMPARE(sample->font().italic(), sideA);

        dialog.show();
        retype(*control<QPlainTextEdit>(dialog, "txtSong"), QStringLiteral("New"));
        tick(control<QRadioButton>(dialog, "optL"));
        click(dialog, "cmdOK");
        QVERIFY(confirmed(dialog));
        // Starts from the untouched copy and changes just the list and the alignment of the edited
        // side; optL stores 0.
        LabelDocument expected = before;
        if (sideA) {
            expected.sideASongs = QStringLiteral("New");
            expected.sideAAlign = 0;
        } else {
            expected.sideBSongs = QStringLiteral("New");
            expected.sideBAlign = 0;
        }
        QCOMPARE(rig.state.document, expected);
        // Confirming must leave the side letter as it was, so "a" or an empty string is not
        // normalised to "B".
        QCOMPARE(rig.state.session.editSide, editSide);
    }

    // Stored values outside what the controls offer.
    void oddStoredValues_data() {
        // The columns are qint16 because QFETCH requires the exact column type and QCOMPARE needs
        // both operands to have the same type as the document fields.
        QTest::addColumn<qint16>("bold");
        QTest::addColumn<qint16>("italic");
        QTest::addColumn<qint16>("align");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("option");
        QTest::addColumn<qint16>("storedFlag");
        QTest::addColumn<qint16>("storedAlign");

        // An alignment outside 0 to 2 checks no option, hence the empty name. Confirming in that
        // state stores 2, so 5 and -2 both come back as 2.
        QTest::newRow("alignment 5")
            << qint16(0) << qint16(0) << qint16(5) << false << "" << qint16(0) << qint16(2);
        QTest::newRow("negative alignment")
            << qint16(0) << qint16(0) << qint16(-2) << false << "" << qint16(0) << qint16(2);
        // Every reader draws a flag that is not 0 as on, so the box shows it ticked and
        // confirming stores the box's own 1.
        QTest::newRow("title-style flags")
            << qint16(-1) << qint16(-1) << qint16(0) << true << "optL" << qint16(1) << qint16(0);
        // Flag 2 is on but is neither 1 nor -1, which catches a test for one particular "true"
        // value. Alignment 1 is in range and has to come back unchanged.
        QTest::newRow("flag 2") << qint16(2) << qint16(2) << qint16(1) << true << "optC"
                                << qint16(1) << qint16(1);
    }
    // Opens the dialog on odd values and confirms without touching a control, so whatever changes
    // in the document comes from loading and storing alone.
    void oddStoredValues() {
        QFETCH(qint16, bold);
        QFETCH(qint16, italic);
        QFETCH(qint16, align);
        QFETCH(bool, ticked);
        QFETCH(QString, option);
        QFETCH(qint16, storedFlag);
        QFETCH(qint16, storedAlign);

        DialogRig rig;
        rig.state.session.editSide = QStringLiteral("A");
        rig.state.document.sideABold = bold;
        rig.state.document.sideAItalic = italic;
        rig.state.document.sideAAlign = align;
        SongDialog dialog(rig.context, nullptr);
        // Out-of-range flags and alignments are accepted silently; no message may appear while the
        // dialog loads.
        QVERIFY(rig.messages.shown.isEmpty());
        QCOMPARE(control<QCheckBox>(dialog, "chkBold")->isChecked(), ticked);
        QCOMPARE(control<QCheckBox>(dialog, "chkItalic")->isChecked(), ticked);
        QCOMPARE(checkedOptions(dialog, kAlignOptions), option);
        // The sample label must agree with the tick box: any bold flag other than 0 draws bold,
        // including -1 and 2.
        QCOMPARE(control<QLabel>(dialog, "lblSample")->font().bold(), bold != 0);
        dialog.show();
        click(dialog, "cmdOK");
        QVERIFY(confirmed(dialog));
        QCOMPARE(rig.state.document.sideABold, storedFlag);
        QCOMPARE(rig.state.document.sideAItalic, storedFlag);
        QCOMPARE(rig.state.document.sideAAlign, storedAlign);
    }

    void boldAndItalicStoreOne_data() {
        QTest::addColumn<QString>("editSide");
        QTest::newRow("A") << "A";
        QTest::newRow("B") << "B";
    }
    // Ticks both boxes on a fresh document and expects exactly 1 for each flag, not -1. The last
    // check reads the opposite side's bold flag, which must still be 0.
    void boldAndItalicStoreOne() {
        QFETCH(QString, editSide);
        DialogRig rig;
        rig.state.session.editSide = editSide;
        SongDialog dialog(rig.context, nullptr);
        dialog.show();
        auto* bold = control<QCheckBox>(dialog, "chkBold");
        QCOMPARE(bold->text(), QStringLiteral("ボールド体"));
        tick(bold);
        tick(control<QCheckBox>(dialog, "chkItalic"));
        click(dialog, "cmdOK");
        QVERIFY(confirmed(dialog));
        const LabelDocument& document = rig.state.document;
        const bool sideA = editSide == QStringLiteral("A");
        QCOMPARE(sideA ? document.sideABold : document.sideBBold, qint16(1));
        QCOMPARE(sideA ? document.sideAItalic : document.sideBItalic, qint16(1));
        QCOMPARE(sideA ? document.sideBBold : document.sideABold, qint16(0));
    }

    // A missing font on one side is replaced on that side only, even when the user cancels.
    void fallbackTouchesTheEditedSideOnly() {
        DialogRig rig;
        rig.state.document.sideAFont = kMissingFont;
        rig.state.document.sideBFont = kMissingFont;
        rig.state.session.editSide = QStringLiteral("B");
        SongDialog dialog(rig.context, nullptr);
        dialog.show();
        click(dialog, "cmdNG");
        // Both sides name a missing font, yet one message is expected, because the side that is
        // not being edited is not checked.
        QCOMPARE(rig.messages.shown.size(), 1);
        QCOMPARE(rig.state.document.sideBFont, kDefaultFont);
        QCOMPARE(rig.state.document.sideAFont, kMissingFont);
    }

    // Return inside the list has to insert a line rather than press the dialog's default button.
    // The visibility check catches the dialog closing on that key, and the stored text shows the
    // new break saved as CR LF like the existing one.
    void songListKeepsItsLines() {
        DialogRig rig;
        rig.state.session.editSide = QStringLiteral("A");
        rig.state.document.sideASongs = QStringLiteral("One\r\nTwo");
        SongDialog dialog(rig.context, nullptr);
        dialog.show();
        auto* songs = control<QPlainTextEdit>(dialog, "txtSong");
        songs->setFocus();
        songs->moveCursor(QTextCursor::End);
        QTest::keyClick(songs, Qt::Key_Return);
        QTest::keyClicks(songs, QStringLiteral("Three"));
        QVERIFY(dialog.isVisible());
        click(dialog, "cmdOK");
        QCOMPARE(rig.state.document.sideASongs, QStringLiteral("One\r\nTwo\r\nThree"));
    }

    // The totals beside the list follow what is typed; the excess and the lines that run off the
    // printed panel stand out in their own colour. Nothing is refused.
    void liveTotals_data() {
        QTest::addColumn<QString>("tapeTime");
        QTest::addColumn<QString>("songs");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("warning");
        // The limit is half the tape: 46 minutes give 23:00 a side. 10:00 + 12:10 = 22:10 fits,
        // and "Three", having no time, is counted separately instead of adding to the sum.
        QTest::newRow("fits a C-46") << "46min"
                                     << "One 10:00\nTwo 12:10\nThree"
                                     << "合計 22:10（時間なし 1 曲）／片面 23:00"
                                     << "";
        // A 40-minute tape leaves 20:00 a side, so 22:10 runs over by 2:10. The tape length is
        // recognised in the "C-40" form as well as in "46min".
        QTest::newRow("too long for a C-40") << "C-40"
                                             << "One 10:00\nTwo 12:10"
                                             << "合計 22:10／片面 20:00"
                                             << "（2:10 超過）";
        // Without a tape length there is no per-side limit to show and nothing to exceed. The time
        // is also read when it stands in parentheses.
        QTest::newRow("no tape") << ""
                                 << "One (3:45)"
                                 << "合計 3:45"
                                 << "";
        // Thirty "x" lines plus "last" make 31 lines without a time. The total stays 0:00, so the
        // warning comes from the line count alone.
        QTest::newRow("more lines than the panel") << "" << QString("x\n").repeated(30) + "last"
                                                   << "合計 0:00（時間なし 31 曲）"
                                                   << "カードに入らない行";
    }
    void liveTotals() {
        QFETCH(QString, tapeTime);
        QFETCH(QString, songs);
        QFETCH(QString, total);
        QFETCH(QString, warning);
        DialogRig rig;
        rig.state.session.editSide = QStringLiteral("B");
        rig.state.document.tapeTime = tapeTime;
        SongDialog dialog(rig.context, nullptr);
        dialog.show();
        auto* list = control<QPlainTextEdit>(dialog, "txtSong");
        // Searched for beneath the text box, so the label must be a descendant of the list and not
        // merely of the dialog.
        const auto* label = list->findChild<QLabel*>(QStringLiteral("lblTotal"));
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QVERIFY2(label->text().startsWith(QStringLiteral("合計 0:00")), qPrintable(label->text()));
        // Typed as a user types, line by line.
        list->setFocus();
        const QStringList lines = songs.split('\n');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(list, Qt::Key_Return);
            QTest::keyClicks(list, lines[i]);
        }
        // The label holds HTML, so the expected text is escaped in the same way before it is
        // looked up.
        QVERIFY2(label->text().contains(total.toHtmlEscaped()), qPrintable(label->text()));
        if (warning.isEmpty()) {
            // Colour markup appears only with a warning, so its absence shows that nothing is
            // flagged.
            QVERIFY2(!label->text().contains("color"), qPrintable(label->text()));
        } else {
            QVERIFY2(label->text().contains(warning), qPrintable(label->text()));
            QVERIFY2(label->text().contains("color:#c00000"), qPrintable(label->text()));
        }
        // Advisory only: 了解 stores the list as typed.
        click(dialog, "cmdOK");
        QCOMPARE(rig.state.document.sideBSongs, QString(songs).replace("\n", "\r\n"));
    }

    // The count of lines that do not fit follows the size typed, before anything is stored.
    void overflowFollowsTheTypedSize() {
        DialogRig rig;
        rig.state.session.editSide = QStringLiteral("A");
        rig.state.document.sideASongs = QStringLiteral("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
        SongDialog dialog(rig.context, nullptr);
        dialog.show();
        const auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblTotal"));
        QVERIFY(!label->text().contains("カードに入らない行"));
        retype(*control<QLineEdit>(dialog, "txtSize"), QStringLiteral("30"));
        QVERIFY2(label->text().contains("カードに入らない行"), qPrintable(label->text()));
        // The test never sets a size, so 9 is the document's default. It must still be stored
        // after 30 is typed, since the new size is not confirmed yet.
        QCOMPARE(rig.state.document.sideASize, qint16(9));
    }

    // The totals follow a key at a time, paragraph by paragraph; whatever the edit, they are those
    // of the whole list as the dialog saves it, counted afresh.
    void totalsFollowEveryEdit_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("edit");
        // Gives seven blocks, numbered 0 to 6: block 2 is blank between songs, and blocks 5 and 6
        // are blank at the end. The block numbers used in the edits rely on this layout.
        const QString list = QStringLiteral("One 3:00\nTwo\n\nThree 1:30\nFour 2:00\n\n");
        QTest::newRow("a time typed at a line's end") << list << 0;
        QTest::newRow("two lines joined") << list << 1;
        QTest::newRow("a line split") << list << 2;
        QTest::newRow("lines pasted in the middle") << list << 3;
        QTest::newRow("three lines selected and deleted") << list << 4;
        QTest::newRow("a paste taken back and done again") << list << 5;
        QTest::newRow("a line separator pasted") << list << 6;
        QTest::newRow("everything deleted") << list << 7;
        QTest::newRow("text after blank lines at the end") << list << 8;
        QTest::newRow("from an empty list") << QString() << 3;
    }
    void totalsFollowEveryEdit() {
        QFETCH(QString, start);
        QFETCH(int, edit);
        QPlainTextEdit box;
        box.setPlainText(start);
        // Created after the text is set, so it has to count what is already there before it
        // follows any edit.
        SongListTotals totals(*box.document());
        QTextCursor cursor(box.document());
        const auto block = [&](int number) {
            return QTextCursor(box.document()->findBlockByNumber(number));
        };
        switch (edit) {
        case 0:
            cursor = block(1);
            cursor.movePosition(QTextCursor::EndOfBlock);
            cursor.insertText(QStringLiteral(" 4:15"));
            break;
        case 1:
            cursor = block(1);
            // The cursor stands at the start of block 1, so the character deleted is the paragraph
            // break and "One 3:00" and "Two" become one block.
            cursor.deletePreviousChar();
            break;
        case 2:
            cursor = block(3);
            // Five characters to the right is just after "Three", so the split leaves the title in
            // one block and its time in the next.
            cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
            cursor.insertBlock();
            break;
        case 3:
            // An empty document still has one block, so the minimum picks block 0 for the
            // empty-list row; asking for block 2 there would give a null cursor that inserts
            // nothing.
            cursor = block(std::min(2, box.document()->blockCount() - 1));
            cursor.insertText(QStringLiteral("New 1:00\nNewer 2:00\n\nNewest\n"));
            break;
        case 4:
            cursor = block(1);
            // The selection runs from the start of "Two" to two characters into "Three", so blocks
            // 1 to 3 collapse into a single "ree 1:30".
            cursor.setPosition(block(3).position() + 2, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
            break;
        case 5:
            cursor = block(2);
            cursor.insertText(QStringLiteral("X 9:00\nY 9:00\n"));
            box.undo();
            // Checked between undo and redo as well, because a figure that missed the undo could
            // look right again once the redo restores the text.
            QCOMPARE(totals.total().seconds, sideTotal(box.toPlainText()).seconds);
            box.redo();
            break;
        case 6:
            cursor = block(0);
            cursor.movePosition(QTextCursor::EndOfBlock);
            // A line separator does not start a new block, so block 0 now holds two lines.
            // Counting one line per block would miss the second, which is a line of its own once
            // saved.
            cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("Hidden 5:00"));
            break;
        case 7:
            box.selectAll();
            box.textCursor().removeSelectedText();
            break;
        case 8:
            cursor.movePosition(QTextCursor::End);
            // The blank lines in front of "Last" are no longer trailing, so the printed line count
            // must now include them although their own blocks did not change.
            cursor.insertText(QStringLiteral("Last"));
            break;
        }
        // The raw text keeps Qt's own separators, so paragraph and line separators are both turned
        // into LF before the reference functions count the list.
        QString saved = box.document()->toRawText();
        saved.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        saved.replace(QChar::LineSeparator, QLatin1Char('\n'));
        const SideTotal expected = sideTotal(saved);
        QCOMPARE(totals.total().seconds, expected.seconds);
        QCOMPARE(totals.total().timedLines, expected.timedLines);
        QCOMPARE(totals.total().untimedLines, expected.untimedLines);
        QCOMPARE(totals.printedLines(), printedLineCount(saved));
    }

    // One case counted by hand: the totals and the printed lines of a list typed in the box.
    void totalsOfATypedList() {
        QPlainTextEdit box;
        SongListTotals totals(*box.document());
        box.setFocus();
        QTest::keyClicks(&box, QStringLiteral("a 1:00"));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("b"));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("c 2:30"));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClick(&box, Qt::Key_Return);
        // 1:00 + 2:30 = 60 + 150 = 210 seconds. "b" is the one untimed line; blank lines count as
        // neither. Four lines print: the blank between "b" and "c" counts, the two at the end do
        // not.
        QCOMPARE(totals.total().seconds, 210);
        QCOMPARE(totals.total().timedLines, 2);
        QCOMPARE(totals.total().untimedLines, 1);
        QCOMPARE(totals.printedLines(), 4);
        // The first two Backspaces remove the trailing blank lines, and the third takes the 0 off
        // "2:30".
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Backspace);
        QTest::keyClick(&box, Qt::Key_Backspace);
        // "c 2:3" carries no time.
        QCOMPARE(totals.total().seconds, 60);
        QCOMPARE(totals.total().untimedLines, 2);
        QTest::keyClicks(&box, QStringLiteral("5"));
        // Typing 5 makes "c 2:35", which is 155 seconds, so the line moves back from untimed to
        // timed.
        QCOMPARE(totals.total().seconds, 60 + 155);
        QCOMPARE(totals.printedLines(), 4);
    }

    void cancelAndCloseBoxWriteNothing_data() { addCancelRows(); }
    // Changes text, size, bold and colour, then leaves by the cancel button or the close box as
    // the row says. Each new value differs from side A's stored one, so a field written early
    // would break the final comparison.
    void cancelAndCloseBoxWriteNothing() {
        QFETCH(bool, closeBox);
        DialogRig rig;
        fillBothSides(rig.state.document);
        rig.state.session.editSide = QStringLiteral("A");
        rig.backend.colorAnswer = 0x00123456;
        const LabelDocument before = rig.state.document;
        SongDialog dialog(rig.context, nullptr);
        dialog.show();
        retype(*control<QPlainTextEdit>(dialog, "txtSong"), QStringLiteral("Changed"));
        retype(*control<QLineEdit>(dialog, "txtSize"), QStringLiteral("20"));
        tick(control<QCheckBox>(dialog, "chkBold"));
        click(dialog, "cmdColor");
        cancelBy(dialog, closeBox);
        verifyCancelled(dialog);
        QCOMPARE(rig.state.document, before);
    }
};

// Creates the application object the widgets need and runs the private slots, matching each test
// to its _data function by name. The moc output is included below because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(TestSongDialog)
#include "tst_song_dialog.moc"
