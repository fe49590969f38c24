// SPDX-License-Identifier: GPL-3.0-or-later
#include "console.h"

#include "platform/file_name.h"

#include <QCoreApplication>

#include <cstdio>
#include <new>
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

// The line in the user's language needs a little memory, which is usually there again once the
// large request that failed has been given up; when even that is refused, the line built in is
// written without asking for any.
void printOutOfMemory() {
    try {
        const QByteArray line = "plimo: " + outOfMemoryReason().toUtf8() + '\n';
        [[maybe_unused]] const ssize_t written = ::write(2, line.constData(), size_t(line.size()));
        return;
    } catch (const std::bad_alloc&) {
    }
    static constexpr char kLine[] = "plimo: メモリが足りません\n";
    [[maybe_unused]] const ssize_t written = ::write(2, kLine, sizeof kLine - 1);
}

QString outOfMemoryReason() {
    return QCoreApplication::translate("plimo::Console", "メモリが足りません");
}

} // namespace plimo
