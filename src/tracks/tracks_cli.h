// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo::cli {
class Registry;
}

namespace plimo {

// --import-tracks SOURCE [--side A|B|both], options of --dump and --convert.
void registerTracksCliOptions(cli::Registry& registry);

} // namespace plimo
