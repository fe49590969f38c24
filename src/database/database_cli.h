// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo::cli {
class Registry;
}

namespace plimo {

// --import-mdb.
void registerDatabaseCliModes(cli::Registry& registry);

} // namespace plimo
