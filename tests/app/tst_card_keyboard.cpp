// SPDX-License-Identifier: GPL-3.0-or-later
// The card's parts from the keyboard alone, in the real main window: Tab reaches the card, the
// arrow keys choose a part, Enter opens what a click on it opens.
#include "all_commands.h"
#include "layout/preview_widget.h"
#include "print/print_test_support.h"
#include "test_support.h"
#include "window_harness.h"

#include <QApplication>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

namespace {

// Tab until the card has the focus, as a user without a mouse gets there.
PreviewWidget* tabToCard(QWidget& window) {
    for (int i = 0; i < 10; ++i) {
        if (auto* card = qobject_cast<PreviewWidget*>(QApplication::focusWidget()))
            return card;
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window,
                        Qt::Key_Tab);
    }
    return nullptr;
}

} // namespace

class TestCardKeyboard : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.enter()); }

    // Each part opens its dialogs in the order its click does, the second once the first has
    // closed, confirmed or not.
    void enterOpensWhatAClickOpens_data() {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("side");
        QTest::newRow("side A heading") << "Label1" << QStringList{"frmNR", "frmSong"} << "A";
        QTest::newRow("tape line") << "Label3" << QStringList{"frmBias", "frmTime"} << "";
        QTest::newRow("side B date") << "Label5" << QStringList{"frmDate"} << "B";
        QTest::newRow("title") << "txtT" << QStringList{"frmTitle"} << "";
    }
    void enterOpensWhatAClickOpens() {
        QFETCH(QString, part);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, side);
        WindowHarness<ScriptedBackend> w(allCommands());
        QVERIFY(w.showActive());
        PreviewWidget* card = tabToCard(*w.window);
        QVERIFY(card);
        // The first arrow chooses the first part; step on to the one this row opens.
        for (int i = 0; i < 30 && card->currentPart() != part; ++i)
            QTest::keyClick(card, Qt::Key_Down);
        QCOMPARE(card->currentPart(), part);
        QList<DialogStep> steps;
        for (qsizetype i = 0; i < dialogs.size(); ++i)
            steps << [](QDialog& dialog) { dialog.reject(); };
        ModalScript script(*w.window, steps);
        QTest::keyClick(card, Qt::Key_Return);
        QVERIFY(script.finished());
        QStringList seen;
        for (const SeenDialog& dialog : script.seen)
            seen << dialog.name;
        QCOMPARE(seen, dialogs);
        if (!side.isEmpty())
            QCOMPARE(w.state.session.editSide, side);
    }
};

QTEST_MAIN(TestCardKeyboard)
#include "tst_card_keyboard.moc"
