// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/font_fields.h"
#include "text_dialog_support.h"

#include <QCheckBox>

using namespace plimo;
using namespace plimo::test;

// Runs one set of checks on the font, size, style and colour controls of four kinds of dialog,
// each kind being a data row. A test fills the document of a DialogRig, opens the dialog on it,
// drives the controls by their object names and then reads the controls, the document and what the
// rig recorded. fontFieldsOf gives pointers to the LabelDocument members that belong to a kind, so
// one test body reaches the right fields of each dialog. The document has to be filled before
// openDialog, because opening loads it and can already change it.
Q_DECLARE_METATYPE(plimo::test::TextDialogKind)

namespace {

QLineEdit* box(const QDialog& dialog, const char* name) {
    return control<QLineEdit>(dialog, name);
}

QLabel* sampleOf(const QDialog& dialog) {
    return control<QLabel>(dialog, "lblSample");
}

// What a sample of so many points measures on a screen of 96 dots per inch.
int pixelsOf(double points) {
    // A point is 1/72 inch, so 14 points are 14 * 96 / 72 = 18.67, which rounds to 19 pixels, and
    // 10.5 points are exactly 14. The parameter is a double, so the division keeps its fraction
    // until qRound.
    return qRound(points * 96 / 72);
}

} // namespace

// The font controls that the title, song list and standard text dialogs share: the fallback for a
// font that is not installed, the font and colour buttons, the sample and the size box.
class TestFontFields : public QObject {
    Q_OBJECT

    void everyDialog() {
        // Not a slot, so Qt Test does not run it as a test; the _data slots call it to give their
        // test one row for each kind.
        QTest::addColumn<TextDialogKind>("kind");
        QTest::newRow("frmTitle") << TextDialogKind::Title;
        QTest::newRow("frmSong A") << TextDialogKind::SongsA;
        QTest::newRow("frmSong B") << TextDialogKind::SongsB;
        QTest::newRow("frmHyoujun") << TextDialogKind::Standard;
    }

private slots:
    void fallbackForAFontThatIsNotInstalled_data() { everyDialog(); }
    void fallbackForAFontThatIsNotInstalled() {
        QFETCH(TextDialogKind, kind);
        const FontFieldsOf fields = fontFieldsOf(kind);
        // The font box shows the replacement, but in the standard text dialog, which fills the
        // box before the sample meets the font and so shows the stored name.
        const QString shown = kind == TextDialogKind::Standard ? kMissingFont : kDefaultFont;

        // Each pass needs a new rig, since opening the dialog already changes the document and
        // records a message.
        for (const bool confirm : {false, true}) {
            DialogRig rig;
            // fields.font is a pointer to a member, and the plain dot binds tighter than .*, so
            // this reads as document.*(fields.font).
            rig.state.document.*fields.font = kMissingFont;
            // Copied after the missing name is stored but before the dialog opens, as the opening
            // itself overwrites that name.
            const LabelDocument before = rig.state.document;
            const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
            QCOMPARE(rig.messages.shown.size(), 1);
            const MessageRequest& message = rig.messages.shown.first();
            QCOMPARE(message.title, QStringLiteral("Font Error"));
            QCOMPARE(
                message.text,
                QStringLiteral("存在しないフォント名ですので、フォント名をSystemに設定します。"));
            QCOMPARE(message.icon, MessageIcon::None);
            QCOMPARE(message.buttons, MessageButtons::Ok);
            // The replacement is in the document already, before the user decides.
            QCOMPARE(rig.state.document.*fields.font, kDefaultFont);
            QCOMPARE(sampleOf(*dialog)->font().family(), kDefaultFont);
            QCOMPARE(box(*dialog, "txtFont")->text(), shown);

            dialog->show();
            click(*dialog, confirm ? "cmdOK" : "cmdNG");
            QVERIFY(!dialog->isVisible());
            LabelDocument expected = before;
            // Cancelling does not bring the old name back: the replacement written at loading
            // stays. Confirming writes what the font box shows, so the title and song dialogs
            // store kDefaultFont, while the standard text dialog puts kMissingFont back over the
            // replacement.
            expected.*fields.font = confirm ? shown : kDefaultFont;
            QCOMPARE(rig.state.document, expected);
            QCOMPARE(rig.messages.shown.size(), 1);
        }
    }

