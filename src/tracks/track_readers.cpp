// SPDX-License-Identifier: GPL-3.0-or-later
#include "track_readers.h"

#include "document/cp932_codec.h"
#include "platform/file_name.h"
#include "tracks/audio_stream.h"
#include "tracks/import_progress.h"
#include "tracks/running_time.h"
#include "tracks/tag_text.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace plimo {

namespace {

// No list of songs is this long; a bigger file is not one.
constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;
// CUE sheet times count frames of a CD, 75 a second.
constexpr int kCdFramesPerSecond = 75;
// How much of a text from a file a message quotes, and of the name the user gave.
constexpr qsizetype kQuotedLength = 80;
constexpr qsizetype kShownPathLength = 256;
// A tag longer than this is no title: it is cut before it is converted.
constexpr unsigned int kMaxTagCharacters = 1024;
// The first bytes of an audio file that must not all be zero: a preallocated download, or a
// file of zeros, holds no audio, whatever TagLib would make of its name.
constexpr long kHeadBytes = 4096;
// The fewest bits a second that a compressed audio file takes (speech codecs go down to two
// kilobits); a length beyond what the file's size can hold at that rate is no length.
constexpr qint64 kLeastBitsPerSecond = 1000;
QString cancelled() {
    return QCoreApplication::translate("plimo::TrackReaders", "取り消しました。");
}

// A name as a message shows it.
QString shownPath(const QString& path, qsizetype length = kShownPathLength) {
    return messageExcerpt(displayFileName(QDir::toNativeSeparators(path)), length);
}

TrackRead failure(const QString& shown, const QString& reason) {
    TrackRead read;
    read.error = shown + QStringLiteral(": ") + reason;
    return read;
}

TrackRead failureAt(const QString& path, const QString& reason) {
    return failure(shownPath(path), reason);
}

// What a name is on the disk, asked with its own bytes.
enum class Kind { Missing, File, Folder, Other };

Kind kindOf(const QString& path) {
    const std::optional<QByteArray> bytes = encodeFileName(path);
    struct stat info {};
    if (!bytes || ::stat(bytes->constData(), &info) != 0)
        return Kind::Missing;
    if (S_ISREG(info.st_mode))
        return Kind::File;
    return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::Other;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The bytes of a small file, or the reason it could not be read.
std::optional<QByteArray> readListBytes(const QString& path, QString& reason) {
    const std::optional<QByteArray> name = encodeFileName(path);
    if (!name) {
        reason = unrepresentableFileName();
        return std::nullopt;
    }
    // Not blocking: the open of a pipe named like a playlist would wait for a writer.
    const int fd = ::open(name->constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason =
            errno == ENOENT
                ? QCoreApplication::translate("plimo::TrackReaders", "ファイルがありません。")
                : QCoreApplication::translate("plimo::TrackReaders", "ファイルを開けません（%1）。")
                      .arg(systemReason(errno));
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        reason = QCoreApplication::translate("plimo::TrackReaders", "ファイルではありません。");
        return std::nullopt;
    }
    if (info.st_size > kMaxListBytes) {
        reason =
            QCoreApplication::translate("plimo::TrackReaders", "曲目リストとしては大きすぎます。");
        return std::nullopt;
    }
    QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reason =
                QCoreApplication::translate("plimo::TrackReaders", "ファイルを読めません（%1）。")
                    .arg(systemReason(errno));
            return std::nullopt;
        }
        if (got == 0)
            break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

QString tooManyLines() {
    return QCoreApplication::translate("plimo::TrackReaders",
                                       "曲目リストとしては行が多すぎます（%1 行まで）。")
        .arg(kMaxTracks);
}

// One line of a list: its text, and its own bytes where the encoding keeps ASCII as it is, so
// that a name reaches the file whatever bytes it holds.
struct ListLine {
    QString text;
    QByteArray bytes;
};

// Splits at CR LF, CR or LF.
template <typename Text, typename Part> void eachLine(const Text& text, Part part) {
    qsizetype from = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            part(from, i);
            if (text[i] == '\r' && i + 1 < size && text[i + 1] == '\n')
                ++i;
            from = i + 1;
        }
    }
    if (from < size)
        part(from, size);
}

