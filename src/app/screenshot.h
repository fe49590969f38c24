// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo::cli {
class Registry;
}

namespace plimo {

// plimo --screenshot OUT.png [FILE]: the main window at its default size, as start-up leaves it,
// rendered into a PNG without a display.
void registerScreenshotMode(cli::Registry& registry);

} // namespace plimo
