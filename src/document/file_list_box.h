// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QListWidget>
#include <QString>

namespace plimo {

// File1: the names of the files of one folder that match its pattern, regardless of case, as
// "*.cab" also lists "OLD.CAB". Hidden files are left out. Each item shows its name as a person
// can read it and keeps the name itself (fileName()), byte for byte.
class FileListBox : public QListWidget {
    Q_OBJECT

public:
    explicit FileListBox(QString pattern, QWidget* parent = nullptr);

    // The folder listed, absolute and without a trailing '/' ("/" for the top).
    QString path() const { return path_; }
    // Lists an absolute folder. False when it is no folder that can be listed; nothing changes.
    bool setPath(const QString& folder);

    // The file an item stands for, as decodeFileName gives its bytes.
    static QString fileName(const QListWidgetItem* item);

private:
    QString pattern_;
    QString path_;
};

} // namespace plimo
