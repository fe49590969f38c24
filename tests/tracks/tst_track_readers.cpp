// SPDX-License-Identifier: GPL-3.0-or-later
// The track-list readers on files made here: text lists, playlists, CUE sheets, FLAC files with
// tags, MP3 files whose ID3 tags hold code page 932 bytes, folders, and files that are none of
// these.
#include "audio_fixtures.h"
#include "tracks/track_list.h"
#include "tracks/track_readers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace plimo;
using namespace plimo::test;

namespace {

QStringList linesOf(const TrackRead& read) {
    return importedLines(read.list);
}

// 夜のテープ and 山下 as a Japanese tagger of the 1990s wrote them.
const QByteArray kNightTape("\x96\xE9\x82\xCC\x83\x65\x81\x5B\x83\x76");
const QByteArray kYamashita("\x8E\x52\x89\xBA");

} // namespace

class TestTrackReaders : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void textList_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("UTF-8 with times and blank lines")
            << QByteArray("First 3:45\r\n\r\nSecond (4:05)\r\nThird\r\n")
            << QStringList{"First 3:45", "Second 4:05", "Third"};
        QTest::newRow("UTF-8 with its mark")
            << QByteArray("\xEF\xBB\xBF曲 ３：４５\n") << QStringList{"曲 3:45"};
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
        // The artists differ, so each is named; a length #EXTINF leaves unknown is the file's own,
        // and the entry without #EXTINF is its file name.
        QCOMPARE(linesOf(read),
                 (QStringList{"Opening / Band 3:45", "Duet / Guest 0:01", "untagged 0:02"}));
    }

    // Only the number right after #EXTINF: is the length, and only one that is a length.
    void extinfLengths_data() {
        QTest::addColumn<QByteArray>("info");
        QTest::addColumn<QString>("line");
        QTest::newRow("seconds") << QByteArray("225,A - B") << "B / A 3:45";
        QTest::newRow("unknown") << QByteArray("-1,A - B") << "B / A";
        QTest::newRow("too big a number") << QByteArray("99999999999,A - B") << "B / A";
        QTest::newRow("attributes after it")
            << QByteArray("225 tvg-id=\"7\",A - B") << "B / A 3:45";
        QTest::newRow("no artist") << QByteArray("61,Title only") << "Title only 1:01";
    }
    void extinfLengths() {
        QFETCH(QByteArray, info);
        QFETCH(QString, line);
        QVERIFY(writeBytes(path("entry.txt"), "not audio"));
        // A second entry by another artist keeps the first one's artist in its line.
        QVERIFY(writeBytes(path("one.m3u"),
                           "#EXTINF:" + info + "\nentry.txt\n#EXTINF:1,Other - X\nentry.txt\n"));
        const TrackRead read = readTrackSource(path("one.m3u"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read).value(0), line);
    }

    void playlistWithAMissingEntry_data() {
        QTest::addColumn<QByteArray>("entry");
        QTest::newRow("missing file") << QByteArray("gone.mp3");
        QTest::newRow("stream") << QByteArray("http://example.invalid/stream");
    }
    void playlistWithAMissingEntry() {
        QFETCH(QByteArray, entry);
        QVERIFY(writeBytes(path("bad.m3u"), "#EXTINF:10,A - B\n" + entry + "\n"));
        const TrackRead read = readTrackSource(path("bad.m3u"));
        QVERIFY(!read.ok());
        QVERIFY2(read.error.contains(QString::fromUtf8(entry)), qPrintable(read.error));
        QVERIFY(read.error.contains(QStringLiteral("bad.m3u")));
        QVERIFY(read.list.tracks.empty());
    }

    void cueSheet() {
        QVERIFY(writeWav(path("album.wav"), 5));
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
        QVERIFY(writeBytes(path("lone.cue"), "FILE \"nowhere.wav\" WAVE\n"
                                             "TRACK 01 AUDIO\nTITLE \"A\"\nINDEX 01 00:00:00\n"
                                             "TRACK 02 AUDIO\nTITLE \"B\"\nINDEX 01 01:00:00\n"));
        const TrackRead read = readTrackSource(path("lone.cue"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), (QStringList{"A 1:00", "B"}));
    }

    void flacTags() {
        QVERIFY(writeFlac(path("tagged.flac"), 3,
                          {"TITLE=朝のうた", "ARTIST=Guest", "ALBUMARTIST=Band", "TRACKNUMBER=4"}));
        const TrackRead read = readTrackSource(path("tagged.flac"));
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(linesOf(read), QStringList{"朝のうた / Guest 0:03"});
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
        QVERIFY(writeFlac(path("album/a.flac"), 1, {"TITLE=Third", "TRACKNUMBER=10", "ARTIST=X"}));
        QVERIFY(writeFlac(path("album/b.flac"), 2, {"TITLE=First", "TRACKNUMBER=1", "ARTIST=X"}));
        QVERIFY(writeFlac(path("album/c.flac"), 3, {"TITLE=Second", "TRACKNUMBER=2", "ARTIST=X"}));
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
        if (name != QStringLiteral("missing.cue"))
            QVERIFY(writeBytes(path(name), bytes));
        const TrackRead read = readTrackSource(path(name));
        QVERIFY(!read.ok());
        QVERIFY2(read.error.contains(says), qPrintable(read.error));
        QVERIFY2(read.error.contains(name), qPrintable(read.error));
    }

    // One file in a folder that is not audio: the folder is refused, naming that file.
    void folderWithABrokenFile() {
        QVERIFY(QDir(dir_.path()).mkpath("broken"));
        QVERIFY(writeFlac(path("broken/good.flac"), 1, {"TITLE=Good"}));
        QVERIFY(writeBytes(path("broken/bad.flac"), "not flac"));
        const TrackRead read = readTrackSource(path("broken"));
        QVERIFY(!read.ok());
        QVERIFY2(read.error.contains(QStringLiteral("bad.flac")), qPrintable(read.error));
    }

    // A pipe named like a list would never end; it is refused without being opened.
    void pipeIsNotOpened() {
        const QByteArray fifo = QFile::encodeName(path("pipe.m3u"));
        QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
        const TrackRead read = readTrackSource(path("pipe.m3u"));
        QVERIFY(!read.ok());
        QVERIFY2(read.error.contains(QStringLiteral("ファイルではありません")),
                 qPrintable(read.error));
    }
};

QTEST_GUILESS_MAIN(TestTrackReaders)
#include "tst_track_readers.moc"
