// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

namespace plimo {

// The store's file, looked up in the current working directory, and the Access file that earlier
// versions kept the same table in.
inline const QString kStoreFileName = QStringLiteral("Plimodb.sqlite");
inline const QString kAccessFileName = QStringLiteral("Plimodb.mdb");
inline const QString kLabelTable = QStringLiteral("Label_Index");

// One stored label as the window sees it. A field that holds no value (SQL NULL, which only an
// import from Access brings in) reads as an empty text.
struct LabelRecord {
    qint64 id = 0; // the integer key; the view's order is the order of the keys
    QString title;
    QString sideA;
    QString sideB;

    bool operator==(const LabelRecord&) const = default;
};

// A row of an Access file's table as it is, a field with no value included: the import keeps
// such a field as SQL NULL rather than turning it into an empty text.
struct AccessLabelRow {
    std::optional<QString> title;
    std::optional<QString> sideA;
    std::optional<QString> sideB;

    bool operator==(const AccessLabelRow&) const = default;
};

} // namespace plimo
