// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt_message_sink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace plimo;

// Runs the sink against a live QMessageBox and closes that box from inside its own event loop.
// Each data row carries a request, the button to press and the expected answer, icon and title.
// The test queues a zero-delay timer, then calls show(); while the box is up the timer callback
// records what it displays and clicks the button. The comparisons run after show() has returned.
// The metatype declarations let these enums travel through QTest's data columns.
Q_DECLARE_METATYPE(plimo::MessageButtons)
Q_DECLARE_METATYPE(plimo::MessageAnswer)
Q_DECLARE_METATYPE(plimo::MessageIcon)

// The real message box: what it shows, and which answer each of its buttons gives back.
class TestQtMessageSink : public QObject {
    Q_OBJECT

private slots:
    void showsAndAnswers_data() {
        QTest::addColumn<MessageRequest>("request");
        QTest::addColumn<QMessageBox::StandardButton>("press");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::addColumn<QString>("title");

        QTest::newRow("data file error")
            << MessageRequest{"Error", "Data File Error.", MessageIcon::Exclamation,
                              MessageButtons::Ok}
            << QMessageBox::Ok << MessageAnswer::Ok << QMessageBox::Warning << "Error";
        QTest::newRow("quit confirmed")
            << MessageRequest{"Plimo終了確認", "本当に終了しますか？", MessageIcon::None,
                              MessageButtons::OkCancel}
            << QMessageBox::Ok << MessageAnswer::Ok << QMessageBox::NoIcon << "Plimo終了確認";
        QTest::newRow("quit cancelled")
            << MessageRequest{"Plimo終了確認", "本当に終了しますか？", MessageIcon::None,
                              MessageButtons::OkCancel}
            << QMessageBox::Cancel << MessageAnswer::Cancel << QMessageBox::NoIcon
            << "Plimo終了確認";
        // An empty title in the request must come out as PLIMO95 in the window, so here the
        // expected title differs from the one passed in.
        QTest::newRow("no title given")
            << MessageRequest{"", "前回のパスが存在しませんので、起動パスに変更します。",
                              MessageIcon::None, MessageButtons::Ok}
            << QMessageBox::Ok << MessageAnswer::Ok << QMessageBox::NoIcon << "PLIMO95";
        QTest::newRow("no") << MessageRequest{"t", "x", MessageIcon::Question,
                                              MessageButtons::YesNo}
                            << QMessageBox::No << MessageAnswer::No << QMessageBox::Question << "t";
    }
    void showsAndAnswers() {
        QFETCH(MessageRequest, request);
        QFETCH(QMessageBox::StandardButton, press);
        QFETCH(MessageAnswer, answer);
        QFETCH(QMessageBox::Icon, icon);
        QFETCH(QString, title);

        QString seenTitle, seenText;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        bool found = false;
        // Queued before show(), because show() gives control back only once the box is closed. The
        // callback writes to locals by reference, which are still alive while show() runs.
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            found = true;
            seenTitle = box->windowTitle();
            seenText = box->text();
            seenIcon = box->icon();
            // button() returns null when the box lacks the wanted standard button. Rejecting the
            // box then still closes it, so the test goes on to its comparisons instead of waiting
            // forever.
            if (QAbstractButton* button = box->button(press))
                button->click();
            else
                box->reject();
        });
        QtMessageSink sink;
        const MessageAnswer given = sink.show(request);
        // Comes first because without a box the seen values are just their defaults, and the
        // NoIcon default would even match some rows.
        QVERIFY(found);
        QCOMPARE(seenTitle, title);
        QCOMPARE(seenText, request.text);
        QCOMPARE(seenIcon, icon);
        QCOMPARE(given, answer);
    }
};

QTEST_MAIN(TestQtMessageSink)
#include "tst_qt_message_sink.moc"
