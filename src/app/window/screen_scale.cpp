// SPDX-License-Identifier: GPL-3.0-or-later
#include "screen_scale.h"

#include "app/window/recent_labels.h"
#include "platform/units.h"

#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <array>
#include <cmath>

namespace plimo {

namespace {

double fewestPerMm() {
    return kFewestScreenDotsPerInch / units::kMmPerInch;
}

double mostPerMm() {
    return kMostScreenDotsPerInch / units::kMmPerInch;
}

bool plausiblePerMm(double perMm) {
    return std::isfinite(perMm) && perMm >= fewestPerMm() && perMm <= mostPerMm();
}

// Monitors that know only their shape report it in place of their size: 16 × 9, 160 × 90 and
// the like, which at any resolution would make a real size that is nothing of the kind.
bool isAspectRatio(QSizeF mm) {
    static constexpr std::array<std::array<int, 2>, 8> kRatios = {
        {{16, 9}, {16, 10}, {4, 3}, {5, 4}, {3, 2}, {21, 9}, {64, 27}, {5, 3}}};
    for (const auto& [w, h] : kRatios) {
        for (int times : {1, 10}) {
            if (mm == QSizeF(w * times, h * times) || mm == QSizeF(h * times, w * times))
                return true;
        }
    }
    return false;
}

// Pixels that stand further apart one way than the other by more than this are a report that
// is wrong, not a screen.
constexpr double kMostAxisDifference = 0.1;

QString keyOf(const ScreenReport& screen) {
    const QString name = QStringLiteral("%1 %2x%3")
                             .arg(screen.name)
                             .arg(screen.devicePixels.width())
                             .arg(screen.devicePixels.height());
    // A screen's name may hold anything, the key separator "/" included.
    return QStringLiteral("screens/") + QString::fromLatin1(QUrl::toPercentEncoding(name)) +
           QStringLiteral("/devicePixelsPerMm");
}

} // namespace

std::optional<double> reportedDevicePixelsPerMm(const ScreenReport& screen) {
    const QSizeF mm = screen.physicalSizeMm;
    if (!(mm.width() > 0) || !(mm.height() > 0) || screen.devicePixels.isEmpty() ||
        isAspectRatio(mm))
        return std::nullopt;
    const double acrossPerMm = screen.devicePixels.width() / mm.width();
    const double downPerMm = screen.devicePixels.height() / mm.height();
    if (!plausiblePerMm(acrossPerMm) || !plausiblePerMm(downPerMm) ||
        std::abs(acrossPerMm - downPerMm) > kMostAxisDifference * std::max(acrossPerMm, downPerMm))
        return std::nullopt;
    return (acrossPerMm + downPerMm) / 2;
}

RealSize realSizeOn(const ScreenReport& screen, std::optional<double> calibratedDevicePixelsPerMm) {
    const double ratio = screen.devicePixelRatio > 0 ? screen.devicePixelRatio : 1;
    if (calibratedDevicePixelsPerMm && plausiblePerMm(*calibratedDevicePixelsPerMm))
        return {*calibratedDevicePixelsPerMm / ratio, RealSizeSource::Calibration};
    if (const std::optional<double> reported = reportedDevicePixelsPerMm(screen))
        return {*reported / ratio, RealSizeSource::Reported};
    return {units::mmToScreenDots(1), RealSizeSource::Assumed};
}

ScreenCalibrations::ScreenCalibrations(QString settingsPath)
    : settingsPath_(settingsPath.isEmpty() ? RecentLabels::programSettingsPath()
                                           : std::move(settingsPath)) {
}

std::optional<double> ScreenCalibrations::devicePixelsPerMm(const ScreenReport& screen) const {
    const QSettings settings(settingsPath_, QSettings::IniFormat);
    bool ok = false;
    const double value = settings.value(keyOf(screen)).toDouble(&ok);
    if (!ok || !plausiblePerMm(value))
        return std::nullopt;
    return value;
}

bool ScreenCalibrations::store(const ScreenReport& screen, double devicePixelsPerMm) {
    if (!plausiblePerMm(devicePixelsPerMm))
        return false;
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.setValue(keyOf(screen), devicePixelsPerMm);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool ScreenCalibrations::forget(const ScreenReport& screen) {
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.remove(keyOf(screen));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace plimo
