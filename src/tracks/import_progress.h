// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>

namespace plimo {

// How far an import that runs on a thread of its own has come, and whether the user gave it up.
// The readers count the files they open (a folder's songs, a playlist's entries); the window
// reads the counts from its own thread and sets cancelled, which stops the readers before their
// next file.
struct ImportProgress {
    std::atomic<int> done{0};
    std::atomic<int> total{0};
    std::atomic<bool> cancelled{false};
};

// The progress that the readers on this thread report to, for as long as the scope lives.
class ImportProgressScope {
public:
    explicit ImportProgressScope(ImportProgress& progress);
    ~ImportProgressScope();
    ImportProgressScope(const ImportProgressScope&) = delete;
    ImportProgressScope& operator=(const ImportProgressScope&) = delete;

private:
    ImportProgress* outer_;
};

// Called by a reader before the file numbered done of total; false when the import was
// cancelled and the reader is to give up. Always true where no import watches.
bool continueImport(int done, int total);

} // namespace plimo
