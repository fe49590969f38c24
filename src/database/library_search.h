// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

namespace plimo {

// The first line of text (lines end in CR LF, or LF alone) whose folded form holds
// foldedQuery, as the label holds it.
struct FoundLine {
    bool found = false;
    QString line;
};
FoundLine findFoldedLine(const QString& text, const QString& foldedQuery);

// The query as both engines look for it: folded, and without the spaces around it.
QString foldedQuery(const QString& text);

// The number of songs a side's text holds: its lines that are not blank.
int songLineCount(const QString& text);

} // namespace plimo
