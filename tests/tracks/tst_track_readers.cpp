// SPDX-License-Identifier: GPL-3.0-or-later
// The track-list readers on files made here: text lists, playlists, CUE sheets, FLAC files with
// tags, MP3 files whose ID3 tags hold code page 932 bytes, folders, and files that are none of
// these.
#include "audio_fixtures.h"
#include "platform/file_name.h"
#include "tracks/track_list.h"
#include "tracks/track_readers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace plimo;
using namespace plimo::test;

namespace {

// Writes small sources into a temporary folder, reads each one through readTrackSource and
// compares what comes back. A good read is turned into finished song lines by this helper, so one
// comparison covers titles, times, order and the rule for naming artists; a refused read is judged
// by its error text. The folder is shared by all slots and lives as long as the test object. Rows
// of one table mostly reuse a file name, so each has to write its bytes before it reads.
QStringList linesOf(const TrackRead& read) {
    return importedLines(read.list);
}

// 夜のテープ and 山下 as a Japanese tagger of the 1990s wrote them.
const QByteArray kNightTape("\x96\xE9\x82\xCC\x83\x65\x81\x5B\x83\x76");
// The second byte of a two-byte character can fall in the ASCII range, as 0x52 does here, so the
// bytes cannot be judged one at a time.
const QByteArray kYamashita("\x8E\x52\x89\xBA");

} // namespace

