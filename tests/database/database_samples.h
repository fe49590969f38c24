// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/label_record.h"
#include "database/label_store.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

// Shared by the database tests: the Access fixture, a scratch folder and a look at a store that
// does not go through the code under test.
namespace plimo::test {

// The scratch folders, with a store file and a stand-in importer of its own for each case as well.
class ScratchFolders : public ScratchWorkingDirectory {
public:
    // A store file that does not exist yet.
    QString freshStorePath() {
        return filePath(QStringLiteral("store%1.sqlite").arg(nextNumber()));
    }

    // A stand-in for the program that imports Access files, behaving as script says.
    QString fakeProgram(const QByteArray& script) {
        const QString path = freshFolder() + "/fake-plimo";
        if (!writeBytes(path, "#!/bin/sh\n" + script + "\n"))
            return {};
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
};

inline QByteArray fixtureBytes() {
    return readBytes(fixturePath(kAccessFileName));
}

// The three rows of the fixture Plimodb.mdb, as its README lists them.
inline QList<AccessLabelRow> fixtureRows() {
    return {
        {QStringLiteral("夏のドライブ\r\n1995"),
         QStringLiteral("海へ\r\n風の歌\r\nＭＳ Ｐゴシック①"),
         QStringLiteral("ｽﾘﾑ1 ﾚｺｰド\r\n夜明け")},
        {QStringLiteral("Plain ASCII title"), QStringLiteral("Track one\r\nTrack two"),
         QStringLiteral("No Index")},
        {QStringLiteral("No Title"), QStringLiteral("No Index"), std::nullopt},
    };
}

// A writable copy of the fixture in folder; the fixture itself is never touched.
inline QString copyFixture(const QString& folder, const QString& name = kAccessFileName) {
    const QString copy = folder + QLatin1Char('/') + name;
    QFile::remove(copy);
    if (!QFile::copy(fixturePath(kAccessFileName), copy))
        return {};
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return copy;
}

// A copy of the fixture with bytes replaced at offset.
inline QString damagedFixture(const QString& folder, const QString& name, qsizetype offset,
                              const QByteArray& bytes) {
    QByteArray content = fixtureBytes();
    if (content.size() < offset + bytes.size())
        return {};
    content.replace(offset, bytes.size(), bytes);
    const QString path = folder + QLatin1Char('/') + name;
    return writeBytes(path, content) ? path : QString();
}

// One byte of the fixture's table definition that makes mdbtools 1.0 run off its page map and
// crash (mdb-export too): a damaged file as the import must survive it.
constexpr qsizetype kCrashingByteOffset = 16439;

inline QString crashingFixture(const QString& folder, const QString& name = "damaged.mdb") {
    return damagedFixture(folder, name, kCrashingByteOffset, QByteArray(1, '\xff'));
}

// Where a name stands in the fixture, as Jet 4 keeps names: UTF-16LE.
inline qsizetype offsetInFixture(const QString& name) {
    const QByteArray utf16(reinterpret_cast<const char*>(name.utf16()), name.size() * 2);
    return fixtureBytes().indexOf(utf16);
}

// A file in place of an Access file that cannot be taken over, at folder/name, of the kind named:
// "text" (no database at all), "empty", "short" (cut inside its catalogue), "nodata" (without the
// last page, where the rows are), "notable" and "nocolumn" (a name changed to "Label_Indey" or
// "SideC"), "crash" (see kCrashingByteOffset), "folder" (a folder of that name) or "missing"
// (nothing there). Gives the path, or an empty text where it could not be made.
inline QString unreadableAccessFile(const QString& folder, const QString& name,
                                    const QString& kind) {
    const QString path = folder + QLatin1Char('/') + name;
    bool made = true;
    if (kind == QLatin1String("text"))
        made = writeBytes(path, QByteArray("Title,SideA,SideB\r\n").repeated(300));
    else if (kind == QLatin1String("empty"))
        made = writeBytes(path, {});
    else if (kind == QLatin1String("short"))
        made = writeBytes(path, fixtureBytes().left(5000));
    else if (kind == QLatin1String("nodata"))
        made = writeBytes(path, fixtureBytes().chopped(4096));
    else if (kind == QLatin1String("notable"))
        made = !damagedFixture(folder, name, offsetInFixture("Label_Index") + 20, "y").isEmpty();
    else if (kind == QLatin1String("nocolumn"))
        made = !damagedFixture(folder, name, offsetInFixture("SideB") + 8, "C").isEmpty();
    else if (kind == QLatin1String("crash"))
        made = !crashingFixture(folder, name).isEmpty();
    else if (kind == QLatin1String("folder"))
        made = QDir().mkpath(path);
    else if (kind != QLatin1String("missing"))
        made = false;
    return made ? path : QString();
}

// A stored row: key, the three fields and whether each holds a value, read straight from the
// file.
struct StoredRow {
    qint64 id = 0;
    AccessLabelRow fields;
    bool operator==(const StoredRow&) const = default;
};

inline QList<StoredRow> storedRows(const QString& path) {
    QList<StoredRow> rows;
    const QString name = QStringLiteral("peek-") + path;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            QSqlQuery query(database);
            query.exec(
                QStringLiteral("SELECT ID, Title, SideA, SideB FROM Label_Index ORDER BY ID"));
            auto field = [&query](int i) -> std::optional<QString> {
                if (query.isNull(i))
                    return std::nullopt;
                return query.value(i).toString();
            };
            while (query.next())
                rows.append({query.value(0).toLongLong(), {field(1), field(2), field(3)}});
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// The fixture's table as other tools make a SQLite file of it: mdb-schema and mdb-export piped
// into the sqlite3 shell. The table comes without the key "ID". Gives the path, or an empty text.
inline QString storeConvertedByMdbTools(const QString& folder,
                                        const QString& name = kStoreFileName) {
    const QString store = folder + QLatin1Char('/') + name;
    QProcess shell;
    shell.setProgram(QStringLiteral("/bin/sh"));
    shell.setArguments(
        {QStringLiteral("-c"),
         QStringLiteral("set -e; { mdb-schema \"$1\" sqlite; "
                        "mdb-export -I sqlite \"$1\" Label_Index; } | sqlite3 \"$2\""),
         QStringLiteral("sh"), fixturePath(kAccessFileName), store});
    shell.start();
    if (!shell.waitForFinished(30000) || shell.exitStatus() != QProcess::NormalExit ||
        shell.exitCode() != 0) {
        qWarning() << "conversion failed:" << shell.readAllStandardError();
        return {};
    }
    return store;
}

// A store as a tool that knows nothing of this program makes it: the statements run on a plain
// connection, with SQLite's defaults.
inline bool makeStoreWith(const QString& path, const QStringList& statements) {
    const QString name = QStringLiteral("make-") + path;
    bool made = true;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        made = database.open();
        QSqlQuery query(database);
        for (const QString& statement : statements) {
            if (made && !query.exec(statement)) {
                qWarning() << statement << query.lastError().text();
                made = false;
            }
        }
    }
    QSqlDatabase::removeDatabase(name);
    return made;
}

// One value of the file, read on a plain connection: the text of the first column of the first
// row, or "<none>".
inline QString peekValue(const QString& path, const QString& statement) {
    const QString name = QStringLiteral("peek-value-") + path;
    QString value = QStringLiteral("<none>");
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (database.open()) {
            QSqlQuery query(database);
            if (query.exec(statement) && query.next())
                value = query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return value;
}

inline QList<AccessLabelRow> storedFields(const QString& path) {
    QList<AccessLabelRow> fields;
    for (const StoredRow& row : storedRows(path))
        fields.append(row.fields);
    return fields;
}

inline QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Adds a record of each title (its sides "A" and "B") through the store; the keys it got, in
// order. A failed add is told as a warning.
inline QList<qint64> addTitles(LabelStore& store, const QStringList& titles) {
    QList<qint64> ids;
    for (const QString& title : titles) {
        const StoreResult<qint64> added = store.add(title, QStringLiteral("A"), "B");
        if (!added.ok())
            qWarning() << added.error;
        ids.append(added.value);
    }
    return ids;
}

} // namespace plimo::test

// QCOMPARE prints what differs.
namespace QTest {
template <> inline char* toString(const plimo::LabelRecord& record) {
    return qstrdup(QStringLiteral("{%1, \"%2\", \"%3\", \"%4\"}")
                       .arg(record.id)
                       .arg(record.title, record.sideA, record.sideB)
                       .toUtf8()
                       .constData());
}

template <> inline char* toString(const plimo::AccessLabelRow& row) {
    auto text = [](const std::optional<QString>& field) {
        return field ? QStringLiteral("\"%1\"").arg(*field) : QStringLiteral("NULL");
    };
    return qstrdup(QStringLiteral("{%1, %2, %3}")
                       .arg(text(row.title), text(row.sideA), text(row.sideB))
                       .toUtf8()
                       .constData());
}
} // namespace QTest
