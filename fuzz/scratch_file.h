// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>

namespace plimo::fuzz {

// One file in a folder of its own under TMPDIR, rewritten for every input, for the readers that
// take a path as the program gives them one. Each write gives the file a modification time that
// no earlier write gave it, so that nothing that remembers a file by its size and time takes one
// input for the one before.
class ScratchFile {
public:
    explicit ScratchFile(const QString& name);
    ~ScratchFile();
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    // Replaces the file's contents. A write that fails is the harness failing, not the reader: it
    // aborts with the reason.
    void write(const uint8_t* data, size_t size);
    const QString& path() const { return path_; }

    // A file next to it, for the readers that look for what a file names (a playlist's entries):
    // written once, with all of the literal's bytes, and removed with the folder.
    template <size_t N> void writeBeside(const QString& name, const char (&bytes)[N]) {
        writeBeside(name, reinterpret_cast<const uint8_t*>(bytes), N - 1);
    }
    void writeBeside(const QString& name, const uint8_t* data, size_t size);

private:
    void writeFile(const QString& path, const uint8_t* data, size_t size);

    QString folder_;
    QString path_;
    QStringList beside_;
    long long writes_ = 0;
};

} // namespace plimo::fuzz
