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
    // A message box's title names the window it belongs to; on standard error every line of the
    // program starts with its command's name, whatever box the message would have had.
    printToStderr(QLatin1String("plimo: ") + text + QLatin1Char('\n'));
    return firstAnswerOf(request.buttons);
}

MessageAnswer RecordingMessageSink::show(const MessageRequest& request) {
    shown.append(request);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return firstAnswerOf(request.buttons);
}

} // namespace plimo
