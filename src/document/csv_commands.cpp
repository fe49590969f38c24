// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv_commands.h"

#include "document/command_slots.h"
#include "document/csv_file.h"
#include "platform/common_dialog.h"
#include "platform/message_sink.h"

#include <QCoreApplication>

namespace plimo {

namespace {

const QString kCsvExtension = QStringLiteral("CSV");

void prepareDialog(CommonDialog& dialog, const QString& title, const QString& labelFileName) {
    dialog.dialogTitle = title;
    dialog.filter = QCoreApplication::translate("plimo::CsvCommands", "CSVﾌｧｲﾙ(*.CSV)|*.CSV");
    dialog.defaultExt = kCsvExtension;
    dialog.fileName = csvInitialFileName(labelFileName);
}

} // namespace

QString csvInitialFileName(const QString& labelFileName) {
    constexpr qsizetype kReplaced = 3;
    if (labelFileName.size() < kReplaced)
        return labelFileName + QStringLiteral(".csv");
    return labelFileName.left(labelFileName.size() - kReplaced) + QStringLiteral("csv");
}

void saveCsvCommand(CommandContext& context) {
    CommonDialog& dialog = context.commonDialog;
    prepareDialog(dialog, QCoreApplication::translate("plimo::CsvCommands", "CSVﾌｧｲﾙの保存"),
                  context.state.session.fileName);
    dialog.cancelError = false;
    // A cancelled dialog leaves the proposed name in place; it must not be written to.
    if (!dialog.showSave())
        return;
    const QString path = dialog.fileName;
    if (!path.isEmpty()) {
        const SaveResult saved = writeCsvFile(path, context.state.document);
        if (!saved.saved) {
            context.messages.show(csvFailureMessage(path, saved.reason));
            return;
        }
    }
    context.state.refreshPreview();
}

void loadCsvCommand(CommandContext& context) {
    CommonDialog& dialog = context.commonDialog;
    prepareDialog(dialog, QCoreApplication::translate("plimo::CsvCommands", "CSVﾌｧｲﾙの読込"),
                  context.state.session.fileName);
    dialog.cancelError = true;
    if (!dialog.showOpen())
        return;
    const QString path = dialog.fileName;
    QString note;
    if (!path.isEmpty()) {
        const LoadResult loaded = readCsvFile(path, context.state.document);
        if (!loaded.loaded()) {
            context.messages.show(csvFailureMessage(path, loaded.reason));
            // The texts read before the file ended stay in the label, so the screen shows them.
            context.state.refreshPreview();
            return;
        }
        note = csvReplacedBytesNote(loaded);
    }
    const QString loadedText =
        QCoreApplication::translate("plimo::CsvCommands", "CSVﾌｧｲﾙを読み込みました。\r");
    // A file that was not all text is no plain success: the user is told what was replaced.
    if (note.isEmpty())
        context.messages.show(
            {kApplicationTitle, loadedText, MessageIcon::None, MessageButtons::Ok});
    else
        context.messages.show({kApplicationTitle, loadedText + QLatin1Char('\n') + note,
                               MessageIcon::Exclamation, MessageButtons::Ok});
    context.state.refreshPreview();
}

} // namespace plimo
