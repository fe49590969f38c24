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

QString nameOf(const QString& screenName, QSize devicePixels) {
    return QStringLiteral("%1 %2x%3")
        .arg(screenName)
        .arg(devicePixels.width())
        .arg(devicePixels.height());
}

const QString kScreensGroup = QStringLiteral("screens");
const QString kPerMmKey = QStringLiteral("devicePixelsPerMm");

QString keyOf(const QString& name) {
    // A screen's name may hold anything, the key separator "/" included.
    return kScreensGroup + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(name)) +
           QLatin1Char('/') + kPerMmKey;
}

// The keys of the measures kept for this screen: its name at its size in pixels. At a
// fractional desktop scale the window system gives the screen's size in logical pixels, so its
// own pixels are known only to within the scale: 1280 × 1024 at 150 % comes back as 1280 × 1025.
// A measure kept at one scale is the same screen's at another.
QStringList keysOf(const QSettings& settings, const ScreenReport& screen) {
    const int slack = int(std::ceil(std::max(screen.devicePixelRatio, 1.0)));
    QStringList keys;
    const QStringList all = settings.allKeys();
    for (const QString& key : all) {
        const QStringList parts = key.split(QLatin1Char('/'));
        if (parts.size() != 3 || parts[0] != kScreensGroup || parts[2] != kPerMmKey)
            continue;
        const QString name = QUrl::fromPercentEncoding(parts[1].toLatin1());
        const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
        if (space < 0 || name.left(space) != screen.name)
            continue;
        const QStringList size = name.mid(space + 1).split(QLatin1Char('x'));
        bool wide = false;
        bool high = false;
        const int width = size.value(0).toInt(&wide);
        const int height = size.value(1).toInt(&high);
        if (size.size() == 2 && wide && high &&
            std::abs(width - screen.devicePixels.width()) <= slack &&
            std::abs(height - screen.devicePixels.height()) <= slack)
            keys.append(key);
    }
    // The exact one first.
    const QString exact = keyOf(nameOf(screen.name, screen.devicePixels));
    if (keys.removeAll(exact) > 0)
        keys.prepend(exact);
    return keys;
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
    for (const QString& key : keysOf(settings, screen)) {
        bool ok = false;
        const double value = settings.value(key).toDouble(&ok);
        if (ok && plausiblePerMm(value))
            return value;
    }
    return std::nullopt;
}

bool ScreenCalibrations::store(const ScreenReport& screen, double devicePixelsPerMm) {
    if (!plausiblePerMm(devicePixelsPerMm))
        return false;
    QSettings settings(settingsPath_, QSettings::IniFormat);
    for (const QString& key : keysOf(settings, screen))
        settings.remove(key);
    settings.setValue(keyOf(nameOf(screen.name, screen.devicePixels)), devicePixelsPerMm);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool ScreenCalibrations::forget(const ScreenReport& screen) {
    QSettings settings(settingsPath_, QSettings::IniFormat);
    for (const QString& key : keysOf(settings, screen))
        settings.remove(key);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace plimo
