// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

// For the window-less import, around the reading of an Access file: a damaged file can crash the
// library that reads it. While a guard lives, such a crash prints line (and a line break) on
// standard error and ends the process with status 1, as any other refused file does; nothing
// has been written by then. What the library prints on its own is held back, so that standard
// error carries only the program's reason. One guard at a time.
//
// A library that runs out of memory may end the process on its own as well (GLib's allocator
// does): that prints outOfMemoryLine instead, and also ends with status 1.
class CrashGuard {
public:
    CrashGuard(const QString& line, const QString& outOfMemoryLine);
    ~CrashGuard();
    CrashGuard(const CrashGuard&) = delete;
    CrashGuard& operator=(const CrashGuard&) = delete;
};

} // namespace plimo
