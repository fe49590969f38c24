// SPDX-License-Identifier: GPL-3.0-or-later
#include "store_location.h"

#include "database/label_record.h"

#include <QCoreApplication>
#include <QDir>
#include <QSqlError>

#include <algorithm>

namespace plimo {

namespace {

// Decides whether a text names an SQLite file or a PostgreSQL server, connects to the server and
// puts the server's errors into words for the user. parseStoreLocation checks a URI with
// parsePostgresUri but keeps just its text, and openPostgres parses that text again to build the
// driver's options. Functions that can fail stop at the first problem and hand back a translated
// reason, while an empty reason means success. Once connected, a failed statement's QSqlError goes
// through isPostgresError and describePostgresError, which read its SQLSTATE before its wording.
const QString kPostgresScheme = QStringLiteral("postgresql://");
// Neither scheme is a prefix of the other, since they part after "postgres", so the two can be
// tested in either order.
const QString kPostgresShortScheme = QStringLiteral("postgres://");

// Tested before the conversion to a number because toInt in base 16 also takes a sign: "%+4" would
// otherwise decode as byte 4.
bool isHexDigit(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

// libpq's percent-decoding: "%" takes exactly two hexadecimal digits, the bytes are UTF-8.
std::optional<QString> percentDecoded(const QString& text) {
    // Decoding collects bytes rather than characters, since one character may be spread over
    // several escapes: "%E3%81%82" is three bytes and a single "あ". The UTF-8 is read once, at the
    // end.
    QByteArray bytes;
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '%') {
            bytes.append(utf8[i]);
            continue;
        }
        // Both digits must lie inside the text. In "%4" the size is 2, so i + 2 reaches it and the
        // text is refused. In "%41" the size is 3, the digits give 0x41, and "A" is appended.
        if (i + 2 >= utf8.size() || !isHexDigit(QLatin1Char(utf8[i + 1])) ||
            !isHexDigit(QLatin1Char(utf8[i + 2])))
            return std::nullopt;
        bytes.append(static_cast<char>(utf8.mid(i + 1, 2).toInt(nullptr, 16)));
        // Skips the two digits; the loop's own step then passes the "%".
        i += 2;
    }
    // A NUL would end the text where libpq reads it.
    if (bytes.contains('\0'))
        return std::nullopt;
    return QString::fromUtf8(bytes);
}

// The range test alone is not enough, because toInt accepts a sign: "+5432" is a number in range,
// but its "+" is no digit. "0" and "65536" fail the range. An empty text is no port either, so
// callers that allow a missing port test for it first.
bool isPort(const QString& text) {
    bool isNumber = false;
    const int port = text.toInt(&isNumber);
    return isNumber && port >= 1 && port <= 65535 &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// libpq's parameter names are lower-case words joined by underscores; anything else could
// smuggle a second parameter into the connection string.
bool isParameterName(const QString& name) {
    // all_of is true for an empty range, so the empty name of a pair like "=x" needs its own test.
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('_');
    });
}

bool isPasswordParameter(const QString& name) {
    return name == QLatin1String("password") || name == QLatin1String("sslpassword");
}

// Used for a password in the user part as well as for one given as a parameter. The text stands by
// itself and is not wrapped by uriProblem, since it tells the user where the password belongs.
QString passwordRefusal() {
    return QCoreApplication::translate(
        "plimo::StoreLocation", "URI にパスワードは書けません。パスワードは ~/.pgpass か環境変数 "
                                "PGPASSWORD に置いてください");
}

QString uriProblem(const QString& why) {
    return QCoreApplication::translate("plimo::StoreLocation",
                                       "PostgreSQL の URI を読めません（%1）")
        .arg(why);
}

