// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Short audio files made in the test: FLAC through sox and metaflac, and MP3 files written byte
// by byte (silent MPEG frames behind an ID3 tag), so that a tag can hold exactly the bytes an old
// Japanese tagger wrote.
#include "test_support.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace plimo::test {

inline bool runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
           process.exitCode() == 0;
}

// A silent FLAC file of the length with the tags given as NAME=value.
inline bool writeFlac(const QString& path, double seconds, const QStringList& tags) {
    if (!runTool(QStringLiteral("sox"),
                 {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                  QStringLiteral("-c"), QStringLiteral("1"), path, QStringLiteral("trim"),
                  QStringLiteral("0"), QString::number(seconds)}))
        return false;
    QStringList arguments{QStringLiteral("--remove-all-tags")};
    for (const QString& tag : tags)
        arguments << QStringLiteral("--set-tag=") + tag;
    arguments << path;
    return runTool(QStringLiteral("metaflac"), arguments);
}

inline bool writeWav(const QString& path, double seconds) {
    return runTool(QStringLiteral("sox"),
                   {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                    QStringLiteral("-c"), QStringLiteral("1"), path, QStringLiteral("trim"),
                    QStringLiteral("0"), QString::number(seconds)});
}

// An ID3v2.3 text frame whose encoding byte says Latin-1 (0) and whose text is the raw bytes.
inline QByteArray id3Latin1Frame(const char* id, const QByteArray& text) {
    QByteArray frame(id, 4);
    const quint32 size = quint32(text.size() + 1);
    frame.append(char(size >> 24))
        .append(char(size >> 16))
        .append(char(size >> 8))
        .append(char(size));
    frame.append('\0').append('\0'); // flags
    frame.append('\0');              // ISO-8859-1
    frame.append(text);
    return frame;
}

inline QByteArray id3v2Tag(const QByteArray& frames) {
    QByteArray tag("ID3\x03\x00\x00", 6);
    const quint32 size = quint32(frames.size());
    // The tag's size in four 7-bit bytes.
    tag.append(char((size >> 21) & 0x7F)).append(char((size >> 14) & 0x7F));
    tag.append(char((size >> 7) & 0x7F)).append(char(size & 0x7F));
    return tag + frames;
}

// An ID3v1 tag: 128 bytes, fields padded with zeros.
inline QByteArray id3v1Tag(const QByteArray& title, const QByteArray& artist) {
    QByteArray tag("TAG");
    auto field = [&tag](const QByteArray& value, int length) {
        tag.append(value.left(length))
            .append(QByteArray(length - qMin(length, int(value.size())), '\0'));
    };
    field(title, 30);
    field(artist, 30);
    field({}, 30); // album
    field("1995", 4);
    field({}, 30);         // comment
    tag.append(char(255)); // no genre
    return tag;
}

// Silent MPEG-1 layer III frames at 128 kbit/s and 44.1 kHz, 417 bytes and 1152 samples each.
inline QByteArray mpegFrames(double seconds) {
    const int count = int(seconds * 44100 / 1152);
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0xC4);
    QByteArray frames;
    for (int i = 0; i < count; ++i)
        frames.append(frame);
    return frames;
}

} // namespace plimo::test
