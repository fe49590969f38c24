// SPDX-License-Identifier: GPL-3.0-or-later
#include "message_sink.h"

#include "console.h"

namespace plimo {

MessageAnswer firstAnswerOf(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
    case MessageButtons::OkCancel:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::Yes;
    }
    return MessageAnswer::Ok;
}

MessageAnswer StderrMessageSink::show(const MessageRequest& request) {
    QString text = request.text;
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Every line the command line prints starts with the program's name. A box's own title
    // ("Font Error") still says what kind of message it is; the application's title says nothing
    // more than the name does.
    QString line = QStringLiteral("plimo: ");
    if (!request.title.isEmpty() && request.title != kApplicationTitle)
        line += request.title + QLatin1String(": ");
    printToStderr(line + text + QLatin1Char('\n'));
    return firstAnswerOf(request.buttons);
}

} // namespace plimo
