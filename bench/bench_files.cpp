// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"
#include "recording_message_sink.h"

#include "document/cp932_codec.h"
#include "document/csv_file.h"
#include "document/label_file.h"
#include "document/safe_save.h"
#include "platform/message_sink.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace plimo::bench {

namespace {

constexpr int kLongSongLists = 2000;

// The bytes go through the code page 932 codec, not the UTF-8 fallback: a benchmark that fell
// back would measure the wrong road.
void requireCp932(const QByteArray& bytes, const char* what) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        fail(QStringLiteral("%1 fell back to UTF-8").arg(QLatin1String(what)));
}

QByteArray labelFileBytes(int lines) {
    const QByteArray bytes = encodeLabelFile(labelWithSongs(lines));
    requireCp932(bytes, "the label file");
    return bytes;
}

// A CSV file as another program writes it, with every line of the song lists in it: the reader
// takes any number, unlike the writer.
QByteArray csvBytes(int lines) {
    QString text;
    const auto section = [&text](const QString& lines) {
        for (const QString& line : lines.split(kLineBreak))
            text += QLatin1Char('"') + line + QStringLiteral("\",");
        text += QStringLiteral("\"---\"\r\n");
    };
    const LabelDocument document = labelWithSongs(lines);
    section(document.title);
    section(document.sideASongs);
    section(document.sideBSongs);
    const std::optional<QByteArray> bytes = encodeCp932(text);
    if (!bytes)
        fail(QStringLiteral("the CSV text is not code page 932"));
    return *bytes;
}

void setBytes(benchmark::State& state, qsizetype bytes) {
    state.SetBytesProcessed(qint64(state.iterations()) * bytes);
    state.counters["file_bytes"] = double(bytes);
}

void BM_Cp932Encode(benchmark::State& state) {
    const QString text = songList(QLatin1Char('A'), kLongSongLists);
    qsizetype size = 0;
    for (auto _ : state) {
        const std::optional<QByteArray> bytes = encodeCp932(text);
        size = bytes ? bytes->size() : 0;
        benchmark::DoNotOptimize(bytes);
    }
    if (size == 0)
        state.SkipWithError("the song list is not code page 932");
    setBytes(state, size);
}
BENCHMARK(BM_Cp932Encode)->Unit(benchmark::kMillisecond);

void BM_Cp932Decode(benchmark::State& state) {
    const std::optional<QByteArray> bytes = encodeCp932(songList(QLatin1Char('A'), kLongSongLists));
    if (!bytes)
        fail(QStringLiteral("the song list is not code page 932"));
    for (auto _ : state)
        benchmark::DoNotOptimize(decodeCp932(*bytes));
    setBytes(state, bytes->size());
}
BENCHMARK(BM_Cp932Decode)->Unit(benchmark::kMillisecond);

