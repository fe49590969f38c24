// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo::cli {
class Registry;
}

namespace plimo {

// --library-add, --library-search, --library-export and the --library option they share.
void registerLibraryCliModes(cli::Registry& registry);

} // namespace plimo
