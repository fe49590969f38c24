// SPDX-License-Identifier: GPL-3.0-or-later
#include "text_dialog_support.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace plimo;
using namespace plimo::test;

// Lets the kind of dialog be a column of test data; QFETCH needs the type to be known to Qt.
Q_DECLARE_METATYPE(plimo::test::TextDialogKind)

namespace {

// What a form must look like. The tables below fill the fields by position, so a new field or
// another order here means changing every table.
struct FormSpec {
    QString name;
    QString caption;
    // Position and size are in twips, 1440 to the inch, and go through twipsRect before they are
    // compared with pixels.
    int leftTwips;
    int topTwips;
    int widthTwips;
    int heightTwips;
    // The order of the entries does not matter to the test, which finds each control by name and
    // sorts the names before comparing them.
    QList<ControlSpec> controls;
};

// At 96 dots per inch, 15 twips make a pixel, so this form is 524 by 206 pixels. CmdBColor is
// spelled with a capital C, and findChild respects case, so the name has to stay that way. The
// check boxes have half-width captions here, unlike those of the other two forms.
FormSpec titleForm() {
    return {QStringLiteral("frmTitle"),
            QStringLiteral("ﾀｲﾄﾙの設定"),
            180,
            1935,
            7860,
            3090,
            {
                {"Label1", "QLabel", "ﾀｲﾄﾙ:", 120, 120, 615, 375},
                {"txtTitle", "QPlainTextEdit", "", 840, 120, 5895, 855},
                {"cmdOK", "QPushButton", "了解", 6840, 120, 972, 492},
                {"cmdModify", "QPushButton", "字変更", 6840, 720, 972, 492},
                {"Label2", "QLabel", "ﾌｫﾝﾄ:", 120, 1200, 615, 375},
                {"txtFont", "QLineEdit", "", 840, 1200, 3492, 408},
                {"Label3", "QLabel", "ｻｲｽﾞ:", 4560, 1200, 612, 372},
                {"txtSize", "QLineEdit", "", 5280, 1200, 1452, 408},
                {"cmdColor", "QPushButton", "表色変", 6840, 1320, 972, 492},
                {"chkBold", "QCheckBox", "ﾎﾞｰﾙﾄﾞ体", 120, 1800, 1335, 270},
                {"chkItalic", "QCheckBox", "ｲﾀﾘｯｸ体", 1560, 1800, 1215, 270},
                {"Label4", "QLabel", "位置:", 2880, 1800, 615, 375},
                {"optL", "QRadioButton", "左", 3600, 1800, 975, 270},
                {"optC", "QRadioButton", "中央", 4680, 1800, 975, 270},
                {"optR", "QRadioButton", "右", 5760, 1800, 975, 270},
                {"CmdBColor", "QPushButton", "裏色変", 6840, 1920, 975, 495},
                {"Label5", "QLabel", "文字位置調整(上からのmm):", 120, 2160, 3132, 252},
                {"lblSample", "QLabel", "Sample サンプル", 3480, 2280, 3252, 732},
                {"txtTPos", "QLineEdit", "", 120, 2520, 1455, 405},
                {"chkAB", "QCheckBox", "A:B:表示", 1800, 2520, 1575, 390},
                {"cmdNG", "QPushButton", "取消", 6840, 2520, 975, 495},
            }};
}

// Has the caption of side A, so it fits a dialog opened for that side; the one for side B has
// another caption. There is one colour button here, while the title form has two.
FormSpec songForm() {
    return {QStringLiteral("frmSong"),
            QStringLiteral("曲名の設定 A面"),
            975,
            2355,
            6210,
            3990,
            {
                {"Label1", "QLabel", "ﾌｫﾝﾄ:", 120, 120, 615, 375},
                {"txtFont", "QLineEdit", "", 840, 120, 3135, 405},
                {"Label2", "QLabel", "ｻｲｽﾞ:", 4080, 120, 615, 375},
                {"txtSize", "QLineEdit", "", 4800, 120, 1335, 405},
                {"Label3", "QLabel", "曲名:", 120, 600, 615, 375},
                {"txtSong", "QPlainTextEdit", "", 840, 600, 4092, 1932},
                {"cmdOK", "QPushButton", "了解", 5040, 600, 1092, 732},
                {"cmdModify", "QPushButton", "字変更", 5040, 1440, 1092, 732},
                {"cmdColor", "QPushButton", "色変更", 5040, 2280, 1092, 732},
                {"Label4", "QLabel", "位置:", 120, 2640, 612, 372},
                {"optL", "QRadioButton", "左", 840, 2640, 1092, 276},
                {"optC", "QRadioButton", "中央", 2160, 2640, 1092, 276},
                {"optR", "QRadioButton", "右", 3480, 2640, 1092, 276},
                {"chkBold", "QCheckBox", "ボールド体", 840, 3000, 1812, 276},
                {"chkItalic", "QCheckBox", "イタリック体", 2880, 3000, 1932, 276},
                {"cmdNG", "QPushButton", "取消", 5040, 3120, 1092, 732},
                {"lblSample", "QLabel", "Sample サンプル", 840, 3360, 4092, 492},
            }};
}

// The smallest of the three forms, with neither a text to edit nor option buttons for the
// position. 了解 stands first, above the font box, which also makes it the first stop in visual
// order.
FormSpec standardTextForm() {
    return {QStringLiteral("frmHyoujun"),
            QStringLiteral("標準文字の設定"),
            150,
            1575,
            5790,
            2190,
            {
                {"cmdOK", "QPushButton", "了解", 4080, 120, 1572, 372},
                {"Label1", "QLabel", "ﾌｫﾝﾄ:", 120, 240, 735, 375},
                {"txtFont", "QLineEdit", "", 960, 240, 3015, 405},
                {"cmdModify", "QPushButton", "字変更", 4080, 600, 1572, 372},
                {"chkBold", "QCheckBox", "ボールド体", 2160, 720, 1815, 270},
                {"Label2", "QLabel", "ｻｲｽﾞ:", 120, 840, 735, 375},
                {"txtSize", "QLineEdit", "", 960, 840, 1095, 405},
                {"chkItalic", "QCheckBox", "イタリック体", 2160, 1080, 1815, 270},
                {"cmdColor", "QPushButton", "色変更", 4080, 1080, 1572, 372},
                {"lblSample", "QLabel", "Sample サンプル", 480, 1440, 3492, 612},
                {"cmdNG", "QPushButton", "取消", 4080, 1560, 1572, 372},
            }};
}

// Both song sides share one table.
FormSpec formOf(TextDialogKind kind) {
    switch (kind) {
    case TextDialogKind::Title:
        return titleForm();
    case TextDialogKind::SongsA:
    case TextDialogKind::SongsB:
        return songForm();
    case TextDialogKind::Standard:
        return standardTextForm();
    }
    // Reached only by a value outside the enumeration. The empty form has no name, so the first
    // comparison in the test would fail.
    return {};
}

} // namespace

