// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"

#include "dialogs/song_overflow.h"
#include "tracks/side_totals.h"
#include "tracks/track_readers.h"

#include <QProcess>

#include <benchmark/benchmark.h>

namespace plimo::bench {

namespace {

constexpr int kAlbumFiles = 1000;
constexpr int kLongList = 2000;

// An ID3v2.3 text frame, declared Latin-1, holding the bytes as they are.
QByteArray id3Frame(const char* id, const QByteArray& text) {
    QByteArray frame(id, 4);
    const quint32 size = quint32(text.size() + 1);
    frame.append(char(size >> 24)).append(char(size >> 16)).append(char(size >> 8));
    frame.append(char(size)).append('\0').append('\0').append('\0').append(text);
    return frame;
}

// A two-second MP3 of silent frames behind a tag with its own title, artist and track number.
QByteArray mp3File(int number) {
    const QByteArray frames = id3Frame("TIT2", "Song " + QByteArray::number(number)) +
                              id3Frame("TPE1", "Band") +
                              id3Frame("TRCK", QByteArray::number(number));
    const quint32 size = quint32(frames.size());
    QByteArray file("ID3\x03\x00\x00", 6);
    file.append(char((size >> 21) & 0x7F)).append(char((size >> 14) & 0x7F));
    file.append(char((size >> 7) & 0x7F)).append(char(size & 0x7F));
    file += frames;
    QByteArray frame(417, '\0');
    frame[0] = char(0xFF);
    frame[1] = char(0xFB);
    frame[2] = char(0x90);
    frame[3] = char(0xC4);
    for (int i = 0; i < 77; ++i)
        file += frame;
    return file;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write ") + path);
}

// A folder of a thousand audio files, as an album collection's folder might be: half FLAC
// (made once with sox and metaflac, then copied), half MP3 with tags of their own.
struct AlbumFolder {
    ScratchDirectory dir;
    QString folder = dir.filePath(QStringLiteral("album"));

    AlbumFolder() {
        QDir().mkpath(folder);
        const QString flac = dir.filePath(QStringLiteral("seed.flac"));
        QProcess sox;
        sox.start(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", "2", flac, "trim", "0", "3"});
        QProcess tags;
        if (!sox.waitForFinished(30000) || sox.exitCode() != 0)
            fail(QStringLiteral("sox could not make a FLAC file"));
        tags.start(QStringLiteral("metaflac"), {"--set-tag=TITLE=Seed", "--set-tag=ARTIST=Band",
                                                "--set-tag=ALBUMARTIST=Band", flac});
        if (!tags.waitForFinished(30000) || tags.exitCode() != 0)
            fail(QStringLiteral("metaflac could not tag the FLAC file"));
        for (int n = 1; n <= kAlbumFiles; ++n) {
            const QString name =
                QStringLiteral("%1/%2").arg(folder).arg(n, 4, 10, QLatin1Char('0'));
            if (n % 2 == 0) {
                if (!QFile::copy(flac, name + QStringLiteral(".flac")))
                    fail(QStringLiteral("cannot copy the FLAC file"));
            } else {
                writeFile(name + QStringLiteral(".mp3"), mp3File(n));
            }
        }
    }
};

// All the tags of the folder, sorted into track order, as the import reads them. The files sit
// in the page cache after the first round, as they do when a user imports a folder again.
void BM_ReadAudioFolder(benchmark::State& state) {
    const AlbumFolder& album = shared<AlbumFolder>();
    for (auto _ : state) {
        const TrackRead read = readAudioFolder(album.folder);
        if (!read.ok() || int(read.list.tracks.size()) != kAlbumFiles)
            fail(read.error);
        benchmark::DoNotOptimize(read.list.tracks.data());
    }
    state.counters["files"] = kAlbumFiles;
}
BENCHMARK(BM_ReadAudioFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

// A 2,000-line list with a running time on every line.
QString timedList(int lines) {
    QString text;
    for (int n = 1; n <= lines; ++n) {
        if (n > 1)
            text += kLineBreak;
        text += QStringLiteral("%1 夏の終わりのﾄﾞﾗｲﾌﾞ Song title %1 (%2:%3)")
                    .arg(n)
                    .arg(n % 9 + 1)
                    .arg(n % 60, 2, 10, QLatin1Char('0'));
    }
    return text;
}

// What the song dialog does at every key: the side's total, and the lines that run off the
// printed panel.
void BM_SongDialogTotals(benchmark::State& state) {
    LabelDocument document = labelWithSongs(1);
    document.sideASongs = timedList(int(state.range(0)));
    document.tapeTime = QStringLiteral("C-90");
    for (auto _ : state) {
        const SideTotal total = sideTotal(document.sideASongs);
        const int overflow = songOverflowLines(document, QLatin1Char('A'));
        benchmark::DoNotOptimize(total.seconds + overflow);
    }
}
BENCHMARK(BM_SongDialogTotals)->Arg(kLongList)->Unit(benchmark::kMillisecond);

// What the status bar does at every refresh: both sides against the tape.
void BM_TapeTotals(benchmark::State& state) {
    LabelDocument document = labelWithSongs(1);
    document.sideASongs = timedList(int(state.range(0)));
    document.sideBSongs = timedList(int(state.range(0)));
    document.tapeTime = QStringLiteral("C-90");
    for (auto _ : state)
        benchmark::DoNotOptimize(tapeTotals(document).sideA.seconds);
}
BENCHMARK(BM_TapeTotals)->Arg(kLongList)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace plimo::bench
