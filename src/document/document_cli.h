// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/cli_registry.h"

#include <functional>

namespace plimo {

struct LabelDocument;

// --dump and --convert.
void registerDocumentCliModes(cli::Registry& registry);

// What an option of --dump and --convert does to the label once it is loaded (--import-csv reads
// a CSV file into it): false when it failed, its reason then on standard error. The steps run in
// the order they were added; a step added again under the same option name replaces the first.
using LoadedLabelStep = std::function<bool(const cli::Invocation&, LabelDocument&)>;
void addLoadedLabelOption(cli::Registry& registry, cli::Option option, LoadedLabelStep step);

} // namespace plimo
