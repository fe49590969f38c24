// SPDX-License-Identifier: GPL-3.0-or-later
#include "track_import_commands.h"

#include "app/track_import_dialog.h"
#include "document/command_slots.h"
#include "platform/common_dialog.h"
#include "platform/message_sink.h"
#include "platform/wait_cursor.h"
#include "tracks/tape_length.h"
#include "tracks/track_readers.h"

#include <QDir>
#include <QFileInfo>

namespace plimo {

namespace {

const QString kCaption = QStringLiteral("曲目の取込");
const QString kFilter = QStringLiteral(
    "曲目リスト・プレイリスト・CUE・音声ファイル|*.txt;*.m3u;*.m3u8;*.cue;*.mp3;*.flac;*.ogg;"
    "*.oga;*.opus;*.m4a;*.mp4;*.wav;*.aif;*.aiff;*.wma;*.ape;*.wv|すべてのファイル|*");

// An audio file among others: the user may mean the whole album.
int audioFilesBeside(const QString& path) {
    // The chosen file counts too, so 1 means it stands alone: three audio files and a picture give
    // 3. Subfolders are not searched.
    int count = 0;
    const QDir folder = QFileInfo(path).absoluteDir();
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
        if (hasAudioExtension(info.fileName()))
            ++count;
    return count;
}

// Takes one import from the choice of a file to the document. Each step before applyTrackImport
// can end the command (a cancelled dialog, a failed read, a refused preview), and the document is
// then as it was.
void importTracks(CommandContext& context, ImportSide side) {
    CommonDialog& dialog = context.commonDialog;
    dialog.dialogTitle = kCaption;
    dialog.filter = kFilter;
    dialog.defaultExt.clear();
    dialog.fileName.clear();
    dialog.cancelError = false;
    dialog.flags = 0;
    if (!dialog.showOpen() || dialog.fileName.isEmpty())
        return;
    QString source = dialog.fileName;

    // A name that is no existing file skips the question and goes straight to the reader.
    if (hasAudioExtension(source) && QFileInfo(source).isFile()) {
        const int beside = audioFilesBeside(source);
        if (beside > 1) {
            const MessageAnswer answer = context.messages.show(
                {kCaption,
                 QStringLiteral("同じフォルダの音声ファイル %1 曲をすべて取り込みますか？\n"
                                "「いいえ」ならこのファイルだけを取り込みます。")
                     .arg(beside),
                 MessageIcon::Question, MessageButtons::YesNo});
            // The folder's path replaces the file's, so the reader is given the whole folder; any
            // other answer keeps the one file.
            if (answer == MessageAnswer::Yes)
                source = QFileInfo(source).absolutePath();
        }
    }

    TrackRead read;
    {
        // The block ends the wait cursor before a message or the preview opens.
        WaitCursor wait;
        read = readTrackSource(source);
    }
    if (!read.ok()) {
        context.messages.show({kCaption, read.error, MessageIcon::Exclamation, MessageButtons::Ok});
        return;
    }
    LabelDocument& document = context.state.document;
    const std::optional<int> minutes = tapeMinutes(document.tapeTime);
    TrackImportDialog preview(planTrackImport(read.list, side, minutes), source, minutes,
                              context.window);
    if (preview.exec() != QDialog::Accepted)
        return;
    // The plan is taken back from the dialog, as the user may have moved the split there.
    applyTrackImport(preview.plan(), document);
    if (context.state.refreshPreviewHook)
        context.state.refreshPreviewHook();
}

} // namespace

void registerTrackImportCommands(CommandSlots& commandSlots) {
    commandSlots.fill(CommandSlot::TrackImport, [](CommandContext& context) {
        // The side is read when the command runs, not when it is registered; any value but "A"
        // means side B.
        importTracks(context, context.state.session.editSide == QStringLiteral("A")
                                  ? ImportSide::A
                                  : ImportSide::B);
    });
    commandSlots.fill(CommandSlot::TrackImportBoth,
                      [](CommandContext& context) { importTracks(context, ImportSide::Both); });
}

} // namespace plimo
