// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/library_store.h"

namespace plimo {

QString whereName(LibraryWhere where) {
    switch (where) {
    case LibraryWhere::Title:
        return QStringLiteral("title");
    case LibraryWhere::SideA:
        return QStringLiteral("A");
    case LibraryWhere::SideB:
        return QStringLiteral("B");
    }
    return {};
}

QString librarySearchText(const QString& text) {
    return text;
}

struct LibraryStore::State {};

LibraryStore::LibraryStore() = default;
LibraryStore::~LibraryStore() {
    close();
}
QString LibraryStore::open(const StoreLocation&) {
    return QStringLiteral("not yet");
}
void LibraryStore::close() {
}
StoreResult<qint64> LibraryStore::count() {
    return {};
}
StoreResult<std::vector<LibraryEntry>> LibraryStore::entries(qint64, int, LibrarySort, bool) {
    return {};
}
StoreResult<std::vector<LibraryMatch>> LibraryStore::search(const QString&, int) {
    return {};
}
StoreResult<std::optional<QByteArray>> LibraryStore::labelFile(qint64) {
    return {};
}
StoreResult<std::optional<qint64>> LibraryStore::addLabel(const LabelDocument&, const QString&) {
    return {};
}
LibraryAddReport LibraryStore::addFiles(const QStringList&, const LibraryProgress&) {
    return {};
}
StoreResult<bool> LibraryStore::remove(qint64) {
    return {};
}

QString ensureLibraryTables(QSqlDatabase&, StoreEngine) {
    return {};
}
QString insertWholeLabel(QSqlDatabase&, StoreEngine, qint64, const LabelDocument&, const QString&) {
    return {};
}

} // namespace plimo
