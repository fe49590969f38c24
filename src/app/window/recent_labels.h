// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/command_slots.h"
#include "document/file_result.h"

#include <QString>
#include <QStringList>

namespace plimo {

class MessageSink;

// The label files last loaded or saved, newest first, kept in the program's settings file
// (~/.config/plimo/plimo.conf, beside the printers' calibrations) so that the next run finds them.
class RecentLabels {
public:
    static constexpr int kMaxFiles = 8;

    // The program's settings file unless a test names another.
    explicit RecentLabels(QString settingsPath = programSettingsPath());

    static QString programSettingsPath();

    QStringList files() const;
    // Puts the file at the top, once; the oldest beyond kMaxFiles drop off. A name that is no
    // file on the disk (a new label's "new.cab", a folder) is not a label to come back to and is
    // not added.
    void add(const QString& path);
    void remove(const QString& path);

private:
    void store(const QStringList& files);

    QString settingsPath_;
};

// The label named on the command line, once start-up has read it: noted when a file was named
// and loaded; a start on a new label notes nothing, even where a file of its name lies in the
// working folder.
void noteStartupLabel(RecentLabels& recent, const QString& argument, const LoadResult& load,
                      const QString& path);

} // namespace plimo
