// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QAccessibleInterface;
class QObject;

namespace plimo {

// What a screen reader calls a part of the card that takes a click: what the click opens
// ("タイトル", "A面の曲目"), in the interface's language. Empty for a control that takes none
// (the lines, lblDamy).
QString cardPartName(const QString& controlName);

// The accessible side of the preview widget, for Qt's accessibility factory: the card, whose
// children are its parts that take a click as it shows them now, each a button that opens what
// its click opens. Null for any other object.
QAccessibleInterface* previewAccessibleFactory(const QString& className, QObject* object);

} // namespace plimo
