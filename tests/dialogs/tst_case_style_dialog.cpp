// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialog_buttons.h"
#include "dialogs/case_style_dialog.h"
#include "document/label_document.h"
#include "label_samples.h"
#include "platform/message_sink.h"
#include "recording_message_sink.h"
#include "settings_dialog_checks.h"

#include <QPushButton>
#include <QRadioButton>

using namespace plimo;

namespace {

// The date is fixed, so no test depends on the day it runs. The expected values build on what this
// label holds: its border style of 3 is what enterConfirmsEscapeDoesNothing finds before
// confirming.
LabelDocument newLabel() {
    return test::newLabel(QDate(2001, 7, 20));
}

// checkedOptions runs the names together in this order, so comparing its result with a single name
// proves both that this button is on and that the other two are off.
const QStringList kOptionNames{QStringLiteral("OptNormal"), QStringLiteral("OptSlim1"),
                               QStringLiteral("OptSlim2")};

// Gives null when the dialog has no combo box of that name. The callers use the result without a
// check, so the name must be one from the table in controlsAsLaidOut.
QComboBox* box(QDialog& dialog, const char* name) {
    return dialog.findChild<QComboBox*>(QString::fromLatin1(name));
}

// What the user does with a box before confirming: nothing, pick an entry from the list, or
// replace the text by typing.
struct BoxAction {
    // Positions count from 0, and 0 is a real choice, which is why none is -1.
    int pick = -1;   // the list position picked, -1 for none
    // Null and empty differ here: null leaves the box alone, while an empty string that is not
    // null deletes its text.
    QString typed{}; // null: nothing typed
};

// The pick comes first, so an action with both parts set chooses an entry and then overwrites its
// text. Typing goes to the box's line edit, which exists only while the box is editable.
void perform(QComboBox& box, const BoxAction& action) {
    if (action.pick >= 0)
        test::pickEntry(box, action.pick);
    if (action.typed.isNull())
        return;
    test::retype(*box.lineEdit(), action.typed);
}

} // namespace

// QTest keeps the values of a data table by their meta type, so BoxAction needs this before it can
// be a column in confirm_data. The macro has to stand at global scope, outside the unnamed
// namespace.
Q_DECLARE_METATYPE(BoxAction)

