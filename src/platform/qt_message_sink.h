// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/message_sink.h"

class QWidget;

namespace plimo {

// Shows each message as a modal QMessageBox over the given parent.
class QtMessageSink final : public MessageSink {
public:
    explicit QtMessageSink(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }
    MessageAnswer show(const MessageRequest& request) override;

private:
    QWidget* parent_;
};

} // namespace plimo
