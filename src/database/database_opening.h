// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/access_import_process.h"
#include "database/label_record.h"
#include "database/sqlite_connection.h"
#include "database/store_location.h"

#include <optional>

class QWidget;

namespace plimo {

class LabelStore;
class MessageSink;

// The files the database window opens: bare names are looked up in the working directory.
struct LabelDatabaseFiles {
    QString storePath = kStoreFileName;
    // A database on a PostgreSQL server in place of the file (which has no Access file to take
    // over beside it).
    std::optional<StoreLocation> server;
    // The settings file whose library location (kLibraryLocationSetting), when it holds one,
    // names the store in place of storePath and server; empty: none is looked at.
    QString settingsPath;
    QString accessPath = kAccessFileName;
    // The program that takes the Access file over with --import-mdb: this program itself.
    QString importProgram;
    int importTimeoutMs = kAccessImportTimeoutMs;
    // How long the store waits for a lock that another program holds.
    int busyTimeoutMs = kDefaultBusyTimeoutMs;
};

// Where the library is kept, as the library window keeps it in the settings: a file's path or a
// postgresql:// URI (never with a password).
inline constexpr char kLibraryLocationSetting[] = "library/location";

// The files with the store named by the settings, when they name one. A location that cannot be
// read leaves the files as they are, with the reason in problem.
LabelDatabaseFiles withKeptLocation(LabelDatabaseFiles files, QString* problem);

// Opens the store for the window. When there is no store yet but an Access file beside it, the
// Access file is taken over first, in a child process, under a wait cursor and, when it takes a
// while, a progress window over parent, while the screen goes on being drawn. What the user must
// know (how many records were taken over, why none were, why the store is read-only or not open
// at all) is said through messages. The store ends up open, read-only or closed, never half-made.
void openLabelDatabase(LabelStore& store, const LabelDatabaseFiles& files, QWidget* parent,
                       MessageSink& messages);

// What a run of the program has told the user once and does not repeat at each opening.
struct DatabaseNoticesGiven {
    bool networkFolder = false; // that the store is kept without WAL on a network file system
};

// The same, saying what the notices hold only where notices does not have it yet.
void openLabelDatabase(LabelStore& store, const LabelDatabaseFiles& files, QWidget* parent,
                       MessageSink& messages, DatabaseNoticesGiven& notices);

} // namespace plimo
