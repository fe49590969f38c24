// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace plimo {

// File names are bytes to the system, and not every name is UTF-8: a label named on an older
// system may carry Shift_JIS bytes. Qt's own decoding turns such bytes into U+FFFD, after which
// the file can no longer be found, or a save writes to another name. These two functions round
// trip every name: a byte that is not part of valid UTF-8 becomes the lone surrogate U+DC80 +
// (byte - 0x80) and back again, as Python's "surrogateescape" does.
QString decodeFileName(QByteArrayView bytes);

// The bytes of a name made by decodeFileName, or typed by the user; nothing when the name holds
// what no file name can (a NUL, or a lone surrogate that decodeFileName never makes).
std::optional<QByteArray> encodeFileName(const QString& name);

// The name as a person can read it: each byte that is no text shows as U+FFFD.
QString displayFileName(const QString& name);

// Whether name, asked with its own bytes, is a regular file (a link to one included): Qt's own
// look at a name that is no UTF-8 finds nothing there.
bool isRegularFile(const QString& name);

// The working directory, byte for byte (QDir::currentPath() loses bytes that are no UTF-8); empty
// when the system cannot say.
QString workingDirectory();

// The reason given when encodeFileName refuses a name.
QString unrepresentableFileName();

} // namespace plimo
