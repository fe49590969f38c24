// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio_stream.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

// Every read costs at least this much of the budget: a scan of a thousand tiny reads is a scan.
constexpr long kLeastCharge = 1024;

unsigned char byteAt(const TagLib::ByteVector& data, long at) {
    return static_cast<unsigned char>(data[static_cast<unsigned int>(at)]);
}

quint32 bigEndian(const TagLib::ByteVector& data, long at, int bytes) {
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | byteAt(data, at + i);
    return value;
}

// Seven bits a byte; TagLib reads a size with a high bit set as a plain one, as iTunes wrote it.
quint32 syncSafe(const TagLib::ByteVector& data, long at) {
    bool plain = false;
    for (int i = 0; i < 4; ++i)
        plain = plain || (byteAt(data, at + i) & 0x80);
    if (plain)
        return bigEndian(data, at, 4);
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 7) | byteAt(data, at + i);
    return value;
}

// Unsynchronisation undone: the zero after every 0xFF goes.
TagLib::ByteVector resynchronised(const TagLib::ByteVector& data) {
    TagLib::ByteVector out;
    out.resize(data.size());
    unsigned int length = 0;
    for (unsigned int i = 0; i < data.size(); ++i) {
        out[length++] = data[i];
        if (static_cast<unsigned char>(data[i]) == 0xFF && i + 1 < data.size() && data[i + 1] == 0)
            ++i;
    }
    out.resize(length);
    return out;
}

} // namespace

BoundedAudioStream::BoundedAudioStream(const QByteArray& name) : name_(name) {
    clock_.start();
    // Not blocking: a pipe's open would wait for a writer that never comes.
    fd_ = ::open(name_.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        openError_ = errno;
        state_ = errno == ENOENT || errno == ENOTDIR ? State::Missing : State::CannotOpen;
        return;
    }
    struct stat info {};
    if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
        state_ = State::NotAFile;
        return;
    }
    size_ = long(info.st_size);
    state_ = State::Open;
}

BoundedAudioStream::~BoundedAudioStream() {
    if (fd_ >= 0)
        ::close(fd_);
}

TagLib::FileName BoundedAudioStream::name() const {
    return name_.constData();
}

QByteArray BoundedAudioStream::head(long length) const {
    if (state_ != State::Open)
        return {};
    QByteArray bytes(std::min(length, size_), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd_, bytes.data() + done, size_t(bytes.size() - done), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

void BoundedAudioStream::seek(long offset, Position p) {
    switch (p) {
    case Beginning:
        position_ = offset;
        break;
    case Current:
        position_ += offset;
        break;
    case End:
        position_ = size_ + offset;
        break;
    }
    position_ = std::max(position_, 0L);
}

TagLib::ByteVector BoundedAudioStream::readBlock(unsigned long length) {
    const long start = position_;
    const Id3Body body = pendingBody_;
    pendingBody_ = {};
    if (state_ != State::Open || exhausted_ || length == 0 || start >= size_)
        return {};
    if (clock_.elapsed() > kAudioReadMilliseconds) {
        exhausted_ = true;
        return {};
    }
    const long wanted = std::min(
        {long(std::min<unsigned long>(length, LONG_MAX)), size_ - start, kAudioLargestRead});
    const long charge = std::max(wanted, kLeastCharge);
    if (spent_ + charge > kAudioReadBudget) {
        exhausted_ = true;
        return {};
    }
    spent_ += charge;
    TagLib::ByteVector block(static_cast<unsigned int>(wanted), '\0');
    long done = 0;
    while (done < wanted) {
        const ssize_t got = ::pread(fd_, block.data() + done, size_t(wanted - done), start + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
    }
    block.resize(static_cast<unsigned int>(done));
    position_ = start + done;
    if (body.offset == start)
        guardId3Body(block, body);
    else if (done == 10)
        noteId3Header(block);
    return block;
}

// TagLib reads an ID3v2 tag as its ten-byte header, then its body in one read: the header says
// where the body lies and how to walk it.
void BoundedAudioStream::noteId3Header(TagLib::ByteVector& block) {
    if (!block.startsWith("ID3"))
        return;
    const int version = byteAt(block, 3);
    if (version < 2 || version > 4)
        return;
    for (int i = 6; i < 10; ++i)
        if (byteAt(block, i) & 0x80)
            return;
    const unsigned char flags = byteAt(block, 5);
    pendingBody_.offset = position_;
    pendingBody_.size = long(syncSafe(block, 6));
    pendingBody_.version = version;
    pendingBody_.extendedHeader = version > 2 && (flags & 0x40);
    // The body reaches TagLib resynchronised, so the header no longer says it is not.
    pendingBody_.unsynchronised = version <= 3 && (flags & 0x80);
    if (pendingBody_.unsynchronised)
        block[5] = char(flags & ~0x80);
}

// The body as TagLib may read it: compressed frames (which it would inflate to any size) and
// frames larger than kId3LargestFrame left out, the rest as they were, then zeros, where TagLib
// takes the padding to begin.
void BoundedAudioStream::guardId3Body(TagLib::ByteVector& block, const Id3Body& body) {
    TagLib::ByteVector data = body.unsynchronised ? resynchronised(block) : block;
    const long size = long(data.size());
    long at = 0;
    if (body.extendedHeader && size >= 4) {
        // Version 3 counts the size after its own four bytes, version 4 with them.
        const long extended =
            body.version == 3 ? long(bigEndian(data, 0, 4)) + 4 : long(syncSafe(data, 0));
        if (extended < 4 || extended > size)
            return;
        at = extended;
    }
    const long header = body.version == 2 ? 6 : 10;
    TagLib::ByteVector kept = data.mid(0, static_cast<unsigned int>(at));
    bool changed = body.unsynchronised;
    while (at + header <= size && byteAt(data, at) != 0) {
        long frameSize = 0;
        bool compressed = false;
        if (body.version == 2) {
            frameSize = long(bigEndian(data, at + 3, 3));
        } else {
            frameSize =
                body.version == 3 ? long(bigEndian(data, at + 4, 4)) : long(syncSafe(data, at + 4));
            const unsigned char flags = byteAt(data, at + 9);
            compressed = body.version == 3 ? (flags & 0x80) : (flags & 0x08);
        }
        if (frameSize <= 0 || frameSize > size - at - header)
            break; // TagLib stops here too
        if (compressed || frameSize > kId3LargestFrame)
            changed = true;
        else
            kept.append(data.mid(static_cast<unsigned int>(at),
                                 static_cast<unsigned int>(header + frameSize)));
        at += header + frameSize;
    }
    if (!changed)
        return;
    kept.append(TagLib::ByteVector(16, '\0'));
    block = kept;
}

} // namespace plimo