// The lines of a playlist or a CUE sheet; none beyond kMaxTracks entries' worth.
std::optional<std::vector<ListLine>> listLines(const QByteArray& bytes, QString& reason) {
    if (bytes.contains('\0') && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF")) {
        reason = QCoreApplication::translate("plimo::TrackReaders",
                                             "曲目リストでも音声ファイルでもありません。");
        return std::nullopt;
    }
    const DecodedText decoded = decodePlaylistText(bytes);
    std::vector<ListLine> lines;
    bool tooMany = false;
    eachLine(decoded.text, [&](qsizetype from, qsizetype to) {
        if (lines.size() < std::size_t(3) * kMaxTracks)
            lines.push_back({decoded.text.mid(from, to - from), {}});
        else
            tooMany = true;
    });
    if (tooMany) {
        reason = tooManyLines();
        return std::nullopt;
    }
    const bool asciiKept = decoded.encoding == TextEncoding::Utf8 ||
                           decoded.encoding == TextEncoding::Cp932 ||
                           decoded.encoding == TextEncoding::Windows1252;
    if (asciiKept) {
        const QByteArrayView body = QByteArrayView(bytes).sliced(decoded.markBytes);
        std::vector<QByteArray> raw;
        raw.reserve(lines.size());
        eachLine(body, [&](qsizetype from, qsizetype to) {
            if (raw.size() < lines.size())
                raw.push_back(body.sliced(from, to - from).toByteArray());
        });
        if (raw.size() == lines.size())
            for (std::size_t i = 0; i < raw.size(); ++i)
                lines[i].bytes = std::move(raw[i]);
    }
    return lines;
}

TrackRead nonEmpty(const QString& shown, TrackRead read) {
    if (read.list.tracks.empty()) {
        TrackRead failed = failure(
            shown, QCoreApplication::translate("plimo::TrackReaders", "曲が一つもありません。"));
        failed.notFound = std::move(read.notFound);
        failed.unreadable = std::move(read.unreadable);
        return failed;
    }
    return read;
}

struct AudioTags {
    Track track;
    QString albumArtist;
    int disc = 0;
    int number = 0;
    bool titleFromTag = false;
    std::optional<qint64> milliseconds;
};

// What one audio file gave: its tags, or the reason it gave none.
struct AudioRead {
    std::optional<AudioTags> tags;
    QString reason;
};

QString fromTaglib(const TagLib::String& text) {
    const TagLib::String cut =
        text.size() > kMaxTagCharacters ? text.substr(0, kMaxTagCharacters) : text;
    return tagText(QString::fromStdWString(cut.toWString())).trimmed();
}

QString baseName(const QString& path) {
    return QFileInfo(path).completeBaseName();
}

// A length TagLib gives that the file can hold: a few kilobytes of zeros named .mpc "last" 27
// hours, a header may promise more than a cut file holds.
bool isPlausibleLength(qint64 milliseconds, qint64 bytes, int kilobitsPerSecond) {
    if (milliseconds <= 0)
        return false;
    // bytes * 8 bits over milliseconds / 1000 seconds.
    const double bitsPerSecond = double(bytes) * 8000.0 / double(milliseconds);
    if (bitsPerSecond < kLeastBitsPerSecond)
        return false;
    // A variable bit rate's header may say several times what the file averages, no more.
    return kilobitsPerSecond <= 0 || bitsPerSecond * 8 >= kilobitsPerSecond * 1000.0;
}

AudioRead readAudioTags(const QString& path) {
    AudioRead read;
    const std::optional<QByteArray> name = encodeFileName(path);
    if (!name) {
        read.reason = unrepresentableFileName();
        return read;
    }
    BoundedAudioStream stream(*name);
    switch (stream.state()) {
    case BoundedAudioStream::State::Open:
        break;
    case BoundedAudioStream::State::Missing:
        read.reason = QCoreApplication::translate("plimo::TrackReaders", "ファイルがありません。");
        return read;
    case BoundedAudioStream::State::NotAFile:
        read.reason =
            QCoreApplication::translate("plimo::TrackReaders", "ファイルではありません。");
        return read;
    case BoundedAudioStream::State::CannotOpen:
        read.reason =
            QCoreApplication::translate("plimo::TrackReaders", "ファイルを開けません（%1）。")
                .arg(systemReason(stream.openError()));
        return read;
    }
    if (stream.size() == 0) {
        read.reason = QCoreApplication::translate("plimo::TrackReaders", "空のファイルです。");
        return read;
    }
    const QByteArray head = stream.head(kHeadBytes);
    if (std::all_of(head.begin(), head.end(), [](char c) { return c == 0; })) {
        read.reason = QCoreApplication::translate(
            "plimo::TrackReaders", "先頭が 0 ばかりで、音声ファイルではありません。");
        return read;
    }
    TagLib::FileRef file(&stream, true, TagLib::AudioProperties::Average);
    if (stream.exhausted()) {
        read.reason = QCoreApplication::translate(
                          "plimo::TrackReaders",
                          "音声ファイルとして読めません（%1 MiB か %2 秒で読み終わりません）。")
                          .arg(kAudioReadBudget / (1024 * 1024))
                          .arg(kAudioReadMilliseconds / 1000);
        return read;
    }
    // TagLib opens any file by its extension; one in which it finds no audio stream is not audio.
    const TagLib::AudioProperties* audio = file.isNull() ? nullptr : file.audioProperties();
    if (!audio || !file.tag() || !file.file()->isValid() || audio->sampleRate() <= 0) {
        read.reason =
            QCoreApplication::translate("plimo::TrackReaders", "音声ファイルとして読めません。");
        return read;
    }
    AudioTags tags;
    const TagLib::Tag& tag = *file.tag();
    tags.track.title = fromTaglib(tag.title());
    tags.titleFromTag = !tags.track.title.isEmpty();
    if (!tags.titleFromTag)
        tags.track.title = baseName(path);
    tags.track.artist = fromTaglib(tag.artist());
    tags.number = int(tag.track());
    const TagLib::PropertyMap properties = file.file()->properties();
    if (properties.contains("ALBUMARTIST") && !properties["ALBUMARTIST"].isEmpty())
        tags.albumArtist = fromTaglib(properties["ALBUMARTIST"].front());
    if (properties.contains("DISCNUMBER") && !properties["DISCNUMBER"].isEmpty())
        tags.disc =
            fromTaglib(properties["DISCNUMBER"].front()).section(QLatin1Char('/'), 0, 0).toInt();
    const qint64 milliseconds = audio->lengthInMilliseconds();
    if (isPlausibleLength(milliseconds, stream.size(), audio->bitrate())) {
        tags.milliseconds = milliseconds;
        tags.track.seconds = int(std::lround(double(milliseconds) / 1000.0));
    }
    read.tags = std::move(tags);
    return read;
}

