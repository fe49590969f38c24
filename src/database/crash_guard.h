#pragma once

#include <QString>

namespace plimo {

// For the window-less import, around the reading of an Access file: a damaged file can crash the
// library that reads it. While a guard lives, such a crash prints line (and a line break) on
// standard error and ends the process with status 1, as any other refused file does; nothing
// has been written by then. What the library prints on its own is held back, so that standard
// error carries only the program's reason. One guard at a time.
class CrashGuard {
public:
    explicit CrashGuard(const QString& line);
    ~CrashGuard();
    CrashGuard(const CrashGuard&) = delete;
    CrashGuard& operator=(const CrashGuard&) = delete;
};

} // namespace plimo
