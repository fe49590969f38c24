// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_fallback.h"

#include "document/label_document.h"
#include "layout/card_geometry.h"
#include "platform/font_catalogue.h"
#include "platform/message_sink.h"

#include <QCoreApplication>

namespace plimo {

bool keepInstalledFont(QString& family, const FontCatalogue& fonts, MessageSink& messages) {
    if (fonts.isInstalled(family))
        return true;
    messages.show({QCoreApplication::translate("plimo::FontFallback", "Font Error"),
                   QCoreApplication::translate(
                       "plimo::FontFallback",
                       "存在しないフォント名ですので、フォント名をSystemに設定します。"),
                   MessageIcon::None, MessageButtons::Ok});
    family = kDefaultFont;
    return false;
}

void applyStandardFontRule(LabelDocument& document, const FontCatalogue& fonts,
                           MessageSink& messages) {
    const CardGeometry* card = findCardGeometry(document.caseKind);
    if (!card)
        return;
    // The two sides' headings and the tape line, then the date and source lines: one each for
    // both sides, or one of both for a side where the card joins them.
    int texts = 3 + (card->sideADateSourceLine ? 2 : 4);
    if (document.sealCount == 1 || document.sealCount == 2)
        texts += document.sealCount;
    for (int i = 0; i < texts; ++i)
        keepInstalledFont(document.standardFont, fonts, messages);
}

} // namespace plimo