// Every audio file an import reads is read here, in order, each file once however often its list
// names it; nothing when the import watching this thread was cancelled.
std::optional<std::vector<AudioRead>> readAudioFiles(const QStringList& paths) {
    std::vector<AudioRead> reads;
    reads.reserve(std::size_t(paths.size()));
    QHash<QString, std::size_t> seen;
    for (const QString& path : paths) {
        if (!continueImport(int(reads.size()), int(paths.size())))
            return std::nullopt;
        const auto it = seen.constFind(path);
        if (it != seen.cend()) {
            reads.push_back(reads[*it]);
            continue;
        }
        seen.insert(path, reads.size());
        reads.push_back(readAudioTags(path));
    }
    return reads;
}

QString unreadableNote(const QString& path, const QString& reason, qsizetype length) {
    return shownPath(path, length) + QStringLiteral(": ") + reason;
}

// Where a list's relative names lie.
QString joined(const QString& folder, const QString& name) {
    if (name.startsWith(QLatin1Char('/')) || folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The folder of a file named with decodeFileName's characters, by string only: Qt's own file
// functions would turn stray bytes into U+FFFD.
QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// The file a list's entry names: its own bytes first, then its text (a Latin-1 or code page 932
// list names files that this system names in UTF-8), each also with Windows' backslashes.
std::optional<QString> existingEntry(const ListLine& line, const QString& text,
                                     const QString& folder) {
    QStringList names;
    if (!line.bytes.isEmpty())
        names.append(decodeFileName(line.bytes.trimmed()));
    names.append(text);
    for (const QString& name : std::as_const(names)) {
        const QString path = joined(folder, name);
        if (kindOf(path) == Kind::File)
            return path;
        if (name.contains(QLatin1Char('\\'))) {
            const QString slashed =
                joined(folder, QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')));
            if (kindOf(slashed) == Kind::File)
                return slashed;
        }
    }
    return std::nullopt;
}

// Patterns are compiled once for the process, not once a line.
const QRegularExpression& schemePattern() {
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return pattern;
}

// The local file of a file: URL, its percent-escapes giving the name's bytes: file:///x,
// file://localhost/x and file:/x are local; a URL of another host is not.
std::optional<QString> fileUrlPath(const QString& url) {
    QString rest = url.mid(5);
    if (rest.startsWith(QLatin1String("//"))) {
        const qsizetype slash = rest.indexOf(QLatin1Char('/'), 2);
        const QString host = rest.mid(2, slash < 0 ? -1 : slash - 2);
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        rest = slash < 0 ? QString() : rest.mid(slash);
    }
    if (!rest.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // A query or a fragment ends the path; a '?' or '#' of the name is written %3F or %23.
    qsizetype end = rest.indexOf(QLatin1Char('?'));
    const qsizetype hash = rest.indexOf(QLatin1Char('#'));
    if (hash >= 0 && (end < 0 || hash < end))
        end = hash;
    const QByteArray bytes = QByteArray::fromPercentEncoding(rest.left(end).toUtf8());
    return decodeFileName(bytes);
}

// The last part of an entry's name, Windows' backslashes counting as slashes, without its
// extension: what a line shows of a file that is not here.
QString entryBaseName(QString entry) {
    while (entry.endsWith(QLatin1Char('/')) || entry.endsWith(QLatin1Char('\\')))
        entry.chop(1);
    const qsizetype cut =
        std::max(entry.lastIndexOf(QLatin1Char('/')), entry.lastIndexOf(QLatin1Char('\\')));
    QString name = entry.mid(cut + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name.truncate(dot);
    return displayFileName(name);
}

// "Artist - Title", as players write it after #EXTINF's length; a length of 0 or -1 is unknown.
Track trackFromExtinf(const QString& info) {
    Track track;
    const qsizetype comma = info.indexOf(QLatin1Char(','));
    const QString length = info.left(comma < 0 ? info.size() : comma).trimmed();
    // Players add attributes after the length (tvg-id="…"); only the leading number is the length.
    static const QRegularExpression number(QStringLiteral("^(-?[0-9]+)"));
    const QRegularExpressionMatch match = number.match(length);
    bool isNumber = false;
    const int seconds = match.hasMatch() ? match.captured(1).toInt(&isNumber) : -1;
    if (isNumber && seconds > 0)
        track.seconds = seconds;
    const QString name = comma < 0 ? QString() : info.mid(comma + 1).trimmed();
    const qsizetype dash = name.indexOf(QStringLiteral(" - "));
    if (dash < 0) {
        track.title = name;
    } else {
        track.artist = name.left(dash).trimmed();
        track.title = name.mid(dash + 3).trimmed();
    }
    return track;
}

// The words of a CUE sheet line: keywords, numbers and quoted texts.
QStringList cueWords(const QString& line) {
    // A quote counts only at the start of a word: TITLE "My Song" gives two words, TITLE and My
    // Song. An empty pair of quotes still gives a word, an empty one, so the word counts tested by
    // readCueSheet hold.
    QStringList words;
    qsizetype i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i].isSpace())
            ++i;
        if (i >= line.size())
            break;
        QString word;
        if (line[i] == QLatin1Char('"')) {
            const qsizetype end = line.indexOf(QLatin1Char('"'), i + 1);
            // Without a closing quote the rest of the line is the word, and i moves to the end so
            // that the loop stops.
            word = line.mid(i + 1, end < 0 ? -1 : end - i - 1);
            i = end < 0 ? line.size() : end + 1;
        } else {
            const qsizetype start = i;
            while (i < line.size() && !line[i].isSpace())
                ++i;
            word = line.mid(start, i - start);
        }
        words.append(word);
    }
    return words;
}

// mm:ss:ff in CD frames.
std::optional<qint64> cueFrames(const QString& time) {
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,4}):([0-9]{1,2}):([0-9]{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(time);
    if (!match.hasMatch())
        return std::nullopt;
    const int seconds = match.captured(2).toInt();
    const int frames = match.captured(3).toInt();
    if (seconds > 59 || frames >= kCdFramesPerSecond)
        return std::nullopt;
    return (qint64(match.captured(1).toInt()) * 60 + seconds) * kCdFramesPerSecond + frames;
}

// Milliseconds as a song line's seconds: rounded to the nearest, as an audio file's own length.
int roundedSeconds(double milliseconds) {
    return int(std::lround(milliseconds / 1000.0));
}

double framesToMilliseconds(qint64 frames) {
    return double(frames) * 1000.0 / kCdFramesPerSecond;
}

std::optional<QStringList> folderNames(const QString& path, QString& reason);

// A ripper names the image it wrote (image.wav) and the user keeps it compressed.
const QStringList& imageSubstitutes() {
    static const QStringList extensions{QStringLiteral("flac"), QStringLiteral("ape"),
                                        QStringLiteral("wv"),   QStringLiteral("m4a"),
                                        QStringLiteral("ogg"),  QStringLiteral("opus")};
    return extensions;
}

// listing: the names in folder, read once for the whole sheet when a name must be matched by
// case (a sheet may name many files).
std::optional<QString> cueAudioFile(const ListLine& line, const QString& text,
                                    const QString& folder,
                                    std::optional<QHash<QString, QString>>& listing) {
    if (std::optional<QString> found = existingEntry(line, text, folder))
        return found;
    // The same base name with the extension of a compressed copy.
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash =
        std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
    const QString stem = dot > slash ? text.left(dot) : text;
    for (const QString& extension : imageSubstitutes()) {
        for (const QString& form : {extension, extension.toUpper()}) {
            const QString name = stem + QLatin1Char('.') + form;
            ListLine other{name, {}};
            if (!line.bytes.isEmpty()) {
                // The bytes of the name as the sheet wrote it, with the other extension.
                const QString raw = decodeFileName(line.bytes);
                const qsizetype rawDot = raw.lastIndexOf(QLatin1Char('.'));
                if (rawDot > 0)
                    other.bytes = *encodeFileName(raw.left(rawDot + 1) + form);
            }
            if (std::optional<QString> found = existingEntry(other, name, folder))
                return found;
        }
    }
    // A sheet written on Windows names its file as that system matched it: in any case, and at
    // times by the whole path it had there. The file beside the sheet of that base name, in any
    // case, with its own extension or a compressed copy's.
    if (!listing) {
        listing.emplace();
        QString reason;
        for (const QString& name : folderNames(folder, reason).value_or(QStringList()))
            listing->insert(name.toLower(), name);
    }
    const QString base = text.mid(slash + 1).toLower();
    const qsizetype baseDot = base.lastIndexOf(QLatin1Char('.'));
    QStringList candidates{base};
    for (const QString& extension : imageSubstitutes())
        candidates.append((baseDot > 0 ? base.left(baseDot) : base) + QLatin1Char('.') + extension);
    for (const QString& candidate : std::as_const(candidates)) {
        const auto it = listing->constFind(candidate);
        if (it != listing->cend() && kindOf(joined(folder, *it)) == Kind::File)
            return joined(folder, *it);
    }
    return std::nullopt;
}

bool isAudioEntry(const QString& path) {
    return hasAudioExtension(path);
}

} // namespace

QString trackSourceName(const QString& path) {
    return shownPath(path);
}

bool hasAudioExtension(const QString& path) {
    static const QStringList extensions = [] {
        QStringList list;
        for (const TagLib::String& extension : TagLib::FileRef::defaultFileExtensions())
            list.append(QString::fromStdString(extension.to8Bit(true)).toLower());
        return list;
    }();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot <= slash + 1)
        return false;
    return extensions.contains(path.mid(dot + 1).toLower());
}

