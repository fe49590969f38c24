// SPDX-License-Identifier: GPL-3.0-or-later
#include "track_import_commands.h"

#include "document/command_slots.h"
#include "platform/common_dialog.h"
#include "platform/console.h"
#include "platform/message_sink.h"
#include "platform/wait_cursor.h"
#include "tracks/import_progress.h"
#include "tracks/tape_length.h"
#include "tracks/track_import_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <memory>
#include <new>
#include <thread>

namespace plimo {

namespace {

QString caption() {
    return QCoreApplication::translate("plimo::TrackImport", "曲目の取込");
}

// Only the names are words; the patterns stay what the file dialog matches.
QString sourceFilter() {
    return QCoreApplication::translate("plimo::TrackImport",
                                       "曲目リスト・プレイリスト・CUE・音声ファイル") +
           QStringLiteral("|*.txt;*.m3u;*.m3u8;*.cue;*.mp3;*.flac;*.ogg;*.oga;*.opus;*.m4a;*.mp4;"
                          "*.wav;*.aif;*.aiff;*.wma;*.ape;*.wv|") +
           QCoreApplication::translate("plimo::TrackImport", "すべてのファイル") +
           QStringLiteral("|*");
}

// A read on a thread of its own, shared by the window and that thread: the thread writes read and
// then sets finished, the window looks at read only once it sees finished. A cancelled import
// leaves the job to the thread, which stops before its next file and frees it.
struct ImportJob {
    ImportProgress progress;
    std::atomic<bool> finished{false};
    TrackRead read;
    bool outOfMemory = false;
    // Anything else thrown: on a thread of its own it would end the program.
    bool failed = false;
};

std::atomic<int> readsRunning{0};

// How long a read may take before the progress window comes up: a list or a few songs read in
// less, and no window flashes.
constexpr int kProgressDelayMs = 400;
constexpr int kPollMs = 20;

// The list read in the background, or nothing when the user cancelled or memory ran out (then
// said). Until the progress window shows, the window repaints but takes no input, which waits
// for the window or for the end.
std::optional<TrackRead> readInBackground(CommandContext& context, const QString& source,
                                          const TrackSourceReader& reader) {
    const auto job = std::make_shared<ImportJob>();
    // A thread of its own, not the pool's: the application waits for the pool when it ends, and a
    // cancelled read of a file TagLib takes minutes over must not keep the program from quitting.
    ++readsRunning;
    try {
        std::thread([job, source, reader] {
            {
                ImportProgressScope scope(job->progress);
                try {
                    job->read = reader(source);
                } catch (const std::bad_alloc&) {
                    job->read = {};
                    job->outOfMemory = true;
                } catch (...) {
                    job->read = {};
                    job->failed = true;
                }
            }
            job->finished.store(true, std::memory_order_release);
            --readsRunning;
        }).detach();
    } catch (...) {
        --readsRunning;
        throw;
    }
    const auto finished = [&job] { return job->finished.load(std::memory_order_acquire); };

    WaitCursor wait;
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (finished())
                loop.quit();
        });
        poll.start(kPollMs);
        QTimer::singleShot(kProgressDelayMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!finished()) {
        wait.hide();
        ImportProgressWindow progress(context.window);
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &progress, [&] {
            progress.showProgress(job->progress.done.load(std::memory_order_relaxed),
                                  job->progress.total.load(std::memory_order_relaxed));
            if (finished())
                progress.finish();
        });
        poll.start(kPollMs);
        if (!progress.run()) {
            job->progress.cancelled.store(true, std::memory_order_relaxed);
            return std::nullopt;
        }
    }
    if (job->outOfMemory || job->failed) {
        const QString reason = job->outOfMemory
                                   ? outOfMemoryReason()
                                   : QCoreApplication::translate("plimo::TrackImport",
                                                                 "%1: 思わぬ誤りで読めませんでした")
                                         .arg(QDir::toNativeSeparators(source));
        context.messages.show(
            {caption(),
             QCoreApplication::translate("plimo::TrackImport", "%1。ラベルは元のままです。")
                 .arg(reason),
             MessageIcon::Exclamation, MessageButtons::Ok});
        return std::nullopt;
    }
    return std::move(job->read);
}

void importTracks(CommandContext& context, ImportSide side, const TrackSourceReader& reader) {
    CommonDialog& dialog = context.commonDialog;
    dialog.dialogTitle = caption();
    dialog.filter = sourceFilter();
    dialog.defaultExt.clear();
    dialog.fileName.clear();
    dialog.cancelError = false;
    dialog.flags = 0;
    if (!dialog.showOpen() || dialog.fileName.isEmpty())
        return;
    QString source = dialog.fileName;

    // An audio file among others: the user may mean the whole album. The names are asked with
    // their own bytes, as the readers ask them, so an album whose names are no UTF-8 is offered
    // too.
    if (isAudioFile(source)) {
        const int beside = audioFilesBeside(source);
        if (beside > 1) {
            const MessageAnswer answer = context.messages.show(
                {caption(),
                 QCoreApplication::translate(
                     "plimo::TrackImport",
                     "同じフォルダの音声ファイル %n 曲をすべて取り込みますか？\n"
                     "「いいえ」ならこのファイルだけを取り込みます。",
                     nullptr, beside),
                 MessageIcon::Question, MessageButtons::YesNo});
            if (answer == MessageAnswer::Yes)
                source = containingFolder(source);
        }
    }

    const std::optional<TrackRead> background = readInBackground(context, source, reader);
    if (!background)
        return;
    const TrackRead& read = *background;
    if (!read.ok()) {
        context.messages.show(
            {caption(), read.error, MessageIcon::Exclamation, MessageButtons::Ok});
        return;
    }
    LabelDocument& document = context.state.document;
    const std::optional<int> minutes = tapeMinutes(document.tapeTime);
    TrackImportDialog preview(planTrackImport(read.list, side, minutes), source, minutes,
                              leftOutLines(source, read), context.window);
    if (preview.exec() != QDialog::Accepted)
        return;
    applyTrackImport(preview.plan(), document);
    if (context.state.refreshPreviewHook)
        context.state.refreshPreviewHook();
}

} // namespace

bool trackReadsRunning() {
    return readsRunning.load() > 0;
}

void registerTrackImportCommands(CommandSlots& commandSlots) {
    registerTrackImportCommandsReadingWith(
        commandSlots, [](const QString& path) { return readTrackSource(path); });
}

void registerTrackImportCommandsReadingWith(CommandSlots& commandSlots, TrackSourceReader reader) {
    commandSlots.fill(CommandSlot::TrackImport, [reader](CommandContext& context) {
        importTracks(context,
                     context.state.session.editSide == QStringLiteral("A") ? ImportSide::A
                                                                           : ImportSide::B,
                     reader);
    });
    commandSlots.fill(CommandSlot::TrackImportBoth, [reader](CommandContext& context) {
        importTracks(context, ImportSide::Both, reader);
    });
}

} // namespace plimo
