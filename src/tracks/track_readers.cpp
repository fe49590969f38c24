// SPDX-License-Identifier: GPL-3.0-or-later
#include "track_readers.h"

#include "document/cp932_codec.h"
#include "tracks/running_time.h"
#include "tracks/tag_text.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QUrl>

#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

// No list of songs is this long; a bigger file is not one.
constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;
// CUE sheet times count frames of a CD, 75 a second.
constexpr int kCdFramesPerSecond = 75;

TrackRead failure(const QString& path, const QString& reason) {
    TrackRead read;
    read.error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
    return read;
}

TrackRead success(TrackList list) {
    TrackRead read;
    read.list = std::move(list);
    return read;
}

QString fromTaglib(const TagLib::String& text) {
    return tagText(QString::fromStdWString(text.toWString()));
}

// Only a regular file is opened: a pipe or a device named like a playlist would never end.
bool isRegularFile(const QString& path) {
    return QFileInfo(path).isFile();
}

// A playlist or a text list in UTF-8 (with or without its byte-order mark) or, as older Japanese
// players wrote them, in code page 932.
QString decodeListText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCp932(bytes);
}

// The lines of a small text file, or the reason it could not be read.
std::optional<QStringList> readListLines(const QString& path, QString& reason) {
    if (!isRegularFile(path)) {
        reason = QFileInfo::exists(path) ? QStringLiteral("ファイルではありません。")
                                         : QStringLiteral("ファイルがありません。");
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        reason = QStringLiteral("ファイルを開けません（%1）。").arg(file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxListBytes) {
        reason = QStringLiteral("曲目リストとしては大きすぎます。");
        return std::nullopt;
    }
    const QByteArray bytes = file.read(kMaxListBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        reason = QStringLiteral("ファイルを読めません（%1）。").arg(file.errorString());
        return std::nullopt;
    }
    if (bytes.contains('\0')) {
        reason = QStringLiteral("曲目リストでも音声ファイルでもありません。");
        return std::nullopt;
    }
    QString text = decodeListText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

TrackRead nonEmpty(const QString& path, TrackList list) {
    if (list.tracks.empty())
        return failure(path, QStringLiteral("曲が一つもありません。"));
    return success(std::move(list));
}

struct AudioTags {
    Track track;
    QString albumArtist;
    int disc = 0;
    int number = 0;
};

std::optional<AudioTags> readAudioTags(const QString& path, QString& reason) {
    if (!isRegularFile(path)) {
        reason = QFileInfo::exists(path) ? QStringLiteral("ファイルではありません。")
                                         : QStringLiteral("ファイルがありません。");
        return std::nullopt;
    }
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Average);
    // TagLib opens any file by its extension; one in which it finds no audio stream is not audio.
    const TagLib::AudioProperties* audio = file.isNull() ? nullptr : file.audioProperties();
    if (!audio || !file.tag() || !file.file()->isValid() || audio->sampleRate() <= 0) {
        reason = QStringLiteral("音声ファイルとして読めません。");
        return std::nullopt;
    }
    AudioTags tags;
    const TagLib::Tag& tag = *file.tag();
    tags.track.title = fromTaglib(tag.title()).trimmed();
    if (tags.track.title.isEmpty())
        tags.track.title = QFileInfo(path).completeBaseName();
    tags.track.artist = fromTaglib(tag.artist()).trimmed();
    tags.number = int(tag.track());
    const TagLib::PropertyMap properties = file.file()->properties();
    if (properties.contains("ALBUMARTIST") && !properties["ALBUMARTIST"].isEmpty())
        tags.albumArtist = fromTaglib(properties["ALBUMARTIST"].front()).trimmed();
    if (properties.contains("DISCNUMBER") && !properties["DISCNUMBER"].isEmpty())
        tags.disc =
            fromTaglib(properties["DISCNUMBER"].front()).section(QLatin1Char('/'), 0, 0).toInt();
    if (const int milliseconds = audio->lengthInMilliseconds(); milliseconds > 0)
        tags.track.seconds = int(std::lround(milliseconds / 1000.0));
    return tags;
}

std::optional<int> audioLengthSeconds(const QString& path) {
    QString ignored;
    const std::optional<AudioTags> tags = readAudioTags(path, ignored);
    return tags ? tags->track.seconds : std::nullopt;
}

// A playlist entry as a local path: a file URL, a path of the playlist's own folder, or one
// written with Windows backslashes.
std::optional<QString> entryPath(const QString& entry, const QDir& folder) {
    QString path = entry;
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        const QUrl url(path);
        if (!url.isLocalFile())
            return std::nullopt;
        path = url.toLocalFile();
    } else if (QRegularExpression(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"))
                   .match(path)
                   .hasMatch()) {
        return std::nullopt;
    }
    QString resolved = folder.absoluteFilePath(path);
    if (!QFileInfo::exists(resolved) && path.contains(QLatin1Char('\\')))
        resolved =
            folder.absoluteFilePath(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    return resolved;
}

// "Artist - Title", as players write it after #EXTINF's length.
Track trackFromExtinf(const QString& info) {
    Track track;
    const qsizetype comma = info.indexOf(QLatin1Char(','));
    const QString length = info.left(comma < 0 ? info.size() : comma).trimmed();
    // Players add attributes after the length (tvg-id="…"); only the leading number is the length.
    static const QRegularExpression number(QStringLiteral("^(-?[0-9]+)"));
    const QRegularExpressionMatch match = number.match(length);
    bool isNumber = false;
    const int seconds = match.hasMatch() ? match.captured(1).toInt(&isNumber) : -1;
    if (isNumber && seconds >= 0)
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
std::optional<int> cueFrames(const QString& time) {
    static const QRegularExpression pattern(
        QStringLiteral("^([0-9]{1,4}):([0-9]{1,2}):([0-9]{1,2})$"));
    const QRegularExpressionMatch match = pattern.match(time);
    if (!match.hasMatch())
        return std::nullopt;
    const int seconds = match.captured(2).toInt();
    const int frames = match.captured(3).toInt();
    if (seconds > 59 || frames >= kCdFramesPerSecond)
        return std::nullopt;
    return (match.captured(1).toInt() * 60 + seconds) * kCdFramesPerSecond + frames;
}

int framesToSeconds(int frames) {
    return int(std::lround(double(frames) / kCdFramesPerSecond));
}

} // namespace

bool hasAudioExtension(const QString& path) {
    static const QStringList extensions = [] {
        QStringList list;
        for (const TagLib::String& extension : TagLib::FileRef::defaultFileExtensions())
            list.append(QString::fromStdString(extension.to8Bit(true)).toLower());
        return list;
    }();
    return extensions.contains(QFileInfo(path).suffix().toLower());
}

TrackRead readTextTrackList(const QString& path) {
    QString reason;
    const std::optional<QStringList> lines = readListLines(path, reason);
    if (!lines)
        return failure(path, reason);
    TrackList list;
    for (const QString& line : *lines) {
        if (line.trimmed().isEmpty())
            continue;
        const TimedLine timed = splitRunningTime(line);
        list.tracks.push_back({timed.name.trimmed().toString(), QString(), timed.seconds});
    }
    return nonEmpty(path, std::move(list));
}

TrackRead readPlaylist(const QString& path) {
    QString reason;
    const std::optional<QStringList> lines = readListLines(path, reason);
    if (!lines)
        return failure(path, reason);
    const QDir folder = QFileInfo(path).absoluteDir();
    TrackList list;
    std::optional<Track> pending;
    for (const QString& raw : *lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive)) {
            pending = trackFromExtinf(line.mid(8));
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        const std::optional<QString> file = entryPath(line, folder);
        if (!file || !QFileInfo::exists(*file))
            return failure(path,
                           QStringLiteral("プレイリストの項目「%1」がありません。").arg(line));
        Track track = pending.value_or(Track{});
        pending.reset();
        if (track.title.isEmpty())
            track.title = QFileInfo(*file).completeBaseName();
        if (!track.seconds && hasAudioExtension(*file))
            track.seconds = audioLengthSeconds(*file);
        list.tracks.push_back(std::move(track));
    }
    list.albumArtist = commonArtist(list.tracks);
    return nonEmpty(path, std::move(list));
}

TrackRead readCueSheet(const QString& path) {
    QString reason;
    const std::optional<QStringList> lines = readListLines(path, reason);
    if (!lines)
        return failure(path, reason);
    const QDir folder = QFileInfo(path).absoluteDir();
    struct CueTrack {
        Track track;
        QString file;
        std::optional<int> startFrames;
    };
    std::vector<CueTrack> tracks;
    QString albumArtist;
    QString currentFile;
    bool inAudioTrack = false;
    for (const QString& line : *lines) {
        const QStringList words = cueWords(line);
        if (words.isEmpty())
            continue;
        const QString keyword = words.front().toUpper();
        if (keyword == QLatin1String("FILE") && words.size() >= 2) {
            currentFile = words[1];
        } else if (keyword == QLatin1String("TRACK") && words.size() >= 3) {
            inAudioTrack = words[2].compare(QLatin1String("AUDIO"), Qt::CaseInsensitive) == 0;
            if (inAudioTrack)
                tracks.push_back({{}, currentFile, std::nullopt});
        } else if (keyword == QLatin1String("TITLE") && words.size() >= 2) {
            if (inAudioTrack)
                tracks.back().track.title = words[1];
        } else if (keyword == QLatin1String("PERFORMER") && words.size() >= 2) {
            if (inAudioTrack)
                tracks.back().track.artist = words[1];
            else if (tracks.empty())
                albumArtist = words[1];
        } else if (keyword == QLatin1String("INDEX") && words.size() >= 3 && inAudioTrack &&
                   words[1].toInt() == 1) {
            tracks.back().startFrames = cueFrames(words[2]);
        }
    }
    TrackList list;
    list.albumArtist = albumArtist;
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        CueTrack& current = tracks[i];
        if (current.track.title.isEmpty())
            current.track.title = QStringLiteral("Track %1").arg(i + 1);
        const bool nextInSameFile = i + 1 < tracks.size() && tracks[i + 1].file == current.file;
        if (nextInSameFile) {
            if (current.startFrames && tracks[i + 1].startFrames &&
                *tracks[i + 1].startFrames >= *current.startFrames)
                current.track.seconds =
                    framesToSeconds(*tracks[i + 1].startFrames - *current.startFrames);
        } else if (current.startFrames && !current.file.isEmpty()) {
            // The last track of its file runs to the file's end, where that can be read.
            const std::optional<QString> audio = entryPath(current.file, folder);
            const std::optional<int> length = audio ? audioLengthSeconds(*audio) : std::nullopt;
            const int start = framesToSeconds(*current.startFrames);
            if (length && *length >= start)
                current.track.seconds = *length - start;
        }
        list.tracks.push_back(std::move(current.track));
    }
    if (list.albumArtist.isEmpty())
        list.albumArtist = commonArtist(list.tracks);
    return nonEmpty(path, std::move(list));
}

