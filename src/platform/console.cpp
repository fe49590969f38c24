// SPDX-License-Identifier: GPL-3.0-or-later
#include "console.h"

#include "platform/file_name.h"

#include <cstdio>
#include <unistd.h>

namespace plimo {

namespace {

void writeTo(FILE* stream, QByteArrayView bytes) {
    std::fwrite(bytes.data(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

// A file name with bytes that are no text is shown with U+FFFD for them, not with '?'.
void printToStdout(const QString& text) {
    writeTo(stdout, displayFileName(text).toUtf8());
}
void printUtf8ToStdout(QByteArrayView utf8) {
    writeTo(stdout, utf8);
}
void printToStderr(const QString& text) {
    writeTo(stderr, displayFileName(text).toUtf8());
}

void printOutOfMemory() {
    static constexpr char kLine[] = "plimo: メモリが足りません\n";
    [[maybe_unused]] const ssize_t written = ::write(2, kLine, sizeof kLine - 1);
}

QString outOfMemoryReason() {
    return QStringLiteral("メモリが足りません");
}

} // namespace plimo
