#include "directory_list_box.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStyle>

namespace plimo {

namespace {

constexpr int kPathRole = Qt::UserRole;

} // namespace

bool folderCanBeListed(const QString& folder) {
    const QFileInfo info(folder);
    return info.isAbsolute() && info.isDir() && info.isReadable() && info.isExecutable();
}

DirectoryListBox::DirectoryListBox(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setRootIsDecorated(false);
    setIndentation(10);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { setPath(item->data(0, kPathRole).toString()); });
}

bool DirectoryListBox::setPath(const QString& folder) {
    const QString clean = QDir::cleanPath(folder);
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
    for (const QString& name : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        walked += QLatin1Char('/') + name;
        auto* item = new QTreeWidgetItem(current, QStringList{name});
        item->setIcon(0, open);
        item->setData(0, kPathRole, walked);
        current->setExpanded(true);
        current = item;
    }
    const QStringList inside =
        QDir(clean).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const QString prefix = clean == QStringLiteral("/") ? clean : clean + QLatin1Char('/');
    for (const QString& name : inside) {
        auto* item = new QTreeWidgetItem(current, QStringList{name});
        item->setIcon(0, closed);
        item->setData(0, kPathRole, prefix + name);
    }
    current->setExpanded(true);
    setCurrentItem(current);
    scrollToItem(current, QAbstractItemView::PositionAtTop);

    if (clean == path_)
        return true;
    path_ = clean;
    emit pathChanged(path_);
    return true;
}

} // namespace plimo
