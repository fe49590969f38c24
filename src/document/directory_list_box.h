// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTreeWidget>

namespace plimo {

// Dir1: the folders from the top of the file system down to the current one, each shown open,
// then the folders inside the current one. A double-click opens a folder. Hidden folders are
// left out, unless they lie on the way to the current one.
class DirectoryListBox : public QTreeWidget {
    Q_OBJECT

public:
    explicit DirectoryListBox(QWidget* parent = nullptr);

    // The folder shown, absolute and without a trailing '/' ("/" for the top).
    QString path() const { return path_; }
    // Shows an absolute folder. False when it is no folder that can be listed; nothing changes.
    bool setPath(const QString& folder);

signals:
    void pathChanged(const QString& path);

protected:
    // Every folder on the way is open and the user opens folders by double-clicking, so there is
    // nothing to fold: no branch arrows, only the indent.
    void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

private:
    QString path_;
};

// Whether an absolute folder exists and its entries can be listed.
bool folderCanBeListed(const QString& folder);

// The names of a folder's regular files or of its folders (links followed), hidden ones left
// out, sorted by name regardless of case. The names are the system's bytes as decodeFileName
// gives them, so that each one names its file again, whatever bytes it holds.
enum class EntryKind { Files, Folders };
QStringList folderEntries(const QString& folder, EntryKind kind);

} // namespace plimo
