#pragma once

namespace plimo::cli {
class Registry;
}

namespace plimo {

// --import-mdb.
void registerDatabaseCliModes(cli::Registry& registry);

} // namespace plimo
