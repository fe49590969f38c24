// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSettings>
#include <QString>

namespace plimo {

// The program's settings file, ~/.config/plimo/plimo.conf (under $XDG_CONFIG_HOME when set): the
// recent labels, the screen's measured scale and the printers' calibrations all live in it.
inline const QString kSettingsOrganisation = QStringLiteral("plimo");
inline const QString kSettingsApplication = QStringLiteral("plimo");

inline QString programSettingsPath() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, kSettingsOrganisation,
                     kSettingsApplication)
        .fileName();
}

} // namespace plimo
