// SPDX-License-Identifier: GPL-3.0-or-later
// The card as a screen reader finds it: its parts that take a click as children, each named for
// what the click opens, placed where it shows, and pressed as a click presses it.
#include "fixed_font_catalogue.h"
#include "layout/preview_accessible.h"
#include "layout/preview_layout.h"
#include "layout/preview_widget.h"
#include "preview_samples.h"
#include "recording_message_sink.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

namespace {

struct Card {
    Card() : widget(model) {
        document.pictureFile.clear();
        document.standardFont = kDrawingFont;
        document.titleFont = kDrawingFont;
        document.sideAFont = kDrawingFont;
        document.sideBFont = kDrawingFont;
        widget.resize(widget.sizeHint());
    }
    void refresh() { refreshPreview(model, document, {fonts, messages}); }

    QAccessibleInterface* accessible() { return QAccessible::queryAccessibleInterface(&widget); }
    // The children's names in the order a reader meets them.
    QStringList partNames() {
        QStringList names;
        QAccessibleInterface* card = accessible();
        for (int i = 0; i < card->childCount(); ++i)
            names << card->child(i)->text(QAccessible::Name);
        return names;
    }
    QAccessibleInterface* part(const QString& name) {
        QAccessibleInterface* card = accessible();
        for (int i = 0; i < card->childCount(); ++i) {
            if (card->child(i)->text(QAccessible::Name) == name)
                return card->child(i);
        }
        return nullptr;
    }

    FixedFontCatalogue fonts{{kDefaultFont, kDrawingFont}};
    RecordingMessageSink messages;
    PreviewModel model;
    LabelDocument document = newLabel();
    PreviewWidget widget;
};

} // namespace