// A value in libpq's connection string, quoted so that no space or quote in it ends it.
QString quotedValue(QString value) {
    // Backslashes are doubled first. In the other order the backslash put before a quote would
    // itself be doubled and the quote would end the value. For example, it's becomes 'it\'s'.
    value.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    value.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// The hosts and ports of "host[:port],[v6]:port,…", each host percent-decoded.
bool splitHosts(const QString& hostSpec, PostgresTarget& target, QString* problem) {
    if (hostSpec.isEmpty())
        return true;
    // The two lists grow together, one entry for each host, so that a port keeps its host's
    // position. "db1:5433,[::1]:5434,db2" gives the hosts "db1,::1,db2" and the ports
    // "5433,5434,", where the empty last entry means the default port.
    QStringList hosts;
    QStringList ports;
    for (const QString& item : hostSpec.split(QLatin1Char(','))) {
        QString host = item;
        QString port;
        // The brackets keep the colons of an IPv6 address apart from the one before the port. They
        // are dropped from the host, and only ":port" or nothing may follow them.
        if (item.startsWith(QLatin1Char('['))) {
            const qsizetype close = item.indexOf(QLatin1Char(']'));
            if (close < 0) {
                *problem = uriProblem(QCoreApplication::translate("plimo::StoreLocation",
                                                                  "ホスト %1 の ] がありません")
                                          .arg(item));
                return false;
            }
            host = item.mid(1, close - 1);
            const QString rest = item.mid(close + 1);
            if (!rest.isEmpty()) {
                if (!rest.startsWith(QLatin1Char(':'))) {
                    *problem =
                        uriProblem(QCoreApplication::translate("plimo::StoreLocation",
                                                               "ホスト %1 が正しくありません")
                                       .arg(item));
                    return false;
                }
                port = rest.mid(1);
            }
        } else if (const qsizetype colon = item.lastIndexOf(QLatin1Char(':')); colon >= 0) {
            host = item.left(colon);
            port = item.mid(colon + 1);
        }
        // An empty port, as in "db:", passes and means the default.
        if (!port.isEmpty() && !isPort(port)) {
            *problem = uriProblem(QCoreApplication::translate("plimo::StoreLocation",
                                                              "ポート番号 %1 が正しくありません")
                                      .arg(port));
            return false;
        }
        // Decoded after the split, so that escapes do not disturb the search for separators. A
        // socket folder has to be written this way, "%2Ftmp" for "/tmp", because a plain slash
        // would end the host part.
        const std::optional<QString> decoded = percentDecoded(host);
        if (!decoded) {
            *problem = uriProblem(
                QCoreApplication::translate("plimo::StoreLocation",
                                            "ホスト %1 の % の後に 16 進数 2 桁がありません")
                    .arg(host));
            return false;
        }
        hosts.append(*decoded);
        ports.append(port);
    }
    target.host = hosts.join(QLatin1Char(','));
    // Without any port the field stays empty rather than becoming a row of commas, and
    // openPostgres then omits it.
    if (std::any_of(ports.begin(), ports.end(), [](const QString& p) { return !p.isEmpty(); }))
        target.port = ports.join(QLatin1Char(','));
    return true;
}

} // namespace

QString StoreLocation::shown() const {
    return engine == StoreEngine::Postgres ? uri : path;
}

// The path is made absolute from the current folder at the time of the call, so a later change of
// folder does not move the store that was returned.
StoreLocation defaultStoreLocation() {
    return {StoreEngine::Sqlite, QDir::current().absoluteFilePath(kStoreFileName), {}};
}

std::optional<StoreLocation> parseStoreLocation(const QString& text, QString* problem) {
    // The caller may pass no problem pointer; the reason then goes to a local text. It is cleared
    // first, so that a reason from an earlier call does not survive a success.
    QString ignored;
    QString& why = problem ? *problem : ignored;
    why.clear();
    // The comparison is case-sensitive, and a text with neither scheme is taken as a file path,
    // kept exactly as given. Whether such a file exists is not looked at here.
    if (!text.startsWith(kPostgresScheme) && !text.startsWith(kPostgresShortScheme)) {
        if (text.isEmpty()) {
            why = QCoreApplication::translate("plimo::StoreLocation", "データベースの場所が空です");
            return std::nullopt;
        }
        return StoreLocation{StoreEngine::Sqlite, text, {}};
    }
    // The parsed target is dropped: this call just makes sure that a malformed URI is reported now
    // rather than when the store is opened.
    if (!parsePostgresUri(text, &why))
        return std::nullopt;
    return StoreLocation{StoreEngine::Postgres, {}, text};
}

