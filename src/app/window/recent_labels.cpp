// SPDX-License-Identifier: GPL-3.0-or-later
#include "recent_labels.h"

#include "document/label_document.h"
#include "platform/file_name.h"
#include "platform/settings_file.h"

#include <QDir>
#include <QSettings>

#include <optional>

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
    for (const QVariant& entry : settings.value(kRecentKey).toList()) {
        const QString file = entry.typeId() == QMetaType::QByteArray
                                 ? decodeFileName(entry.toByteArray())
                                 : entry.toString();
        if (!file.isEmpty() && !files.contains(file) && files.size() < kMaxFiles)
            files << file;
    }
    return files;
}

void RecentLabels::add(const QString& path) {
    // Asked with the name's own bytes, as the load reads them, so that a name that is no UTF-8
    // is listed too.
    if (!isRegularFile(path))
        return;
    // By its characters only, which keep the name's stray bytes (QFileInfo would make them
    // U+FFFD on the way).
    QString absolute = path;
    if (!absolute.startsWith(QLatin1Char('/'))) {
        const QString folder = workingDirectory();
        if (folder.isEmpty())
            return;
        absolute = folder + QLatin1Char('/') + path;
    }
    absolute = QDir::cleanPath(absolute);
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
    // The settings file is text: a name that is no UTF-8 would come back with U+FFFD in place of
    // its stray bytes and name no file, so such a name is kept as its bytes.
    QVariantList entries;
    for (const QString& file : files) {
        const std::optional<QByteArray> bytes = encodeFileName(file);
        if (bytes && QString::fromUtf8(*bytes) != file)
            entries.append(*bytes);
        else
            entries.append(file);
    }
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.setValue(kRecentKey, entries);
}

void noteStartupLabel(RecentLabels& recent, const QString& argument, const LoadResult& load,
                      const QString& path) {
    if (!argument.isEmpty() && load.loaded())
        recent.add(path);
}

} // namespace plimo
