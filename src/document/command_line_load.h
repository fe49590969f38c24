// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/file_result.h"
#include "document/label_document.h"

#include <QStringList>

namespace plimo {

class Clock;
class MessageSink;

// Loads the label for a window-less command the way start-up does: resetDocument, then FILE split
// at its last '/'. A failure other than an unknown header (whose message the sink has shown) is
// reported as one line on standard error.
LoadResult loadCommandLineLabel(AppState& state, const QString& file, MessageSink& messages,
                                const Clock& clock);

// 0 for a load that succeeded (or no file), 2 for an unknown header, 1 for any other failure.
int exitStatusOf(const LoadResult& result);

// One line on standard error: "plimo: " and the text.
void printCommandLineError(const QString& text);

// The exit status of a command that ends by writing the file at path: 0 when it was written,
// else 1, with the reason on standard error.
int exitStatusOfSave(const QString& path, const SaveResult& result);

// A command that writes out from the labels inputs must not write over one of them: out replaces
// its file, and a label drawn or exported over itself is lost. The message that says so when out
// is one of inputs (through a link, a hard link or another spelling of its path), else empty.
QString outputOverInputMessage(const QString& out, const QStringList& inputs);

} // namespace plimo
