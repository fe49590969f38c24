// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/track_readers.h"

#include <functional>

namespace plimo {

class CommandSlots;

// What turns the chosen path into a track list; it runs on a thread of its own.
using TrackSourceReader = std::function<TrackRead(const QString& path)>;

// "曲目の取込…": a track list into one side's song list (each side's menu) or into both (the file
// menu), after a preview of the lines that the user confirms.
// The reading runs off the window's thread: a progress window with 取消 comes up when it takes
// longer than a moment, the window goes on repainting, and a cancelled import leaves the label as
// it was. Only the window's thread touches the label.
void registerTrackImportCommands(CommandSlots& commandSlots);
// Whether a read that the user cancelled still runs (in TagLib, until its file ends): the program
// then ends without waiting for it.
bool trackReadsRunning();
// The same commands with another reader, for a reader that takes its time.
void registerTrackImportCommandsReadingWith(CommandSlots& commandSlots, TrackSourceReader reader);

} // namespace plimo
