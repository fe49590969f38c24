#pragma once

#include <QString>

namespace plimo::cli {
class Registry;
}

namespace plimo {

// The program started without a mode: argument is the label file to open, as one text.
int runWindowMode(const QString& argument, const cli::Registry& registry);

// Whether a window can be shown at all: a display to connect to, or a platform chosen by hand.
bool displayAvailable();

} // namespace plimo
