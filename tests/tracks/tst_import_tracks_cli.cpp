// SPDX-License-Identifier: GPL-3.0-or-later
// plimo --dump --import-tracks on each kind of source, made here as other programs write them:
// what lands in the song lists, what standard error says, and the exit status.
#include "audio_fixtures.h"
#include "program_run.h"
#include "test_support.h"

#include <QDir>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace plimo;
using namespace plimo::test;

namespace {

// A missing key or output that is no object also reads as an empty string here, so the tests look
// at the exit status as well.
QString sideA(const ProgramRun& run) {
    return parseJsonObject(run.out)[QStringLiteral("sideASongs")].toString();
}

// Empty parts are dropped so that the newline after the last complaint does not count as a line of
// its own; the size of the list is then the number of complaints.
QStringList errLines(const ProgramRun& run) {
    return QString::fromUtf8(run.err).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

// The tests share one temporary directory. initTestCase fills its album folder, and later tests
// import from it or copy out of it, so they must leave album/01.flac and album/02.flac as they
// are.
class TestImportTracksCli : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString path(const QString& name) const { return dir_.filePath(name); }

    // No label is named, so the import starts from empty lists, and side A takes the whole track
    // list without a split.
    ProgramRun importTo(const QString& source) const {
        return runProgram({"--dump", "--import-tracks", source, "--side", "A"});
    }

private slots:
    // Runs before the other slots, and a failure here keeps them from running. The lengths differ,
    // 2 and 3 seconds, so that a wrong track shows in the times as well as in the titles.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(QDir(dir_.path()).mkpath("album"));
        QVERIFY(writeFlac(path("album/01.flac"), 2,
                          {"TITLE=Opening", "ARTIST=Band", "TRACKNUMBER=1", "DISCNUMBER=1"}));
        QVERIFY(
            writeFlac(path("album/02.flac"), 3, {"TITLE=Closing", "ARTIST=Band", "TRACKNUMBER=2"}));
    }

    void textList() {
        // Excel's "Unicode text": UTF-16 after its mark.
        QVERIFY(writeBytes(path("list.txt"),
                           QByteArray("\xFF\xFE", 2) +
                               QByteArray(reinterpret_cast<const char*>(u"夏\u3000の歌 3:05\r\n"),
                                          int(sizeof(u"夏\u3000の歌 3:05\r\n")) - 2)));
        // The size given above leaves out the literal's closing zero unit, two bytes. The units
        // are written in the machine's own order, which agrees with the FF FE mark on a
        // little-endian one.
        const ProgramRun run = importTo(path("list.txt"));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(sideA(run), QStringLiteral("夏\u3000の歌 3:05"));
    }

    // The entries that are not here become lines from #EXTINF or their names, and standard
    // error says each of them on a line of its own, escaped.
    void playlistWithEntriesNotHere() {
        QVERIFY(writeBytes(path("mix.m3u"), "#EXTM3U\r\n"
                                            "#EXTINF:123,Band - Opening\r\n"
                                            "album/01.flac\r\n"
                                            "#EXTINF:185,Guest - Far Away\r\n"
                                            "C:\\Music\\Far Away.mp3\r\n"
                                            "http://example.invalid/x\x1b[2J.mp3\r\n"
                                            "album/01.flac\r\n"));
        const ProgramRun run = importTo(path("mix.m3u"));
        QCOMPARE(run.status, 0);
        // The file's own 2 seconds win over the 123 of its #EXTINF. 185 becomes 3:05, and the
        // entry with no #EXTINF takes its file name, the escape byte turned into a blank. The
        // repeated entry stays twice. Artists are written because Band and Guest are mixed.
        QCOMPARE(sideA(run), QStringLiteral("Opening / Band 0:02\r\nFar Away / Guest 3:05\r\n"
                                            "x [2J\r\nOpening / Band 0:02"));
        const QString shown = QDir::toNativeSeparators(path("mix.m3u"));
        // The backslashes of the Windows path come through as they are, while the escape byte is
        // spelled out as \x1b so that it cannot act on a terminal.
        QCOMPARE(errLines(run),
                 (QStringList{"plimo: " + shown + ": 見つからない項目「C:\\Music\\Far Away.mp3」",
                              "plimo: " + shown +
                                  ": 見つからない項目「http://example.invalid/x\\x1b[2J.mp3」"}));
    }

    // Nothing in the playlist could become a line: status 1, the lists as they were.
    void playlistWithoutAnything() {
        QVERIFY(writeBytes(path("empty.m3u"), "#EXTM3U\n"));
        const ProgramRun run = importTo(path("empty.m3u"));
        QCOMPARE(run.status, 1);
        verifyComplaint(run, path("empty.m3u"), QStringLiteral("曲が一つもありません"));
        QCOMPARE(sideA(run), QString());
    }

