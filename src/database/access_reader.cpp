// SPDX-License-Identifier: GPL-3.0-or-later
// mdbtools.h includes glib inside extern "C", where glib's C++ parts do not compile; glib comes
// first, and before Qt, whose keyword macros clash with its names.
#include <glib.h>

#include <mdbtools.h>

#include "access_reader.h"

#include "document/safe_save.h"

#include <QByteArray>
#include <QCoreApplication>

#include <array>
#include <memory>
#include <vector>

namespace plimo {

namespace {

// Far more than a memo field holds (65,535 characters typed in Access, three bytes each in
// UTF-8). mdbtools cuts a longer value silently; a value that reaches the end is refused rather
// than taken over cut.
constexpr size_t kBindSize = size_t{1} << 20;
constexpr int kLongestCharacter = 4;
// Jet 3 pages; a file shorter than its header page is no Access file at all.
constexpr qsizetype kSmallestPage = 2048;
QString notAccess() {
    return QCoreApplication::translate("plimo::AccessReader",
                                       "Access のデータベースファイルではありません");
}
// The row offsets of a data page carry flags in their top bits.
constexpr int kRowOffsetMask = 0x1fff;

struct HandleCloser {
    void operator()(MdbHandle* handle) const { mdb_close(handle); }
};
struct TableFreer {
    void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

struct BoundField {
    explicit BoundField(const char* fieldName) : name(fieldName) {}

    const char* name;
    int column = -1;
    std::vector<char> buffer;
    int length = 0;
};

AccessReadResult failed(QString why) {
    return {{}, std::move(why)};
}

int findColumn(MdbTableDef* table, const char* name) {
    for (unsigned i = 0; i < table->num_cols; ++i) {
        const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(table->columns, i));
        if (g_ascii_strcasecmp(column->name, name) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// mdbtools binds a field without value and an empty text alike, as ""; only the row's null mask
// tells them apart. The row just fetched is still in the page buffer.
bool fetchedFieldIsNull(MdbTableDef* table, int column, std::vector<MdbField>& fields) {
    MdbHandle* mdb = table->entry->mdb;
    int start = 0;
    size_t size = 0;
    if (table->cur_row == 0 ||
        mdb_find_row(mdb, static_cast<int>(table->cur_row) - 1, &start, &size) != 0)
        return false;
    // The count it returns comes from the row itself, which a damaged file can make up; the
    // fields it fills are always the table's columns.
    if (mdb_crack_row(table, start & kRowOffsetMask, size, fields.data()) < 0)
        return false;
    for (const MdbField& field : fields)
        if (field.colnum == column)
            return field.is_null != 0;
    return false;
}

} // namespace

AccessReadResult readAccessLabels(const QString& path) {
    // Read whole, so that the library sees a buffer: the file is never opened for writing, and
    // a name that is not found is not looked up along MDBPATH.
    QByteArray bytes;
    if (const LoadResult loaded = readWholeFile(path, bytes); !loaded.loaded())
        return failed(loaded.reason);
    if (bytes.size() < kSmallestPage)
        return failed(notAccess());
    if (qEnvironmentVariableIsEmpty("MDB_JET3_CHARSET"))
        qputenv("MDB_JET3_CHARSET", "CP932");

    const std::unique_ptr<MdbHandle, HandleCloser> mdb(
        mdb_open_buffer(bytes.data(), static_cast<size_t>(bytes.size()), MDB_NOFLAGS));
    if (!mdb)
        return failed(notAccess());
    if (!mdb_read_catalog(mdb.get(), MDB_TABLE))
        return failed(QCoreApplication::translate(
            "plimo::AccessReader", "Access ファイルの目録を読めません（ファイルが壊れています）"));
    QByteArray tableName = kLabelTable.toLatin1();
    const std::unique_ptr<MdbTableDef, TableFreer> table(
        mdb_read_table_by_name(mdb.get(), tableName.data(), MDB_TABLE));
    if (!table)
        return failed(QCoreApplication::translate("plimo::AccessReader", "表 %1 がありません")
                          .arg(kLabelTable));
    if (!mdb_read_columns(table.get()))
        return failed(QCoreApplication::translate(
                          "plimo::AccessReader", "表 %1 の列を読めません（ファイルが壊れています）")
                          .arg(kLabelTable));

    mdb_set_bind_size(mdb.get(), kBindSize);
    std::array<BoundField, 3> fields{BoundField("Title"), BoundField("SideA"), BoundField("SideB")};
    for (BoundField& field : fields) {
        field.column = findColumn(table.get(), field.name);
        if (field.column < 0)
            return failed(
                QCoreApplication::translate("plimo::AccessReader", "表 %1 に列 %2 がありません")
                    .arg(kLabelTable, QLatin1String(field.name)));
        const auto* column =
            static_cast<MdbColumn*>(g_ptr_array_index(table->columns, field.column));
        if (column->col_type != MDB_TEXT && column->col_type != MDB_MEMO)
            return failed(
                QCoreApplication::translate("plimo::AccessReader", "列 %1 が文字列ではありません")
                    .arg(QLatin1String(field.name)));
        field.buffer.resize(kBindSize);
        mdb_bind_column(table.get(), field.column + 1, field.buffer.data(), &field.length);
    }

    AccessReadResult result;
    std::vector<MdbField> cracked(table->num_cols);
    mdb_rewind_table(table.get());
    while (mdb_fetch_row(table.get())) {
        std::array<std::optional<QString>, 3> values;
        for (size_t i = 0; i < fields.size(); ++i) {
            BoundField& field = fields[i];
            if (static_cast<size_t>(field.length) + kLongestCharacter >= kBindSize)
                return failed(QCoreApplication::translate("plimo::AccessReader",
                                                          "%1 件目の %2 が長すぎて取り込めません")
                                  .arg(result.rows.size() + 1)
                                  .arg(QLatin1String(field.name)));
            if (field.length > 0)
                values[i] = QString::fromUtf8(field.buffer.data(), field.length);
            else if (!fetchedFieldIsNull(table.get(), field.column, cracked))
                values[i] = QStringLiteral("");
        }
        result.rows.append({values[0], values[1], values[2]});
    }
    // The library ends the rows at the first page it cannot read as it ends them at the last
    // one: only the table's own count tells a file that lost pages from a complete one.
    if (result.rows.size() < static_cast<qsizetype>(table->num_rows))
        return failed(
            QCoreApplication::translate("plimo::AccessReader",
                                        "表 %1 の %2 件のうち %3 件しか読めません（ファイルが壊れて"
                                        "います）")
                .arg(kLabelTable)
                .arg(table->num_rows)
                .arg(result.rows.size()));
    return result;
}

} // namespace plimo