class TestTrackReaders : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    // Every slot writes below this folder. When this check fails, Qt Test runs none of the test
    // slots.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void textList_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("UTF-8 with times and blank lines")
            << QByteArray("First 3:45\r\n\r\nSecond (4:05)\r\nThird\r\n")
            << QStringList{"First 3:45", "Second 4:05", "Third"};
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBF曲 ３：４５\n") << QStringList{"曲 3:45"};
        QTest::newRow("UTF-16 LE, as Excel saves Unicode text")
            << QByteArray("\xFF\xFE\xF2\x66\x20\x00\x31\x00\x3A\x00\x30\x00\x35\x00\x0D\x00"
                          "\x0A\x00\x42\x00",
                          20)
            << QStringList{"曲 1:05", "B"};
        QTest::newRow("UTF-16 BE")
            << QByteArray("\xFE\xFF\x66\xF2\x00\x0A\x00\x42", 8) << QStringList{"曲", "B"};
        // iTunes' "Text file" of a playlist: UTF-16 with its mark, a head row, Time in seconds.
        const QString itunes =
            QStringLiteral("\uFEFFName\tArtist\tComposer\tAlbum\tTime\tTrack Number\tLocation\r"
                           "Opening\tBand\t\tAlbum\t225\t1\tC:\\Music\\01.m4a\r"
                           "Duet\tGuest\t\tAlbum\t61\t2\tC:\\Music\\02.m4a\r");
        QTest::newRow("iTunes export")
            << QByteArray(reinterpret_cast<const char*>(itunes.utf16()), itunes.size() * 2)
            << QStringList{"Opening / Band 3:45", "Duet / Guest 1:01"};
        QTest::newRow("iTunes export in Japanese")
            << QStringLiteral("名前\tアーティスト\t時間\n夜の歌\t山下\t200\n").toUtf8()
            << QStringList{"夜の歌 3:20"};
        QTest::newRow("tabs without a head row are a plain list")
            << QByteArray("One\t3:00\nTwo\t(4:00)\n") << QStringList{"One 3:00", "Two 4:00"};
        QTest::newRow("code page 932 katakana that are UTF-8 too")
            << QByteArray("\xC4\xB7\xD2\xB7 4:10\r\n") << QStringList{"ﾄｷﾒｷ 4:10"};
        QTest::newRow("code page 932") << kNightTape + " 1:02:03\r\n"
                                       << QStringList{"夜のテープ 62:03"};
    }
    void textList() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QVERIFY(writeBytes(path("list.txt"), bytes));
        const TrackRead read = readTrackSource(path("list.txt"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), lines);
    }

    void playlist() {
        QVERIFY(QDir(dir_.path()).mkpath("music"));
        QVERIFY(writeFlac(path("music/untagged.flac"), 2, {}));
        QVERIFY(writeBytes(path("music/one.mp3"), mpegFrames(1)));
        QVERIFY(writeBytes(path("music/two.mp3"), mpegFrames(1)));
        const QByteArray m3u("#EXTM3U\r\n"
                             "#EXTINF:225,Band - Opening\r\n"
                             "music/one.mp3\r\n"
                             "#EXTINF:-1,Guest - Duet\r\n"
                             "music\\two.mp3\r\n"
                             "music/untagged.flac\r\n");
        QVERIFY(writeBytes(path("list.m3u8"), m3u));
        const TrackRead read = readTrackSource(path("list.m3u8"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        // The artists differ, so each is named; the lengths are the files' own whatever #EXTINF
        // says, and the entry without #EXTINF is its file name.
        QCOMPARE(linesOf(read),
                 (QStringList{"Opening / Band 0:01", "Duet / Guest 0:01", "untagged 0:02"}));
        QVERIFY(read.notFound.isEmpty());
        QVERIFY(read.unreadable.isEmpty());
    }

    // Only the number right after #EXTINF: is the length, and only one that is a length.
    void extinfLengths_data() {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("line");
        QTest::newRow("seconds") << QByteArray("225,A - B") << "B / A 3:45";
        QTest::newRow("unknown") << QByteArray("-1,A - B") << "B / A";
        // The number does not fit in 32 bits; it counts as an unknown length and is not clipped to
        // the largest one.
        QTest::newRow("too big a number") << QByteArray("99999999999,A - B") << "B / A";
        QTest::newRow("attributes after it")
            << QByteArray("225 tvg-id=\"7\",A - B") << "B / A 3:45";
        // Without a blank, hyphen and blank in the text there is no artist to split off, so all of
        // it is the title.
        QTest::newRow("no artist") << QByteArray("61,Title only") << "Title only 1:01";
    }
    void extinfLengths() {
        QFETCH(QByteArray, info);
        QFETCH(QString, line);
        // The entry has to exist, or the playlist is refused. As it is not audio it has no length
        // of its own to stand in, so an unknown length stays unknown.
        QVERIFY(writeBytes(path("entry.txt"), "not audio"));
        // A second entry by another artist keeps the first one's artist in its line.
        QVERIFY(writeBytes(path("one.m3u"),
                           "#EXTINF:" + info + "\nentry.txt\n#EXTINF:1,Other - X\nentry.txt\n"));
        const TrackRead read = readTrackSource(path("one.m3u"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read).value(0), line);
    }

    // A playlist is a list of songs, not a promise that each file is here: what is here gives its
    // tags and length, what is not its #EXTINF or its name, and the entries not found are said.
    void playlistEntries_data() {
        QTest::addColumn<QByteArray>("m3u");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("notFound");
        QTest::newRow("title tag beats #EXTINF, #EXTINF 0 is unknown")
            << QByteArray("#EXTINF:0,Other - Wrong\nmusic/titled.flac\n")
            << QStringList{"Real 0:02"} << QStringList{};
        QTest::newRow("missing file keeps #EXTINF")
            << QByteArray("#EXTINF:185,Band - Gone\r\n/nowhere/gone.mp3\r\n")
            << QStringList{"Gone 3:05"} << QStringList{"/nowhere/gone.mp3"};
        QTest::newRow("Windows path without #EXTINF is its base name")
            << QByteArray("C:\\Music\\Song One.mp3\n") << QStringList{"Song One"}
            << QStringList{"C:\\Music\\Song One.mp3"};
        QTest::newRow("stream with length -1")
            << QByteArray("#EXTINF:-1,Radio - Live\nhttp://example.invalid/live\n")
            << QStringList{"Live"} << QStringList{"http://example.invalid/live"};
        QTest::newRow("URL of another host")
            << QByteArray("file://elsewhere/music/titled.flac\n") << QStringList{"titled"}
            << QStringList{"file://elsewhere/music/titled.flac"};
        QTest::newRow("one found, one not")
            << QByteArray("#EXTINF:5,A - Here\nmusic/titled.flac\n#EXTINF:7,A - Away\nno.ogg\n")
            << QStringList{"Real 0:02", "Away 0:07"} << QStringList{"no.ogg"};
        QTest::newRow("control characters are escaped in the note")
            << QByteArray("gone\x1b[2J.mp3\n") << QStringList{"gone [2J"}
            << QStringList{"gone\\x1b[2J.mp3"};
        const QByteArray longName = QByteArray(120, 'x') + ".mp3";
        QTest::newRow("a long entry is cut in the note")
            << longName + "\n"
            << QStringList{QString(120, QLatin1Char('x'))}
            << QStringList{QString(80, QLatin1Char('x')) + QStringLiteral("…")};
    }
    void playlistEntries() {
        QFETCH(QByteArray, m3u);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, notFound);
        QVERIFY(QDir(dir_.path()).mkpath("music"));
        if (!QFile::exists(path("music/titled.flac")))
            QVERIFY(writeFlac(path("music/titled.flac"), 2, {"TITLE=Real"}));
        QVERIFY(writeBytes(path("entries.m3u"), m3u));
        const TrackRead read = readTrackSource(path("entries.m3u"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), lines);
        QCOMPARE(read.notFound, notFound);
    }

    // file: URLs name local files by their bytes, percent-escaped, with or without localhost; a
    // Latin-1 playlist names a file this system names in UTF-8; a name in bytes that are no UTF-8
    // is reached by those very bytes.
    void playlistNames_data() {
        QTest::addColumn<QByteArray>("entry");
        const QByteArray folder = QFile::encodeName(dir_.path()).toPercentEncoding("/");
        QTest::newRow("file:///") << "file://" + folder + "/names/caf%C3%A9%20bar.flac";
        QTest::newRow("file://localhost/")
            << "file://localhost" + folder + "/names/caf%C3%A9%20bar.flac";
        QTest::newRow("Latin-1") << QByteArray("names/caf\xE9 bar.flac");
        QTest::newRow("UTF-8") << QByteArray("names/caf\xC3\xA9 bar.flac");
        QTest::newRow("code page 932 name bytes") << QByteArray("names/\x96\xE9.flac");
        QTest::newRow("percent-escaped name bytes") << "file://" + folder + "/names/%96%E9.flac";
    }
    void cleanupTestCase() {
        // Qt's own removal of the temporary folder could not name this one.
        const QByteArray raw = QFile::encodeName(path("names")) + "/\x96\xE9.flac";
        ::unlink(raw.constData());
    }

    void playlistNames() {
        QFETCH(QByteArray, entry);
        QVERIFY(QDir(dir_.path()).mkpath("names"));
        if (!QFile::exists(path("names/café bar.flac"))) {
            QVERIFY(writeFlac(path("names/café bar.flac"), 1, {"TITLE=Found"}));
            QVERIFY(writeFlac(path("names/night.flac"), 1, {"TITLE=Found"}));
            const QByteArray from = QFile::encodeName(path("names/night.flac"));
            const QByteArray to = QFile::encodeName(path("names")) + "/\x96\xE9.flac";
            QCOMPARE(::rename(from.constData(), to.constData()), 0);
        }
        QVERIFY(writeBytes(path("names.m3u"), "#EXTINF:9,Not - Used\n" + entry + "\n"));
        const TrackRead read = readTrackSource(path("names.m3u"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(read.notFound, QStringList{});
        QCOMPARE(linesOf(read), QStringList{"Found 0:01"});
    }

    // Only a playlist from which no line at all comes is a failure.
    void playlistWithoutEntries() {
        QVERIFY(writeBytes(path("none.m3u"), "#EXTM3U\n#EXTINF:10,A - B\n\n"));
        const TrackRead read = readTrackSource(path("none.m3u"));
        QVERIFY(!read.ok());
        QVERIFY2(read.error.contains(QStringLiteral("none.m3u")), qPrintable(read.error));
        QVERIFY2(read.error.contains(QStringLiteral("曲が一つもありません")),
                 qPrintable(read.error));
    }

    void cueSheet() {
        QVERIFY(writeWav(path("album.wav"), 5));
        // An INDEX is minutes, seconds and frames, 75 frames to the second. Track 3 starts at 3 *
        // 75 + 37 = 262 of 375 frames, which leaves 113, or 1.51 s, shown as 0:02: lengths are
        // rounded, not cut off. The sheet's own performer is left out of the lines, and only the
        // guest is named.
        const QByteArray cue("PERFORMER \"Band\"\r\n"
                             "TITLE \"Album\"\r\n"
                             "FILE \"album.wav\" WAVE\r\n"
                             "  TRACK 01 AUDIO\r\n"
                             "    TITLE \"Intro\"\r\n"
                             "    PERFORMER \"Band\"\r\n"
                             "    INDEX 00 00:00:00\r\n"
                             "    INDEX 01 00:00:00\r\n"
                             "  TRACK 02 AUDIO\r\n"
                             "    TITLE \"Song\"\r\n"
                             "    PERFORMER \"Guest\"\r\n"
                             "    INDEX 01 00:02:00\r\n"
                             "  TRACK 03 AUDIO\r\n"
                             "    TITLE \"Outro\"\r\n"
                             "    INDEX 01 00:03:37\r\n");
        QVERIFY(writeBytes(path("album.cue"), cue));
        const TrackRead read = readTrackSource(path("album.cue"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        // 150 frames, then 112 frames (1.49 s), then the rest of the 5 s file.
        QCOMPARE(linesOf(read), (QStringList{"Intro 0:02", "Song / Guest 0:01", "Outro 0:02"}));
    }

    void cueSheetWithoutItsAudio() {
        // A missing audio file does not refuse a CUE sheet, as a missing entry does a playlist.
        // Track 1 ends where track 2 starts; the last track has no known end and so no time.
        QVERIFY(writeBytes(path("lone.cue"), "FILE \"nowhere.wav\" WAVE\n"
                                             "TRACK 01 AUDIO\nTITLE \"A\"\nINDEX 01 00:00:00\n"
                                             "TRACK 02 AUDIO\nTITLE \"B\"\nINDEX 01 01:00:00\n"));
        const TrackRead read = readTrackSource(path("lone.cue"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), (QStringList{"A 1:00", "B"}));
    }

    // Rippers' sheets: gaps appended (a track's INDEX 01 in the next FILE), an image kept
    // compressed under the name of the WAV the sheet names, lengths rounded from the exact time.
    void cueSheetsAsRippersWrite() {
        QVERIFY(writeWav(path("side1.wav"), 5));
        QVERIFY(writeWav(path("side2.wav"), 4));
        QVERIFY(writeFlac(path("image.flac"), 5.4, {}));
        // One: 0 to side2's 0 through side1's 5 s. Two: 2 s 37 frames in side2. Three: the
        // rest of side2, 1.5067 s.
        QVERIFY(writeBytes(path("gaps.cue"), "FILE \"side1.wav\" WAVE\r\n"
                                             "  TRACK 01 AUDIO\r\n    TITLE \"One\"\r\n"
                                             "    INDEX 01 00:00:00\r\n"
                                             "  TRACK 02 AUDIO\r\n    TITLE \"Two\"\r\n"
                                             "    INDEX 00 00:03:00\r\n"
                                             "FILE \"side2.wav\" WAVE\r\n"
                                             "    INDEX 01 00:00:00\r\n"
                                             "  TRACK 03 AUDIO\r\n    TITLE \"Three\"\r\n"
                                             "    INDEX 01 00:02:37\r\n"));
        TrackRead read = readTrackSource(path("gaps.cue"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), (QStringList{"One 0:05", "Two 0:02", "Three 0:02"}));
        QVERIFY(read.notFound.isEmpty());

        // The last track runs from 0.5333 s to the end of the 5.4 s FLAC: 4.87 s is 5, where the
        // rounded ends (5 - 1) would say 4.
        QVERIFY(writeBytes(path("image.cue"),
                           "FILE \"image.wav\" WAVE\n"
                           "TRACK 01 AUDIO\nTITLE \"Lead\"\nINDEX 01 00:00:00\n"
                           "TRACK 02 AUDIO\nTITLE \"Rest\"\nINDEX 01 00:00:40\n"));
        read = readTrackSource(path("image.cue"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), (QStringList{"Lead 0:01", "Rest 0:05"}));
        QVERIFY(read.notFound.isEmpty());

        // A sheet written on Windows: the file named by the path it had there, in another case.
        QVERIFY(writeBytes(path("windows.cue"),
                           "FILE \"C:\\Rips\\IMAGE.WAV\" WAVE\n"
                           "TRACK 01 AUDIO\nTITLE \"Lead\"\nINDEX 01 00:00:00\n"
                           "TRACK 02 AUDIO\nTITLE \"Rest\"\nINDEX 01 00:00:40\n"));
        read = readTrackSource(path("windows.cue"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), (QStringList{"Lead 0:01", "Rest 0:05"}));
        QVERIFY(read.notFound.isEmpty());

        // A sheet of another rip: its second index lies past the end of the 5 s file, so
        // neither track has a length the audio could hold.
        QVERIFY(writeBytes(path("beyond.cue"),
                           "FILE \"side1.wav\" WAVE\n"
                           "TRACK 01 AUDIO\nTITLE \"Long\"\nINDEX 01 00:00:00\n"
                           "TRACK 02 AUDIO\nTITLE \"Past\"\nINDEX 01 09:00:00\n"));
        read = readTrackSource(path("beyond.cue"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), (QStringList{"Long", "Past"}));
    }

    // Tags keep their characters: only the blanks at either end of a field go.
    void flacTags_data() {
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("line");
        QTest::newRow("album artist left out")
            << QStringList{"TITLE=朝のうた", "ARTIST=Guest", "ALBUMARTIST=Band", "TRACKNUMBER=4"}
            << "朝のうた / Guest 0:03";
        QTest::newRow("spaces inside stay")
            << QStringList{"TITLE=\u3000夏\u3000の歌\u00A0(live) ", "ARTIST= Guest  Band",
                           "ALBUMARTIST=Band"}
            << "夏\u3000の歌\u00A0(live) / Guest  Band 0:03";
    }
    void flacTags() {
        QFETCH(QStringList, tags);
        QFETCH(QString, line);
        QVERIFY(writeFlac(path("tagged.flac"), 3, tags));
        const TrackRead read = readTrackSource(path("tagged.flac"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), QStringList{line});
    }

    // The same bytes in an ID3v2 frame declared Latin-1 and in an ID3v1 tag, which is always
    // Latin-1; a real Latin-1 title stays as it is.
    void codePage932InLatin1Tags_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("line");
        QTest::newRow("ID3v2 declared Latin-1")
            << id3v2Tag(id3Latin1Frame("TIT2", kNightTape) + id3Latin1Frame("TPE1", kYamashita)) +
                   mpegFrames(2)
            << "夜のテープ 0:02";
        QTest::newRow("ID3v1") << mpegFrames(2) + id3v1Tag(kNightTape, kYamashita)
                               << "夜のテープ 0:02";
        QTest::newRow("half-width katakana")
            << id3v2Tag(id3Latin1Frame("TIT2", "\xB1\xB2\xB3")) + mpegFrames(2) << "ｱｲｳ 0:02";
        // Katakana whose Latin-1 reading is all letters ("ÀÁÂÃÄ"), or letters and a sign.
        QTest::newRow("half-width katakana read as capitals")
            << mpegFrames(2) + id3v1Tag("\xC0\xC1\xC2\xC3\xC4", {}) << "ﾀﾁﾂﾃﾄ 0:02";
        QTest::newRow("half-width katakana that are UTF-8 too")
            << id3v2Tag(id3Latin1Frame("TIT2", "\xC4\xB7\xD2\xB7")) + mpegFrames(2) << "ﾄｷﾒｷ 0:02";
        QTest::newRow("real Latin-1 stays")
            << id3v2Tag(id3Latin1Frame("TIT2", "Caf\xE9 M\xFCller")) + mpegFrames(2)
            << "Café Müller 0:02";
    }
    void codePage932InLatin1Tags() {
        QFETCH(QByteArray, file);
        QFETCH(QString, line);
        QVERIFY(writeBytes(path("old.mp3"), file));
        const TrackRead read = readTrackSource(path("old.mp3"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), QStringList{line});
    }

    // Track order from the tags, whatever the names say; covers and notes beside them are no
    // songs.
    void folderInTrackOrder() {
        QVERIFY(QDir(dir_.path()).mkpath("album"));
        // The numbers must sort as numbers: as text, 10 would come before 2. Each file has its own
        // length, which shows that the times move with their titles.
        QVERIFY(writeFlac(path("album/a.flac"), 1, {"TITLE=Third", "TRACKNUMBER=10", "ARTIST=X"}));
        QVERIFY(writeFlac(path("album/b.flac"), 2, {"TITLE=First", "TRACKNUMBER=1", "ARTIST=X"}));
        QVERIFY(writeFlac(path("album/c.flac"), 3, {"TITLE=Second", "TRACKNUMBER=2", "ARTIST=X"}));
        // Read by itself a .txt file is a song list; inside a folder it is passed over like the
        // picture.
        QVERIFY(writeBytes(path("album/cover.jpg"), "not a picture"));
        QVERIFY(writeBytes(path("album/notes.txt"), "notes"));
        const TrackRead read = readTrackSource(path("album"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), (QStringList{"First 0:02", "Second 0:03", "Third 0:01"}));
    }

    void unreadableSources_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("says");
        QTest::newRow("not audio") << "fake.mp3" << QByteArray("just text") << "音声ファイル";
        // The length is given because the data starts with a zero byte, where a plain C string
        // would end and leave nothing to write.
        QTest::newRow("binary, no list") << "blob.bin" << QByteArray("\x00\x01\x02", 3)
                                         << "曲目リストでも音声ファイルでもありません";
        QTest::newRow("empty list")
            << "empty.txt" << QByteArray("\r\n \r\n") << "曲が一つもありません";
        QTest::newRow("missing") << "missing.cue" << QByteArray() << "ファイルがありません";
    }
    void unreadableSources() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, says);
        // Writing even empty bytes would create the file, and this row needs it to be absent.
        if (name != QStringLiteral("missing.cue"))
            QVERIFY(writeBytes(path(name), bytes));
        const TrackRead read = readTrackSource(path(name));
        QVERIFY(!read.ok());
        QVERIFY2(read.error.contains(says), qPrintable(read.error));
        QVERIFY2(read.error.contains(name), qPrintable(read.error));
    }

    // One bad file is one skipped file: the rest of the album comes in, and the bad ones are
    // named with what was wrong with them.
    void folderWithBadFiles() {
        QVERIFY(QDir(dir_.path()).mkpath("broken"));
        QVERIFY(writeFlac(path("broken/good.flac"), 1, {"TITLE=Good"}));
        QVERIFY(writeBytes(path("broken/bad.flac"), "not flac"));
        QVERIFY(writeBytes(path("broken/empty.mp3"), {}));
        QVERIFY(writeBytes(path("broken/zeros.mpc"), QByteArray(4096, '\0')));
        const TrackRead read = readTrackSource(path("broken"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), QStringList{"Good 0:01"});
        QCOMPARE(read.unreadable.size(), 3);
        QVERIFY2(
            read.unreadable[0].contains(QStringLiteral("bad.flac: 音声ファイルとして読めません")),
            qPrintable(read.unreadable.join('\n')));
        QVERIFY2(read.unreadable[1].contains(QStringLiteral("empty.mp3: 空のファイル")),
                 qPrintable(read.unreadable.join('\n')));
        QVERIFY2(read.unreadable[2].contains(QStringLiteral("zeros.mpc: 先頭が 0 ばかり")),
                 qPrintable(read.unreadable.join('\n')));

        QVERIFY(QDir(dir_.path()).mkpath("allbad"));
        QVERIFY(writeBytes(path("allbad/bad.flac"), "not flac"));
        const TrackRead none = readTrackSource(path("allbad"));
        QVERIFY(!none.ok());
        QVERIFY2(none.error.contains(QStringLiteral("読める音声ファイルがありません")),
                 qPrintable(none.error));
        QCOMPARE(none.unreadable.size(), 1);
    }

    // A track without a disc number is on the first disc, wherever its tagger left it out.
    void folderDiscs() {
        QVERIFY(QDir(dir_.path()).mkpath("discs"));
        QVERIFY(writeFlac(path("discs/a.flac"), 1,
                          {"TITLE=Disc2 One", "DISCNUMBER=2", "TRACKNUMBER=1"}));
        QVERIFY(writeFlac(path("discs/b.flac"), 1, {"TITLE=Two", "TRACKNUMBER=2"}));
        QVERIFY(
            writeFlac(path("discs/c.flac"), 1, {"TITLE=One", "DISCNUMBER=1/2", "TRACKNUMBER=1"}));
        const TrackRead read = readTrackSource(path("discs"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), (QStringList{"One 0:01", "Two 0:01", "Disc2 One 0:01"}));
    }

    // A folder and its files named in bytes that are no UTF-8 are reached all the same; a
    // message shows such bytes as U+FFFD and escapes control characters.
    void folderNamesInAnyBytes() {
        const QByteArray folder = QFile::encodeName(dir_.path()) + "/\x8E\x52";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QVERIFY(writeFlac(path("seed.flac"), 1, {"TITLE=Song"}));
        const QByteArray seed = QFile::encodeName(path("seed.flac"));
        const QByteArray song = folder + "/\x96\xE9.flac";
        QCOMPARE(::rename(seed.constData(), song.constData()), 0);
        const QByteArray hostile = folder + "/bad\x1b[31m\xFF.mp3";
        QVERIFY(writeBytes(path("x"), {}));
        QCOMPARE(::rename(QFile::encodeName(path("x")).constData(), hostile.constData()), 0);
        const TrackRead read = readTrackSource(decodeFileName(folder));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), QStringList{"Song 0:01"});
        QCOMPARE(read.unreadable.size(), 1);
        QVERIFY2(read.unreadable[0].contains(QStringLiteral("/\uFFFDR/bad\\x1b[31m\uFFFD.mp3: ")),
                 qPrintable(read.unreadable[0]));
        QVERIFY(!read.unreadable[0].contains(QChar(0x1b)));
        // Qt's own removal of the temporary folder could not name these.
        QCOMPARE(::unlink(song.constData()), 0);
        QCOMPARE(::unlink(hostile.constData()), 0);
        QCOMPARE(::rmdir(folder.constData()), 0);
    }

    // Files that TagLib would scan to their end, inflate or believe: each is given up or read
    // without what it lies about, quickly and without the memory it asks for.
    void hostileAudio_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<qint64>("size");  // the file is the head, then zeros up to this size
        QTest::addColumn<QString>("line"); // empty: unreadable
        QTest::addColumn<QString>("says");
        const qint64 gigabytes = 3LL << 30;
        QTest::newRow("preallocated download")
            << "download.mp3" << QByteArray() << gigabytes << QString() << "先頭が 0 ばかり";
        QTest::newRow("tag, then gigabytes of zeros")
            << "cut.mp3" << id3v2Tag(id3Latin1Frame("TIT2", "Cut")) << gigabytes << QString()
            << "読み終わりません";
        QTest::newRow("Ogg page, then gigabytes of zeros")
            << "cut.ogg" << QByteArray("OggS\0\2", 6) << gigabytes << QString() << "読めません";
        QTest::newRow("FLAC mark, then gigabytes of zeros")
            << "cut.flac" << QByteArray("fLaC") << gigabytes << QString() << "読めません";
        // A Musepack header that promises 13 hours in 4 KB.
        QTest::newRow("impossible length")
            << "lie.mpc" << QByteArray("MP+\x07\xFF\xFF\xFF\x00", 8) + QByteArray(4088, '\1')
            << qint64(0) << "lie" << QString();
        QByteArray bomb("\0\0\0\0", 4);
        bomb += qCompress(QByteArray(32 << 20, 'A'), 9).mid(4);
        const quint32 inflated = 1u << 30; // as declared: the data says 32 MiB
        bomb[0] = char(inflated >> 24);
        bomb[1] = char(inflated >> 16);
        bomb[2] = char(inflated >> 8);
        bomb[3] = char(inflated);
        QByteArray frame("TIT2", 4);
        const quint32 size = quint32(bomb.size());
        frame.append(char(size >> 24))
            .append(char(size >> 16))
            .append(char(size >> 8))
            .append(char(size));
        frame.append('\0').append(char(0x80)); // compressed
        frame += bomb;
        QTest::newRow("compressed frame declaring 1 GiB")
            << "bomb.mp3" << id3v2Tag(frame + id3Latin1Frame("TPE1", "Kept")) + mpegFrames(2)
            << qint64(0) << "bomb 0:02" << QString();
        // What is left out is only what is too large: the frames after it are read.
        QTest::newRow("picture of 200 KB before the title")
            << "picture.mp3"
            << id3v2Tag(id3Latin1Frame("APIC", QByteArray(200 << 10, '\xFF')) +
                        id3Latin1Frame("TIT2", "After the picture")) +
                   mpegFrames(2)
            << qint64(0) << "After the picture 0:02" << QString();
        // Unsynchronised (a zero after every 0xFF), as some taggers write a tag with a picture.
        QByteArray synchronised;
        for (const char c : id3Latin1Frame("APIC", QByteArray(100 << 10, '\xFF')) +
                                id3Latin1Frame("TIT2", "Unsynchronised \xFF"))
            synchronised.append(c).append(c == '\xFF' ? QByteArray(1, '\0') : QByteArray());
        QByteArray unsynchronisedTag = id3v2Tag(synchronised);
        unsynchronisedTag[5] = char(0x80);
        QTest::newRow("unsynchronised tag with a picture")
            << "unsync.mp3" << unsynchronisedTag + mpegFrames(2) << qint64(0)
            << "Unsynchronised ÿ 0:02" << QString();
        QTest::newRow("title of 10 MB")
            << "huge.mp3"
            << id3v2Tag(id3Latin1Frame("TIT2", QByteArray(10 << 20, 'x')) +
                        id3Latin1Frame("TPE1", "Band")) +
                   mpegFrames(2)
            << qint64(0) << "huge 0:02" << QString();
    }
    void hostileAudio() {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(QString, line);
        QFETCH(QString, says);
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(head), head.size());
        if (size > 0)
            QVERIFY(file.resize(size)); // sparse: no disk is spent
        file.close();
        const TrackRead read = readTrackSource(path(name));
        QFile::remove(path(name));
        if (line.isEmpty()) {
            QVERIFY(!read.ok());
            QVERIFY2(read.error.contains(says), qPrintable(read.error));
            QVERIFY2(read.error.contains(name), qPrintable(read.error));
        } else {
            QVERIFY2(read.ok(), qPrintable(read.error));
            QCOMPARE(linesOf(read), QStringList{line});
        }
    }

    // Lines that cannot be songs of a tape: a list of more than a hundred thousand is refused
    // before it costs the memory of its lines.
    void tooManyLines() {
        QByteArray many;
        for (int i = 0; i <= kMaxTracks; ++i)
            many += "a\n";
        QVERIFY(writeBytes(path("many.txt"), many));
        const TrackRead read = readTrackSource(path("many.txt"));
        QVERIFY(!read.ok());
        QVERIFY2(read.error.contains(QStringLiteral("行が多すぎます")), qPrintable(read.error));
        QVERIFY(writeBytes(path("enough.txt"), many.mid(2)));
        QCOMPARE(int(readTrackSource(path("enough.txt")).list.tracks.size()), kMaxTracks);
    }

    // A pipe named like a list would never end; it is refused without being opened.
    void pipeIsNotOpened() {
        const QByteArray fifo = QFile::encodeName(path("pipe.m3u"));
        // Opening a pipe for reading normally waits until someone opens it for writing. Nobody
        // does here, so a reader that opened it would hang the test instead of failing it.
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        const TrackRead read = readTrackSource(path("pipe.m3u"));
        QVERIFY(!read.ok());
        QVERIFY2(read.error.contains(QStringLiteral("ファイルではありません")),
                 qPrintable(read.error));
    }
};

QTEST_GUILESS_MAIN(TestTrackReaders)
#include "tst_track_readers.moc"
