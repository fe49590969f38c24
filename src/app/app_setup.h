// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>

class QApplication;
class QCoreApplication;

namespace plimo {

// What every window of the program needs before the first one opens: the translations of the
// language it speaks, the Windows Japanese font families drawn with their IPA stand-ins, and the
// program's name and icon.
void prepareApplication(QApplication& application);

// Who the translations are for. The window-less modes have always spoken Japanese with Qt's own
// texts (a file's error) untranslated and the C locale's numbers, and keep that; only English
// changes them. The window takes Qt's texts and the locale in its language too.
enum class TranslationUse { CommandLine, Window };

// The program's and Qt's own texts in the language the desktop or the settings ask for. Japanese
// unless the English translation is found: its absence is one line on standard error. A second
// call for the same application only adds what the window needs beyond the command line.
void installTranslations(QCoreApplication& application, TranslationUse use);

// Where the program's translations are looked for, first to last: beside the program in the
// build tree, then in its data folder.
QStringList translationFolders();

} // namespace plimo
