// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/label_file.h"
#include "document_samples.h"
#include "platform/message_sink.h"
#include "recording_message_sink.h"
#include "test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace plimo;
using namespace plimo::test;

// Reading label files: every version, the way items are read, and every way a read can fail.
// Each read starts from a document with a foreign value in every field, so that a field that is
// set when it should not be, or not set when it should, shows.
class TestLabelFileRead : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;

    // Writes the bytes to one scratch file and reads that file back through the public reader, so
    // the tests cover opening and decoding as well as parsing. The caller passes the document in
    // and can therefore check which fields a failed read left alone.
    LoadResult readFileOf(LabelDocument& document, const QByteArray& bytes,
                          RecordingMessageSink& messages) {
        const QString path = scratch.filePath(QStringLiteral("label.cab"));
        // The QTest check macros leave the function with a plain return, which does not compile in
        // a helper that returns a LoadResult. A failed write therefore aborts the whole run
        // instead of failing one row.
        if (!writeBytes(path, bytes))
            qFatal("cannot write the scratch file");
        // The same path serves each call, so a data row sees just the bytes it wrote itself, and
        // rows must not count on a file left by an earlier one.
        return readLabelFileAt(document, path, messages);
    }

    // The document after a read that stopped once count field items had been read.
    static LabelDocument partlyRead(int count) {
        LabelDocument expected = garbageDocument();
        // The pre-load values go in before the sample items, as in the reader. The other way round
        // they would overwrite items that a newer version does hold, such as the title's
        // background colour in a 2.1 file.
        putPreloadValues(expected);
        // The first count fields take the sample's values. With 0 this leaves garbage plus
        // pre-load values, which is what a read that got no further than the header must produce.
        return withSampleItems(expected, count);
    }

    // Gives the sample's items with one of them replaced. The index counts items, not physical
    // lines, since the title and the song lists span several lines each. It is also the number of
    // items that stand before the replaced one, which notANumber() relies on.
    static QList<QByteArray> linesWith(int index, const QByteArray& line) {
        QList<QByteArray> lines = sampleLines();
        lines[index] = line;
        return lines;
    }