namespace {

// The columns of a media player's exported song table (iTunes' "Text file": tab-separated, a head
// row of column names in the player's language, Time in seconds), or none for a plain list.
struct SongTable {
    qsizetype name = -1;
    qsizetype artist = -1;
    qsizetype albumArtist = -1;
    qsizetype time = -1;
};

std::optional<SongTable> songTableOf(QStringView head) {
    if (!head.contains(QLatin1Char('\t')))
        return std::nullopt;
    SongTable table;
    const QList<QStringView> columns = head.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QStringView column = columns[i].trimmed();
        if (column == QLatin1String("Name") || column == QStringLiteral("名前"))
            table.name = i;
        else if (column == QLatin1String("Artist") || column == QStringLiteral("アーティスト"))
            table.artist = i;
        else if (column == QLatin1String("Album Artist") ||
                 column == QStringLiteral("アルバムアーティスト"))
            table.albumArtist = i;
        else if (column == QLatin1String("Time") || column == QStringLiteral("時間"))
            table.time = i;
    }
    if (table.name < 0 || (table.artist < 0 && table.time < 0))
        return std::nullopt;
    return table;
}

Track tableTrack(const SongTable& table, QStringView line, QString& albumArtist) {
    const QList<QStringView> fields = line.split(QLatin1Char('\t'));
    const auto field = [&fields](qsizetype i) {
        return i >= 0 && i < fields.size() ? fields[i].trimmed().toString() : QString();
    };
    Track track{field(table.name), field(table.artist), std::nullopt};
    const QString time = field(table.time);
    bool isNumber = false;
    const int seconds = time.toInt(&isNumber);
    if (isNumber && seconds > 0)
        track.seconds = seconds;
    else if (const std::optional<int> written = runningTimeSeconds(time))
        track.seconds = written;
    if (albumArtist.isNull())
        albumArtist = field(table.albumArtist);
    else if (albumArtist != field(table.albumArtist))
        albumArtist = QLatin1String("");
    return track;
}

} // namespace

