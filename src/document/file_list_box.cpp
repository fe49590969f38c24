#include "file_list_box.h"

#include "document/directory_list_box.h"

#include <QDir>

namespace plimo {

FileListBox::FileListBox(QString pattern, QWidget* parent)
    : QListWidget(parent), pattern_(std::move(pattern)) {
}

bool FileListBox::setPath(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
    if (!folderCanBeListed(clean))
        return false;
    path_ = clean;
    clear();
    // Without QDir::CaseSensitive the name filter ignores case.
    addItems(QDir(clean).entryList({pattern_}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    return true;
}

} // namespace plimo
