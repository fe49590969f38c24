// SPDX-License-Identifier: GPL-3.0-or-later
// The names a screen reader says for the boxes of a fixed form: the caption before each box, by
// where the two stand.
#include "platform/form_dialog.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace plimo;

namespace {

// Left, top, width and height in the order and units of Twips, which Form fills from it field by
// field. A type of its own lets a data row carry it.
struct Place {
    int left;
    int top;
    int width;
    int height;
};

// A form with captions and one box at the places a test gives.
class Form final : public FormDialog {
public:
    Form(const QList<std::pair<QString, Place>>& captions, Place box, bool comboBox,
         const QString& ownName)
        : FormDialog(nullptr, QStringLiteral("frmTest"), QStringLiteral("Test"), {0, 0, 6000, 4000},
                     DefaultButton::Ok) {
        // Counted up before use, so the first caption is named Label1; captionIsTheBoxsLabel()
        // finds it by that name.
        int number = 0;
        for (const auto& [caption, place] : captions)
            addLabel(QStringLiteral("Label%1").arg(++number), caption,
                     {place.left, place.top, place.width, place.height});
        const Twips at{box.left, box.top, box.width, box.height};
        // The parameter hides the member of the same name, hence this->. The cast gives both arms
        // of the conditional one type, QWidget*.
        this->box = comboBox ? static_cast<QWidget*>(addComboBox(QStringLiteral("cmbBox"), at))
                             : addTextBox(QStringLiteral("txtBox"), at);
        // Set before finishForm(), and left alone when empty, so that only the row about a
        // dialog's own name starts with one.
        if (!ownName.isEmpty())
            this->box->setAccessibleName(ownName);
        addOkButton({4000, 3000, 1200, 400});
        finishForm();
    }
    QWidget* box = nullptr;

protected:
    bool writeFields() override { return true; }
};

using Captions = QList<std::pair<QString, Place>>;

} // namespace

// addColumn() and QFETCH carry values through QMetaType, which these make the types known to. The
// macro must stand outside the anonymous namespace, and it needs the alias, because the comma in
// the pair's template arguments would split the macro's argument in two.
Q_DECLARE_METATYPE(Captions)
Q_DECLARE_METATYPE(Place)

class TestFormDialogNames : public QObject {
    Q_OBJECT

private slots:
    void boxTakesTheCaptionBeforeIt_data() {
        QTest::addColumn<Captions>("captions");
        QTest::addColumn<Place>("box");
        QTest::addColumn<QString>("ownName");
        QTest::addColumn<QString>("name");
        // The box covers 1000 to 3000 across and 1000 to 1400 down; the captions of the rows below
        // are placed against these edges.
        const Place box{1000, 1000, 2000, 400};
        // The caption ends at 120 + 1100 = 1220, which is 220 inside the box, and still counts as
        // standing to its left. The colon is not part of the name.
        QTest::newRow("left, its place under the box")
            << Captions{{"日付:", {120, 1000, 1100, 375}}} << box << QString() << "日付";
        QTest::newRow("above, over its left edge")
            << Captions{{"曲名", {1000, 500, 900, 255}}} << box << QString() << "曲名";
        // The caption above is added first, so the order of adding cannot be what makes the left
        // one win.
        QTest::newRow("left beats above")
            << Captions{{"ｻｲｽﾞ:", {1800, 500, 615, 375}}, {"曲名:", {120, 1000, 615, 375}}} << box
            << QString() << "曲名";
        // The captions end at 300 and 900, so the gaps to the box are 700 and 100.
        QTest::newRow("nearer of two on the row")
            << Captions{{"遠い", {0, 1000, 300, 375}}, {"近い", {500, 1000, 400, 375}}} << box
            << QString() << "近い";
        QTest::newRow("above its right end only")
            << Captions{{"ｻｲｽﾞ:", {2500, 500, 615, 375}}} << box << QString() << QString();
        QTest::newRow("after it") << Captions{{"mm", {3100, 1000, 400, 375}}} << box << QString()
                                  << QString();
        QTest::newRow("below it") << Captions{{"注", {1000, 1500, 400, 375}}} << box << QString()
                                  << QString();
        // The doubled ampersand stands for a single one, and the equals sign goes together with
        // the space before it.
        QTest::newRow("accelerator and equals sign")
            << Captions{{"検索&&置換 =", {120, 1000, 800, 375}}} << box << QString() << "検索&置換";
        QTest::newRow("the dialog's own name stays")
            << Captions{{"日付:", {120, 1000, 800, 375}}} << box << "発行日"
            << "発行日";
    }
    void boxTakesTheCaptionBeforeIt() {
        QFETCH(Captions, captions);
        QFETCH(Place, box);
        QFETCH(QString, ownName);
        QFETCH(QString, name);
        for (const bool comboBox : {false, true}) {
            Form form(captions, box, comboBox, ownName);
            QCOMPARE(form.box->accessibleName(), name);
            // Asks the text box as a screen reader would. The drop-down box is covered through its
            // label relation in the next test.
            if (!comboBox)
                QCOMPARE(QAccessible::queryAccessibleInterface(form.box)->text(QAccessible::Name),
                         name);
        }
    }

    // The caption is tied to its box, which is how a drop-down box's caption is read here; a
    // caption with an accelerator mark keeps none, so that it does not start to show it.
    void captionIsTheBoxsLabel() {
        const Place box{1000, 1000, 2000, 400};
        Form plain({{"枠線:", {120, 1000, 855, 255}}}, box, true, {});
        auto* caption = plain.findChild<QLabel*>(QStringLiteral("Label1"));
        QCOMPARE(caption->buddy(), plain.box);
        const auto relations =
            QAccessible::queryAccessibleInterface(plain.box)->relations(QAccessible::Label);
        QCOMPARE(relations.size(), 1);
        QCOMPARE(relations.first().first->object(), caption);

        // QLabel shows an ampersand as it stands until it has a buddy, and then turns it into an
        // underlined letter. So this caption must stay without one, while the name still loses the
        // mark and the colon.
        Form marked({{"&W/枠線:", {120, 1000, 855, 255}}}, box, true, {});
        QCOMPARE(marked.findChild<QLabel*>(QStringLiteral("Label1"))->buddy(), nullptr);
        QCOMPARE(marked.box->accessibleName(), QStringLiteral("W/枠線"));
    }
};

QTEST_MAIN(TestFormDialogNames)
#include "tst_form_dialog_names.moc"
