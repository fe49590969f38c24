// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_report.h"

#include <QScreen>

#include <cmath>

namespace plimo {

// Converts Qt's logical screen size into whole device pixels, counting a ratio of zero or less as
// 1: a width of 1280 at 1.5 gives 1920.
ScreenReport ScreenReader::report(const QScreen& screen) const {
    const double ratio = screen.devicePixelRatio() > 0 ? screen.devicePixelRatio() : 1;
    const QSize logical = screen.geometry().size();
    return {screen.name(),
            QSize(int(std::lround(logical.width() * ratio)),
                  int(std::lround(logical.height() * ratio))),
            ratio, screen.physicalSize()};
}

} // namespace plimo
