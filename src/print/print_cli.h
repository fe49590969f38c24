#pragma once

#include <QImage>
#include <QString>

namespace plimo::cli {
class Registry;
}

namespace plimo {

struct LabelDocument;

// Shared by --export and --print. The registry keeps one entry for each option, so it is
// registered once, here, for both.
inline const QString kWithPictureOption = QStringLiteral("--with-picture");

// The illustration a window-less mode draws with --with-picture: the picture the label names, or
// none when it cannot be loaded, which is said on one line of standard error.
QImage commandLinePicture(const LabelDocument& document);

// --export, with --dpi and --with-picture.
void registerExportCliMode(cli::Registry& registry);

} // namespace plimo
