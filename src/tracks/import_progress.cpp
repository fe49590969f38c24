// SPDX-License-Identifier: GPL-3.0-or-later
#include "import_progress.h"

namespace plimo {

namespace {

// One import per thread; the readers' signatures stay those of the command line.
thread_local ImportProgress* current = nullptr;

} // namespace

ImportProgressScope::ImportProgressScope(ImportProgress& progress) : outer_(current) {
    current = &progress;
}

ImportProgressScope::~ImportProgressScope() {
    current = outer_;
}

bool continueImport(int done, int total) {
    if (!current)
        return true;
    current->total.store(total, std::memory_order_relaxed);
    current->done.store(done, std::memory_order_relaxed);
    return !current->cancelled.load(std::memory_order_relaxed);
}

} // namespace plimo
