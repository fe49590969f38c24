// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"

#include "tracks/side_totals.h"
#include "tracks/song_overflow.h"
#include "tracks/track_readers.h"

#include <QProcess>

#include <fcntl.h>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A playlist that names each of a hundred files ten times: each file is read once.
void BM_ReadRepeatingPlaylist(benchmark::State& state) {
    const AlbumFolder& album = shared<AlbumFolder>();
    const QString list = album.dir.filePath(QStringLiteral("repeat.m3u8"));
    QByteArray m3u("#EXTM3U\n");
    for (int round = 0; round < 10; ++round)
        for (int n = 1; n <= 100; n += 2)
            m3u += "album/" + QByteArray::number(n).rightJustified(4, '0') + ".mp3\n" + "album/" +
                   QByteArray::number(n + 1).rightJustified(4, '0') + ".flac\n";
    writeFile(list, m3u);
    for (auto _ : state) {
        const TrackRead read = readTrackSource(list);
        if (!read.ok() || read.list.tracks.size() != 1000)
            fail(read.error);
        benchmark::DoNotOptimize(read.list.tracks.data());
    }
    state.counters["entries"] = 1000;
}
BENCHMARK(BM_ReadRepeatingPlaylist)->Unit(benchmark::kMillisecond)->UseRealTime();

// The largest resident set, in MB, of `plimo --dump --import-tracks SOURCE` run as a child.
double childPeakMegabytes(const QString& source) {
    const QByteArray program = QByteArrayLiteral(PLIMO_BINARY);
    const QByteArray sourceBytes = QFile::encodeName(source);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execl(program.constData(), program.constData(), "--dump", "--import-tracks",
                sourceBytes.constData(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) > 1)
        fail(QStringLiteral("plimo --dump --import-tracks %1 did not end well").arg(source));
    return double(usage.ru_maxrss) / 1024.0;
}

// Files made to cost memory or time: a compressed ID3v2 frame that inflates to 512 MiB (and
// declares 1 GiB), a 10 MB title, a FLAC title of 16 MiB, a tag before 4 GiB of zeros (sparse),
// among ten good files.
struct HostileFolder {
    ScratchDirectory dir;
    QString folder = dir.filePath(QStringLiteral("hostile"));
    QString longList = dir.filePath(QStringLiteral("long.txt"));
    QString shortLines = dir.filePath(QStringLiteral("short.txt"));

    static QByteArray frameOf(const char* id, const QByteArray& data, char formatFlags) {
        QByteArray frame(id, 4);
        const quint32 size = quint32(data.size());
        frame.append(char(size >> 24)).append(char(size >> 16)).append(char(size >> 8));
        frame.append(char(size)).append('\0').append(formatFlags).append(data);
        return frame;
    }
    static QByteArray tagOf(const QByteArray& frames) {
        const quint32 size = quint32(frames.size());
        QByteArray tag("ID3\x03\x00\x00", 6);
        tag.append(char((size >> 21) & 0x7F)).append(char((size >> 14) & 0x7F));
        tag.append(char((size >> 7) & 0x7F)).append(char(size & 0x7F));
        return tag + frames;
    }