    void installedFontLoadsWithoutMessage_data() { everyDialog(); }
    void installedFontLoadsWithoutMessage() {
        QFETCH(TextDialogKind, kind);
        const FontFieldsOf fields = fontFieldsOf(kind);
        DialogRig rig;
        rig.state.document.*fields.font = kInstalledFont;
        rig.state.document.*fields.size = 14;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        QVERIFY(rig.messages.shown.isEmpty());
        QCOMPARE(box(*dialog, "txtFont")->text(), kInstalledFont);
        QCOMPARE(box(*dialog, "txtSize")->text(), QStringLiteral("14"));
        QCOMPARE(sampleOf(*dialog)->font().family(), kInstalledFont);
        QCOMPARE(sampleOf(*dialog)->font().pixelSize(), pixelsOf(14));
    }

    // The font dialog starts on the boxes with flags 6; its choice fills the boxes and the sample,
    // and the size it chose is rounded halves to even when the dialog confirms.
    void fontButton_data() {
        QTest::addColumn<TextDialogKind>("kind");
        QTest::addColumn<float>("chosenSize");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<int>("stored");
        using K = TextDialogKind;
        // Both halves are needed to tell the rounding apart: half up would store 11 and 12,
        // cutting off would store 10 and 11, and halves to even store 10 and 12.
        QTest::newRow("frmTitle 10.5") << K::Title << 10.5f << "10.5" << 10;
        QTest::newRow("frmTitle 11.5") << K::Title << 11.5f << "11.5" << 12;
        QTest::newRow("frmSong A 10.5") << K::SongsA << 10.5f << "10.5" << 10;
        QTest::newRow("frmSong B 11.5") << K::SongsB << 11.5f << "11.5" << 12;
        QTest::newRow("frmHyoujun 10.5") << K::Standard << 10.5f << "10.5" << 10;
        QTest::newRow("frmHyoujun 20") << K::Standard << 20.0f << "20" << 20;
    }
    void fontButton() {
        QFETCH(TextDialogKind, kind);
        QFETCH(float, chosenSize);
        QFETCH(QString, sizeText);
        QFETCH(int, stored);
        const FontFieldsOf fields = fontFieldsOf(kind);

        DialogRig rig;
        rig.backend.fontAnswer = FontChoice{kInstalledFont, chosenSize, true, true};
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        dialog->show();
        // Typed but not confirmed, so the request can hold 16.5 only if the font dialog starts on
        // the box and not on the document.
        retype(*box(*dialog, "txtSize"), QStringLiteral("16.5"));
        click(*dialog, "cmdModify");

        QCOMPARE(rig.backend.fontRequests.size(), 1);
        const auto& request = rig.backend.fontRequests.first();
        QCOMPARE(request.flags, 6);
        QCOMPARE(request.initial.name, kDefaultFont);
        QCOMPARE(request.initial.size, 16.5f);
        // In a new rig the title is the one kind that starts bold, so the expected start style
        // depends on the kind.
        QCOMPARE(request.initial.bold, kind == TextDialogKind::Title);
        QVERIFY(!request.initial.italic);

        QCOMPARE(box(*dialog, "txtFont")->text(), kInstalledFont);
        QCOMPARE(box(*dialog, "txtSize")->text(), sizeText);
        QVERIFY(control<QCheckBox>(*dialog, "chkBold")->isChecked());
        QVERIFY(control<QCheckBox>(*dialog, "chkItalic")->isChecked());
        const QFont sample = sampleOf(*dialog)->font();
        QCOMPARE(sample.family(), kInstalledFont);
        // The sample uses the unrounded size: 11.5 points give 15 pixels, whereas the 12 that is
        // stored on confirming would give 16.
        QCOMPARE(sample.pixelSize(), pixelsOf(chosenSize));
        QVERIFY(sample.bold());
        QVERIFY(sample.italic());

        click(*dialog, "cmdOK");
        QVERIFY(confirmed(*dialog));
        QCOMPARE(rig.state.document.*fields.font, kInstalledFont);
        QCOMPARE(int(rig.state.document.*fields.size), stored);
        // boldOn is the kind's own value for bold, so the check does not assume that each field
        // holds a plain true.
        QCOMPARE(rig.state.document.*fields.bold, fields.boldOn);
    }

