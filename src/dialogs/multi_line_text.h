// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPlainTextEdit;

namespace plimo {

// A multi-line text as the document keeps it, lines separated by CR LF, and as a text box edits
// it.
void setMultiLineText(QPlainTextEdit& box, const QString& stored);
QString multiLineText(const QPlainTextEdit& box);

} // namespace plimo
