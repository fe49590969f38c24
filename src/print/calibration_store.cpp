// SPDX-License-Identifier: GPL-3.0-or-later
#include "calibration_store.h"

#include "platform/settings_file.h"

#include <QLocale>
#include <QSettings>
#include <QUrl>

#include <cmath>

namespace plimo {

namespace {

// Parses and formats calibration values and keeps them per printer in the settings file. Typed
// text and values read from the file pass the same range checks, so a damaged entry yields its
// fallback and not an extreme correction. Loading and storing share groupOf and these key names;
// changing either would cut users off from what they have already stored.
const QString kOffsetX = QStringLiteral("offsetXMm");
const QString kOffsetY = QStringLiteral("offsetYMm");
const QString kScaleX = QStringLiteral("scaleXPercent");
const QString kScaleY = QStringLiteral("scaleYPercent");

std::optional<double> numberFromText(const QString& text) {
    // NFKC turns full-width digits, signs and the full-width full stop into ASCII.
    const QString plain = text.normalized(QString::NormalizationForm_KC).trimmed();
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool offsetAllowed(double mm) {
    return std::isfinite(mm) && std::abs(mm) <= kLargestOffsetMm;
}

bool scaleAllowed(double percent) {
    return std::isfinite(percent) && percent >= kSmallestScalePercent &&
           percent <= kLargestScalePercent;
}

// A printer's name may hold anything, the key separator "/" included.
QString groupOf(const QString& printerName) {
    // Encoding turns "/" into %2F, so a printer called "A/B" stays one group and does not become a
    // group within a group.
    return QStringLiteral("calibration/") +
           QString::fromLatin1(QUrl::toPercentEncoding(printerName));
}

QSettings settingsFile() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganisation,
                     kSettingsApplication);
}

double storedValue(const QSettings& settings, const QString& key, double fallback,
                   bool (*allowed)(double)) {
    bool ok = false;
    // A missing key gives an invalid QVariant, which leaves ok false, so each value falls back on
    // its own.
    const double value = settings.value(key).toDouble(&ok);
    return ok && allowed(value) ? value : fallback;
}

} // namespace

std::optional<double> offsetMmFromText(const QString& text) {
    const std::optional<double> value = numberFromText(text);
    return value && offsetAllowed(*value) ? value : std::nullopt;
}

std::optional<double> scalePercentFromText(const QString& text) {
    const std::optional<double> value = numberFromText(text);
    return value && scaleAllowed(*value) ? value : std::nullopt;
}

QString calibrationValueText(double value) {
    // Twelve significant digits hide binary rounding, so 0.1 + 0.2 shows as 0.3, and the C locale
    // writes the decimal point that numberFromText expects.
    return QLocale::c().toString(value, 'g', 12);
}

PrintCalibration loadCalibration(const QString& printerName) {
    PrintCalibration calibration;
    if (printerName.isEmpty())
        return calibration;
    QSettings settings = settingsFile();
    settings.beginGroup(groupOf(printerName));
    calibration.offsetXMm = storedValue(settings, kOffsetX, 0, offsetAllowed);
    calibration.offsetYMm = storedValue(settings, kOffsetY, 0, offsetAllowed);
    calibration.scaleXPercent = storedValue(settings, kScaleX, 100, scaleAllowed);
    calibration.scaleYPercent = storedValue(settings, kScaleY, 100, scaleAllowed);
    return calibration;
}

// The values have to be within the limits already, because loadCalibration replaces others with
// the fallback.
bool storeCalibration(const QString& printerName, const PrintCalibration& calibration) {
    if (printerName.isEmpty())
        return false;
    QSettings settings = settingsFile();
    settings.beginGroup(groupOf(printerName));
    settings.setValue(kOffsetX, calibration.offsetXMm);
    settings.setValue(kOffsetY, calibration.offsetYMm);
    settings.setValue(kScaleX, calibration.scaleXPercent);
    settings.setValue(kScaleY, calibration.scaleYPercent);
    settings.endGroup();
    // setValue alone may leave the change in memory; sync writes it out now, so that status can
    // tell whether the write failed.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace plimo
