// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench_support.h"
#include "recording_message_sink.h"

#include "document/label_file.h"
#include "layout/preview_layout.h"
#include "layout/preview_widget.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace plimo::bench {

namespace {

// The peer card: a full Normal label with both song lists of 30 lines and a 1000 x 600
// illustration, read from a copy of the fixtures folder, where its relative picture name points.
struct PeerCard {
    ScratchDirectory folder;
    LabelDocument document;
    RecordingMessageSink messages;
    SystemFontCatalogue fonts;
    PreviewModel model;

    PeerCard() {
        folder.copyFixtures();
        if (!readLabelFileAt(document, QStringLiteral("peer-card.cab"), messages).loaded())
            fail(QStringLiteral("peer-card.cab does not load"));
        refresh();
        if (!messages.shown.empty())
            fail(QStringLiteral("the first refresh told: ") + messages.shown.front().text);
        if (model.pictureImage().size() != QSize(1000, 600))
            fail(QStringLiteral("the illustration did not load"));
    }

    void refresh() { refreshPreview(model, document, {fonts, messages}); }
};

PeerCard& peerCard() {
    return shared<PeerCard>();
}

// A new modification time makes the picture a new version of the file, which is decoded again.
void touch(const char* path) {
    if (::utimensat(AT_FDCWD, path, nullptr, 0) != 0)
        fail(QStringLiteral("cannot touch ") + QLatin1String(path));
}

// What refreshPreview itself does: the control records, the picture looked at on disk.
void BM_RefreshPreviewLayout(benchmark::State& state) {
    PeerCard& card = peerCard();
    for (auto _ : state) {
        card.refresh();
        benchmark::DoNotOptimize(card.model.pictureImage().constBits());
    }
    if (!card.messages.shown.empty())
        state.SkipWithError("the refresh showed a message");
}
BENCHMARK(BM_RefreshPreviewLayout)->Unit(benchmark::kMicrosecond);

// The same after the picture was saved again: it is read and decoded anew.
void BM_RefreshPreviewLayoutPictureChanged(benchmark::State& state) {
    PeerCard& card = peerCard();
    for (auto _ : state) {
        state.PauseTiming();
        touch("peer-card.png");
        state.ResumeTiming();
        card.refresh();
        benchmark::DoNotOptimize(card.model.pictureImage().constBits());
    }
}
BENCHMARK(BM_RefreshPreviewLayoutPictureChanged)->Unit(benchmark::kMicrosecond);

// What the user waits for after a dialog closes: the refresh, and the preview painted at real
// size (96 dots per inch) into an image, as the window paints it into its back buffer.
void BM_RefreshPreviewLayoutAndPaint(benchmark::State& state) {
    PeerCard& card = peerCard();
    PreviewWidget widget(card.model);
    widget.resize(widget.sizeHint());
    QImage image(widget.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        card.refresh();
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RefreshPreviewLayoutAndPaint)->Unit(benchmark::kMicrosecond);

// Painting alone, for telling the two apart.
void BM_PaintPreview(benchmark::State& state) {
    PeerCard& card = peerCard();
    card.refresh();
    PreviewWidget widget(card.model);
    widget.resize(widget.sizeHint());
    QImage image(widget.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        widget.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintPreview)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace plimo::bench