private slots:
    // QTest runs this before the other tests and skips them if it fails, so a missing scratch
    // folder is reported once and not as a failure in row after row.
    void initTestCase() { QVERIFY(scratch.isValid()); }

    // fieldCount is how many items the reader must take before it expects the trailer. The header
    // alone decides it: 1.4 and 1.5 share a count, and so do 1.8, 2.0 and 2.1, while the older
    // versions stop earlier.
    void versions_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("fieldCount");
        QTest::newRow("1.0") << QByteArray("Plimo_v1.0_Data") << 24;
        QTest::newRow("1.1") << QByteArray("Plimo_v1.1_Data") << 26;
        QTest::newRow("1.2") << QByteArray("Plimo_v1.2_Data") << 32;
        QTest::newRow("1.3") << QByteArray("Plimo_v1.3_Data") << 33;
        QTest::newRow("1.4") << QByteArray("Plimo_v1.4_Data") << 34;
        QTest::newRow("1.5") << QByteArray("Plimo_v1.5_Data") << 34;
        QTest::newRow("1.6") << QByteArray("Plimo_v1.6_Data") << 35;
        QTest::newRow("1.7") << QByteArray("Plimo_v1.7_Data") << 39;
        QTest::newRow("1.8") << QByteArray("Plimo_v1.8_Data") << 40;
        QTest::newRow("2.0") << QByteArray("Plimo_v2.0_Data") << 40;
        QTest::newRow("2.1") << QByteArray("Plimo_v2.1_Data") << 40;
    }
    // Each version holds the first fields of the newest one and the trailer right after them;
    // the fields it lacks get their pre-load values, whatever the document held.
    void versions() {
        // The file holds exactly the items of its version. A reader that took one too many from a
        // 1.0 file would use the trailer as its 25th field, and one that took too few from a newer
        // file would leave a garbage or pre-load value behind; both show up in the comparison
        // below.
        QFETCH(QByteArray, header);
        QFETCH(int, fieldCount);
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result =
            readFileOf(document, labelFileBytes(header, sampleLines(fieldCount)), messages);
        // Checked first, so that a failed read prints the reader's own reason instead of a long
        // list of differing fields.
        QVERIFY2(result.loaded(), qPrintable(result.reason));
        QCOMPARE(messages.shown.size(), 0);
        // Comparing the lists of differences, not the documents, makes a failure name each field
        // that is wrong.
        QCOMPARE(documentDifferences(document, partlyRead(fieldCount)), QStringList());
    }

    // Rows that must load. Most of them write the sample in another permitted form and expect the
    // unchanged sample document; the others change one field and expect just that change.
    void itemRules_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<LabelDocument>("expected");
        // No pre-load values are needed here: 2.1 holds 40 of the document's 41 fields, which
        // covers those that older versions lack. The remaining one, showSidePrefix, is not in the
        // file and so must keep its garbage value.
        const LabelDocument base = withSampleItems(garbageDocument());
        LabelDocument e;

        QTest::newRow("as the writer writes it") << sampleFile21() << base;
        {
            // Spaces and tabs in front of an item are skipped, for quoted texts and for numbers
            // alike. If they were not, the opening quote would no longer be the first character
            // and the text would be read as an unquoted one.
            QList<QByteArray> lines;
            for (const QByteArray& line : sampleLines())
                lines << " \t  " + line;
            QTest::newRow("blanks before every item")
                << labelFileBytes("Plimo_v2.1_Data", lines) << base;
        }
        {
            QList<QByteArray> lines = sampleLines();
            // One field of each number type is enough here: 16-bit integers, the single-precision
            // offset and the 32-bit colours.
            for (int i : {item::titleSize, item::borderStyle, item::titleOffset,
                          item::standardColor, item::titleBackColor})
                lines[i] += " \t ";
            QTest::newRow("blanks after numbers")
                << labelFileBytes("Plimo_v2.1_Data", lines) << base;
        }
        {
            QList<QByteArray> lines = sampleLines();
            // Without quotes, the blanks around a text are dropped but those inside it stay: "
            // Dolby B  " must give "Dolby B".
            lines[item::tapeTime] = "46min";
            lines[item::sideANr] = "  Dolby B  ";
            QTest::newRow("texts without quotes")
                << labelFileBytes("Plimo_v2.1_Data", lines) << base;
        }
        e = base;
        // Inside quotes a comma is part of the text. If it split the item, " b" would land in the
        // title's font and the fields after it would be off by one.
        e.title = QStringLiteral("a, b");
        QTest::newRow("comma inside quotes")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::title, "\"a, b\"")) << e;
        e = base;
        // Two quotes with nothing between them are an item of their own and replace the garbage
        // value with an empty text; the reader must not skip them and take the next line instead.
        e.tapeTime = QString();
        QTest::newRow("empty text")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::tapeTime, "\"\"")) << e;
        {
            QList<QByteArray> lines = sampleLines();
            // Unquoted items may share a line. "14,0,-1" stands for the title's size, bold and
            // italic, so the two lines after it are removed: 38 entries still make 40 items. This
            // needs the three fields to be neighbours in the file.
            lines[item::titleSize] = "14,0,-1";
            lines.remove(item::titleBold, 2);
            QTest::newRow("numbers on one line, split by commas")
                << labelFileBytes("Plimo_v2.1_Data", lines) << base;
        }
        {
            QList<QByteArray> lines = sampleLines();
            // Blanks on either side of a comma belong to neither item, so "14 " still reads as the
            // number 14 and "\t0 " as 0.
            lines[item::titleSize] = "14 ,\t0 , -1";
            lines.remove(item::titleBold, 2);
            QTest::newRow("blanks around commas")
                << labelFileBytes("Plimo_v2.1_Data", lines) << base;
        }
        {
            QList<QByteArray> lines = sampleLines();
            // The same split for texts: the noise reduction, the date and the source of side A
            // come from one line, and the blank before "CD" is dropped.
            lines[item::sideANr] = "Dolby B,01-02-1995, CD";
            lines.remove(item::sideADate, 2);
            QTest::newRow("unquoted texts split by commas")
                << labelFileBytes("Plimo_v2.1_Data", lines) << base;
        }
        {
            QList<QByteArray> lines = sampleLines();
            // After a closing quote the rest of the line is thrown away, whether it is plain text
            // or another quoted piece. Were " junk" kept as an item, it would become the title's
            // font and shift what follows.
            lines[item::title] += " junk";
            lines[item::caseKind] += "\t\"more\"";
            QTest::newRow("junk after a closing quote")
                << labelFileBytes("Plimo_v2.1_Data", lines) << base;
        }
        // Only the first item of such a line counts: "dbx" is not read as the date.
        QTest::newRow("a comma and an item after a closing quote")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::sideANr, "\"Dolby B\",\"dbx\""))
            << base;
        e = base;
        // Quotes do not make an item a text. The field decides the type, so a quoted 7 is accepted
        // where a number belongs.
        e.titleSize = 7;
        QTest::newRow("quoted number")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::titleSize, "\"7\"")) << e;

        // The line ends between items are lone LF here, while the breaks inside the sample's texts
        // are still CR LF.
        QTest::newRow("lone LF line ends")
            << labelFileBytes("Plimo_v2.1_Data", sampleLines(), "\"End_of_Data\"", "\n") << base;
        {
            // Now the breaks inside the texts are lone LF too, yet the expected document is
            // unchanged: the reader has to turn them into CR LF, the form in which the document
            // holds line breaks.
            QByteArray bytes = sampleFile21();
            bytes.replace("\r\n", "\n");
            QTest::newRow("lone LF everywhere, inside texts too") << bytes << base;
        }
        {
            QList<QByteArray> lines = sampleLines();
            // Each LF must become one CR LF, but an existing CR LF must not grow a second CR. A
            // plain replacement of LF by CR LF would pass the row above and fail this one.
            lines[item::sideASongs] =
                "\"\x8a\x43\x82\xd6\n\x95\x97\x82\xcc\x89\xcc\r\nThird song\"";
            QTest::newRow("LF and CR LF mixed inside a text")
                << labelFileBytes("Plimo_v2.1_Data", lines) << base;
        }
        e = base;
        // Line breaks at the edges of a quoted text are content. Trimming the text like an
        // unquoted item would lose both of them.
        e.sideBSongs = QStringLiteral("\r\nmiddle\r\n");
        QTest::newRow("text that starts and ends with a line break")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::sideBSongs, "\"\nmiddle\n\""))
            << e;

        // Builds a row that changes just the title's offset, the field read as a single-precision
        // number. Its rules are looser than those of the integer fields: a point may come first or
        // last.
        const auto offsetRow = [&](const char* name, const QByteArray& text, float value) {
            LabelDocument expected = base;
            expected.titleOffset = value;
            QTest::newRow(name) << labelFileBytes("Plimo_v2.1_Data",
                                                  linesWith(item::titleOffset, text))
                                << expected;
        };
        offsetRow("offset .5", ".5", 0.5f);
        offsetRow("offset -0.5", "-0.5", -0.5f);
        offsetRow("offset -.5", "-.5", -0.5f);
        offsetRow("offset 5.", "5.", 5.0f);
        offsetRow("offset with leading zeros", "007.250", 7.25f);
        offsetRow("offset 9", "9", 9.0f);
        offsetRow("offset -0", "-0", -0.0f);
        offsetRow("offset 0.1", "0.1", 0.1f);
        // The text stands for 1e-61, far below the smallest single above zero, which is about
        // 1.4e-45. Such a value rounds to zero and is accepted; only values that are too large
        // count as out of range.
        offsetRow("offset too small to tell from zero", "0." + QByteArray(60, '0') + "1", 0.0f);
        // The digits spell the largest finite single exactly, 2^128 - 2^104, so the range check
        // has to include its upper end.
        offsetRow("largest single", "340282346638528859811704183484516925440", 3.40282347e38f);

        // Builds a row for a 16-bit field. The limits themselves must load; notANumber() holds the
        // values one step beyond them.
        const auto sizeRow = [&](const char* name, const QByteArray& text, qint16 value) {
            LabelDocument expected = base;
            expected.titleSize = value;
            QTest::newRow(name) << labelFileBytes("Plimo_v2.1_Data",
                                                  linesWith(item::titleSize, text))
                                << expected;
        };
        sizeRow("16-bit top", "32767", 32767);
        sizeRow("16-bit bottom", "-32768", -32768);
        sizeRow("-0", "-0", 0);
        sizeRow("leading zeros", "0012", 12);

        // The file writes a colour as a signed 32-bit number, and the document keeps the same bits
        // unsigned. For example, -2147483643 is -2147483648 + 5, which gives 0x80000005.
        const auto colourRow = [&](const char* name, const QByteArray& text, ColorValue value) {
            LabelDocument expected = base;
            expected.standardColor = value;
            QTest::newRow(name) << labelFileBytes("Plimo_v2.1_Data",
                                                  linesWith(item::standardColor, text))
                                << expected;
        };
        colourRow("colour 32-bit top", "2147483647", 0x7FFFFFFF);
        colourRow("colour 32-bit bottom", "-2147483648", 0x80000000);
        colourRow("colour -1", "-1", 0xFFFFFFFF);
        colourRow("window background", "-2147483643", 0x80000005);

        // The trailer must be there, but what it says does not matter.
        QTest::newRow("other trailer")
            << labelFileBytes("Plimo_v2.1_Data", sampleLines(), "\"anything at all\"") << base;
        // The trailer is read by the rules of any other item, so it needs no quotes and may even
        // look like a number.
        QTest::newRow("unquoted trailer")
            << labelFileBytes("Plimo_v2.1_Data", sampleLines(), "12") << base;
        // An empty trailer argument makes the helper write none, and the unfinished one is added
        // by hand. The end of the file closes it, and since its content does not count, the read
        // succeeds.
        QTest::newRow("trailer without its closing quote")
            << labelFileBytes("Plimo_v2.1_Data", sampleLines(), QByteArray()) + "\"End_of" << base;
        {
            // Drops the final CR LF, so that the end of the file itself has to end the trailer.
            QByteArray bytes = sampleFile21();
            bytes.chop(2);
            QTest::newRow("no line end after the trailer") << bytes << base;
        }
        // Reading stops at the trailer. The last line has a quote that is never closed, which
        // would be an error if the reader went on.
        QTest::newRow("lines after the trailer")
            << sampleFile21() + "\"more\"\r\nnot, \"a label\r\n"
            << base;
        {
            QByteArray bytes = sampleFile21();
            // The 17 bytes are the header's 15 characters and its two quotes. The header too is an
            // ordinary item and may stand without them.
            bytes.replace(0, 17, "Plimo_v2.1_Data");
            QTest::newRow("header without quotes") << bytes << base;
        }
    }
    void itemRules() {
        QFETCH(QByteArray, bytes);
        QFETCH(LabelDocument, expected);
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result = readFileOf(document, bytes, messages);
        QVERIFY2(result.loaded(), qPrintable(result.reason));
        QCOMPARE(messages.shown.size(), 0);
        QCOMPARE(documentDifferences(document, expected), QStringList());
    }

    // How the reader picks between UTF-8 and code page 932, and what it does with bytes that fit
    // neither. The choice holds for the whole file, not for a single item.
    void encodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<LabelDocument>("expected");
        const LabelDocument base = withSampleItems(garbageDocument());
        LabelDocument e;

        // The sample file in UTF-8: its four lines with characters beyond ASCII, re-encoded.
        QList<QByteArray> utf8Lines = sampleLines();
        // These items must be replaced together. One left in code page 932 would make the file
        // invalid as UTF-8, and the rows without a mark would then be read as code page 932.
        utf8Lines[item::title] = QStringLiteral("\"夏の歌\r\nSummer songs\"").toUtf8();
        utf8Lines[item::caseKind] = QStringLiteral("\"ｽﾘﾑ2\"").toUtf8();
        utf8Lines[item::sideASongs] = QStringLiteral("\"海へ\r\n風の歌\r\nThird song\"").toUtf8();
        utf8Lines[item::sideBSource] = QStringLiteral("\"ＦＭ\"").toUtf8();
        const QByteArray mark = "\xEF\xBB\xBF";
        QTest::newRow("UTF-8 after a byte-order mark")
            << mark + labelFileBytes("Plimo_v2.1_Data", utf8Lines) << base;
        {
            QList<QByteArray> lines = utf8Lines;
            // These characters include some that code page 932 cannot hold, so the row fails if
            // the text passes through that code page on its way to the document.
            lines[item::title] = QStringLiteral("\"Café — 夏 ¥ 🎵\"").toUtf8();
            e = base;
            e.title = QStringLiteral("Café — 夏 ¥ 🎵");
            QTest::newRow("UTF-8 beyond code page 932")
                << mark + labelFileBytes("Plimo_v2.1_Data", lines) << e;
        }
        {
            QList<QByteArray> lines = utf8Lines;
            // The byte FF can never occur in UTF-8. The mark has already settled the encoding, so
            // the byte becomes one replacement character and the file is not read again as code
            // page 932.
            lines[item::title] = "\"\xFFx\"";
            e = base;
            e.title = QStringLiteral("\uFFFDx");
            QTest::newRow("bytes outside UTF-8 after the mark")
                << mark + labelFileBytes("Plimo_v2.1_Data", lines) << e;
        }
        // As a text editor on Linux saves the file again: UTF-8 and no mark.
        QTest::newRow("UTF-8 without a byte-order mark")
            << labelFileBytes("Plimo_v2.1_Data", utf8Lines) << base;
        {
            QList<QByteArray> lines = utf8Lines;
            // Without a mark, the reader has just the bytes to go by: the file as a whole is valid
            // UTF-8, and that is enough to read it as such.
            lines[item::title] = QStringLiteral("\"Café — 夏 ¥ 🎵\"").toUtf8();
            e = base;
            e.title = QStringLiteral("Café — 夏 ¥ 🎵");
            QTest::newRow("UTF-8 without a mark, beyond code page 932")
                << labelFileBytes("Plimo_v2.1_Data", lines) << e;
        }
        // One item in UTF-8 among code page 932 ones is code page 932, as the rest of the file.
        e = base;
        // In code page 932 the bytes C3 and A9 are two half-width katakana, not one accented
        // letter. The sample's other Japanese texts are not valid UTF-8, which decides for the
        // whole file.
        e.title = QStringLiteral("cafﾃｩ");
        QTest::newRow("UTF-8 in a code page 932 file")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::title, "\"caf\xC3\xA9\"")) << e;

        // One replacement for each byte that cannot start a character; the byte after a bad
        // lead byte is read on its own, so a quote right after it still closes the text.
        e = base;
        // Traced byte by byte: 80 is replaced, "A" stays, FF is replaced; 85 40 is no character,
        // so 85 is replaced and 40 is "@"; 81 AD is none either, so 81 is replaced and AD is the
        // half-width katakana U+FF6D.
        e.title = QStringLiteral("\uFFFDA\uFFFD\uFFFD@\uFFFD\uFF6D");
        // The literal is split after \x80 because "A" is a hexadecimal digit and would otherwise
        // become part of the escape.
        QTest::newRow("bytes outside code page 932")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::title, "\"\x80"
                                                                        "A\xFF\x85\x40\x81\xAD\""))
            << e;
        e = base;
        // 81 starts a two-byte character, but a quote cannot be its second byte. A decoder that
        // swallowed the quote anyway would run on into the next line in search of the end of the
        // text.
        e.sideASource = QStringLiteral("CD\uFFFD");
        QTest::newRow("lead byte before the closing quote")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::sideASource, "\"CD\x81\"")) << e;
        e = base;
        // The same for an item without quotes: the lead byte must not swallow the CR after it, so
        // that the line still ends there.
        e.tapeTime = QStringLiteral("\uFFFD");
        QTest::newRow("lead byte before the line end")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::tapeTime, "\x81")) << e;
    }
    void encodings() {
        QFETCH(QByteArray, bytes);
        QFETCH(LabelDocument, expected);
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result = readFileOf(document, bytes, messages);
        QVERIFY2(result.loaded(), qPrintable(result.reason));
        QCOMPARE(documentDifferences(document, expected), QStringList());
    }

    // Only the header is at fault in the rows built from the sample lines, so nothing else can
    // cause the refusal. The comparison is exact: letter case counts, and so does a blank inside
    // the quotes. 1.9 lies between two known versions and is still unknown.
    void unknownHeader_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QList<QByteArray> lines = sampleLines();
        QTest::newRow("1.9") << labelFileBytes("Plimo_v1.9_Data", lines);
        QTest::newRow("lower case") << labelFileBytes("plimo_v2.1_data", lines);
        QTest::newRow("2.2") << labelFileBytes("Plimo_v2.2_Data", lines);
        QTest::newRow("0.9") << labelFileBytes("Plimo_v0.9_Data", lines);
        QTest::newRow("blank inside the quotes") << labelFileBytes("Plimo_v2.1_Data ", lines);
        QTest::newRow("empty header") << labelFileBytes("", lines);
        QTest::newRow("trailer as header") << labelFileBytes("End_of_Data", lines);
        QTest::newRow("not a label file") << QByteArray("Title,SideA,SideB\r\nx,y,z\r\n");
        // The length is given because the constructor would otherwise stop at the first NUL byte
        // and leave three bytes.
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE\"\0P\0l\0i\0m\0o\0", 14);
    }
    // The message, the pre-load values, and nothing of the rest of the file.
    void unknownHeader() {
        QFETCH(QByteArray, bytes);
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result = readFileOf(document, bytes, messages);
        // An unknown header has a status of its own, apart from Failed, and it is the one case
        // here in which the reader shows the message itself. For a failed read the tests expect a
        // reason in the result and no message.
        QCOMPARE(result.status, LoadResult::Status::UnknownHeader);
        QCOMPARE(messages.shown.size(), 1);
        const MessageRequest& shown = messages.shown.first();
        QCOMPARE(shown.title, QStringLiteral("Error"));
        QCOMPARE(shown.text, QStringLiteral("Data File Error."));
        QCOMPARE(shown.icon, MessageIcon::Exclamation);
        QCOMPARE(shown.buttons, MessageButtons::Ok);
        QCOMPARE(documentDifferences(document, partlyRead(0)), QStringList());
    }

    // itemsRead counts the complete items before the end of the file, header not included. An
    // empty file counts as cut short, not as one with an unknown header.
    void cutShort_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("itemsRead");
        QTest::newRow("empty file") << QByteArray() << 0;
        QTest::newRow("only blanks") << QByteArray(" \t  ") << 0;
        QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << 0;
        QTest::newRow("only the header")
            << labelFileBytes("Plimo_v2.1_Data", {}, QByteArray()) << 0;
        QTest::newRow("after the title")
            << labelFileBytes("Plimo_v2.1_Data", sampleLines(1), QByteArray()) << 1;
        QTest::newRow("after side A's songs")
            << labelFileBytes("Plimo_v2.1_Data", sampleLines(13), QByteArray()) << 13;
        QTest::newRow("after the fields of 1.0")
            << labelFileBytes("Plimo_v2.1_Data", sampleLines(24), QByteArray()) << 24;
        QTest::newRow("before the last field")
            << labelFileBytes("Plimo_v2.1_Data", sampleLines(39), QByteArray()) << 39;
        // All 40 fields are there and get replaced, yet the read still fails, because a missing
        // trailer means that the file may be incomplete. A failed read can thus leave a document
        // that has changed throughout.
        QTest::newRow("no trailer")
            << labelFileBytes("Plimo_v2.1_Data", sampleLines(40), QByteArray()) << 40;
        {
            QByteArray bytes = labelFileBytes("Plimo_v2.1_Data", sampleLines(40), QByteArray());
            // The last number now ends with the file instead of a line end. It still counts as
            // read, so the outcome is the same as in the row above.
            bytes.chop(2);
            QTest::newRow("no trailer, no last line end") << bytes << 40;
        }
        // A 1.0 file that lacks its trailer must not read on into fields that 1.0 does not hold.
        QTest::newRow("1.0 without its trailer")
            << labelFileBytes("Plimo_v1.0_Data", sampleLines(24), QByteArray()) << 24;
        // The trailer then stands where the last colour belongs, and is no number.
        QTest::newRow("1.7 with its last field missing")
            << labelFileBytes("Plimo_v1.7_Data", sampleLines(38)) << 38;
    }
    // The fields read until the file ended are replaced; the rest keep their values.
    void cutShort() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, itemsRead);
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result = readFileOf(document, bytes, messages);
        QCOMPARE(result.status, LoadResult::Status::Failed);
        QVERIFY(!result.reason.isEmpty());
        QCOMPARE(messages.shown.size(), 0);
        // A failed read does not roll back: the document is a mix of file items, pre-load values
        // and old values. A caller that wants to keep its label has to read into a copy.
        QCOMPARE(documentDifferences(document, partlyRead(itemsRead)), QStringList());
    }

    // A text whose closing quote never comes takes the rest of the file; nothing after it is
    // read.
    void cutShortInsideText() {
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result = readFileOf(
            document, "\"Plimo_v2.1_Data\"\r\n\"\x89\xc4\x82\xcc\r\nIPAPGothic\r\n12\r\n",
            messages);
        QCOMPARE(result.status, LoadResult::Status::Failed);
        QVERIFY(!result.reason.isEmpty());
        // What the title holds then is the reader's guess; every other field is untouched.
        QStringList differences = documentDifferences(document, partlyRead(0));
        // Takes the title out of the comparison, since the test does not fix its exact text. The
        // last check still asks that it start with the characters that stood before the first line
        // break.
        differences.removeIf([](const QString& line) { return line.startsWith("title:"); });
        QCOMPARE(differences, QStringList());
        QVERIFY(document.title.startsWith(QStringLiteral("夏の")));
    }

    void notANumber_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("outOfRange"); // a number, but one the field cannot hold
        // The values just outside the range, next to the limits that itemRules() accepts.
        // outOfRange separates a well-formed number that does not fit from text that is no number,
        // because the user reads a different reason for each.
        QTest::newRow("16-bit one above") << item::titleSize << QByteArray("32768") << true;
        QTest::newRow("16-bit one below") << item::titleSize << QByteArray("-32769") << true;
        QTest::newRow("16-bit far above")
            << item::sideASize << QByteArray("99999999999999999999") << true;
        // Common number parsers take forms such as 1e3, nan, +1 or 0x10. The file format allows
        // just an optional minus and digits, with a point for the offset, so these must be
        // refused.
        QTest::newRow("exponent") << item::standardSize << QByteArray("1e3") << false;
        QTest::newRow("nan") << item::borderStyle << QByteArray("nan") << false;
        QTest::newRow("plus sign") << item::sealCount << QByteArray("+1") << false;
        // An empty line is an empty item and not a gap to skip. If the reader skipped it, the next
        // number would go into the wrong field unnoticed.
        QTest::newRow("empty line") << item::titleBold << QByteArray("") << false;
        QTest::newRow("empty quotes") << item::titleBold << QByteArray("\"\"") << false;
        QTest::newRow("letters") << item::titleItalic << QByteArray("abc") << false;
        QTest::newRow("fraction in a whole number")
            << item::titleSize << QByteArray("1.5") << false;
        QTest::newRow("hexadecimal") << item::titleSize << QByteArray("0x10") << false;
        QTest::newRow("minus alone") << item::titleSize << QByteArray("-") << false;
        QTest::newRow("two numbers with a blank") << item::titleSize << QByteArray("1 2") << false;
        // The bytes are the full-width digits 1 and 2 in code page 932. Unicode classes them as
        // digits, so a check that asks for any digit and not for 0 to 9 would let them through.
        QTest::newRow("full-width digits")
            << item::titleSize << QByteArray("\x82\x50\x82\x51") << false;
        QTest::newRow("bad byte after digits") << item::titleSize << QByteArray("12\x80") << false;
        QTest::newRow("colour one above")
            << item::standardColor << QByteArray("2147483648") << true;
        QTest::newRow("colour one below")
            << item::titleBackColor << QByteArray("-2147483649") << true;
        // 4294967295 has the same 32 bits as -1, which is accepted, but the file's colours are
        // signed, so the unsigned spelling is out of range.
        QTest::newRow("colour as unsigned") << item::sideBColor << QByteArray("4294967295") << true;
        QTest::newRow("colour with fraction")
            << item::standardColor << QByteArray("255.0") << false;
        QTest::newRow("offset exponent") << item::titleOffset << QByteArray("1e3") << false;
        QTest::newRow("offset nan") << item::titleOffset << QByteArray("nan") << false;
        QTest::newRow("offset inf") << item::titleOffset << QByteArray("inf") << false;
        QTest::newRow("offset plus sign") << item::titleOffset << QByteArray("+1") << false;
        QTest::newRow("offset empty") << item::titleOffset << QByteArray("") << false;
        QTest::newRow("offset point alone") << item::titleOffset << QByteArray(".") << false;
        QTest::newRow("offset minus alone") << item::titleOffset << QByteArray("-") << false;
        QTest::newRow("offset two points") << item::titleOffset << QByteArray("1.2.3") << false;
        QTest::newRow("offset hexadecimal") << item::titleOffset << QByteArray("0x1p3") << false;
        // 1e40 lies above the largest single, about 3.4e38. It must be reported as out of range
        // and not be stored as infinity.
        QTest::newRow("offset too big") << item::titleOffset << "1" + QByteArray(40, '0') << true;
        QTest::newRow("offset too big, negative")
            << item::titleOffset << "-1" + QByteArray(40, '0') << true;
        // 4e38 has as many digits before the point as the largest single, so counting digits does
        // not find it, and the fraction must not turn the reason into "not a number".
        QTest::newRow("offset above the largest single")
            << item::titleOffset << "4" + QByteArray(38, '0') + ".5" << true;
    }
    // The read stops at the item that holds no number: the fields before it are replaced, that
    // field and those after it keep their values.
    // The reason says which it is, and names the field as the user knows it, never by its name
    // in the program.
    void notANumber() {
        QFETCH(int, index);
        QFETCH(QByteArray, text);
        QFETCH(bool, outOfRange);
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result = readFileOf(
            document, labelFileBytes("Plimo_v2.1_Data", linesWith(index, text)), messages);
        QCOMPARE(result.status, LoadResult::Status::Failed);
        QVERIFY2(result.reason.contains(outOfRange ? QStringLiteral("が範囲外です")
                                                   : QStringLiteral("が数値ではありません")),
                 qPrintable(result.reason));
        // The names in the field list are for the program and --dump. Looking for each of them in
        // the reason catches a field that has no name for the user and falls back to its internal
        // one.
        for (const DocumentField& field : documentFields())
            QVERIFY2(!result.reason.contains(fieldName(field)), qPrintable(result.reason));
        QCOMPARE(messages.shown.size(), 0);
        // The replaced item stands at position index, so exactly index items were read before it.
        // The field itself must keep its old value and not become 0.
        QCOMPARE(documentDifferences(document, partlyRead(index)), QStringList());
    }

    // What the user reads: the line, the field by its name in the dialogs, and the item as the
    // file holds it, with its control characters escaped so that none reaches a terminal raw.
    void reasons_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("too large for a size")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::sideASize, "99999"))
            << QStringLiteral(
                   "19 行目のA面の文字サイズが範囲外です（「99999」、-32768 から 32767 まで）");
        QTest::newRow("too large for a colour")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::sideBColor, "4294967295"))
            << QStringLiteral("45 行目のB面の文字色が範囲外です（「4294967295」、-2147483648 から "
                              "2147483647 まで）");
        // The item has 41 characters, of which the reason shows the first 40, a 1 and 39 zeros,
        // followed by an ellipsis. Unlike the integer fields, the offset gets no range in its
        // reason.
        QTest::newRow("too large for the offset")
            << labelFileBytes("Plimo_v2.1_Data",
                              linesWith(item::titleOffset, "1" + QByteArray(40, '0')))
            << QStringLiteral("41 行目のタイトルの文字位置が範囲外です（「1") +
                   QString(39, QLatin1Char('0')) + QStringLiteral("…」）");
        QTest::newRow("letters in a size")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::titleSize, "big"))
            << QStringLiteral("5 行目のタイトルの文字サイズが数値ではありません（「big」）");
        QTest::newRow("escape and bell")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::standardSize, "1\x1b]0;owned\x07"))
            << QStringLiteral(
                   "32 行目の標準文字の文字サイズが数値ではありません（「1\\x1b]0;owned\\x07」）");
        // The item's own CR stands before the CR LF that ends the line. It is not dropped like a
        // trailing space or tab; it makes the item no number and is shown in its escaped form.
        QTest::newRow("carriage return before the line feed")
            << labelFileBytes("Plimo_v2.1_Data", linesWith(item::borderStyle, "3\r"))
            << QStringLiteral("39 行目の枠線の種類が数値ではありません（「3\\r」）");
        // The length of 4 keeps the NUL and the DEL in the array; without it the bytes would end
        // before the NUL.
        QTest::newRow("tab, NUL and DEL")
            << labelFileBytes("Plimo_v2.1_Data",
                              linesWith(item::sealCount, QByteArray("1\t\0\x7f", 4)))
            << QStringLiteral("40 行目のシールの数が数値ではありません（「1\\t\\x00\\x7f」）");
        {
            // Cut after 40 characters, but never between the two halves of a character.
            const QString notes = QString(39, QLatin1Char('1')) + QStringLiteral("🎵🎵");
            // Each note takes two UTF-16 units, so a cut after 40 units would fall inside the
            // first one. The reader has to cut after 39 instead. The byte-order mark makes it read
            // the item as UTF-8, and the sample's other texts do not matter since only the reason
            // is checked.
            QList<QByteArray> lines = sampleLines();
            lines[item::standardColor] = notes.toUtf8();
            QTest::newRow("long item cut before a surrogate pair")
                << QByteArray("\xEF\xBB\xBF") + labelFileBytes("Plimo_v2.1_Data", lines)
                << QStringLiteral("42 行目の標準文字の色が数値ではありません（「") +
                       QString(39, QLatin1Char('1')) + QStringLiteral("…」）");
        }
        // 13 items end with side A's songs, so the reason has to name the field that would come
        // next. There is no line number, as the missing item has no line.
        QTest::newRow("field missing")
            << labelFileBytes("Plimo_v2.1_Data", sampleLines(13), QByteArray())
            << QStringLiteral("ファイルが途中で終わっています（A面のフォントがありません）");
        QTest::newRow("first field missing")
            << labelFileBytes("Plimo_v2.1_Data", {}, QByteArray())
            << QStringLiteral("ファイルが途中で終わっています（タイトルがありません）");
    }
    void reasons() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result = readFileOf(document, bytes, messages);
        QCOMPARE(result.status, LoadResult::Status::Failed);
        QCOMPARE(result.reason, reason);
        // notRead is for files that were refused or could not be opened. Here the reading had
        // begun, so it must be false although the read failed.
        QVERIFY(!result.notRead);
    }

    // A file larger than the limit is refused before it is read, as a picture is; one at the limit
    // is read. Both are sparse, so the test writes almost nothing.
    void sizeLimit_data() {
        // The limit is inclusive: 67108864 bytes are read, one more is refused. The terabyte row
        // could not finish in any sensible time or memory if the size were checked after reading.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("refused");
        QTest::newRow("64 MiB") << qint64(64) * 1024 * 1024 << false;
        QTest::newRow("one byte more") << qint64(64) * 1024 * 1024 + 1 << true;
        QTest::newRow("a terabyte") << (qint64(1) << 40) << true;
    }
    void sizeLimit() {
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        const QString path = scratch.filePath(QStringLiteral("large.cab"));
        QVERIFY(writeBytes(path, "\"Plimo_v2.1_Data\"\r\n\"big\"\r\n"));
        // Growing the file adds NUL bytes that take no disk space on file systems with sparse
        // files. The valid start shows whether the reader looked at the content: if it did, the
        // title becomes "big".
        QVERIFY(QFile::resize(path, size));
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result = readLabelFileAt(document, path, messages);
        // Removed before the checks, because a failing check leaves the function at once and the
        // large file would stay for the rows that follow.
        QFile::remove(path);
        QCOMPARE(result.status, LoadResult::Status::Failed);
        if (refused) {
            QCOMPARE(result.reason, QStringLiteral("ファイルが大きすぎます（64 MiB まで）"));
            QVERIFY(result.notRead);
            // A refused file still leaves the pre-load values in the document, as the other
            // failures do, but none of its items.
            QCOMPARE(documentDifferences(document, partlyRead(0)), QStringList());
        } else {
            // The NUL bytes after the title are one long font name, and the file ends after it.
            QVERIFY2(!result.notRead, qPrintable(result.reason));
            QCOMPARE(document.title, QStringLiteral("big"));
        }
    }

    void notAFile_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << scratch.filePath(QStringLiteral("missing.cab"));
        QTest::newRow("in a missing folder") << scratch.filePath(QStringLiteral("no/such.cab"));
        QTest::newRow("folder") << scratch.path();
        QTest::newRow("FIFO") << scratch.filePath(QStringLiteral("fifo.cab"));
        // Reading this device gives an end of file at once, just like an empty file. The check of
        // notRead below tells the two apart: the device has to be refused for what it is.
        QTest::newRow("device") << QStringLiteral("/dev/null");
        QTest::newRow("empty path") << QString();
    }
    // None of these may crash or wait for a writer; the pre-load values are in place.
    void notAFile() {
        QFETCH(QString, path);
        const QString fifo = scratch.filePath(QStringLiteral("fifo.cab"));
        // Made here and not in the data function, so that it exists for its own row alone. Opening
        // a FIFO for reading normally blocks until a writer appears, and none ever does in this
        // test; a reader that just opened the path would hang.
        if (path == fifo)
            QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result = readLabelFileAt(document, path, messages);
        QCOMPARE(result.status, LoadResult::Status::Failed);
        QVERIFY(!result.reason.isEmpty());
        QVERIFY(result.notRead);
        QCOMPARE(messages.shown.size(), 0);
        QCOMPARE(documentDifferences(document, partlyRead(0)), QStringList());
    }

    // The session names the file as its folder followed directly by its name.
    void readsAtTheSessionsPath() {
        QVERIFY(QDir(scratch.path()).mkpath(QStringLiteral("sub")));
        QVERIFY(writeBytes(scratch.filePath(QStringLiteral("sub/mine.cab")), sampleFile21()));
        EditorSession session;
        // The slash has to be part of the folder, because the reader puts nothing between the
        // folder and the name. Without it the path would end in "submine.cab".
        session.fileDir = scratch.filePath(QStringLiteral("sub")) + QLatin1Char('/');
        session.fileName = QStringLiteral("mine.cab");
        const EditorSession before = session;
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        QVERIFY(readLabelFile(document, session, messages).loaded());
        QCOMPARE(documentDifferences(document, withSampleItems(garbageDocument())), QStringList());
        // Reading must leave the session alone, even when it succeeds; setting the file mode or
        // name afterwards is up to the caller.
        QVERIFY(session == before);
    }

    // A card made elsewhere: two-line title, 30 songs a side, a coloured spine.
    void peerCard() {
        LabelDocument document = garbageDocument();
        RecordingMessageSink messages;
        const LoadResult result =
            readLabelFileAt(document, fixturePath(QStringLiteral("peer-card.cab")), messages);
        QVERIFY2(result.loaded(), qPrintable(result.reason));
        QCOMPARE(document.title, QStringLiteral("夏のドライブ 1995\r\nSummer drive"));
        QCOMPARE(document.caseKind, QStringLiteral("標準"));
        QCOMPARE(document.sideBSource, QStringLiteral("ﾚｺｰド"));
        // The document keeps a song list as one text with CR LF between the songs, so the split
        // also shows that no line end was lost or doubled in the file's longest items.
        const QStringList songs = document.sideASongs.split(QStringLiteral("\r\n"));
        QCOMPARE(songs.size(), 30);
        QCOMPARE(songs.first(), QStringLiteral("A 曲名 01 Song title number 1"));
        QCOMPARE(songs.last(), QStringLiteral("A 曲名 30 Song title number 30"));
        QCOMPARE(document.pictureFile, QStringLiteral("peer-card.png"));
        QCOMPARE(document.sealCount, qint16(2));
        QCOMPARE(document.titleForeColor, ColorValue(0x80000008));
        // 12640511 is 0x00C0E0FF, a plain colour and not the pre-load value 0x80000005, so it
        // shows that the last field of the file was read.
        QCOMPARE(document.titleBackColor, ColorValue(12640511));
    }
};

// The scratch folder is a member of the test object, so it is created with that object, after the
// core application that this macro sets up, and is deleted with it when the run ends.
QTEST_GUILESS_MAIN(TestLabelFileRead)
#include "tst_label_file_read.moc"