TrackRead readTextTrackListBytes(const QByteArray& bytes, const QString& shownName) {
    if (bytes.contains('\0') && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF"))
        return failure(shownName,
                       QCoreApplication::translate("plimo::TrackReaders",
                                                   "曲目リストでも音声ファイルでもありません。"));
    const QString text = decodeTextFile(bytes).text;
    TrackRead read;
    bool tooMany = false;
    bool first = true;
    std::optional<SongTable> table;
    QString albumArtist;
    // Line by line over the text: a list of millions of short lines never becomes a list of
    // millions of strings.
    eachLine(text, [&](qsizetype from, qsizetype to) {
        if (tooMany)
            return;
        const QStringView line = QStringView(text).sliced(from, to - from);
        if (line.trimmed().isEmpty())
            return;
        if (std::exchange(first, false) && (table = songTableOf(line)))
            return;
        if (read.list.tracks.size() >= std::size_t(kMaxTracks)) {
            tooMany = true;
            return;
        }
        if (table) {
            read.list.tracks.push_back(tableTrack(*table, line, albumArtist));
            return;
        }
        const TimedLine timed = splitRunningTime(line);
        read.list.tracks.push_back({timed.name.trimmed().toString(), QString(), timed.seconds});
    });
    if (tooMany)
        return failure(shownName, tooManyLines());
    read.list.albumArtist = albumArtist.isEmpty() ? commonArtist(read.list.tracks) : albumArtist;
    return nonEmpty(shownName, std::move(read));
}

TrackRead readTextTrackList(const QString& path) {
    QString reason;
    const std::optional<QByteArray> bytes = readListBytes(path, reason);
    if (!bytes)
        return failureAt(path, reason);
    return readTextTrackListBytes(*bytes, shownPath(path));
}

TrackRead readPlaylistBytes(const QByteArray& bytes, const QString& folder,
                            const QString& shownName) {
    QString reason;
    const std::optional<std::vector<ListLine>> lines = listLines(bytes, reason);
    if (!lines)
        return failure(shownName, reason);
    struct Entry {
        Track info;   // from #EXTINF, when there was one
        QString text; // the entry as the playlist writes it
        std::optional<QString> file;
        bool audio = false;
    };
    std::vector<Entry> entries;
    std::optional<Track> pending;
    for (const ListLine& raw : *lines) {
        const QString line = raw.text.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) {
            pending = trackFromExtinf(line.mid(8));
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (entries.size() >= std::size_t(kMaxTracks))
            return failure(shownName, tooManyLines());
        Entry entry{pending.value_or(Track{}), line, std::nullopt, false};
        pending.reset();
        if (line.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            if (const std::optional<QString> local = fileUrlPath(line);
                local && kindOf(*local) == Kind::File)
                entry.file = local;
        } else if (!schemePattern().match(line).hasMatch()) {
            entry.file = existingEntry(raw, line, folder);
        }
        entry.audio = entry.file && isAudioEntry(*entry.file);
        entries.push_back(std::move(entry));
    }
    QStringList audioPaths;
    for (const Entry& entry : entries)
        if (entry.audio)
            audioPaths.append(*entry.file);
    const std::optional<std::vector<AudioRead>> maybeReads = readAudioFiles(audioPaths);
    if (!maybeReads)
        return failure(shownName, cancelled());
    const std::vector<AudioRead>& reads = *maybeReads;
    TrackRead read;
    std::size_t next = 0;
    QHash<QString, bool> named;
    for (Entry& entry : entries) {
        Track track = entry.info;
        const AudioRead* audio = entry.audio ? &reads[next++] : nullptr;
        if (audio && audio->tags) {
            // The file's own tags and length; the playlist's words only where the file has none.
            const AudioTags& tags = *audio->tags;
            if (tags.titleFromTag || track.title.isEmpty())
                track.title = tags.track.title;
            if (!tags.track.artist.isEmpty())
                track.artist = tags.track.artist;
            if (tags.track.seconds)
                track.seconds = tags.track.seconds;
        } else {
            if (audio && !named.value(*entry.file)) {
                named.insert(*entry.file, true);
                read.unreadable.append(unreadableNote(*entry.file, audio->reason, kQuotedLength));
            }
            if (!entry.file)
                read.notFound.append(messageExcerpt(entry.text, kQuotedLength));
            if (track.title.isEmpty())
                track.title = entryBaseName(entry.file.value_or(entry.text));
        }
        read.list.tracks.push_back(std::move(track));
    }
    read.list.albumArtist = commonArtist(read.list.tracks);
    return nonEmpty(shownName, std::move(read));
}

TrackRead readPlaylist(const QString& path) {
    QString reason;
    const std::optional<QByteArray> bytes = readListBytes(path, reason);
    if (!bytes)
        return failureAt(path, reason);
    return readPlaylistBytes(*bytes, folderOf(path), shownPath(path));
}

TrackRead readCueSheetBytes(const QByteArray& bytes, const QString& folder,
                            const QString& shownName) {
    QString reason;
    const std::optional<std::vector<ListLine>> lines = listLines(bytes, reason);
    if (!lines)
        return failure(shownName, reason);
    struct CueTrack {
        Track track;
        int file = -1;
        std::optional<qint64> startFrames;
    };
    std::optional<QHash<QString, QString>> listing;
    struct CueFile {
        QString text;
        std::optional<QString> path;
    };
    std::vector<CueTrack> tracks;
    std::vector<CueFile> files;
    QString albumArtist;
    bool inAudioTrack = false;
    for (const ListLine& line : *lines) {
        const QStringList words = cueWords(line.text);
        if (words.isEmpty())
            continue;
        const QString keyword = words.front().toUpper();
        if (keyword == QLatin1String("FILE") && words.size() >= 2) {
            if (files.size() >= std::size_t(kMaxTracks))
                return failure(shownName, tooManyLines());
            ListLine name{words[1], {}};
            if (!line.bytes.isEmpty()) {
                const QStringList rawWords = cueWords(decodeFileName(line.bytes));
                if (rawWords.size() >= 2)
                    name.bytes = encodeFileName(rawWords[1]).value_or(QByteArray());
            }
            files.push_back({words[1], cueAudioFile(name, words[1], folder, listing)});
        } else if (keyword == QLatin1String("TRACK") && words.size() >= 3) {
            inAudioTrack = words[2].compare(QLatin1String("AUDIO"), Qt::CaseInsensitive) == 0;
            if (inAudioTrack) {
                if (tracks.size() >= std::size_t(kMaxTracks))
                    return failure(shownName, tooManyLines());
                tracks.push_back({{}, int(files.size()) - 1, std::nullopt});
            }
        } else if (keyword == QLatin1String("TITLE") && words.size() >= 2) {
            if (inAudioTrack)
                tracks.back().track.title = words[1];
        } else if (keyword == QLatin1String("PERFORMER") && words.size() >= 2) {
            if (inAudioTrack)
                tracks.back().track.artist = words[1];
            else if (tracks.empty())
                albumArtist = words[1];
        } else if (keyword == QLatin1String("INDEX") && words.size() >= 3 && inAudioTrack &&
                   words[1].toInt() == 1 && !tracks.back().startFrames) {
            // With gaps appended, a track's INDEX 01 lies in the FILE after the one it began in.
            tracks.back().startFrames = cueFrames(words[2]);
            tracks.back().file = int(files.size()) - 1;
        }
    }
    // The files' own lengths, each read once, where tracks need them.
    QStringList audioPaths;
    std::vector<int> readOf(files.size(), -1);
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (files[f].path) {
            readOf[f] = int(audioPaths.size());
            audioPaths.append(*files[f].path);
        }
    }
    const std::optional<std::vector<AudioRead>> maybeReads = readAudioFiles(audioPaths);
    if (!maybeReads)
        return failure(shownName, cancelled());
    const std::vector<AudioRead>& reads = *maybeReads;
    TrackRead read;
    auto fileMilliseconds = [&](int f) -> std::optional<double> {
        if (f < 0 || readOf[std::size_t(f)] < 0)
            return std::nullopt;
        const AudioRead& audio = reads[std::size_t(readOf[std::size_t(f)])];
        if (!audio.tags || !audio.tags->milliseconds)
            return std::nullopt;
        return double(*audio.tags->milliseconds);
    };
    // An index past the end of its file (a sheet written for another rip) makes no running time:
    // what the sheet says is kept only where the audio can hold it. Where the file is not here,
    // the sheet is all there is.
    const auto fitsFile = [&](int f, double milliseconds) {
        constexpr double kSlackMs = 1000;
        const std::optional<double> length = fileMilliseconds(f);
        return !length || milliseconds <= *length + kSlackMs;
    };
    for (std::size_t f = 0; f < files.size(); ++f) {
        if (!files[f].path)
            read.notFound.append(messageExcerpt(files[f].text, kQuotedLength));
        else if (const AudioRead& audio = reads[std::size_t(readOf[f])]; !audio.tags)
            read.unreadable.append(unreadableNote(*files[f].path, audio.reason, kQuotedLength));
    }
    read.list.albumArtist = albumArtist;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        CueTrack& current = tracks[i];
        if (current.track.title.isEmpty())
            current.track.title = QStringLiteral("Track %1").arg(i + 1);
        // From this track's INDEX 01 to the next one's, through the ends of the files between;
        // the last track runs to the end of its file.
        std::optional<double> length;
        if (current.startFrames) {
            const CueTrack* next = i + 1 < tracks.size() ? &tracks[i + 1] : nullptr;
            const double start = framesToMilliseconds(*current.startFrames);
            if (!fitsFile(current.file, start)) {
                // No length: the track does not begin inside its file.
            } else if (next && next->startFrames && next->file == current.file) {
                const double end = framesToMilliseconds(*next->startFrames);
                if (end >= start && fitsFile(current.file, end))
                    length = end - start;
            } else if (!next || (next->startFrames && next->file > current.file &&
                                 fitsFile(next->file, framesToMilliseconds(*next->startFrames)))) {
                const int lastFile = next ? next->file : current.file;
                double total = -start;
                bool known = true;
                for (int f = current.file; f < (next ? lastFile : lastFile + 1) && known; ++f) {
                    const std::optional<double> ms = fileMilliseconds(f);
                    known = ms.has_value();
                    total += ms.value_or(0);
                }
                if (next)
                    total += framesToMilliseconds(*next->startFrames);
                if (known && total >= 0)
                    length = total;
            }
        }
        if (length)
            current.track.seconds = roundedSeconds(*length);
        read.list.tracks.push_back(std::move(current.track));
    }
    if (read.list.albumArtist.isEmpty())
        read.list.albumArtist = commonArtist(read.list.tracks);
    return nonEmpty(shownName, std::move(read));
}

