// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/message_sink.h"

#include <QList>

namespace plimo {

// Keeps every message it is shown, for a test to read the exact texts, and answers from a script.
class RecordingMessageSink final : public MessageSink {
public:
    MessageAnswer show(const MessageRequest& request) override;

    QList<MessageRequest> shown;
    // Answers handed out in order; once used up, every message gets the first button.
    QList<MessageAnswer> answers;
};

} // namespace plimo
