// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/file_result.h"
#include "document/label_document.h"

namespace plimo {

class Clock;
class MessageSink;

// The start-up of the window: the new label, then the file the command line names (the whole
// argument, split at its last '/').
struct StartupLoad {
    LoadResult result;
    // Set when the file exists but could not be read, or not to its end (startupLoadWarning): the
    // window shows it once it is up, so nobody saves a half-read label over the whole one unawares.
    QString warning;
};

StartupLoad startUp(AppState& state, const QString& argument, MessageSink& messages,
                    const Clock& clock);

} // namespace plimo