// The label file's bytes made in memory, and then as the save does it: a new file beside the old
// one, flushed to the disk and renamed over it. Saves and loads are timed by the wall clock, as
// the user waits for the disk too.
void BM_LabelFileEncode(benchmark::State& state) {
    const LabelDocument document = labelWithSongs(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = encodeLabelFile(document);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    setBytes(state, size);
}
BENCHMARK(BM_LabelFileEncode)->Arg(30)->Arg(kLongSongLists)->Unit(benchmark::kMillisecond);

void BM_LabelFileSave(benchmark::State& state) {
    const ScratchDirectory folder;
    const LabelDocument document = labelWithSongs(int(state.range(0)));
    const QString path = folder.filePath(QStringLiteral("long.cab"));
    for (auto _ : state) {
        if (!writeLabelFileAt(document, path).saved)
            state.SkipWithError("the save failed");
    }
    setBytes(state, QFileInfo(path).size());
}
BENCHMARK(BM_LabelFileSave)
    ->Arg(30)
    ->Arg(kLongSongLists)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LabelFileDecode(benchmark::State& state) {
    const QByteArray bytes = labelFileBytes(int(state.range(0)));
    RecordingMessageSink messages;
    for (auto _ : state) {
        LabelDocument document;
        if (!decodeLabelFile(document, bytes, messages).loaded())
            state.SkipWithError("the label file does not load");
        benchmark::DoNotOptimize(document.sideBSongs.constData());
    }
    setBytes(state, bytes.size());
}
BENCHMARK(BM_LabelFileDecode)->Arg(30)->Arg(kLongSongLists)->Unit(benchmark::kMillisecond);

void BM_LabelFileLoad(benchmark::State& state) {
    const ScratchDirectory folder;
    const QByteArray bytes = labelFileBytes(int(state.range(0)));
    const QString path = folder.filePath(QStringLiteral("long.cab"));
    if (!replaceFileContents(path, bytes).saved)
        fail(QStringLiteral("cannot write ") + path);
    RecordingMessageSink messages;
    for (auto _ : state) {
        LabelDocument document;
        if (!readLabelFileAt(document, path, messages).loaded())
            state.SkipWithError("the label file does not load");
        benchmark::DoNotOptimize(document.sideBSongs.constData());
    }
    setBytes(state, bytes.size());
}
BENCHMARK(BM_LabelFileLoad)
    ->Arg(30)
    ->Arg(kLongSongLists)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The CSV writer holds at most 65 lines to a text; a longer list is refused before any file is
// touched, which is measured too.
void BM_CsvEncode(benchmark::State& state) {
    const LabelDocument document = labelWithSongs(int(state.range(0)));
    qsizetype size = 0;
    for (auto _ : state) {
        QByteArray bytes;
        benchmark::DoNotOptimize(encodeCsvFile(document, bytes));
        size = bytes.size();
    }
    setBytes(state, size);
}
BENCHMARK(BM_CsvEncode)->Arg(30)->Arg(kCsvMaxLines)->Unit(benchmark::kMicrosecond);

void BM_CsvSaveRefused(benchmark::State& state) {
    const ScratchDirectory folder;
    const LabelDocument document = labelWithSongs(kLongSongLists);
    const QString path = folder.filePath(QStringLiteral("long.csv"));
    for (auto _ : state) {
        if (writeCsvFile(path, document).saved)
            state.SkipWithError("a list of 2000 lines was written");
    }
}
BENCHMARK(BM_CsvSaveRefused)->Unit(benchmark::kMicrosecond);

void BM_CsvSave(benchmark::State& state) {
    const ScratchDirectory folder;
    const LabelDocument document = labelWithSongs(int(state.range(0)));
    const QString path = folder.filePath(QStringLiteral("songs.csv"));
    for (auto _ : state) {
        if (!writeCsvFile(path, document).saved)
            state.SkipWithError("the CSV save failed");
    }
    setBytes(state, QFileInfo(path).size());
}
BENCHMARK(BM_CsvSave)->Arg(kCsvMaxLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CsvDecode(benchmark::State& state) {
    const QByteArray bytes = csvBytes(int(state.range(0)));
    for (auto _ : state) {
        LabelDocument document;
        if (!decodeCsvFile(document, bytes).loaded())
            state.SkipWithError("the CSV file does not load");
        benchmark::DoNotOptimize(document.sideBSongs.constData());
    }
    setBytes(state, bytes.size());
}
BENCHMARK(BM_CsvDecode)->Arg(kCsvMaxLines)->Arg(kLongSongLists)->Unit(benchmark::kMillisecond);

void BM_CsvLoad(benchmark::State& state) {
    const ScratchDirectory folder;
    const QByteArray bytes = csvBytes(int(state.range(0)));
    const QString path = folder.filePath(QStringLiteral("songs.csv"));
    if (!replaceFileContents(path, bytes).saved)
        fail(QStringLiteral("cannot write ") + path);
    for (auto _ : state) {
        LabelDocument document;
        if (!readCsvFile(path, document).loaded())
            state.SkipWithError("the CSV file does not load");
        benchmark::DoNotOptimize(document.sideBSongs.constData());
    }
    setBytes(state, bytes.size());
}
BENCHMARK(BM_CsvLoad)
    ->Arg(kCsvMaxLines)
    ->Arg(kLongSongLists)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Files made to make a reader slow, of 1, 4 and 16 million characters: a reader that is linear in
// its input takes 16 times as long for the largest as for the smallest, one that moves the rest of
// its input at every step 256 times. The summary sets the ratio against its target.
constexpr int kHostileSizes[] = {1'000'000, 4'000'000, 16'000'000};

QByteArray hostileCsv(int kind, qsizetype size) {
    switch (kind) {
    case 0: // a quote that never closes, then only quotes: every pair is one quote of the field
        return QByteArray(size + 1, '"');
    case 1: // a closed field of doubled quotes
        return '"' + QByteArray(size, '"') + "\"\r\n";
    case 2: // a quote that never closes on the first line, the rest pairs of quotes on lines
        return "\"x\r\n" + QByteArray("\"\"\r\n").repeated(size / 4);
    case 3: // one empty field after another
        return QByteArray(size, ',');
    default: // lines of a lone quote each
        return QByteArray("\"a\r\n").repeated(size / 4);
    }
}

const char* const kHostileCsvNames[] = {"unclosed quotes", "doubled quotes", "unclosed, then pairs",
                                        "commas", "lone quote a line"};

void BM_CsvDecodeHostile(benchmark::State& state) {
    const int kind = int(state.range(0));
    const QByteArray bytes = hostileCsv(kind, state.range(1));
    for (auto _ : state) {
        LabelDocument document;
        benchmark::DoNotOptimize(decodeCsvFile(document, bytes));
        benchmark::DoNotOptimize(document.title.constData());
    }
    state.SetLabel(kHostileCsvNames[kind]);
    setBytes(state, bytes.size());
}
BENCHMARK(BM_CsvDecodeHostile)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {std::begin(kHostileSizes), std::end(kHostileSizes)}})
    ->Unit(benchmark::kMillisecond);

