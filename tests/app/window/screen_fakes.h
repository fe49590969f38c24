// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/screen_report.h"

#include <QScreen>

#include <optional>

// A screen that reports the physical size a test gives it, and otherwise what the window
// system says.
namespace plimo::test {

class FakeScreenReader final : public ScreenReader {
public:
    ScreenReport report(const QScreen& screen) const override {
        ScreenReport report = ScreenReader::report(screen);
        if (physicalSizeMm)
            report.physicalSizeMm = *physicalSizeMm;
        else if (dotsPerInch)
            report.physicalSizeMm = QSizeF(report.devicePixels) * 25.4 / *dotsPerInch;
        return report;
    }

    // The screen's own pixels per inch that its reported size makes, or that size itself.
    std::optional<double> dotsPerInch;
    std::optional<QSizeF> physicalSizeMm;
};

} // namespace plimo::test
