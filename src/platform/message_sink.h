// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace plimo {

// The title that message boxes show when their caller names none.
inline const QString kApplicationTitle = QStringLiteral("PLIMO95");

enum class MessageIcon { None, Information, Question, Exclamation, Critical };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    QString title;
    QString text;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// Every message the program shows goes through here: a message box in the window, one line on
// standard error on the command line, a recording in tests.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual MessageAnswer show(const MessageRequest& request) = 0;
};

// Prints each message as one line, "plimo: title: text" (no title where it is the
// application's), and answers as if the first button was taken,
// so that a window-less run never waits for anybody.
class StderrMessageSink final : public MessageSink {
public:
    MessageAnswer show(const MessageRequest& request) override;
};

MessageAnswer firstAnswerOf(MessageButtons buttons);

} // namespace plimo