    // A FLAC file whose Vorbis comment is the largest a metadata block holds (16 MiB), one
    // title of it, in place of the comment sox writes.
    QByteArray flacWithLargestComment() const {
        const QString seed = dir.filePath(QStringLiteral("seed.flac"));
        QProcess sox;
        sox.start(QStringLiteral("sox"), {"-n", "-r", "44100", "-c", "1", seed, "trim", "0", "1"});
        QFile file(seed);
        if (!sox.waitForFinished(30000) || sox.exitCode() != 0 || !file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("sox could not make a FLAC file"));
        const QByteArray bytes = file.readAll();
        QByteArray out("fLaC");
        qsizetype at = 4;
        bool last = false;
        while (!last && at + 4 <= bytes.size()) {
            const auto header = static_cast<unsigned char>(bytes[at]);
            last = header & 0x80;
            const int length = (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                               (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                               static_cast<unsigned char>(bytes[at + 3]);
            if ((header & 0x7F) != 4) // all but the comment, none of them the last
                out += char(header & 0x7F) + bytes.mid(at + 1, 3 + length);
            at += 4 + length;
        }
        auto little = [](quint32 value) {
            QByteArray word(4, '\0');
            for (int i = 0; i < 4; ++i)
                word[i] = char(value >> (8 * i));
            return word;
        };
        const QByteArray title = "TITLE=" + QByteArray((16 << 20) - 64, 'x');
        const QByteArray comment =
            little(1) + "x" + little(1) + little(quint32(title.size())) + title;
        out += char(0x84);
        out += char(comment.size() >> 16);
        out += char(comment.size() >> 8);
        out += char(comment.size());
        return out + comment + bytes.mid(at);
    }

    HostileFolder() {
        QDir().mkpath(folder);
        const QByteArray audio = mp3File(1).mid(mp3File(1).indexOf("\xFF\xFB"));
        QByteArray bomb("\x40\x00\x00\x00", 4); // 1 GiB, as declared
        QByteArray zeros(512 << 20, 'A');
        bomb += qCompress(zeros, 9).mid(4);
        zeros.clear();
        writeFile(folder + QStringLiteral("/bomb.mp3"),
                  tagOf(frameOf("TIT2", bomb, char(0x80))) + audio);
        writeFile(folder + QStringLiteral("/title.mp3"),
                  tagOf(frameOf("TIT2", QByteArray(10 << 20, 'x'), 0)) + audio);
        QFile cut(folder + QStringLiteral("/cut.mp3"));
        if (!cut.open(QIODevice::WriteOnly) || cut.write(tagOf(frameOf("TIT2", "Cut", 0))) <= 0 ||
            !cut.resize(4LL << 30))
            fail(QStringLiteral("cannot make the sparse file"));
        for (int n = 1; n <= 10; ++n)
            writeFile(folder + QStringLiteral("/%1.mp3").arg(n, 2, 10, QLatin1Char('0')),
                      mp3File(n));
        writeFile(folder + QStringLiteral("/title.flac"), flacWithLargestComment());
        // 16 MiB either way: under 100,000 long lines, or eight million of one character.
        QByteArray lines;
        for (int n = 0; lines.size() < (16 << 20) - 200; ++n)
            lines += "夏の終わりのﾄﾞﾗｲﾌﾞ～海辺の歌 Song title number " + QByteArray::number(n) +
                     QByteArray(140, ' ') + " 3:45\n";
        lines.truncate((16 << 20) - 1);
        writeFile(longList, lines);
        QByteArray many;
        many.reserve(16 << 20);
        while (many.size() < (16 << 20))
            many += "a\n";
        writeFile(shortLines, many);
    }
};

// Peak memory of imports that try to bloat: the bound is 300 MB whatever the files, and a
// 16 MiB text list stays well under 1 GB.
void BM_ImportPeakMemory(benchmark::State& state) {
    const HostileFolder& files = shared<HostileFolder>();
    const QString source = state.range(0) == 0   ? files.folder
                           : state.range(0) == 1 ? files.longList
                                                 : files.shortLines;
    double peak = 0;
    for (auto _ : state)
        peak = std::max(peak, childPeakMegabytes(source));
    state.counters["peak_MB"] = peak;
    state.SetLabel(state.range(0) == 0   ? "hostile audio folder"
                   : state.range(0) == 1 ? "16 MiB text list, long lines"
                                         : "16 MiB text list, 8M short lines");
}
BENCHMARK(BM_ImportPeakMemory)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// What the song dialog does at every key: the side's total, and the lines that run off the
// printed panel.
void BM_SongDialogTotals(benchmark::State& state) {
    LabelDocument document = labelWithSongs(1);
    document.sideASongs = timedSongList(int(state.range(0)));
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
    document.sideASongs = timedSongList(int(state.range(0)));
    document.sideBSongs = timedSongList(int(state.range(0)));
    document.tapeTime = QStringLiteral("C-90");
    for (auto _ : state)
        benchmark::DoNotOptimize(tapeTotals(document).sideA.seconds);
}
BENCHMARK(BM_TapeTotals)->Arg(kLongList)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace plimo::bench
