#pragma once

#include <QString>

namespace plimo::cli {
class Registry;
}

namespace plimo {

// Shared by --export and --print. The registry keeps one entry for each option, so it is
// registered once, here, for both.
inline const QString kWithPictureOption = QStringLiteral("--with-picture");

// --export, with --dpi and --with-picture.
void registerExportCliMode(cli::Registry& registry);

} // namespace plimo
