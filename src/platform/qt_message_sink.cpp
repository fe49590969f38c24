// SPDX-License-Identifier: GPL-3.0-or-later
#include "qt_message_sink.h"

#include <QMessageBox>

namespace plimo {

namespace {

// Turns a message request into a modal QMessageBox and the box's result back into a MessageAnswer.
// boxIcon maps the icon, the request's button set picks the standard buttons, and show blocks in
// exec until the user has closed the box.
QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageAnswer QtMessageSink::show(const MessageRequest& request) {
    QMessageBox box(boxIcon(request.icon),
                    request.title.isEmpty() ? kApplicationTitle : request.title, request.text,
                    QMessageBox::NoButton, parent_);
    switch (request.buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    // Ok lands here, as does a result without a case of its own; the answer is then picked from
    // the request's button set and not from what exec returned.
    default:
        return firstAnswerOf(request.buttons);
    }
}

} // namespace plimo