TrackRead readAudioFile(const QString& path) {
    QString reason;
    std::optional<AudioTags> tags = readAudioTags(path, reason);
    if (!tags)
        return failure(path, reason);
    TrackList list;
    list.albumArtist = tags->albumArtist.isEmpty() ? tags->track.artist : tags->albumArtist;
    list.tracks.push_back(std::move(tags->track));
    return success(std::move(list));
}

TrackRead readAudioFolder(const QString& path) {
    const QDir folder(path);
    if (!folder.exists())
        return failure(path, QStringLiteral("フォルダがありません。"));
    struct Entry {
        AudioTags tags;
        QString name;
    };
    std::vector<Entry> entries;
    const QFileInfoList files =
        folder.entryInfoList(QDir::Files | QDir::Readable | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& info : files) {
        // Covers, CUE sheets and notes lie beside the songs; only audio files are songs.
        if (!hasAudioExtension(info.fileName()))
            continue;
        QString reason;
        std::optional<AudioTags> tags = readAudioTags(info.filePath(), reason);
        if (!tags)
            return failure(info.filePath(), reason);
        entries.push_back({std::move(*tags), info.fileName()});
    }
    if (entries.empty())
        return failure(path, QStringLiteral("音声ファイルがありません。"));
    QCollator collator;
    collator.setNumericMode(true);
    // Track order: by disc, then by track number (files without one after those with one), then
    // by name as a person sorts them ("2" before "10").
    std::stable_sort(entries.begin(), entries.end(), [&collator](const Entry& a, const Entry& b) {
        const auto key = [](const Entry& e) {
            return std::pair(e.tags.disc, e.tags.number > 0 ? e.tags.number : INT_MAX);
        };
        if (key(a) != key(b))
            return key(a) < key(b);
        return collator.compare(a.name, b.name) < 0;
    });
    TrackList list;
    QString albumArtist = entries.front().tags.albumArtist;
    for (const Entry& entry : entries) {
        if (entry.tags.albumArtist != albumArtist)
            albumArtist.clear();
        list.tracks.push_back(entry.tags.track);
    }
    list.albumArtist = albumArtist.isEmpty() ? commonArtist(list.tracks) : albumArtist;
    return success(std::move(list));
}

TrackRead readTrackSource(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return readAudioFolder(path);
    if (!info.exists())
        return failure(path, QStringLiteral("ファイルがありません。"));
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8"))
        return readPlaylist(path);
    if (suffix == QLatin1String("cue"))
        return readCueSheet(path);
    if (hasAudioExtension(path))
        return readAudioFile(path);
    return readTextTrackList(path);
}

} // namespace plimo
