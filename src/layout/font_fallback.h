// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

class FontCatalogue;
class MessageSink;

// The one fallback of a font family that is not installed, wherever a label's font is applied
// (the preview's standard texts, the font boxes of the dialogs): the user is told ("Font Error")
// and the family becomes the default font. True when the family is installed and stays.
bool keepInstalledFont(QString& family, const FontCatalogue& fonts, MessageSink& messages);

} // namespace plimo
