// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

class QScreen;

namespace plimo {

// What the window system says about one screen: its name, its size in its own pixels, how many
// of those a logical pixel takes (the desktop's scale), and its physical size, which may be
// missing (zero) or nonsense (an aspect ratio that a monitor's data gives in place of a size).
struct ScreenReport {
    QString name;
    QSize devicePixels;
    double devicePixelRatio = 1;
    QSizeF physicalSizeMm;

    bool operator==(const ScreenReport&) const = default;
};

// The seam that reads a screen's report, so that tests can give any screen any size.
class ScreenReader {
public:
    virtual ~ScreenReader() = default;
    virtual ScreenReport report(const QScreen& screen) const;
};

} // namespace plimo
