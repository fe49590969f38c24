// SPDX-License-Identifier: GPL-3.0-or-later
#include "scratch_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo::fuzz {

namespace {

// Gives path-based readers a real file for each fuzz input. The constructor makes a fresh folder
// and fixes the path, write and writeBeside both go through writeFile, and the destructor clears
// the folder. A failure while creating or writing ends the process here, with the text for errno.
[[noreturn]] void harnessFailed(const char* what, const QString& path) {
    std::fprintf(stderr, "fuzz harness: cannot %s %s: %s\n", what, qPrintable(path),
                 std::strerror(errno));
    std::abort();
}

} // namespace

ScratchFile::ScratchFile(const QString& name) {
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/plimo-fuzz-XXXXXX"));
    // mkdtemp replaces the X characters in place, so from here on pattern holds the real folder
    // name.
    if (!::mkdtemp(pattern.data()))
        harnessFailed("create a folder like", QFile::decodeName(pattern));
    folder_ = QFile::decodeName(pattern);
    path_ = folder_ + QLatin1Char('/') + name;
}

ScratchFile::~ScratchFile() {
    // rmdir removes only an empty folder, so the files go first.
    for (const QString& other : beside_)
        ::unlink(QFile::encodeName(other).constData());
    ::unlink(QFile::encodeName(path_).constData());
    ::rmdir(QFile::encodeName(folder_).constData());
}

void ScratchFile::write(const uint8_t* data, size_t size) {
    writeFile(path_, data, size);
}

void ScratchFile::writeBeside(const QString& name, const uint8_t* data, size_t size) {
    const QString other = folder_ + QLatin1Char('/') + name;
    beside_.append(other);
    writeFile(other, data, size);
}

void ScratchFile::writeFile(const QString& path, const uint8_t* data, size_t size) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        harnessFailed("open", path);
    size_t done = 0;
    while (done < size) {
        // One call may take only part: if 4 of 10 bytes go out, the next call starts at data + 4
        // with 6 left.
        const ssize_t written = ::write(fd, data + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            harnessFailed("write", path);
        done += static_cast<size_t>(written);
    }
    // Stamped after the last byte, since writing would itself move the time. The count, shared
    // with the neighbouring files, serves as whole seconds: 1, then 2.
    ++writes_;
    const struct timespec times[2] = {{writes_, 0}, {writes_, 0}};
    if (::futimens(fd, times) != 0)
        harnessFailed("set the time of", path);
    if (::close(fd) != 0)
        harnessFailed("close", path);
}

} // namespace plimo::fuzz