QByteArray hostileLabel(int kind, qsizetype size) {
    const QByteArray header = "\"Plimo_v2.1_Data\"\r\n";
    switch (kind) {
    case 0: // a title whose closing quote never comes
        return header + '"' + QByteArray(size, 'x');
    case 1: // quotes only: each pair an empty text, the rest of the line skipped
        return header + QByteArray(size, '"');
    case 2: // blanks before an item that never comes
        return header + QByteArray(size, ' ');
    case 3: // a title of many lines with bare line feeds, each made CR LF
        return header + '"' + QByteArray(size, '\n') + '"';
    default: // a number item that runs on and on
        return header + "\"t\"\r\n\"f\"\r\n" + QByteArray(size, '1');
    }
}

const char* const kHostileLabelNames[] = {"unclosed title", "quotes", "blanks", "line feeds",
                                          "long number"};

void BM_LabelFileDecodeHostile(benchmark::State& state) {
    const int kind = int(state.range(0));
    const QByteArray bytes = hostileLabel(kind, state.range(1));
    RecordingMessageSink messages;
    for (auto _ : state) {
        LabelDocument document;
        benchmark::DoNotOptimize(decodeLabelFile(document, bytes, messages));
        benchmark::DoNotOptimize(document.title.constData());
    }
    state.SetLabel(kHostileLabelNames[kind]);
    setBytes(state, bytes.size());
}
BENCHMARK(BM_LabelFileDecodeHostile)
    ->ArgsProduct({{0, 1, 2, 3, 4}, {std::begin(kHostileSizes), std::end(kHostileSizes)}})
    ->Unit(benchmark::kMillisecond);

} // namespace

} // namespace plimo::bench