    // A cue sheet gives only where tracks start, so the last length needs the audio: track 1 runs
    // from 0:00 to 4:00 in the sheet's minutes and seconds.
    void cueSheet() {
        QVERIFY(writeWav(path("disc.wav"), 6));
        // Code page 932, as a Japanese ripper wrote it.
        QVERIFY(writeBytes(path("disc.cue"), "PERFORMER \"Band\"\r\n"
                                             "FILE \"disc.wav\" WAVE\r\n"
                                             "  TRACK 01 AUDIO\r\n"
                                             "    TITLE \"\x96\xE9\x82\xCC\x89\xCC\"\r\n"
                                             "    INDEX 01 00:00:00\r\n"
                                             "  TRACK 02 AUDIO\r\n"
                                             "    TITLE \"Two\"\r\n"
                                             "    INDEX 01 00:04:00\r\n"));
        // The INDEX times are minutes, seconds and frames: 00:04:00 is 4 seconds. Track 1 lasts
        // from 0 to 4, and track 2 from 4 to the end of the 6-second WAV, which makes 0:02.
        const ProgramRun run = importTo(path("disc.cue"));
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(sideA(run), QStringLiteral("夜の歌 0:04\r\nTwo 0:02"));
    }

    // Band is the only artist of the import, so the line leaves it out.
    void audioFile() {
        const ProgramRun run = importTo(path("album/02.flac"));
        QCOMPARE(run.status, 0);
        QCOMPARE(sideA(run), QStringLiteral("Closing 0:03"));
    }

    // One bad file is one skipped file: the album comes in, exit 0, the bad ones named.
    void folderWithBadFiles() {
        QVERIFY(QDir(dir_.path()).mkpath("mixed"));
        QVERIFY(QFile::copy(path("album/01.flac"), path("mixed/01.flac")));
        QVERIFY(QFile::copy(path("album/02.flac"), path("mixed/02.flac")));
        QVERIFY(writeBytes(path("mixed/03.mp3"), {}));
        QVERIFY(writeBytes(path("mixed/04.ogg"), "not an Ogg file"));
        const ProgramRun run = importTo(path("mixed"));
        QCOMPARE(run.status, 0);
        QCOMPARE(sideA(run), QStringLiteral("Opening 0:02\r\nClosing 0:03"));
        // The complaints are expected in the order of the file names, and only their beginnings
        // are compared.
        const QStringList err = errLines(run);
        QCOMPARE(err.size(), 2);
        QVERIFY2(err[0].startsWith("plimo: " + path("mixed/03.mp3") + ": 空のファイル"),
                 qPrintable(err[0]));
        QVERIFY2(err[1].startsWith("plimo: " + path("mixed/04.ogg") + ": 音声ファイルとして"),
                 qPrintable(err[1]));
    }

    // A SOURCE named in bytes that are no UTF-8 is reached, and shown with U+FFFD.
    void sourceInAnyBytes() {
        // The raw calls mkdir and rename take the bytes as they stand; a QString could not carry
        // these names. The files are therefore made under plain names first and renamed
        // afterwards.
        const QByteArray folder = QFile::encodeName(dir_.path()) + "/\x96\xE9";
        QCOMPARE(::mkdir(folder.constData(), 0700), 0);
        QVERIFY(QFile::copy(path("album/02.flac"), path("closing.flac")));
        QCOMPARE(::rename(QFile::encodeName(path("closing.flac")).constData(),
                          (folder + "/\x8E\x52.flac").constData()),
                 0);
        QVERIFY(writeBytes(path("bad.mp3"), {}));
        QCOMPARE(::rename(QFile::encodeName(path("bad.mp3")).constData(),
                          (folder + "/\x8E.mp3").constData()),
                 0);
        // The shell hands the bytes over as they are; QProcess would encode a QString.
        QProcess shell;
        // The octal \226\351 are the bytes 96 E9 of the folder's name. $0 is the program and $1
        // the temporary directory, and exec puts the program in the shell's place, so the exit
        // code is the program's own.
        shell.start(QStringLiteral("/bin/sh"),
                    {"-c",
                     "exec \"$0\" --dump --import-tracks \"$1/$(printf '\\226\\351')\" --side A",
                     QStringLiteral(PLIMO_BINARY), dir_.path()});
        QVERIFY(shell.waitForFinished(30000));
        QCOMPARE(shell.exitCode(), 0);
        const QString err = QString::fromUtf8(shell.readAllStandardError());
        // One U+FFFD for each byte that does not decode: two in the folder's name, one in the
        // file's.
        QVERIFY2(err.contains(QStringLiteral("/\uFFFD\uFFFD/\uFFFD.mp3: 空のファイル")),
                 qPrintable(err));
        QCOMPARE(parseJsonObject(shell.readAllStandardOutput())["sideASongs"].toString(),
                 QStringLiteral("Closing 0:03"));
        ::unlink((folder + "/\x8E\x52.flac").constData());
        ::unlink((folder + "/\x8E.mp3").constData());
        ::rmdir(folder.constData());
    }

    // An empty argument is refused as wrong usage, 64, and not as a source that failed to load, 1,
    // so no dump is printed either.
    void emptySourceIsAUsageError() {
        const ProgramRun run = runProgram({"--dump", "--import-tracks", ""});
        QCOMPARE(run.status, 64);
        QVERIFY2(run.err.contains("--import-tracks"), run.err.constData());
        QCOMPARE(run.out, QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestImportTracksCli)
#include "tst_import_tracks_cli.moc"
