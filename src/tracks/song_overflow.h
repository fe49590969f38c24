// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"

#include <QChar>

namespace plimo {

// How many lines of a side's song list the printed card lets run below the song panel's fold (into
// the illustration panel or off the card), counted with the geometry and the line height that
// printing uses, so that the figure matches the paper. 0 for a case kind without a geometry.
int songOverflowLines(const LabelDocument& document, QChar side);
// The same for a list of printedLines lines (up to its last with text) whose line height is
// known already.
int songOverflowLines(const QString& caseKind, QChar side, int printedLines, double lineHeightMm);

// How many lines of a side's song list the printed card draws past the side's panel (across the
// divider between the sides or off the card's edge), among the lines that start on the card:
// each placed and measured as printing places and measures it, in the side's font.
int songWideLines(const LabelDocument& document, QChar side);
// The same for the title's lines, whose panel is the card's whole width.
int titleWideLines(const LabelDocument& document);

// The printed height of one line of that side's song list, in millimetres.
double songLineHeightMm(const LabelDocument& document, QChar side);

} // namespace plimo
