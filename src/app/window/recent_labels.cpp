// SPDX-License-Identifier: GPL-3.0-or-later
#include "recent_labels.h"

#include "document/label_document.h"
#include "platform/settings_file.h"

#include <QFileInfo>
#include <QSettings>

namespace plimo {

namespace {

const QString kRecentKey = QStringLiteral("recent/labels");

} // namespace

RecentLabels::RecentLabels(QString settingsPath) : settingsPath_(std::move(settingsPath)) {
}

QString RecentLabels::programSettingsPath() {
    return plimo::programSettingsPath();
}

QStringList RecentLabels::files() const {
    const QSettings settings(settingsPath_, QSettings::IniFormat);
    QStringList files;
    // A settings file edited by hand may hold anything: empty entries, doubles, too many.
    for (const QString& file : settings.value(kRecentKey).toStringList()) {
        if (!file.isEmpty() && !files.contains(file) && files.size() < kMaxFiles)
            files << file;
    }
    return files;
}

void RecentLabels::add(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return;
    const QString absolute = file.absoluteFilePath();
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kMaxFiles)
        list.removeLast();
    store(list);
}

void RecentLabels::remove(const QString& path) {
    QStringList list = files();
    if (list.removeAll(path) > 0)
        store(list);
}

void RecentLabels::store(const QStringList& files) {
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.setValue(kRecentKey, files);
}

void noteStartupLabel(RecentLabels& recent, const QString& argument, const LoadResult& load,
                      const QString& path) {
    if (!argument.isEmpty() && load.loaded())
        recent.add(path);
}

} // namespace plimo