    void cancelledFontDialogChangesNothing_data() { everyDialog(); }
    void cancelledFontDialogChangesNothing() {
        QFETCH(TextDialogKind, kind);
        DialogRig rig;
        const LabelDocument before = rig.state.document;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        dialog->show();
        const QFont sampleBefore = sampleOf(*dialog)->font();
        // No fontAnswer is set, which the backend treats as a cancelled dialog. The request count
        // proves that the button did ask for one; without it the unchanged boxes would prove
        // nothing.
        click(*dialog, "cmdModify");
        QCOMPARE(rig.backend.fontRequests.size(), 1);
        QCOMPARE(box(*dialog, "txtFont")->text(), kDefaultFont);
        QCOMPARE(sampleOf(*dialog)->font(), sampleBefore);
        click(*dialog, "cmdOK");
        QVERIFY(confirmed(*dialog));
        // Confirming writes the loaded values back, so an equal document also shows that loading
        // and storing lose nothing.
        QCOMPARE(rig.state.document, before);
    }

    // With a size box that holds no size a label can keep, the font dialog starts on the size
    // the document has.
    void fontButtonWithoutASize_data() {
        QTest::addColumn<TextDialogKind>("kind");
        QTest::addColumn<QString>("sizeText");
        // The four texts fail in different ways: not a number, below the range, empty, and above
        // 32767.
        QTest::newRow("frmTitle, letters") << TextDialogKind::Title << "abc";
        QTest::newRow("frmSong, zero") << TextDialogKind::SongsA << "0";
        QTest::newRow("frmSong B, empty") << TextDialogKind::SongsB << "";
        QTest::newRow("frmHyoujun, too large") << TextDialogKind::Standard << "40000";
    }
    void fontButtonWithoutASize() {
        QFETCH(TextDialogKind, kind);
        QFETCH(QString, sizeText);
        const FontFieldsOf fields = fontFieldsOf(kind);
        DialogRig rig;
        // Differs from the texts typed below, so a request for 15 cannot come from the box.
        rig.state.document.*fields.size = 15;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        dialog->show();
        retype(*box(*dialog, "txtSize"), sizeText);
        click(*dialog, "cmdModify");
        QCOMPARE(rig.backend.fontRequests.size(), 1);
        QCOMPARE(rig.backend.fontRequests.first().initial.size, 15.0f);
        // A bad size is no error for this button; it is reported when the dialog is confirmed.
        QVERIFY(rig.messages.shown.isEmpty());
    }

    // Confirming a size box that holds no size from 1 to 32767 keeps the dialog open, says why
    // and writes nothing; the corrected size then confirms.
    void badSizeKeepsTheDialogOpen_data() {
        QTest::addColumn<TextDialogKind>("kind");
        QTest::addColumn<QString>("sizeText");
        using K = TextDialogKind;
        QTest::newRow("frmTitle, zero") << K::Title << "0";
        QTest::newRow("frmTitle, letters") << K::Title << "abc";
        // This is a number above zero, but halves go to even, so it becomes 0. The range has to
        // hold for the rounded size, not for the typed one.
        QTest::newRow("frmTitle, rounds to zero") << K::Title << "0.5";
        QTest::newRow("frmSong, negative") << K::SongsA << "-4";
        QTest::newRow("frmSong B, above 16 bits") << K::SongsB << "32768";
        QTest::newRow("frmHyoujun, empty") << K::Standard << "";
        // The whole text has to be a number: the leading 9 is not taken on its own.
        QTest::newRow("frmHyoujun, unit") << K::Standard << "9pt";
    }
    void badSizeKeepsTheDialogOpen() {
        QFETCH(TextDialogKind, kind);
        QFETCH(QString, sizeText);
        const FontFieldsOf fields = fontFieldsOf(kind);
        DialogRig rig;
        const LabelDocument before = rig.state.document;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        dialog->show();
        // A window becomes active some time after show(), so the test waits for that before it
        // deals with the focus.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        // Something else changed too, which must not be written either.
        control<QCheckBox>(*dialog, "chkItalic")->setChecked(true);
        QLineEdit* size = box(*dialog, "txtSize");
        retype(*size, sizeText);
        click(*dialog, "cmdOK");

        QVERIFY(dialog->isVisible());
        QCOMPARE(rig.state.document, before);
        QCOMPARE(rig.messages.shown.size(), 1);
        const MessageRequest& message = rig.messages.shown.first();
        QCOMPARE(message.title, kApplicationTitle);
        // Looks for the box's caption and the upper limit, not for the full sentence, so the
        // wording may change as long as both stay in it.
        QVERIFY(message.text.contains(QStringLiteral("ｻｲｽﾞ")));
        QVERIFY(message.text.contains(QStringLiteral("32767")));
        QCOMPARE(message.buttons, MessageButtons::Ok);
        QCOMPARE(dialog->focusWidget(), size);

        retype(*size, QStringLiteral("8"));
        click(*dialog, "cmdOK");
        QVERIFY(confirmed(*dialog));
        // Compares the size alone, because this confirm also covers the italic box ticked earlier.
        QCOMPARE(rig.state.document.*fields.size, qint16(8));
        QCOMPARE(rig.messages.shown.size(), 1);
    }

