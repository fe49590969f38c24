#include "console.h"

#include <cstdio>

namespace plimo {

namespace {

void writeTo(FILE* stream, QByteArrayView bytes) {
    std::fwrite(bytes.data(), 1, static_cast<size_t>(bytes.size()), stream);
    std::fflush(stream);
}

} // namespace

void printToStdout(const QString& text) {
    writeTo(stdout, text.toUtf8());
}
void printUtf8ToStdout(QByteArrayView utf8) {
    writeTo(stdout, utf8);
}
void printToStderr(const QString& text) {
    writeTo(stderr, text.toUtf8());
}

} // namespace plimo