// Cuts the text from the outside in: scheme, query, database name, user, then hosts. The query's
// parameters are applied last, so they override what the earlier parts gave. Separators are looked
// for in the raw text and each piece is decoded after it is cut out, so an escaped separator stays
// part of its name.
std::optional<PostgresTarget> parsePostgresUri(const QString& uri, QString* problem) {
    QString ignored;
    QString& why = problem ? *problem : ignored;
    why.clear();
    QString rest;
    if (uri.startsWith(kPostgresScheme))
        rest = uri.mid(kPostgresScheme.size());
    else if (uri.startsWith(kPostgresShortScheme))
        rest = uri.mid(kPostgresShortScheme.size());
    else {
        why = uriProblem(QCoreApplication::translate("plimo::StoreLocation",
                                                     "postgresql:// で始まっていません"));
        return std::nullopt;
    }
    // libpq's URIs have no fragment: what follows a '#' would be taken into a name unseen.
    if (rest.contains(QLatin1Char('#'))) {
        why = uriProblem(QCoreApplication::translate(
            "plimo::StoreLocation", "# は使えません（名前の中の # は %23 と書きます）"));
        return std::nullopt;
    }
    PostgresTarget target;
    QString query;
    if (const qsizetype mark = rest.indexOf(QLatin1Char('?')); mark >= 0) {
        query = rest.mid(mark + 1);
        rest = rest.left(mark);
    }
    QString authority = rest;
    if (const qsizetype slash = rest.indexOf(QLatin1Char('/')); slash >= 0) {
        authority = rest.left(slash);
        const std::optional<QString> database = percentDecoded(rest.mid(slash + 1));
        if (!database) {
            why = uriProblem(QCoreApplication::translate(
                "plimo::StoreLocation", "データベース名の % の後に 16 進数 2 桁がありません"));
            return std::nullopt;
        }
        target.database = *database;
    }
    QString hostSpec = authority;
    // The last "@" is the separator, so an earlier one stays in the user name.
    if (const qsizetype at = authority.lastIndexOf(QLatin1Char('@')); at >= 0) {
        const QString userSpec = authority.left(at);
        hostSpec = authority.mid(at + 1);
        // Looked for before decoding: a plain ":" starts a password, while "%3A" is a colon within
        // the user name.
        if (userSpec.contains(QLatin1Char(':'))) {
            why = passwordRefusal();
            return std::nullopt;
        }
        const std::optional<QString> user = percentDecoded(userSpec);
        if (!user) {
            why = uriProblem(QCoreApplication::translate(
                "plimo::StoreLocation", "ユーザー名の % の後に 16 進数 2 桁がありません"));
            return std::nullopt;
        }
        target.user = *user;
    }
    if (!splitHosts(hostSpec, target, &why))
        return std::nullopt;

    bool hasTimeout = false;
    // Empty parts are skipped, so a trailing "&" or a doubled one does no harm.
    for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        // The first "=" ends the name and later ones belong to the value:
        // "options=-csearch_path=app" gives the value "-csearch_path=app".
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        if (equals < 0) {
            why = uriProblem(QCoreApplication::translate("plimo::StoreLocation",
                                                         "パラメータ %1 に = がありません")
                                 .arg(pair));
            return std::nullopt;
        }
        const std::optional<QString> name = percentDecoded(pair.left(equals));
        const std::optional<QString> value = percentDecoded(pair.mid(equals + 1));
        if (!name || !value) {
            why = uriProblem(
                QCoreApplication::translate("plimo::StoreLocation",
                                            "パラメータ %1 の % の後に 16 進数 2 桁がありません")
                    .arg(pair));
            return std::nullopt;
        }
        // The decoded name is compared, so a name written with percent escapes is recognised too.
        if (isPasswordParameter(*name)) {
            why = passwordRefusal();
            return std::nullopt;
        }
        if (!isParameterName(*name)) {
            why = uriProblem(QCoreApplication::translate("plimo::StoreLocation",
                                                         "パラメータ名 %1 が正しくありません")
                                 .arg(*name));
            return std::nullopt;
        }
        // Qt's driver turns every ';' of its options into a space, inside quotes too.
        if (value->contains(QLatin1Char(';'))) {
            why = uriProblem(QCoreApplication::translate("plimo::StoreLocation",
                                                         "パラメータ %1 の値に ; は使えません")
                                 .arg(*name));
            return std::nullopt;
        }
        // These four replace what the front of the URI gave, even with an empty value. Other
        // parameters are collected in their order and passed on to libpq, which judges whether it
        // knows them.
        if (*name == QLatin1String("host")) {
            target.host = *value;
        } else if (*name == QLatin1String("port")) {
            // Empty entries are allowed and keep their place: in "5433,,5435" the second host uses
            // the default port.
            const QStringList ports = value->split(QLatin1Char(','));
            if (!std::all_of(ports.begin(), ports.end(),
                             [](const QString& p) { return p.isEmpty() || isPort(p); })) {
                why = uriProblem(QCoreApplication::translate("plimo::StoreLocation",
                                                             "ポート番号 %1 が正しくありません")
                                     .arg(*value));
                return std::nullopt;
            }
            target.port = *value;
        } else if (*name == QLatin1String("dbname")) {
            target.database = *value;
        } else if (*name == QLatin1String("user")) {
            target.user = *value;
        } else {
            hasTimeout = hasTimeout || *name == QLatin1String("connect_timeout");
            target.options.append({*name, *value});
        }
    }
    // These parts may come from before the "?", where the query's check for ";" did not see them,
    // and "%3B" decodes to one. The port needs no such test, being digits and commas.
    for (const QString* part : {&target.host, &target.database, &target.user})
        if (part->contains(QLatin1Char(';'))) {
            why = uriProblem(QCoreApplication::translate("plimo::StoreLocation", "; は使えません"));
            return std::nullopt;
        }
    // The program's own limit is added only when the URI names none, so that the user's choice
    // wins.
    if (!hasTimeout)
        target.options.append(
            {QStringLiteral("connect_timeout"), QString::number(kPostgresConnectTimeoutSeconds)});
    return target;
}