    // The colour button starts on the sample's colour with flags 5; a cancelled colour dialog
    // leaves it, and only confirming writes the colour.
    void colourButton_data() { everyDialog(); }
    void colourButton() {
        QFETCH(TextDialogKind, kind);
        const FontFieldsOf fields = fontFieldsOf(kind);
        DialogRig rig;
        const LabelDocument before = rig.state.document;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        dialog->show();

        click(*dialog, "cmdColor");
        QCOMPARE(rig.backend.colorRequests.size(), 1);
        QCOMPARE(rig.backend.colorRequests[0].flags, 5);
        QCOMPARE(rig.backend.colorRequests[0].initial, quint32(kWindowTextColor));
        const QPalette desktop;
        // kWindowTextColor is not shown as a plain RGB value: the sample takes the desktop
        // palette's Text colour for it.
        QCOMPARE(sampleOf(*dialog)->palette().color(QPalette::WindowText),
                 desktop.color(QPalette::Text));

        // Red is in the lowest byte: 0x00336699 is red 0x99, green 0x66 and blue 0x33, the reverse
        // of the order QColor takes its parts in when read from the top byte down.
        rig.backend.colorAnswer = 0x00336699;
        click(*dialog, "cmdColor");
        QCOMPARE(sampleOf(*dialog)->palette().color(QPalette::WindowText),
                 QColor(0x99, 0x66, 0x33));
        // Without an answer the third dialog is cancelled; it must start on the colour picked in
        // the second and leave that colour in place.
        rig.backend.colorAnswer.reset();
        click(*dialog, "cmdColor");
        QCOMPARE(rig.backend.colorRequests[2].initial, quint32(0x00336699));
        QCOMPARE(rig.state.document, before);

        click(*dialog, "cmdOK");
        QVERIFY(confirmed(*dialog));
        LabelDocument expected = before;
        expected.*fields.color = 0x00336699;
        QCOMPARE(rig.state.document, expected);
    }

    void colourPickedThenCancelled_data() { everyDialog(); }
    void colourPickedThenCancelled() {
        QFETCH(TextDialogKind, kind);
        DialogRig rig;
        rig.backend.colorAnswer = 0x000000FF;
        const LabelDocument before = rig.state.document;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        dialog->show();
        click(*dialog, "cmdColor");
        click(*dialog, "cmdNG");
        QVERIFY(!dialog->isVisible());
        QCOMPARE(rig.state.document, before);
    }

    // The sample follows what the user types and ticks; a name being typed raises no message.
    void sampleFollowsTheUser_data() { everyDialog(); }
    void sampleFollowsTheUser() {
        QFETCH(TextDialogKind, kind);
        DialogRig rig;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        dialog->show();
        QLineEdit* font = box(*dialog, "txtFont");
        font->setFocus();
        font->selectAll();
        // The name is typed in two parts that together make kInstalledFont. The sample takes the
        // unfinished IPAM as its family at once, without the check that replaces a missing font at
        // loading.
        QTest::keyClicks(font, QStringLiteral("IPAM"));
        QCOMPARE(sampleOf(*dialog)->font().family(), QStringLiteral("IPAM"));
        QTest::keyClicks(font, QStringLiteral("incho"));
        QCOMPARE(sampleOf(*dialog)->font().family(), kInstalledFont);

        QLineEdit* size = box(*dialog, "txtSize");
        retype(*size, QStringLiteral("24"));
        QCOMPARE(sampleOf(*dialog)->font().pixelSize(), pixelsOf(24));
        // A size being typed that is no size yet leaves the sample as it was.
        retype(*size, QStringLiteral("x"));
        QCOMPARE(sampleOf(*dialog)->font().pixelSize(), pixelsOf(24));

        QCheckBox* bold = control<QCheckBox>(*dialog, "chkBold");
        // The start value differs between kinds, so the test checks that a tick flips it, not that
        // it ends on.
        const bool wasBold = sampleOf(*dialog)->font().bold();
        tick(bold);
        QCOMPARE(sampleOf(*dialog)->font().bold(), !wasBold);
        tick(control<QCheckBox>(*dialog, "chkItalic"));
        QVERIFY(sampleOf(*dialog)->font().italic());
        QVERIFY(rig.messages.shown.isEmpty());
    }
};

// The .moc file included below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestFontFields)
#include "tst_font_fields.moc"
