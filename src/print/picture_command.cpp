// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_command.h"

#include "document/command_slots.h"
#include "platform/common_dialog.h"
#include "platform/picture_loader.h"

#include <QCoreApplication>
#include <QImage>

namespace plimo {

void runPictureCommand(CommandContext& context) {
    CommonDialog& dialog = context.commonDialog;
    dialog.dialogTitle = QCoreApplication::translate("plimo::PictureCommand", "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込");
    dialog.filter = QCoreApplication::translate("plimo::PictureCommand", "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)") +
                    QStringLiteral("|*.BMP");
    dialog.defaultExt = QStringLiteral("BMP");
    dialog.cancelError = true;
    if (!dialog.showOpen()) {
        dialog.fileName.clear();
        return;
    }
    if (dialog.fileName.isEmpty())
        return;

    PictureLoad load = loadPicture(dialog.fileName);
    if (load.loaded()) {
        context.picture = std::move(load.image);
        // Only the picture changed: a repaint shows it. A refresh would lay the whole card out
        // again, and could show the preview's own messages.
        context.state.repaintPreview();
    } else {
        dialog.fileName.clear();
    }
    context.state.document.pictureFile = dialog.fileName;
}

} // namespace plimo