class TestCaseStyleDialog : public QObject {
    Q_OBJECT

private slots:
    // Checks the dialog as constructed, without showing it. Places and sizes are in twips, 1440 to
    // the inch, and the helpers convert them before comparing.
    void controlsAsLaidOut() {
        // The document and the message sink are declared before the dialog that is handed them, so
        // they outlive it. Confirming writes into this same document, which is how the other tests
        // see the result.
        LabelDocument document = newLabel();
        RecordingMessageSink messages;
        CaseStyleDialog dialog(document, messages);
        QCOMPARE(dialog.objectName(), QStringLiteral("frmKind"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("ﾗﾍﾞﾙ形状の設定"));
        test::verifyForm(dialog, 1440, 1575, 3435, 3015);
        // Rows run from the top of the form down, each with left, top, width and height. The combo
        // boxes have an empty caption because captionOf reads text from labels and buttons alone.
        test::verifyControls(
            dialog, {
                        {"Label1", "QLabel", QStringLiteral("ｹｰｽの種類:"), 120, 120, 1215, 255},
                        {"cmdOK", "QPushButton", QStringLiteral("了解"), 2160, 240, 1215, 735},
                        {"OptNormal", "QRadioButton", QStringLiteral("標準"), 720, 480, 1095, 270},
                        {"OptSlim1", "QRadioButton", QStringLiteral("ｽﾘﾑ1"), 720, 960, 1095, 270},
                        {"cmdNG", "QPushButton", QStringLiteral("取消"), 2160, 1080, 1215, 735},
                        {"OptSlim2", "QRadioButton", QStringLiteral("ｽﾘﾑ2"), 720, 1440, 1095, 285},
                        {"Label2", "QLabel", QStringLiteral("枠線:"), 120, 2040, 855, 255},
                        {"cmbWaku", "QComboBox", QString(), 1080, 2040, 2295, 390},
                        {"Label3", "QLabel", QStringLiteral("ｼ-ﾙ数:"), 120, 2520, 855, 255},
                        {"cmbSeal", "QComboBox", QString(), 1080, 2520, 2295, 390},
                    });
        // Enter presses the default button, so confirming from the keyboard rests on 了解 being the
        // default and 取消 not.
        QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
        QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("cmdNG"))->isDefault());
        // The order of the entries is part of the stored format: a border style is the position
        // plus 1, so 実線 is 1 and 透明 is 6, while a seal count is the position itself, so 無し is 0.
        QCOMPARE(test::entriesOf(*box(dialog, "cmbWaku")),
                 (QStringList{"実線", "鎖線", "点線", "一点鎖線", "二点鎖線", "透明"}));
        QCOMPARE(test::entriesOf(*box(dialog, "cmbSeal")), (QStringList{"無し", "１枚", "２枚"}));
        QVERIFY(box(dialog, "cmbWaku")->isEditable());
        QVERIFY(box(dialog, "cmbSeal")->isEditable());
    }

    // The first three columns are what the document holds, the rest what the dialog must show for
    // it. A kind that is not recognised must not stop the two boxes from being filled.
    void load_data() {
        QTest::addColumn<QString>("caseKind");
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<int>("sealCount");
        QTest::addColumn<QString>("option"); // empty: none selected
        QTest::addColumn<QString>("waku");   // the text each box shows
        QTest::addColumn<QString>("seal");
        QTest::addColumn<bool>("kindError");
        QTest::newRow("new label") << "標準" << 3 << 1 << "OptNormal"
                                   << "点線"
                                   << "１枚" << false;
        QTest::newRow("slim 1, solid, none") << "ｽﾘﾑ1" << 1 << 0 << "OptSlim1"
                                             << "実線"
                                             << "無し" << false;
        QTest::newRow("slim 2, invisible, two") << "ｽﾘﾑ2" << 6 << 2 << "OptSlim2"
                                                << "透明"
                                                << "２枚" << false;
        QTest::newRow("empty kind") << "" << 2 << 1 << ""
                                    << "鎖線"
                                    << "１枚" << true;
        QTest::newRow("unknown kind") << "Normal" << 5 << 1 << ""
                                      << "二点鎖線"
                                      << "１枚" << true;
        // The kind is matched exactly: with a full-width １ in place of the plain 1, ｽﾘﾑ１ selects
        // no option and is reported as an error.
        QTest::newRow("full-width digit kind") << "ｽﾘﾑ１" << 4 << 1 << ""
                                               << "一点鎖線"
                                               << "１枚" << true;
        // Border styles run from 1 to 6. The values 0, 7 and -3 have no entry, so the box stays
        // blank, without a message and without disturbing the option or the seal box.
        QTest::newRow("border 0") << "標準" << 0 << 1 << "OptNormal"
                                  << ""
                                  << "１枚" << false;
        QTest::newRow("border 7") << "標準" << 7 << 2 << "OptNormal"
                                  << ""
                                  << "２枚" << false;
        QTest::newRow("border negative") << "標準" << -3 << 0 << "OptNormal"
                                         << ""
                                         << "無し" << false;
        QTest::newRow("seal -1") << "ｽﾘﾑ1" << 3 << -1 << "OptSlim1"
                                 << "点線"
                                 << "" << false;
        // Seal counts run from 0 to 2, so 3 is just past the last entry, as -1 is just before the
        // first.
        QTest::newRow("seal 3") << "ｽﾘﾑ1" << 3 << 3 << "OptSlim1"
                                << "点線"
                                << "" << false;
    }
    void load() {
        QFETCH(QString, caseKind);
        QFETCH(int, borderStyle);
        QFETCH(int, sealCount);
        QFETCH(QString, option);
        QFETCH(QString, waku);
        QFETCH(QString, seal);
        QFETCH(bool, kindError);
        LabelDocument document = newLabel();
        document.caseKind = caseKind;
        document.borderStyle = qint16(borderStyle);
        document.sealCount = qint16(sealCount);
        // Copied before the dialog is constructed, because the constructor does the loading; a
        // later copy would miss a write made there.
        const LabelDocument before = document;
        RecordingMessageSink messages;
        CaseStyleDialog dialog(document, messages);
        QCOMPARE(test::checkedOptions(dialog, kOptionNames), option);
        QCOMPARE(box(dialog, "cmbWaku")->currentText(), waku);
        // An empty expected text marks a value without an entry, which must leave no entry
        // current. Otherwise border 3 gives index 2. Text and index are both checked because an
        // editable box can show text while no entry is current.
        QCOMPARE(box(dialog, "cmbWaku")->currentIndex(), waku.isEmpty() ? -1 : borderStyle - 1);
        QCOMPARE(box(dialog, "cmbSeal")->currentText(), seal);
        QCOMPARE(box(dialog, "cmbSeal")->currentIndex(), seal.isEmpty() ? -1 : sealCount);
        if (kindError) {
            // The size is compared first because a failed QCOMPARE leaves the test, so shown[0] is
            // read only when it exists.
            QCOMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.shown[0].text, QStringLiteral("ClbKind Error"));
            QCOMPARE(messages.shown[0].title, QStringLiteral("Error"));
            QCOMPARE(messages.shown[0].buttons, MessageButtons::Ok);
            QCOMPARE(messages.shown[0].icon, MessageIcon::None);
        } else {
            QVERIFY(messages.shown.isEmpty());
        }
        // Loading writes nothing, and the lists are there whatever the kind was.
        QCOMPARE(document, before);
        QCOMPARE(box(dialog, "cmbWaku")->count(), 6);
        QCOMPARE(box(dialog, "cmbSeal")->count(), 3);
    }

    // Each row reads as stored values, then what the user does, then the values expected after 了解.
    void confirm_data() {
        QTest::addColumn<QString>("storedKind");
        QTest::addColumn<int>("storedBorder");
        QTest::addColumn<int>("storedSeal");
        QTest::addColumn<QString>("click"); // the option button the user clicks, if any
        QTest::addColumn<BoxAction>("waku");
        QTest::addColumn<BoxAction>("seal");
        QTest::addColumn<QString>("caseKind");
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<int>("sealCount");
        const BoxAction none;
        const auto pick = [](int position) { return BoxAction{position}; };
        // fromUtf8 turns "" into a string that is empty but not null, so type("") empties the box,
        // whereas none does not touch it.
        const auto type = [](const char* text) { return BoxAction{-1, QString::fromUtf8(text)}; };
        QTest::newRow("no change") << "標準" << 3 << 1 << "" << none << none << "標準" << 3 << 1;
        QTest::newRow("透明 stores 6, 無し stores 0")
            << "標準" << 3 << 1 << "" << pick(5) << pick(0) << "標準" << 6 << 0;
        QTest::newRow("slim 1, solid, two")
            << "標準" << 3 << 1 << "OptSlim1" << pick(0) << pick(2) << "ｽﾘﾑ1" << 1 << 2;
        QTest::newRow("slim 2") << "ｽﾘﾑ1" << 2 << 0 << "OptSlim2" << none << none << "ｽﾘﾑ2" << 2
                                << 0;
        QTest::newRow("back to normal")
            << "ｽﾘﾑ2" << 4 << 2 << "OptNormal" << pick(1) << none << "標準" << 2 << 2;
        // Text that equals an entry counts as that entry: 一点鎖線 is at position 3, so 4 is stored.
        QTest::newRow("typed entries count as chosen")
            << "標準" << 3 << 1 << "" << type("一点鎖線") << type("２枚") << "標準" << 4 << 2;
        // A typed 3 is not read as a number. It matches no entry, so the seal count stays 2.
        QTest::newRow("typed texts that are no entry keep the fields")
            << "標準" << 2 << 2 << "" << type("太線") << type("3") << "標準" << 2 << 2;
        QTest::newRow("emptied boxes keep the fields")
            << "ｽﾘﾑ1" << 5 << 0 << "" << type("") << type("") << "ｽﾘﾑ1" << 5 << 0;
        // The text at the time of confirming decides, not the last pick: 透明 alone would store 6,
        // but 透明線 is no entry, so the stored 3 stays.
        QTest::newRow("an entry picked, then its text changed")
            << "標準" << 3 << 1 << "" << BoxAction{5, QStringLiteral("透明線")} << none << "標準"
            << 3 << 1;
        // Both boxes are blank here, and confirming must keep 9 and -1 as they are, neither
        // clamped nor reset.
        QTest::newRow("odd stored values left alone stay")
            << "標準" << 9 << -1 << "" << none << none << "標準" << 9 << -1;
        QTest::newRow("odd stored values replaced by a choice")
            << "標準" << 0 << 7 << "" << pick(2) << pick(1) << "標準" << 3 << 1;
        // With no option button on, confirming stores ｽﾘﾑ2, so an unknown kind does not survive 了解
        // even when the user changes nothing.
        QTest::newRow("unknown kind, no option chosen")
            << "" << 3 << 1 << "" << none << none << "ｽﾘﾑ2" << 3 << 1;
        QTest::newRow("unknown kind, an option chosen")
            << "Slim" << 3 << 1 << "OptNormal" << none << none << "標準" << 3 << 1;
    }
    void confirm() {
        QFETCH(QString, storedKind);
        QFETCH(int, storedBorder);
        QFETCH(int, storedSeal);
        QFETCH(QString, click);
        QFETCH(BoxAction, waku);
        QFETCH(BoxAction, seal);
        QFETCH(QString, caseKind);
        QFETCH(int, borderStyle);
        QFETCH(int, sealCount);
        LabelDocument document = newLabel();
        document.caseKind = storedKind;
        document.borderStyle = qint16(storedBorder);
        document.sealCount = qint16(storedSeal);
        // Starts as a copy of the stored document, so the comparison of whole documents at the end
        // also catches a change to any field this dialog should leave alone.
        LabelDocument expected = document;
        expected.caseKind = caseKind;
        expected.borderStyle = qint16(borderStyle);
        expected.sealCount = qint16(sealCount);
        RecordingMessageSink messages;
        CaseStyleDialog dialog(document, messages);
        // The steps that follow open lists and type into boxes, which needs a visible window that
        // has the keyboard focus.
        QVERIFY(test::showActive(dialog));
        if (!click.isEmpty())
            QTest::mouseClick(dialog.findChild<QRadioButton*>(click), Qt::LeftButton);
        perform(*box(dialog, "cmbWaku"), waku);
        perform(*box(dialog, "cmbSeal"), seal);
        QCOMPARE(document.caseKind, storedKind); // nothing is written before 了解
        test::clickButton(dialog, QStringLiteral("cmdOK"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(!dialog.isVisible());
        QCOMPARE(document, expected);
        // An unknown kind is reported once, at load, and not again on confirming.
        const bool knownKind = storedKind == case_kind::kNormal ||
                               storedKind == case_kind::kSlim1 || storedKind == case_kind::kSlim2;
        // Choosing an option afterwards does not take the report back: the row with the kind Slim
        // and a click on OptNormal still expects one message.
        QCOMPARE(messages.shown.size(), knownKind ? 0 : 1);
    }

    void cancel_data() { test::addCancelRows(); }
    void cancel() {
        QFETCH(bool, closeBox);
        LabelDocument document = newLabel();
        const LabelDocument before = document;
        RecordingMessageSink messages;
        CaseStyleDialog dialog(document, messages);
        QVERIFY(test::showActive(dialog));
        // All three settings are changed first, so that a write on either way out would show in
        // the document.
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("OptSlim2")),
                          Qt::LeftButton);
        box(dialog, "cmbWaku")->setCurrentIndex(5);
        box(dialog, "cmbSeal")->setCurrentIndex(0);
        test::cancelBy(dialog, closeBox);
        test::verifyCancelled(dialog);
        QCOMPARE(document, before);
    }

    // Enter confirms, also while a box is being typed into; the typed entry is what is stored.
    void enterConfirmsEscapeDoesNothing() {
        LabelDocument document = newLabel();
        RecordingMessageSink messages;
        CaseStyleDialog dialog(document, messages);
        QVERIFY(test::showActive(dialog));
        QComboBox* waku = box(dialog, "cmbWaku");
        waku->setFocus();
        perform(*waku, {-1, QStringLiteral("透明")});
        // Escape would close an ordinary QDialog as rejected. Here the dialog must stay open with
        // the document unchanged, and the typed text must survive for the Return that follows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        QCOMPARE(document.borderStyle, qint16(3));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // 透明 is at position 5, so the border style goes from 3 to 6. The box can still be read
        // because confirming hides the dialog and does not destroy it.
        QCOMPARE(document.borderStyle, qint16(6));
        QCOMPARE(waku->count(), 6); // what is typed never joins the list
    }

    // The option buttons are one stop, at the place of the selected one (the first when none is
    // selected), as a group of option buttons has always been.
    void tabFollowsTheVisualOrder_data() {
        QTest::addColumn<QString>("caseKind");
        QTest::addColumn<QStringList>("order");
        // The order follows the top edges: OptNormal at 480 comes before cmdNG at 1080, while
        // OptSlim2 at 1440 comes after it. So the selected option decides where the group is
        // visited.
        QTest::newRow("normal") << "標準"
                                << QStringList{"cmdOK", "OptNormal", "cmdNG", "cmbWaku", "cmbSeal"};
        QTest::newRow("slim 2") << "ｽﾘﾑ2"
                                << QStringList{"cmdOK", "cmdNG", "OptSlim2", "cmbWaku", "cmbSeal"};
        QTest::newRow("none") << ""
                              << QStringList{"cmdOK", "OptNormal", "cmdNG", "cmbWaku", "cmbSeal"};
    }
    void tabFollowsTheVisualOrder() {
        QFETCH(QString, caseKind);
        QFETCH(QStringList, order);
        LabelDocument document = newLabel();
        document.caseKind = caseKind;
        RecordingMessageSink messages;
        CaseStyleDialog dialog(document, messages);
        QVERIFY(test::showActive(dialog));
        // The walk starts at the control focused on opening, which must be cmdOK, and is repeated
        // backwards. For the normal kind, Shift+Tab must give cmdOK, cmbSeal, cmbWaku, cmdNG,
        // OptNormal.
        test::verifyTabOrder(dialog, order);
    }
};

// Supplies a main function that creates the application object the widgets need and runs the
// private slots as tests, each once for every row of its matching _data slot.
QTEST_MAIN(TestCaseStyleDialog)
#include "tst_case_style_dialog.moc"
