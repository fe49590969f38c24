// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_list_box.h"

#include "document/directory_list_box.h"

#include "platform/file_name.h"

#include <QDir>
#include <QRegularExpression>

namespace plimo {

FileListBox::FileListBox(QString pattern, QWidget* parent)
    : QListWidget(parent), pattern_(std::move(pattern)) {
}

bool FileListBox::setPath(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    // Checked before path_ and the items are touched, so a refused folder leaves the old listing
    // whole.
    if (!folderCanBeListed(clean))
        return false;
    path_ = clean;
    clear();
    // The converted expression is anchored at both ends: "*.cab" takes "a.cab" but not
    // "a.cab.bak".
    const QRegularExpression matches(QRegularExpression::wildcardToRegularExpression(pattern_),
                                     QRegularExpression::CaseInsensitiveOption);
    for (const QString& name : folderEntries(clean, EntryKind::Files)) {
        // The pattern is text; what is no text in a name is matched as U+FFFD.
        const QString shown = displayFileName(name);
        if (!matches.match(shown).hasMatch())
            continue;
        // Passing the list as parent appends the item and gives the list ownership of it.
        auto* item = new QListWidgetItem(shown, this);
        // Two names that differ only in undecodable bytes can look alike, so the text cannot stand
        // in for this.
        item->setData(Qt::UserRole, name);
    }
    return true;
}

QString FileListBox::fileName(const QListWidgetItem* item) {
    return item->data(Qt::UserRole).toString();
}

} // namespace plimo
