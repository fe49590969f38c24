// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

// The command line's output is UTF-8 whatever the locale says; each call is flushed at once so
// that lines on standard error and standard output keep their order.
void printToStdout(const QString& text);
void printUtf8ToStdout(QByteArrayView utf8);
void printToStderr(const QString& text);

// "plimo: メモリが足りません" on standard error, in the user's language where a little memory is
// left, else as it is built in, written without asking for memory.
void printOutOfMemory();

// Why a command could not finish when memory ran out.
QString outOfMemoryReason();

} // namespace plimo
