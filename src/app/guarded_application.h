// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>

namespace plimo {

class MessageSink;

// The window's application object. Qt's event loop is not made for exceptions: one that left an
// event handler would end the program with the label in it. Here every event's delivery catches
// what its handler threw, says so through the program's messages, and the program runs on. The
// commands themselves put the label back when memory runs out (the undo history does it for every
// command); this is the last net for what throws outside them.
class GuardedApplication final : public QApplication {
    Q_OBJECT

public:
    GuardedApplication(int& argc, char** argv);

    // Where the messages go; none (before the window has its messages) writes them to standard
    // error.
    void setMessages(MessageSink* messages) { messages_ = messages; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    enum class Failure { OutOfMemory, Other };
    void report(Failure failure, const char* what);

    MessageSink* messages_ = nullptr;
    bool reporting_ = false;
};

} // namespace plimo
