// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

class FontCatalogue;
struct LabelDocument;
class MessageSink;

// The one fallback of a font family that is not installed, wherever a label's font is applied
// (the preview's standard texts, the font boxes of the dialogs): the user is told ("Font Error")
// and the family becomes the default font. True when the family is installed and stays.
bool keepInstalledFont(QString& family, const FontCatalogue& fonts, MessageSink& messages);

// The rule of the standard font, as the preview applies it, for the printed card, the exports and
// the command line, which show no preview: each standard text the card has (the headings and
// lines, and the seal labels it prints) checks the font in turn, so a font that is not installed
// is told about once and replaced, and a default that is not installed either is told about at
// every one. A case kind without a geometry lays out nothing and changes nothing.
void applyStandardFontRule(LabelDocument& document, const FontCatalogue& fonts,
                           MessageSink& messages);

} // namespace plimo