// Returns an empty text with the connection open, or the reason it failed. A URI that cannot be
// parsed leaves database untouched. After that the connection is registered under connectionName
// even when opening fails, and removing it is left to the caller.
QString openPostgres(QSqlDatabase& database, const StoreLocation& location,
                     const QString& connectionName) {
    QString problem;
    const std::optional<PostgresTarget> target = parsePostgresUri(location.uri, &problem);
    if (!target)
        return problem;
    database = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    if (!database.isValid())
        return QCoreApplication::translate("plimo::StoreLocation",
                                           "PostgreSQL のドライバ（QPSQL）が見つかりません");
    // Every part goes through the options, quoted: a host list or a port list is no number.
    QStringList options;
    // Empty values are left out instead of being sent as '', so libpq falls back on its
    // environment variables or defaults for them.
    const auto add = [&](const QString& name, const QString& value) {
        if (!value.isEmpty())
            options.append(name + QLatin1Char('=') + quotedValue(value));
    };
    add(QStringLiteral("host"), target->host);
    add(QStringLiteral("port"), target->port);
    add(QStringLiteral("dbname"), target->database);
    add(QStringLiteral("user"), target->user);
    bool hasTcpTimeout = false;
    for (const auto& [name, value] : target->options) {
        add(name, value);
        hasTcpTimeout = hasTcpTimeout || name == QLatin1String("tcp_user_timeout");
    }
    // A server that stops answering in the middle of a statement (a network gone) fails the
    // statement after a while, rather than holding the window for good.
    if (!hasTcpTimeout)
        add(QStringLiteral("tcp_user_timeout"), QString::number(kPostgresSilenceTimeoutMs));
    // The driver turns the semicolons into spaces, which gives libpq a string such as host='db'
    // port='5433'. The options must be set before open, which reads them.
    database.setConnectOptions(options.join(QLatin1Char(';')));
    if (database.open())
        return {};

    const QString shown = location.shown();
    const QString text = database.lastError().databaseText();
    database.close();
    // Both phrases are needed. A missing role also "does not exist", and a refusal by pg_hba.conf
    // also names the database; those two belong to the login message below. The phrases are
    // libpq's and the server's English ones, so a text in another language falls through to the
    // last return, which quotes it.
    if (text.contains(QLatin1String("database \"")) &&
        text.contains(QLatin1String("does not exist")))
        return QCoreApplication::translate("plimo::StoreLocation",
                                           "%1 に接続できません（データベースがありません）")
            .arg(shown);
    if (text.contains(QLatin1String("password authentication failed")) ||
        text.contains(QLatin1String("no password supplied")) ||
        text.contains(QLatin1String("role \"")) || text.contains(QLatin1String("pg_hba.conf")) ||
        text.contains(QLatin1String("authentication failed")))
        return QCoreApplication::translate("plimo::StoreLocation",
                                           "%1 に接続できません（ログインが拒否されました）")
            .arg(shown);
    if (text.contains(QLatin1String("timeout expired")))
        return QCoreApplication::translate("plimo::StoreLocation",
                                           "%1 に接続できません（サーバーが応答しません）")
            .arg(shown);
    if (text.contains(QLatin1String("could not translate host name")))
        return QCoreApplication::translate("plimo::StoreLocation",
                                           "%1 に接続できません（ホストが見つかりません）")
            .arg(shown);
    // The second phrase is what a local socket gives when its file is absent, the counterpart of a
    // refused TCP connection.
    if (text.contains(QLatin1String("Connection refused")) ||
        text.contains(QLatin1String("No such file or directory")))
        return QCoreApplication::translate("plimo::StoreLocation",
                                           "%1 に接続できません（サーバーが動いていません）")
            .arg(shown);
    // libpq's own words, on one line.
    QString detail = text.simplified();
    if (detail.isEmpty())
        detail = database.lastError().text().simplified();
    // Both texts go in with one arg call. The URI may hold escapes such as "%2F", and a second,
    // chained arg would take the "%2" in it for its own place.
    return QCoreApplication::translate("plimo::StoreLocation", "%1 に接続できません（%2）")
        .arg(shown, detail);
}

