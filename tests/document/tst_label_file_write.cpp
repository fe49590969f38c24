// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/label_file.h"
#include "document_samples.h"
#include "label_samples.h"
#include "platform/message_sink.h"
#include "recording_message_sink.h"
#include "test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cfloat>

using namespace plimo;
using namespace plimo::test;

namespace {

// The line end belongs to the macro, so a use between two string literals joins with them at
// compile time into one line of the file. The expected bytes need it four times, followed by 12
// once and by 9 three times.
#define FONT "\"\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e\"\r\n"

// The file of a new label made on 03-14-1999, byte by byte.
const QByteArray kNewLabelFile = "\"Plimo_v2.1_Data\"\r\n"
                                 "\"\"\r\n" FONT "12\r\n"
                                 "-1\r\n"
                                 "0\r\n"
                                 "0\r\n"
                                 "\"\x95\x57\x8f\x80\"\r\n"
                                 "\"\"\r\n"
                                 "\"\"\r\n"
                                 "\"off\"\r\n"
                                 "\"03-14-1999\"\r\n"
                                 "\"\"\r\n"
                                 "\"\"\r\n" FONT "9\r\n"
                                 "0\r\n"
                                 "\"off\"\r\n"
                                 "\"03-14-1999\"\r\n"
                                 "\"\"\r\n"
                                 "\"\"\r\n" FONT "9\r\n"
                                 "0\r\n"
                                 "\"default.bmp\"\r\n" FONT "9\r\n"
                                 "0\r\n"
                                 "0\r\n"
                                 "0\r\n"
                                 "0\r\n"
                                 "0\r\n"
                                 "0\r\n"
                                 "3\r\n"
                                 "1\r\n"
                                 "0\r\n"
                                 "-2147483640\r\n"
                                 "-2147483640\r\n"
                                 "-2147483640\r\n"
                                 "-2147483640\r\n"
                                 "16777215\r\n"
                                 "\"End_of_Data\"\r\n";

#undef FONT

// Pins the date so that the encoded label can be compared with fixed bytes. The call needs its
// qualifier: inside this namespace the bare name finds this function first and would not reach the
// one that takes a date.
LabelDocument newLabel() {
    return test::newLabel(QDate(1999, 3, 14));
}

// The lines of a file, without their line ends; texts of several lines span several entries.
QList<QByteArray> fileLines(const QByteArray& bytes) {
    // Entry 0 is the header, so field n stands at 1 + n as long as no earlier text holds a line
    // break. Bytes that end in a line end give one more, empty entry: "a\r\nb\r\n" becomes "a",
    // "b" and "".
    QList<QByteArray> lines = bytes.split('\n');
    // Only one CR directly before the LF is dropped; a CR inside a line is content and stays.
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return lines;
}

} // namespace

// Writing label files: the exact bytes, the encodings, and that every field comes back.
class TestLabelFileWrite : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

    // Everything is written below the temporary folder, which is deleted with the test object. The
    // folder is shared by all tests, so two that use the same name see each other's file.
    QString path(const QString& name) const { return scratch.filePath(name); }

    // Writes the document, reads the file into a foreign document, and returns what came back.
    LabelDocument throughFile(const LabelDocument& document, QByteArray* bytes = nullptr) {
        // The name is the same for every row, so from the second row on each save also replaces an
        // existing file.
        const QString file = path(QStringLiteral("round-trip.cab"));
        const SaveResult saved = writeLabelFileAt(document, file);
        // QVERIFY leaves a function with a plain return and does not fit one that returns a
        // document. A failure is therefore only logged here, and the caller's comparison has to
        // catch it.
        if (!saved.saved)
            qWarning() << "not saved:" << saved.reason;
        if (bytes)
            *bytes = readBytes(file);
        // Starting from foreign values exposes a field the reader forgets: it keeps its garbage
        // and shows up as a difference, where a default value might match by chance.
        LabelDocument read = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult loaded = readLabelFileAt(read, file, messages);
        if (!loaded.loaded())
            qWarning() << "not loaded:" << loaded.reason;
        return read;
    }

