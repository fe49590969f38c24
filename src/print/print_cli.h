// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo::cli {
class Registry;
}

namespace plimo {

// plimo --print [--printer NAME] [--with-picture] FILE: prints the label without a window, as
// the print commands do, on the spooler's default printer or on NAME.
void registerPrintCliMode(cli::Registry& registry);

} // namespace plimo
