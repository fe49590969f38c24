// SPDX-License-Identifier: GPL-3.0-or-later
// The Access import, from the bytes of an Access file, read with mdbtools in this process as the
// import's child process reads it.
//
// mdbtools 1.0 (Debian 12) takes a table whose usage map is empty and then reads the map through
// a null pointer; later versions refuse such a table. The import survives it in its child process
// (see known-library-crashes/access_import/), and nearly any damage to the first pages of a file
// leads there, so inputs that do are left out: the search goes on into the rest of the file.

// glib first, outside any extern "C", as mdbtools.h needs it.
#include <glib.h>

#include <mdbtools.h>

#include "scratch_file.h"

#include "database/access_reader.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The system table that holds the catalog always has its definition on page 2.
constexpr guint32 kCatalogTablePage = 2;
// Shorter files are refused before mdbtools sees them.
constexpr size_t kSmallestPage = 2048;

bool catalogHasEmptyUsageMap(const uint8_t* data, size_t size) {
    if (size < kSmallestPage)
        return false;
    std::vector<char> bytes(data, data + size);
    MdbHandle* mdb = mdb_open_buffer(bytes.data(), bytes.size(), MDB_NOFLAGS);
    if (!mdb)
        return false;
    MdbCatalogEntry catalog{};
    catalog.mdb = mdb;
    catalog.object_type = MDB_TABLE;
    catalog.table_pg = kCatalogTablePage;
    std::snprintf(catalog.object_name, sizeof catalog.object_name, "MSysObjects");
    MdbTableDef* table = mdb_read_table(&catalog);
    const bool empty = table && table->map_sz < 1;
    mdb_free_tabledef(table);
    mdb_close(mdb);
    return empty;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (catalogHasEmptyUsageMap(data, size))
        return -1; // not worth keeping: it can only lead to the known crash
    static plimo::fuzz::ScratchFile file(QStringLiteral("Plimodb.mdb"));
    file.write(data, size);
    const plimo::AccessReadResult read = plimo::readAccessLabels(file.path());
    // Either every row or a reason, never rows that pass for all of the file and a reason too.
    if (!read.error.isEmpty() && !read.rows.isEmpty()) {
        std::fprintf(stderr, "fuzz_access_import: rows came back with the error %s\n",
                     qPrintable(read.error));
        std::abort();
    }
    return 0;
}
