// SPDX-License-Identifier: GPL-3.0-or-later
// The window's application object: what an event handler throws is said through the program's
// messages, never reaches Qt's event loop, and the program runs on.
#include "app/guarded_application.h"
#include "app/window/main_window.h"
#include "app/window/undo_history.h"
#include "platform/message_sink.h"
#include "print/print_test_support.h"
#include "recording_message_sink.h"
#include "test_support.h"
#include "window_harness.h"

#include <QAction>
#include <QTest>
#include <QTimer>

#include <functional>
#include <new>
#include <stdexcept>

using namespace plimo;
using namespace plimo::test;

namespace {

// Throws what the test asks for when it gets its event.
class Thrower final : public QObject {
public:
    enum Kind { OutOfMemory, Runtime, Other, None };
    static constexpr QEvent::Type kEvent = QEvent::Type(QEvent::User + 1);

    Kind kind = None;
    int handled = 0;

protected:
    bool event(QEvent* event) override {
        if (event->type() != kEvent)
            return QObject::event(event);
        ++handled;
        switch (kind) {
        case OutOfMemory:
            throw std::bad_alloc();
        case Runtime:
            throw std::runtime_error("the disk caught fire");
        case Other:
            throw 42;
        case None:
            break;
        }
        return true;
    }
};

// A message box that delivers events while it is up, as a real one does.
class EventfulSink final : public MessageSink {
public:
    MessageAnswer show(const MessageRequest& request) override {
        shown.append(request);
        if (whileShown)
            whileShown();
        return MessageAnswer::Ok;
    }
    QList<MessageRequest> shown;
    std::function<void()> whileShown;
};

GuardedApplication* application() {
    return static_cast<GuardedApplication*>(QCoreApplication::instance());
}

} // namespace

class TestEventGuard : public QObject {
    Q_OBJECT

    test::ScratchWorkingDirectory scratch;

private slots:
    void initTestCase() { QVERIFY(scratch.enter()); }
    void cleanup() { application()->setMessages(nullptr); }

    void anExceptionInAnEventIsSaid_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("out of memory")
            << int(Thrower::OutOfMemory) << "メモリが足りません。操作を取りやめました。";
        QTest::newRow("a standard exception")
            << int(Thrower::Runtime)
            << "思わぬ誤りで操作を取りやめました（the disk caught fire）。";
        QTest::newRow("anything else")
            << int(Thrower::Other) << "思わぬ誤りで操作を取りやめました。";
    }
    void anExceptionInAnEventIsSaid() {
        QFETCH(int, kind);
        QFETCH(QString, text);
        RecordingMessageSink messages;
        application()->setMessages(&messages);
        Thrower thrower;
        thrower.kind = Thrower::Kind(kind);
        QCoreApplication::postEvent(&thrower, new QEvent(Thrower::kEvent));
        QCoreApplication::sendPostedEvents(&thrower);
        QCOMPARE(thrower.handled, 1);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].text, text);
        QCOMPARE(messages.shown[0].icon, MessageIcon::Exclamation);
        // The loop goes on: the next event arrives as usual.
        thrower.kind = Thrower::None;
        QCoreApplication::postEvent(&thrower, new QEvent(Thrower::kEvent));
        QTRY_COMPARE(thrower.handled, 2);
        QCOMPARE(messages.shown.size(), 1);
    }

    // What throws while the message of the last one is up is written, not stacked in a second
    // box.
    void noSecondBoxWhileTheFirstIsUp() {
        EventfulSink messages;
        application()->setMessages(&messages);
        Thrower thrower;
        thrower.kind = Thrower::Runtime;
        messages.whileShown = [&thrower] {
            QEvent again(Thrower::kEvent);
            QCoreApplication::sendEvent(&thrower, &again);
        };
        QEvent first(Thrower::kEvent);
        QCoreApplication::sendEvent(&thrower, &first);
        QCOMPARE(thrower.handled, 2);
        QCOMPARE(messages.shown.size(), 1);
    }

    // A command the user starts from the menu that throws something other than running out of
    // memory: the label goes back, the message is said (before the exception reaches Qt's frames,
    // which would leak), and the window is still there to use.
    void aCommandThatThrowsFromTheMenu() {
        CommandSlots commandSlots;
        commandSlots.fill(CommandSlot::Title, [](CommandContext& context) {
            context.state.document.title = QStringLiteral("half");
            throw std::runtime_error("broken");
        });
        WindowHarness<ScriptedBackend> w(std::move(commandSlots));
        application()->setMessages(&w.messages);
        QVERIFY(w.showActive());
        const LabelDocument before = w.state.document;
        QAction* title = w.window->menuAction(QStringLiteral("mnuTitle"));
        QVERIFY(title);
        QTimer::singleShot(0, title, &QAction::trigger);
        QTRY_COMPARE(w.messages.shown.size(), 1);
        QCOMPARE(
            w.messages.shown[0].text,
            QStringLiteral("思わぬ誤りで操作を取りやめました（broken）。ラベルは元のままです。"));
        QCOMPARE(w.state.document, before);
        QCOMPARE(w.window->history().stack().count(), 0);
        QVERIFY(w.window->isVisible());
    }
};

int main(int argc, char** argv) {
    GuardedApplication application(argc, argv);
    TestEventGuard test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_event_guard.moc"
