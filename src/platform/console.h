#pragma once

#include <QString>

namespace plimo {

// The command line's output is UTF-8 whatever the locale says; each call is flushed at once so
// that lines on standard error and standard output keep their order.
void printToStdout(const QString& text);
void printUtf8ToStdout(QByteArrayView utf8);
void printToStderr(const QString& text);

} // namespace plimo