class TestTextDialogForms : public QObject {
    Q_OBJECT

    void dialogKinds() {
        // These rows are shared by several tests. The function stands above the slots section
        // because QtTest would run a private slot without the _data ending as a test of its own.
        QTest::addColumn<TextDialogKind>("kind");
        QTest::newRow("frmTitle") << TextDialogKind::Title;
        // Side A stands for the song dialog, in keeping with the caption in songForm.
        QTest::newRow("frmSong") << TextDialogKind::SongsA;
        QTest::newRow("frmHyoujun") << TextDialogKind::Standard;
    }

private slots:
    void controlsInTheirPlaces_data() { dialogKinds(); }
    // Checks in both directions: each entry of the table must be on the form with its class,
    // caption and place, and the form must have no child that the table lacks.
    void controlsInTheirPlaces() {
        QFETCH(TextDialogKind, kind);
        DialogRig rig;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        const FormSpec form = formOf(kind);
        QCOMPARE(dialog->objectName(), form.name);
        QCOMPARE(dialog->windowTitle(), form.caption);
        const QRect outer =
            twipsRect(form.leftTwips, form.topTwips, form.widthTwips, form.heightTwips);
        QCOMPARE(dialog->pos(), outer.topLeft());
        QCOMPARE(dialog->size(), outer.size());
        // Equal smallest and largest sizes mean that the user cannot resize the dialog.
        QCOMPARE(dialog->minimumSize(), outer.size());
        QCOMPARE(dialog->maximumSize(), outer.size());

        QStringList names;
        for (const ControlSpec& spec : form.controls) {
            auto* widget = dialog->findChild<QWidget*>(QString::fromLatin1(spec.name));
            QVERIFY2(widget, spec.name);
            // findChild also searches deeper levels. A control inside another widget would have
            // its geometry measured from that widget, so it must be a direct child of the dialog.
            QVERIFY2(widget->parentWidget() == dialog.get(), spec.name);
            // Accepts a class derived from the one named, so a dialog may use its own kind of text
            // box or label.
            QVERIFY2(widget->inherits(spec.className), spec.name);
            QCOMPARE(captionOf(*widget), spec.caption);
            QCOMPARE(widget->geometry(),
                     twipsRect(spec.leftTwips, spec.topTwips, spec.widthTwips, spec.heightTwips));
            names << widget->objectName();
        }
        // Nothing on the form that its table does not have.
        QStringList present;
        // Direct children only, because a text box brings inner widgets such as its viewport and
        // scroll bars, which are no controls of the form.
        for (const QWidget* child : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            present << child->objectName();
        // Sorted because the children come in the order they were made, which need not be that of
        // the table. The lists keep repeats, so a control made twice is noticed as well.
        names.sort();
        present.sort();
        QCOMPARE(present, names);
        QVERIFY(rig.messages.shown.isEmpty());
    }

    void yellowLookWithSampleInItsOwnColours_data() { dialogKinds(); }
    // Stores colours that differ from the form's yellow before the dialog opens, then checks that
    // they reach the sample and leave the other labels alone.
    void yellowLookWithSampleInItsOwnColours() {
        QFETCH(TextDialogKind, kind);
        DialogRig rig;
        // A red sample on green (the title) or on the window background (the others).
        rig.state.document.titleForeColor = 0x0000FF;
        // Pure colours show the byte order: red is the low byte, so 0x0000FF must come out as
        // QColor(255, 0, 0) and not as blue.
        rig.state.document.titleBackColor = 0x00FF00;
        rig.state.document.sideAColor = 0x0000FF;
        rig.state.document.standardColor = 0x0000FF;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        const QColor yellow(255, 255, 0);
        QCOMPARE(dialog->palette().color(QPalette::Window), yellow);
        // A palette made without arguments takes the application's colours, so the test does not
        // depend on the desktop theme.
        const QPalette desktop;
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            // The sample is left out as it has the colours of the text it stands for; it is
            // checked on its own below.
            if (label->objectName() == QStringLiteral("lblSample"))
                continue;
            QCOMPARE(label->palette().color(QPalette::Window), yellow);
            QCOMPARE(label->palette().color(QPalette::WindowText),
                     desktop.color(QPalette::WindowText));
        }
        // Buttons, check boxes and option buttons stand on the desktop's window background.
        for (const QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            QCOMPARE(button->palette().color(QPalette::Button), desktop.color(QPalette::Base));
            QCOMPARE(button->palette().color(QPalette::Window), desktop.color(QPalette::Base));
        }

        const auto* sample = control<QLabel>(*dialog, "lblSample");
        QCOMPARE(sample->frameShape(), QFrame::Box);
        QCOMPARE(sample->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // The title has a stored background colour, which its sample must show. The songs and the
        // standard texts have none here, so their samples stand on the desktop's background.
        QCOMPARE(sample->palette().color(QPalette::Window),
                 kind == TextDialogKind::Title ? QColor(0, 255, 0) : desktop.color(QPalette::Base));
    }

    void tabOrderIsTheVisualOrder_data() { dialogKinds(); }
    // Compares the order in which Tab visits the controls with the order in which they stand on
    // the form, both taken from the dialog itself.
    void tabOrderIsTheVisualOrder() {
        QFETCH(TextDialogKind, kind);
        DialogRig rig;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        const QStringList visual = visualOrderOf(*dialog);
        // Guards against an empty or shortened list, which would make the comparison below say
        // little. The standard text form has the fewest stops, exactly eight: two text boxes, two
        // check boxes and four buttons.
        QVERIFY(visual.size() >= 8);
        QCOMPARE(tabOrderFrom(*dialog, visual.first()), visual);
    }

    void defaultButtons_data() {
        QTest::addColumn<TextDialogKind>("kind");
        QTest::addColumn<bool>("okIsDefault");
        QTest::newRow("frmTitle") << TextDialogKind::Title << false;
        QTest::newRow("frmSong") << TextDialogKind::SongsA << false;
        // This dialog alone has a default button, which is why Enter in its font and size boxes
        // confirms in keyboard_data.
        QTest::newRow("frmHyoujun") << TextDialogKind::Standard << true;
    }
    // Goes through every push button, so it also fails if some button other than 了解 has become the
    // default one.
    void defaultButtons() {
        QFETCH(TextDialogKind, kind);
        QFETCH(bool, okIsDefault);
        DialogRig rig;
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        dialog->show();
        // Qt makes a button the default one when the dialog shows unless told otherwise.
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            QCOMPARE(button->isDefault(), okIsDefault && button->objectName() == "cmdOK");
    }

    void listBoxesScroll() {
        DialogRig rig;
        const std::unique_ptr<QDialog> dialog = openDialog(TextDialogKind::SongsA, rig.context);
        QCOMPARE(control<QPlainTextEdit>(*dialog, "txtSong")->verticalScrollBarPolicy(),
                 Qt::ScrollBarAlwaysOn);
        // Tab has to leave the song list, or the keyboard could not get past it; a plain text box
        // would insert a tab instead.
        QVERIFY(control<QPlainTextEdit>(*dialog, "txtSong")->tabChangesFocus());
    }

    // Enter and Esc, pressed where a user presses them.
    void keyboard_data() {
        QTest::addColumn<TextDialogKind>("kind");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        // How many times the font dialog must have been asked for, which shows whether the key
        // reached the 字変更 button.
        QTest::addColumn<int>("fontDialogs");

        using K = TextDialogKind;
        QTest::newRow("title: Enter in the title")
            << K::Title << "txtTitle" << int(Qt::Key_Return) << false << 0;
        QTest::newRow("title: Enter in the font box")
            << K::Title << "txtFont" << int(Qt::Key_Return) << false << 0;
        // Key_Enter is the key on the number pad and Key_Return the main one; the rows use both,
        // as Qt reports them as different keys.
        QTest::newRow("title: Enter in the offset box")
            << K::Title << "txtTPos" << int(Qt::Key_Enter) << false << 0;
        // Esc works as the 字変更 button in the title dialog only. In the other two it must neither
        // open the font dialog nor close the form.
        QTest::newRow("title: Esc opens the font dialog")
            << K::Title << "txtTitle" << int(Qt::Key_Escape) << false << 1;
        QTest::newRow("title: Enter on a button presses it")
            << K::Title << "cmdOK" << int(Qt::Key_Return) << true << 0;
        QTest::newRow("songs: Enter in the list")
            << K::SongsA << "txtSong" << int(Qt::Key_Return) << false << 0;
        QTest::newRow("songs: Enter in the size box")
            << K::SongsA << "txtSize" << int(Qt::Key_Return) << false << 0;
        QTest::newRow("songs: Esc does nothing")
            << K::SongsA << "txtSong" << int(Qt::Key_Escape) << false << 0;
        QTest::newRow("songs: Enter on the font button")
            << K::SongsA << "cmdModify" << int(Qt::Key_Return) << false << 1;
        QTest::newRow("standard: Enter in the font box confirms")
            << K::Standard << "txtFont" << int(Qt::Key_Return) << true << 0;
        QTest::newRow("standard: Enter in the size box confirms")
            << K::Standard << "txtSize" << int(Qt::Key_Enter) << true << 0;
        // A check box does not take Enter for itself, so the key goes on to the default button and
        // confirms.
        QTest::newRow("standard: Enter on a check box confirms")
            << K::Standard << "chkBold" << int(Qt::Key_Return) << true << 0;
        // A button with the focus takes Enter before the default button does, so the font dialog
        // opens and the form stays.
        QTest::newRow("standard: Enter on the font button presses it")
            << K::Standard << "cmdModify" << int(Qt::Key_Return) << false << 1;
        QTest::newRow("standard: Esc does nothing")
            << K::Standard << "txtFont" << int(Qt::Key_Escape) << false << 0;
    }
    // Presses one key on one control and checks three results: whether the dialog closed, how many
    // font dialogs were asked for and, in a text box, whether a line was added.
    void keyboard() {
        QFETCH(TextDialogKind, kind);
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(bool, closes);
        QFETCH(int, fontDialogs);

        DialogRig rig;
        // Both texts start as a single line, so the line count at the end shows whether the key
        // added one.
        rig.state.document.title = QStringLiteral("Side");
        rig.state.document.sideASongs = QStringLiteral("Song");
        const std::unique_ptr<QDialog> dialog = openDialog(kind, rig.context);
        dialog->show();
        // The focus set below takes effect only in an active window, so the test waits for that
        // first.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto* target = dialog->findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        // The cursor goes to the end so that Return starts a new line after the text and does not
        // split it.
        if (auto* text = qobject_cast<QPlainTextEdit*>(target))
            text->moveCursor(QTextCursor::End);
        // A real number pad key comes with the keypad modifier, so it is added for Key_Enter to
        // match what a user's key press sends.
        QTest::keyClick(target, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(dialog->isVisible(), !closes);
        if (closes)
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(rig.backend.fontRequests.size(), fontDialogs);
        if (auto* text = qobject_cast<QPlainTextEdit*>(target)) {
            // Return must type a line break in the title and the song list, giving two lines,
            // while Esc must leave the one line as it was.
            const int lines = key == Qt::Key_Return ? 2 : 1;
            QCOMPARE(text->document()->blockCount(), lines);
        }
    }
};

QTEST_MAIN(TestTextDialogForms)
#include "tst_text_dialog_forms.moc"
