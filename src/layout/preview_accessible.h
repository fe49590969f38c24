// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QAccessibleInterface;
class QObject;

namespace plimo {

class PreviewModel;

// The parts of the card that take a click as it shows them now, in the order a reader meets
// them (and the arrow keys step through them): the title and the seal labels, the tape line,
// side A, side B, then the picture.
QStringList clickableParts(const PreviewModel& model);

// What a screen reader calls a part of the card that takes a click: what the click opens
// ("タイトル", "A面の曲目"), in the interface's language. Empty for a control that takes none
// (the lines, lblDamy).
QString cardPartName(const QString& controlName);

// The accessible side of the preview widget, for Qt's accessibility factory: the card, whose
// children are its parts that take a click as it shows them now, each a button that opens what
// its click opens. Null for any other object.
QAccessibleInterface* previewAccessibleFactory(const QString& className, QObject* object);

} // namespace plimo
