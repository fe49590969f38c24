// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording_message_sink.h"

namespace plimo {

// Stores the request first, then takes the oldest scripted answer or falls back on the request's
// buttons.
MessageAnswer RecordingMessageSink::show(const MessageRequest& request) {
    shown.append(request);
    if (!answers.isEmpty())
        return answers.takeFirst();
    return firstAnswerOf(request.buttons);
}

} // namespace plimo
