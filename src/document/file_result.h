// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

namespace plimo {

struct LoadResult {
    enum class Status { Loaded, UnknownHeader, Failed };
    Status status = Status::Loaded;
    QString reason; // one line, in the user's language; the caller names the file
    // A failure before any of the file was read (it is missing, no regular file, not readable for
    // this user, or too large): nothing of it reached the document.
    bool notRead = false;
    // Bytes that stood for no character and were read as U+FFFD.
    qsizetype replacedBytes = 0;

    bool loaded() const { return status == Status::Loaded; }
    static LoadResult failed(QString why) { return {Status::Failed, std::move(why)}; }
};

struct SaveResult {
    bool saved = true;
    QString reason;

    static SaveResult failed(QString why) { return {false, std::move(why)}; }
};

// The largest label or CSV file that is read, as for pictures: far beyond any real label, and
// small enough that reading and decoding it cannot exhaust the memory of a desktop.
inline constexpr qint64 kMaxTextFileBytes = qint64(64) * 1024 * 1024;

// Why a label or CSV file of size bytes would be refused by readTextFile; empty when it is read.
// The writers refuse what this says, so that no file they write is one the reader turns away.
QString textFileSizeRefusal(qint64 size);

// Reads a label or CSV file whole. A file larger than kMaxTextFileBytes is refused before any of
// it is read; anything that is no regular file is refused as readWholeFile refuses it.
LoadResult readTextFile(const QString& path, QByteArray& bytes);

} // namespace plimo