TrackRead readCueSheet(const QString& path) {
    QString reason;
    const std::optional<QByteArray> bytes = readListBytes(path, reason);
    if (!bytes)
        return failureAt(path, reason);
    return readCueSheetBytes(*bytes, folderOf(path), shownPath(path));
}

TrackRead readAudioFile(const QString& path) {
    std::optional<std::vector<AudioRead>> reads = readAudioFiles({path});
    if (!reads)
        return failureAt(path, cancelled());
    AudioRead audio = std::move(reads->front());
    if (!audio.tags)
        return failureAt(path, audio.reason);
    TrackRead read;
    read.list.albumArtist =
        audio.tags->albumArtist.isEmpty() ? audio.tags->track.artist : audio.tags->albumArtist;
    read.list.tracks.push_back(std::move(audio.tags->track));
    return read;
}

namespace {

// The names in a folder, by their bytes; hidden files (a Mac's "._01.mp3" among them) are none
// of the songs.
std::optional<QStringList> folderNames(const QString& path, QString& reason) {
    const std::optional<QByteArray> bytes = encodeFileName(path);
    DIR* dir = bytes ? ::opendir(bytes->constData()) : nullptr;
    if (!dir) {
        reason = QCoreApplication::translate("plimo::TrackReaders", "フォルダを開けません（%1）。")
                     .arg(systemReason(errno));
        return std::nullopt;
    }
    QStringList names;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        names.append(decodeFileName(entry->d_name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

bool isAudioFile(const QString& path) {
    return hasAudioExtension(path) && kindOf(path) == Kind::File;
}

int audioFilesBeside(const QString& path) {
    const QString folder = folderOf(path);
    QString reason;
    const std::optional<QStringList> names = folderNames(folder, reason);
    if (!names)
        return 0;
    int count = 0;
    for (const QString& name : *names)
        if (isAudioFile(joined(folder, name)))
            ++count;
    return count;
}

QString containingFolder(const QString& path) {
    return folderOf(path);
}

QStringList leftOutLines(const QString& source, const TrackRead& read) {
    QStringList lines;
    for (const QString& entry : read.notFound)
        lines.append(
            QCoreApplication::translate("plimo::TrackReaders", "%1: 見つからない項目「%2」")
                .arg(trackSourceName(source), entry));
    lines.append(read.unreadable);
    return lines;
}

TrackRead readAudioFolder(const QString& path) {
    if (kindOf(path) != Kind::Folder)
        return failureAt(
            path, QCoreApplication::translate("plimo::TrackReaders", "フォルダがありません。"));
    QString reason;
    const std::optional<QStringList> names = folderNames(path, reason);
    if (!names)
        return failureAt(path, reason);
    QStringList audioPaths;
    QStringList audioNames;
    for (const QString& name : *names) {
        // Covers, CUE sheets and notes lie beside the songs; only audio files are songs.
        const QString file = joined(path, name);
        if (!hasAudioExtension(name) || kindOf(file) != Kind::File)
            continue;
        if (audioPaths.size() >= kMaxTracks)
            return failureAt(path, tooManyLines());
        audioPaths.append(file);
        audioNames.append(name);
    }
    const std::optional<std::vector<AudioRead>> maybeReads = readAudioFiles(audioPaths);
    if (!maybeReads)
        return failureAt(path, cancelled());
    const std::vector<AudioRead>& reads = *maybeReads;
    struct Entry {
        AudioTags tags;
        QString name;
    };
    std::vector<Entry> entries;
    TrackRead read;
    for (qsizetype i = 0; i < audioPaths.size(); ++i) {
        const AudioRead& audio = reads[std::size_t(i)];
        if (audio.tags)
            entries.push_back({*audio.tags, audioNames[i]});
        else
            // One bad file is one skipped file: the rest of the album comes in.
            read.unreadable.append(unreadableNote(audioPaths[i], audio.reason, kQuotedLength));
    }
    if (entries.empty()) {
        TrackRead failed =
            failureAt(path, audioPaths.isEmpty()
                                ? QCoreApplication::translate("plimo::TrackReaders",
                                                              "音声ファイルがありません。")
                                : QCoreApplication::translate("plimo::TrackReaders",
                                                              "読める音声ファイルがありません。"));
        failed.unreadable = std::move(read.unreadable);
        return failed;
    }
    QCollator collator;
    collator.setNumericMode(true);
    // Track order: by disc (a track without a disc number is on the first), then by track number
    // (files without one after those with one), then by name as a person sorts them ("2" before
    // "10").
    std::stable_sort(entries.begin(), entries.end(), [&collator](const Entry& a, const Entry& b) {
        const auto key = [](const Entry& e) {
            return std::pair(e.tags.disc > 0 ? e.tags.disc : 1,
                             e.tags.number > 0 ? e.tags.number : INT_MAX);
        };
        if (key(a) != key(b))
            return key(a) < key(b);
        return collator.compare(a.name, b.name) < 0;
    });
    QString albumArtist = entries.front().tags.albumArtist;
    for (const Entry& entry : entries) {
        if (entry.tags.albumArtist != albumArtist)
            albumArtist.clear();
        read.list.tracks.push_back(entry.tags.track);
    }
    read.list.albumArtist = albumArtist.isEmpty() ? commonArtist(read.list.tracks) : albumArtist;
    return read;
}

TrackRead readTrackSource(const QString& path) {
    const Kind kind = kindOf(path);
    if (kind == Kind::Folder)
        return readAudioFolder(path);
    if (kind == Kind::Missing)
        return failureAt(
            path, QCoreApplication::translate("plimo::TrackReaders", "ファイルがありません。"));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    const QString suffix =
        dot > path.lastIndexOf(QLatin1Char('/')) ? path.mid(dot + 1).toLower() : QString();
    if (suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8"))
        return readPlaylist(path);
    if (suffix == QLatin1String("cue"))
        return readCueSheet(path);
    if (hasAudioExtension(path))
        return readAudioFile(path);
    return readTextTrackList(path);
}

} // namespace plimo
