#pragma once

namespace plimo::cli {
class Registry;
}

namespace plimo {

// --dump and --convert.
void registerDocumentCliModes(cli::Registry& registry);

} // namespace plimo
