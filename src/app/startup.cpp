// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "document/startup_load.h"

namespace plimo {

// Prepares the label for the window: the reset must come before the load, which it would wipe, and
// the warning after it, from its result.
StartupLoad startUp(AppState& state, const QString& argument, MessageSink& messages,
                    const Clock& clock) {
    state.session.lineBreak = kLineBreak;
    resetDocument(state.document, state.session, clock);
    StartupLoad load{loadLabelArgument(state, argument, messages), {}};
    load.warning = startupLoadWarning(load.result, labelFilePath(state.session));
    return load;
}

} // namespace plimo