private slots:
    // Qt Test runs this before the other tests and skips them all if it fails, so none of them
    // works with a folder that was not created.
    void initTestCase() { QVERIFY(scratch.isValid()); }

    void newLabelFile() {
        // The bytes are checked in memory first and then on disk, which tells an encoding error
        // from one made while writing, such as translated line ends.
        QCOMPARE(encodeLabelFile(newLabel()), kNewLabelFile);
        const QString file = path(QStringLiteral("new.cab"));
        QVERIFY(writeLabelFileAt(newLabel(), file).saved);
        QCOMPARE(readBytes(file), kNewLabelFile);
    }

    // Texts of several lines span as many lines of the file; showSidePrefix is never written.
    void fullLabelFile() {
        LabelDocument document = withSampleItems(LabelDocument());
        // The value is set so that the comparison with the sample bytes would notice it if it
        // reached the file.
        document.showSidePrefix = 1;
        const QByteArray bytes = encodeLabelFile(document);
        QCOMPARE(bytes, sampleFile21());
        const QList<QByteArray> lines = fileLines(bytes);
        // One text fills these three entries: the opening quote stands only on its first line and
        // the closing quote only on its last.
        QCOMPARE(lines[14], QByteArray("\"\x8a\x43\x82\xd6"));
        QCOMPARE(lines[15], QByteArray("\x95\x97\x82\xcc\x89\xcc"));
        QCOMPARE(lines[16], QByteArray("Third song\""));
    }

    // A row passes when the written text is any one of its list, so a fraction below one may come
    // with or without its leading zero: 0.5 as "0.5" or ".5".
    void titleOffsetText_data() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QStringList>("texts"); // each one right
        QTest::newRow("0") << 0.0f << QStringList{"0"};
        QTest::newRow("2.5") << 2.5f << QStringList{"2.5"};
        QTest::newRow("9") << 9.0f << QStringList{"9"};
        QTest::newRow("0.5") << 0.5f << QStringList{"0.5", ".5"};
        QTest::newRow("0.1") << 0.1f << QStringList{"0.1", ".1"};
        QTest::newRow("-3.75") << -3.75f << QStringList{"-3.75"};
        QTest::newRow("8.999") << 8.999f << QStringList{"8.999"};
    }
    // Plain decimal notation, no longer than it takes to come back as the same single.
    void titleOffsetText() {
        QFETCH(float, value);
        QFETCH(QStringList, texts);
        LabelDocument document = newLabel();
        document.titleOffset = value;
        const QList<QByteArray> lines = fileLines(encodeLabelFile(document));
        // The header, then the fields; the offset is the 35th field.
        const QString written = QString::fromLatin1(lines[1 + item::titleOffset]);
        // The value must be printed as a single: 0.1f widened to a double would give
        // 0.100000001490116, which is not in the list.
        QVERIFY2(texts.contains(written), qPrintable(written));
    }

    // The second column is the encoding the row must end up with: false for code page 932, true
    // for UTF-8 with its mark.
    void roundTrip_data() {
        QTest::addColumn<LabelDocument>("document");
        QTest::addColumn<bool>("utf8");

        QTest::newRow("new label") << newLabel() << false;
        QTest::newRow("full label") << withSampleItems(LabelDocument()) << false;
        {
            // Values such as an alignment of 3 or a count of -1 must pass as they are. Clamping or
            // correcting them on either side would show as a difference.
            LabelDocument d = withSampleItems(LabelDocument());
            d.titleSize = -32768;
            d.titleBold = 32767;
            d.titleItalic = -32768;
            d.titleAlign = -1;
            d.sideASize = -9;
            d.sideBSize = 32767;
            d.standardSize = -32768;
            d.sideAAlign = 3;
            d.borderStyle = 0;
            d.sealCount = -1;
            d.standardBold = -32768;
            d.sideBItalic = 32767;
            QTest::newRow("16-bit extremes") << d << false;
        }
        {
            LabelDocument d = withSampleItems(LabelDocument());
            // Colours stand in the file as signed decimals, as -2147483640 in the new label, which
            // is 0x80000008 read as a signed number. Values with the top bit set must survive the
            // way to a negative number and back.
            d.titleForeColor = 0x80000000; // INT32_MIN
            d.standardColor = 0x7FFFFFFF;  // INT32_MAX
            d.sideAColor = 0xFFFFFFFF;
            d.sideBColor = 0;
            d.titleBackColor = 0x80000005;
            QTest::newRow("32-bit colour extremes") << d << false;
        }
        const auto offsetRow = [](const char* name, float value) {
            LabelDocument d = withSampleItems(LabelDocument());
            d.titleOffset = value;
            QTest::newRow(name) << d << false;
        };
        offsetRow("offset 2.5", 2.5f);
        offsetRow("offset 0.1", 0.1f);
        offsetRow("offset -3.75", -3.75f);
        // One third has no finite decimal form, so the text must carry enough digits, up to nine
        // significant ones for a single, to give the same bits again.
        offsetRow("offset a third", 1.0f / 3.0f);
        offsetRow("offset 1e-30", 1e-30f);
        offsetRow("offset smallest normal", FLT_MIN);
        // This lies below the normal range, about 1.4e-45, and must not be rounded to zero in
        // either direction.
        offsetRow("offset smallest single", FLT_TRUE_MIN);
        offsetRow("offset largest single", FLT_MAX);
        offsetRow("offset lowest single", -FLT_MAX);
        offsetRow("offset -0", -0.0f);
        offsetRow("offset far beyond the dialog's range", 1234.5f);

        // The text goes into three separate fields of a full label, so a text that ends too early
        // or too late also shifts the fields after it.
        const auto textRow = [](const char* name, const QString& text, bool utf8) {
            LabelDocument d = withSampleItems(LabelDocument());
            d.title = text;
            d.sideBSongs = text;
            d.pictureFile = text;
            QTest::newRow(name) << d << utf8;
        };
        textRow("empty texts", QString(), false);
        textRow("blanks around a text", QStringLiteral(" \t padded \t "), false);
        textRow("commas", QStringLiteral("a, b,,c,"), false);
        textRow("line break at the end", QStringLiteral("line\r\n"), false);
        textRow("line breaks only", QStringLiteral("\r\n\r\n"), false);
        textRow("indented lines", QStringLiteral("first\r\n   second\r\n\tthird"), false);
        // A CR without LF must neither become a full line break nor end the field.
        textRow("lone CR", QStringLiteral("a\rb"), false);
        textRow("looks like a header", QStringLiteral("Plimo_v2.1_Data"), false);
        textRow("looks like the trailer", QStringLiteral("End_of_Data"), false);
        // The last character here is the full-width tilde U+FF5E, which the code page has. The
        // similar wave dash U+301C in a later row is not in it and forces UTF-8.
        textRow("NEC and IBM characters", QStringLiteral("①②Ⅹ㈱ⅰ∵～"), false);
        textRow("half-width katakana", QStringLiteral("ｶｾｯﾄ ﾃｰﾌﾟ"), false);
        textRow("accented", QStringLiteral("Café Müller"), true);
        textRow("em dash", QStringLiteral("A — B"), true);
        // A lenient conversion may turn the yen sign into the backslash byte 0x5C. The row expects
        // UTF-8 instead, and the next row checks that the two characters stay distinct.
        textRow("yen sign", QStringLiteral("¥1000"), true);
        textRow("backslash and yen sign", QStringLiteral("\\ and ¥"), true);
        textRow("wave dash", QStringLiteral("1〜3"), true);
        textRow("emoji", QStringLiteral("🎵 tape"), true);
        // Converters commonly use this character to mark a failure, so one that is really in the
        // text must not be taken for an error.
        textRow("replacement character", QStringLiteral("\uFFFD"), true);
        {
            QStringList songs;
            // Both places in the pattern take the same number, so the first entry reads "1. 曲
            // number 1". Joining puts 499 line breaks into a single field.
            for (int i = 1; i <= 500; ++i)
                songs << QStringLiteral("%1. 曲 number %1").arg(i);
            textRow("500 songs", songs.join(QStringLiteral("\r\n")), false);
        }
        {
            // A single character in one field is enough to change the encoding of an otherwise
            // plain label.
            LabelDocument d = newLabel();
            d.sideASongs = QStringLiteral("ö");
            QTest::newRow("one character beyond code page 932") << d << true;
        }
    }
    // Every field but showSidePrefix comes back as it was written; a text that code page 932
    // cannot hold turns the whole file into UTF-8 after a byte-order mark.
    void roundTrip() {
        QFETCH(LabelDocument, document);
        QFETCH(bool, utf8);
        QByteArray bytes;
        const LabelDocument read = throughFile(document, &bytes);
        // The comparison works both ways: a row that fits the code page also fails if a byte-order
        // mark appears.
        QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), utf8);
        QCOMPARE(documentDifferences(read, document, false), QStringList());
        // The field is not in the file, so the reader must leave the value that was in the
        // document before loading.
        QCOMPARE(read.showSidePrefix, garbageDocument().showSidePrefix);
    }

    // A file holds one encoding throughout: the title's font is UTF-8 too once the title is.
    void utf8File() {
        LabelDocument document = newLabel();
        document.title = QStringLiteral("Café");
        // The conversion applies to the literal alone; the three bytes of the mark are put in
        // front of it unconverted.
        const QByteArray expected = "\xEF\xBB\xBF" + QStringLiteral("\"Plimo_v2.1_Data\"\r\n"
                                                                    "\"Café\"\r\n"
                                                                    "\"ＭＳ Ｐゴシック\"\r\n"
                                                                    "12\r\n"
                                                                    "-1\r\n")
                                                         .toUtf8();
        const QByteArray bytes = encodeLabelFile(document);
        QCOMPARE(bytes.left(expected.size()), expected);
        // The start, a text in the middle and the end are checked, so a switch of encoding partway
        // through would be noticed.
        QVERIFY(bytes.contains("\r\n\"\xE6\xA8\x99\xE6\xBA\x96\"\r\n")); // 標準
        QVERIFY(bytes.endsWith("\r\n16777215\r\n\"End_of_Data\"\r\n"));
    }

    void doubleQuote_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QByteArray>("titleLine");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("code page 932")
            << QStringLiteral("say \"hi\"") << QByteArray("\"say \xFA\x57hi\xFA\x57\"")
            << QStringLiteral("say ＂hi＂");
        QTest::newRow("quote alone")
            << QStringLiteral("\"") << QByteArray("\"\xFA\x57\"") << QStringLiteral("＂");
        QTest::newRow("UTF-8") << QStringLiteral("é \"x\"")
                               << QByteArray("\"\xC3\xA9 \xEF\xBC\x82x\xEF\xBC\x82\"")
                               << QStringLiteral("é ＂x＂");
    }
    // The format has no escape for a double quote; a full-width one keeps every later field.
    void doubleQuote() {
        QFETCH(QString, title);
        QFETCH(QByteArray, titleLine);
        QFETCH(QString, readBack);
        LabelDocument document = withSampleItems(LabelDocument());
        document.title = title;
        // The second line ends in a quote right before the closing one, where a reader could most
        // easily mistake the end of the field.
        document.sideBSongs = QStringLiteral("\"quoted\"\r\nsecond \"line\"");
        QByteArray bytes;
        const LabelDocument read = throughFile(document, &bytes);
        QCOMPARE(fileLines(bytes)[1], titleLine);
        // All other fields must equal the input, so the replacement may touch nothing but the two
        // texts with quotes.
        LabelDocument expected = document;
        expected.title = readBack;
        expected.sideBSongs = QStringLiteral("＂quoted＂\r\nsecond ＂line＂");
        QCOMPARE(documentDifferences(read, expected, false), QStringList());
    }

    void halfWidthKatakana() {
        LabelDocument document = newLabel();
        document.caseKind = QStringLiteral("ｽﾘﾑ1");
        const QByteArray bytes = encodeLabelFile(document);
        // Each half-width character takes one byte in code page 932. The digit is written as \x31
        // because a plain 1 after \xD1 would be read as part of that escape.
        QCOMPARE(fileLines(bytes)[1 + item::caseKind], QByteArray("\"\xBD\xD8\xD1\x31\""));
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    }

    // The session names the file: its folder followed directly by its name.
    void writesAtTheSessionsPath() {
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("labels")));
        EditorSession session;
        // The folder must end in a slash, since the name is appended without a separator.
        session.fileDir = path(QStringLiteral("labels")) + QLatin1Char('/');
        session.fileName = QStringLiteral("mine.cab");
        const SaveResult result = writeLabelFile(newLabel(), session);
        QVERIFY2(result.saved, qPrintable(result.reason));
        QCOMPARE(readBytes(path(QStringLiteral("labels/mine.cab"))), kNewLabelFile);
        // Hidden entries and folders are listed too, so a temporary file left beside the label
        // would fail the test.
        QCOMPARE(QDir(path(QStringLiteral("labels")))
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"mine.cab"});
    }

    // A shorter label over a longer file leaves nothing of the old one behind.
    void replacesALongerFile() {
        const QString file = path(QStringLiteral("shrink.cab"));
        LabelDocument big = withSampleItems(LabelDocument());
        // The first file is over 20000 bytes, so writing over it without cutting it off would
        // leave a long tail.
        big.sideASongs = QString(20000, QLatin1Char('x'));
        QVERIFY(writeLabelFileAt(big, file).saved);
        QVERIFY(writeLabelFileAt(newLabel(), file).saved);
        QCOMPARE(readBytes(file), kNewLabelFile);
    }

    // The reader takes files up to its limit; no save may write one beyond it, which could never
    // be opened again. One over is refused with the reader's own words and the old file stays.
    void fileAtTheReadersLimit_data() {
        QTest::addColumn<bool>("bySession");
        QTest::addColumn<int>("over"); // bytes beyond the limit
        QTest::newRow("at the limit, by path") << false << 0;
        QTest::newRow("one byte over, by path") << false << 1;
        QTest::newRow("one byte over, by session") << true << 1;
    }
    void fileAtTheReadersLimit() {
        QFETCH(bool, bySession);
        QFETCH(int, over);
        LabelDocument document = withSampleItems(LabelDocument());
        document.sideASongs.clear();
        // With the songs empty, the difference is exactly the room left for them, as each x adds
        // one byte. If the rest of the file took 1000 bytes, 67108864 - 1000 = 67107864 characters
        // would fill it to the limit.
        const qsizetype rest = kMaxTextFileBytes - encodeLabelFile(document).size();
        document.sideASongs = QString(rest + over, QLatin1Char('x'));
        const QString file = path(QStringLiteral("limit.cab"));
        // The old file has known contents, so the test can tell an untouched file from a replaced
        // or damaged one.
        QVERIFY(writeBytes(file, kNewLabelFile));

        EditorSession session;
        session.fileDir = scratch.path() + QLatin1Char('/');
        session.fileName = QStringLiteral("limit.cab");
        const SaveResult result =
            bySession ? writeLabelFile(document, session) : writeLabelFileAt(document, file);
        // The patterns also match names with something added after "limit" or a dot in front, so
        // leftovers of a save are found after success and refusal alike.
        const QStringList entries =
            QDir(scratch.path())
                .entryList({QStringLiteral("limit*"), QStringLiteral(".*limit*")},
                           QDir::Files | QDir::Hidden);
        QCOMPARE(entries, QStringList{"limit.cab"});
        if (over > 0) {
            QVERIFY(!result.saved);
            QCOMPARE(result.reason, QStringLiteral("ファイルが大きすぎます（64 MiB まで）"));
            QCOMPARE(readBytes(file), kNewLabelFile);
            return;
        }
        QVERIFY2(result.saved, qPrintable(result.reason));
        QCOMPARE(QFileInfo(file).size(), kMaxTextFileBytes);
        LabelDocument read = garbageDocument();
        RecordingMessageSink messages;
        QVERIFY(readLabelFileAt(read, file, messages).loaded());
        QCOMPARE(read.sideASongs.size(), rest);
        // The file is as large as the format allows, so it is not kept until the folder is
        // removed.
        QFile::remove(file);
    }

    // A card from elsewhere, read and written again, gives the same bytes.
    void peerCardRewrittenUnchanged() {
        const QByteArray original = readBytes(fixturePath(QStringLiteral("peer-card.cab")));
        // Without this check, two empty results could compare equal at the end.
        QVERIFY(!original.isEmpty());
        // A field the reader skipped would be written out as garbage and change the bytes.
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        QVERIFY(readLabelFileAt(document, fixturePath(QStringLiteral("peer-card.cab")), messages)
                    .loaded());
        const QString file = path(QStringLiteral("peer-card.cab"));
        QVERIFY(writeLabelFileAt(document, file).saved);
        QCOMPARE(readBytes(file), original);
    }
};

// The tests need no window, so this main function creates only a core application. The include
// below brings in the meta-object code, which a Q_OBJECT class defined in a source file needs.
QTEST_GUILESS_MAIN(TestLabelFileWrite)
#include "tst_label_file_write.moc"