// describeSqlError asks this before it reads a code as SQLite's. The SQLSTATE 42501, a missing
// privilege, would otherwise be cut to its low byte, 42501 - 166 * 256 = 5, and be reported as a
// busy file.
bool isPostgresError(const QSqlError& error) {
    return error.driverText().startsWith(QLatin1String("QPSQL"));
}

bool isLostConnection(const QSqlError& error) {
    const QString state = error.nativeErrorCode();
    // Class 08 is a connection exception; 57P01 to 57P03 a server shut down or starting.
    if (state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
        state == QLatin1String("57P02") || state == QLatin1String("57P03"))
        return true;
    // When the connection breaks on the client's side there may be no SQLSTATE, so the error type
    // and libpq's wording are tried as well.
    const QString text = error.databaseText();
    return error.type() == QSqlError::ConnectionError ||
           text.contains(QLatin1String("server closed the connection")) ||
           text.contains(QLatin1String("no connection to the server")) ||
           text.contains(QLatin1String("terminating connection"));
}

QString describePostgresError(const QSqlError& error) {
    const QString state = error.nativeErrorCode();
    // Comes first because a loss may be known by its wording alone, whatever the state holds.
    if (isLostConnection(error))
        return QCoreApplication::translate("plimo::StoreLocation", "サーバーとの接続が切れました");
    // A missing privilege, and a write in a read-only transaction.
    if (state == QLatin1String("42501") || state == QLatin1String("25006"))
        return QCoreApplication::translate("plimo::StoreLocation", "書き込みが許されていません");
    // A lock not available, a cancelled statement (as by a statement timeout), a serialization
    // failure and a deadlock. They share one text, as each can come from others working on the
    // same data.
    if (state == QLatin1String("55P03") || state == QLatin1String("57014") ||
        state == QLatin1String("40001") || state == QLatin1String("40P01"))
        return QCoreApplication::translate("plimo::StoreLocation", "ほかのプログラムが使用中です");
    if (state == QLatin1String("53100"))
        return QCoreApplication::translate("plimo::StoreLocation",
                                           "サーバーのディスクに空きがありません");
    if (state == QLatin1String("53200"))
        return QCoreApplication::translate("plimo::StoreLocation", "メモリが足りません");
    if (state == QLatin1String("42P01"))
        return QCoreApplication::translate("plimo::StoreLocation", "表 %1 がありません")
            .arg(kLabelTable);
    // Class 23 holds the integrity constraint violations, such as 23505 for a duplicate key.
    // Unlike the SQLite side, the column or constraint is not named.
    if (state.startsWith(QLatin1String("23")))
        return QCoreApplication::translate("plimo::StoreLocation",
                                           "表の制約に合わないため、書き込めません");
    // The server's own words, on one line and without the statement it quotes.
    QString text = error.databaseText().section(QLatin1Char('\n'), 0, 0).simplified();
    // "ERROR: value too long" becomes "value too long". A level word in another language is left
    // in place.
    for (const char* level : {"ERROR:", "FATAL:"})
        if (text.startsWith(QLatin1String(level)))
            text = text.mid(qsizetype(qstrlen(level))).trimmed();
    // With no text from the server, the error's general text is used, so that the brackets of the
    // message are not left empty when the driver has something to say.
    if (text.isEmpty())
        text = error.text().simplified();
    return QCoreApplication::translate("plimo::StoreLocation", "サーバーのエラーです（%1）")
        .arg(text);
}

} // namespace plimo
