// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_fallback.h"

#include "document/label_document.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"

namespace plimo {

namespace {

const QString kFontErrorTitle = QStringLiteral("Font Error");
const QString kFontErrorText =
    QStringLiteral("存在しないフォント名ですので、フォント名をSystemに設定します。");

} // namespace

bool keepInstalledFont(QString& family, const FontCatalogue& fonts, MessageSink& messages) {
    if (fonts.isInstalled(family))
        return true;
    messages.show({kFontErrorTitle, kFontErrorText, MessageIcon::None, MessageButtons::Ok});
    family = kDefaultFont;
    return false;
}

} // namespace plimo
