// SPDX-License-Identifier: GPL-3.0-or-later
#include "directory_list_box.h"

#include "platform/file_name.h"

#include <QDir>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

// Holds each item's full path, because the text shown comes from displayFileName and is not used
// to rebuild it.
constexpr int kPathRole = Qt::UserRole;

} // namespace

bool folderCanBeListed(const QString& folder) {
    // A relative path would depend on the process's working directory.
    if (!folder.startsWith(QLatin1Char('/')))
        return false;
    const std::optional<QByteArray> name = encodeFileName(folder);
    struct stat info;
    // Reading the names needs R_OK; the fstatat on each entry in folderEntries needs X_OK.
    return name && ::stat(name->constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(name->constData(), R_OK | X_OK) == 0;
}

// A folder that cannot be encoded or opened gives an empty list, just as an empty folder does, so
// setPath asks folderCanBeListed first.
QStringList folderEntries(const QString& folder, EntryKind kind) {
    QStringList names;
    const std::optional<QByteArray> encoded = encodeFileName(folder);
    if (!encoded)
        return names;
    DIR* dir = ::opendir(encoded->constData());
    if (!dir)
        return names;
    const int fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        // Drops "." and ".." together with the hidden names.
        if (entry->d_name[0] == '.')
            continue;
        struct stat info;
        // Flags of 0 follow symbolic links: a link to a folder counts as a folder, and a dangling
        // one is skipped.
        if (::fstatat(fd, entry->d_name, &info, 0) != 0)
            continue;
        if (kind == EntryKind::Files ? S_ISREG(info.st_mode) : S_ISDIR(info.st_mode))
            names.append(decodeFileName(entry->d_name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        // Names that differ only in case, such as "A" and "a", fall back to the exact comparison,
        // so their order does not depend on readdir.
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

DirectoryListBox::DirectoryListBox(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(10);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    // toString() yields a string of its own, which outlives the item that setPath deletes in
    // clear().
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { setPath(item->data(0, kPathRole).toString()); });
}

bool DirectoryListBox::setPath(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    // Checked before clear(), so a refused folder leaves the tree and path_ untouched.
    if (!folderCanBeListed(clean))
        return false;

    clear();
    const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    auto* top = new QTreeWidgetItem(this, QStringList{QStringLiteral("/")});
    top->setIcon(0, open);
    top->setData(0, kPathRole, QStringLiteral("/"));
    QTreeWidgetItem* current = top;
    QString walked;
    // For "/home/user" this nests "home" under "/" and "user" under "home", with walked growing to
    // "/home" and then "/home/user".
    for (const QString& name : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += QLatin1Char('/') + name;
        auto* item = new QTreeWidgetItem(current, QStringList{displayFileName(name)});
        item->setIcon(0, open);
        item->setData(0, kPathRole, walked);
        current->setExpanded(true);
        current = item;
    }
    const QStringList inside = folderEntries(clean, EntryKind::Folders);
    // Without the root case, "etc" under "/" would become "//etc".
    const QString prefix = clean == QStringLiteral("/") ? clean : clean + QLatin1Char('/');
    for (const QString& name : inside) {
        auto* item = new QTreeWidgetItem(current, QStringList{displayFileName(name)});
        item->setIcon(0, closed);
        item->setData(0, kPathRole, prefix + name);
    }
    current->setExpanded(true);
    setCurrentItem(current);
    scrollToItem(current, QAbstractItemView::PositionAtTop);

    // The same folder again still rereads its subfolders, but sends no signal.
    if (clean == path_)
        return true;
    path_ = clean;
    emit pathChanged(path_);
    return true;
}

} // namespace plimo
