// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The file TagLib reads an audio file's tags and length from, within bounds. TagLib scans a file
// it does not understand to its end, in blocks of a kilobyte: a 300 MB file of zeros named .mp3
// takes it twenty seconds, a preallocated download of several gigabytes minutes. It also inflates
// a compressed ID3v2 frame to whatever size its data gives, and holds each tag it reads whole, at
// four bytes a character. So every audio file is read through this stream:
//
// - at most kAudioReadBudget bytes in all (each read counted as at least a kilobyte) and for at
//   most kAudioReadMilliseconds; after that it reads as a file at its end, TagLib gives up, and
//   the file is named as unreadable;
// - at most kAudioLargestRead bytes in one read (the largest FLAC metadata block), so that no tag
//   costs more memory than that before the program sees it;
// - the frames of an ID3v2 tag reach TagLib without the compressed ones and without any larger
//   than kId3LargestFrame (pictures, a title of megabytes): none of what the import reads.
//
// A song's tags and its audio headers take a few kilobytes; a tag with large pictures takes a few
// megabytes, so no real file meets these bounds.
#include <QByteArray>
#include <QElapsedTimer>

#include <climits>

#include <taglib/tiostream.h>

namespace plimo {

constexpr long kAudioReadBudget = 24L * 1024 * 1024;
constexpr long kAudioLargestRead = 16L * 1024 * 1024;
constexpr qint64 kAudioReadMilliseconds = 5000;
constexpr long kId3LargestFrame = 64L * 1024;

class BoundedAudioStream final : public TagLib::IOStream {
public:
    // Opens the file of these name bytes, if it is a regular file (a pipe would never end).
    explicit BoundedAudioStream(const QByteArray& name);
    ~BoundedAudioStream() override;
    BoundedAudioStream(const BoundedAudioStream&) = delete;
    BoundedAudioStream& operator=(const BoundedAudioStream&) = delete;

    enum class State { Open, Missing, NotAFile, CannotOpen };
    State state() const { return state_; }
    int openError() const { return openError_; }
    long size() const { return size_; }
    // Whether a bound stopped the reading: what TagLib made of the file then is not to be trusted.
    bool exhausted() const { return exhausted_; }
    // The first bytes of the file, outside the budget.
    QByteArray head(long length) const;

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock(unsigned long length) override;
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return state_ == State::Open; }
    void seek(long offset, Position p = Beginning) override;
    long tell() const override { return position_; }
    long length() override { return size_; }
    void truncate(long) override {}

private:
    struct Id3Body {
        long offset = -1;
        long size = 0;
        int version = 0;
        bool extendedHeader = false;
        bool unsynchronised = false;
    };
    void noteId3Header(TagLib::ByteVector& block);
    static void guardId3Body(TagLib::ByteVector& block, const Id3Body& body);

    QByteArray name_;
    int fd_ = -1;
    State state_ = State::CannotOpen;
    int openError_ = 0;
    long size_ = 0;
    long position_ = 0;
    long spent_ = 0;
    bool exhausted_ = false;
    QElapsedTimer clock_;
    Id3Body pendingBody_;
};

} // namespace plimo