class TestPreviewAccessible : public QObject {
    Q_OBJECT

private slots:
    // What the card shows decides its parts: hidden boxes and seal labels are not read, the
    // lines and lblDamy never are.
    void partsFollowTheLayout_data() {
        QTest::addColumn<int>("titleAlign");
        QTest::addColumn<int>("sealCount");
        QTest::addColumn<QStringList>("parts");
        const QStringList sides = {
            "テープ・バイアスと時間", "A面のNRと曲目", "A面の日付", "A面の音源", "A面の曲目",
            "B面のNRと曲目",          "B面の日付",     "B面の音源", "B面の曲目", "挿絵"};
        QTest::newRow("left title, no seal") << 0 << 0 << QStringList{"タイトル"} + sides;
        QTest::newRow("centred title, one seal")
            << 1 << 1 << QStringList{"タイトル", "シール1のタイトル"} + sides;
        QTest::newRow("right title, two seals")
            << 2 << 2 << QStringList{"タイトル", "シール1のタイトル", "シール2のタイトル"} + sides;
    }
    void partsFollowTheLayout() {
        QFETCH(int, titleAlign);
        QFETCH(int, sealCount);
        QFETCH(QStringList, parts);
        Card card;
        card.document.titleAlign = titleAlign;
        card.document.sealCount = sealCount;
        card.refresh();
        QCOMPARE(card.partNames(), parts);
        QAccessibleInterface* accessible = card.accessible();
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("カード"));
        for (int i = 0; i < accessible->childCount(); ++i) {
            QAccessibleInterface* part = accessible->child(i);
            QCOMPARE(part->role(), QAccessible::Button);
            QCOMPARE(accessible->indexOfChild(part), i);
            QCOMPARE(part->parent(), accessible);
        }
    }

    // A part stands where the card shows it, a reader's point finds it there, and it says what
    // the card shows in it.
    void partsStandWhereTheyShow() {
        Card card;
        card.document.title = QStringLiteral("夏のドライブ");
        card.refresh();
        card.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card.widget));
        QAccessibleInterface* title = card.part(QStringLiteral("タイトル"));
        QVERIFY(title);
        QCOMPARE(title->text(QAccessible::Description), QStringLiteral("夏のドライブ"));
        const QRect place = title->rect();
        const QPoint inside = card.widget.mapFromGlobal(place.center());
        QCOMPARE(card.widget.controlAt(inside), QStringLiteral("txtT"));
        QCOMPARE(card.accessible()->childAt(place.center().x(), place.center().y()), title);
        QVERIFY(card.widget.rect().contains(
            QRect(card.widget.mapFromGlobal(place.topLeft()), place.size())));
        // A point on no part (the margin right of the card) finds none.
        const QPoint margin =
            card.widget.mapToGlobal(QPoint(card.widget.width() - 1, card.widget.height() / 2));
        QCOMPARE(card.accessible()->childAt(margin.x(), margin.y()), nullptr);
    }

    // A reader's press is a click on the part; a part the layout has since hidden presses
    // nothing.
    void pressingAPartClicksIt() {
        Card card;
        card.refresh();
        QSignalSpy clicked(&card.widget, &PreviewWidget::controlClicked);
        QAccessibleInterface* songs = card.part(QStringLiteral("B面の曲目"));
        QVERIFY(songs);
        QAccessibleActionInterface* action = songs->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        // The reader has its answer before the click, which may open a modal dialog.
        QCOMPARE(clicked.count(), 0);
        QTRY_COMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().value(0).toString(), QStringLiteral("txtB"));

        QAccessibleInterface* title = card.part(QStringLiteral("タイトル"));
        QVERIFY(title);
        card.document.titleAlign = 1;
        card.refresh();
        // The left box is hidden now: the part it was is gone and presses nothing.
        QVERIFY(!title->isValid());
        title->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        QCOMPARE(clicked.count(), 0);
        card.part(QStringLiteral("タイトル"))
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().value(0).toString(), QStringLiteral("txtTC"));
    }

    // The arrow keys step through the parts in the order a reader meets them, round at the ends;
    // Enter opens the chosen one, and before any is chosen it only chooses the first.
    void keysChooseAndOpenParts() {
        Card card;
        card.refresh();
        card.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card.widget));
        card.widget.setFocus();
        QVERIFY(card.widget.hasFocus());
        QSignalSpy clicked(&card.widget, &PreviewWidget::controlClicked);
        const QStringList order = clickableParts(card.model);
        QCOMPARE(order.first(), QStringLiteral("txtT"));
        QCOMPARE(order.last(), QStringLiteral("Picture1"));

        QTest::keyClick(&card.widget, Qt::Key_Return);
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(card.widget.currentPart(), QStringLiteral("txtT"));
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(&card.widget, i % 2 ? Qt::Key_Right : Qt::Key_Down);
            QCOMPARE(card.widget.currentPart(), order[i]);
        }
        QTest::keyClick(&card.widget, Qt::Key_Right);
        QCOMPARE(card.widget.currentPart(), order.first());
        QTest::keyClick(&card.widget, Qt::Key_Left);
        QCOMPARE(card.widget.currentPart(), order.last());
        QTest::keyClick(&card.widget, Qt::Key_Home);
        QTest::keyClick(&card.widget, Qt::Key_Down);
        QCOMPARE(card.widget.currentPart(), order[1]);
        // A reader is told which part has the focus.
        QAccessibleInterface* chosen = card.accessible()->focusChild();
        QVERIFY(chosen);
        QCOMPARE(chosen->text(QAccessible::Name), cardPartName(order[1]));
        QVERIFY(chosen->state().focused);

        QTest::keyClick(&card.widget, Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().value(0).toString(), order[1]);
        QTest::keyClick(&card.widget, Qt::Key_End);
        QTest::keyClick(&card.widget, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(clicked.takeFirst().value(0).toString(), QStringLiteral("Picture1"));
        // Keys with a modifier are the window's (its shortcuts), not the card's.
        QTest::keyClick(&card.widget, Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(card.widget.currentPart(), QStringLiteral("Picture1"));
    }

    // The card shows the keyboard's mark only once a key has chosen a part, and only while it
    // has the focus: a click or the start of the program leaves it as paper shows it.
    void markOnlyOnceTheKeyboardChose() {
        Card card;
        card.refresh();
        card.widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&card.widget));
        const auto render = [&] {
            QImage image(card.widget.size(), QImage::Format_RGB32);
            card.widget.render(&image);
            return image;
        };
        const QImage paper = render();
        card.widget.setFocus();
        QVERIFY(card.widget.hasFocus());
        QCOMPARE(render(), paper);
        QTest::keyClick(&card.widget, Qt::Key_Down);
        QVERIFY(render() != paper);
        card.widget.clearFocus();
        QCOMPARE(render(), paper);
    }

    void onlyClickablePartsHaveNames_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("txtTR") << "txtTR"
                               << "タイトル";
        QTest::newRow("txtAC") << "txtAC"
                               << "A面の曲目";
        QTest::newRow("Label3") << "Label3"
                                << "テープ・バイアスと時間";
        QTest::newRow("Label9") << "Label9"
                                << "シール2のタイトル";
        QTest::newRow("Picture1") << "Picture1"
                                  << "挿絵";
        QTest::newRow("lblDamy") << "lblDamy"
                                 << "";
        QTest::newRow("Line1") << "Line1"
                               << "";
    }
    void onlyClickablePartsHaveNames() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QCOMPARE(cardPartName(control), name);
    }
};

QTEST_MAIN(TestPreviewAccessible)
#include "tst_preview_accessible.moc"
