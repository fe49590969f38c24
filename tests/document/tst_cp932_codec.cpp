// SPDX-License-Identifier: GPL-3.0-or-later
#include "document/cp932_codec.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTest>

#include <optional>

using namespace plimo;

Q_DECLARE_METATYPE(plimo::TextEncoding)

namespace {

// Whether Qt's own decoder takes the bytes as UTF-8 without an error: a judge of UTF-8 that is
// not the program's.
bool qtTakesAsUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes);
    return !decoder.hasError();
}

} // namespace

// Code page 932 as Microsoft's table has it, with the characters that Japanese labels use:
// half-width katakana, NEC's and IBM's extensions, and the codes that other Shift_JIS tables
// map differently. Then how a text file is told to be code page 932 or UTF-8.
class TestCp932Codec : public QObject {
    Q_OBJECT

private slots:
    void decode_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("ASCII") << QByteArray("Plimo 1.0, \"x\"")
                               << QStringLiteral("Plimo 1.0, \"x\"");
        QTest::newRow("0x5C is the backslash") << QByteArray("\x5C") << QStringLiteral("\\");
        QTest::newRow("0x7E is the tilde") << QByteArray("\x7E") << QStringLiteral("~");
        QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << QString::fromUtf16(u"a\0b", 3);
        QTest::newRow("half-width katakana")
            << QByteArray("\xBD\xD8\xD1\x31\xA1\xDF") << QStringLiteral("ｽﾘﾑ1｡ﾟ");
        QTest::newRow("font name")
            << QByteArray("\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e")
            << QStringLiteral("ＭＳ Ｐゴシック");
        QTest::newRow("kanji") << QByteArray("\x95\x57\x8f\x80") << QStringLiteral("標準");
        QTest::newRow("NEC special characters")
            << QByteArray("\x87\x40\x87\x8a\x87\x54") << QStringLiteral("①㈱Ⅰ");
        QTest::newRow("NEC-selected IBM extension")
            << QByteArray("\xEE\xEF\xED\x40") << QStringLiteral("ⅰ纊");
        QTest::newRow("IBM extension")
            << QByteArray("\xFA\x40\xFA\x55\xFC\x4B") << QStringLiteral("ⅰ￤黑");
        QTest::newRow("Microsoft's choices for 815C 8160 817C 81CA")
            << QByteArray("\x81\x5C\x81\x60\x81\x7C\x81\xCA")
            << QStringLiteral("\u2015\uFF5E\uFF0D\uFFE2");
        QTest::newRow("user-defined area")
            << QByteArray("\xF0\x40\xF9\xFC") << QStringLiteral("\uE000\uE757");

        // One U+FFFD for each byte that cannot start a character; what follows is read anew.
        QTest::newRow("0x80") << QByteArray("a\x80"
                                            "b")
                              << QStringLiteral("a\uFFFDb");
        QTest::newRow("0xA0") << QByteArray("\xA0") << QStringLiteral("\uFFFD");
        QTest::newRow("0xFD to 0xFF")
            << QByteArray("\xFD\xFE\xFF") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
        QTest::newRow("lead byte with a bad trail byte")
            << QByteArray("\x81\x7F") << QStringLiteral("\uFFFD\u007F");
        QTest::newRow("lead byte before a quote")
            << QByteArray("\x81\"x\"") << QStringLiteral("\uFFFD\"x\"");
        QTest::newRow("lead byte before a line end")
            << QByteArray("\x81\r\n") << QStringLiteral("\uFFFD\r\n");
        QTest::newRow("unassigned code, trail byte is katakana")
            << QByteArray("\x81\xAD") << QStringLiteral("\uFFFD\uFF6D");
        QTest::newRow("unassigned row") << QByteArray("\x85\x40") << QStringLiteral("\uFFFD@");
        QTest::newRow("unassigned IBM code") << QByteArray("\xFC\x4C") << QStringLiteral("\uFFFDL");
        QTest::newRow("lead byte at the end") << QByteArray("A\x81") << QStringLiteral("A\uFFFD");
        QTest::newRow("good after bad")
            << QByteArray("\xFF\x95\x57\x8f\x80") << QStringLiteral("\uFFFD標準");
    }
    void decode() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeCp932(bytes), text);
    }

    void encode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ASCII") << QStringLiteral("Plimo 1.0") << QByteArray("Plimo 1.0");
        QTest::newRow("backslash") << QStringLiteral("\\") << QByteArray("\x5C");
        QTest::newRow("tilde") << QStringLiteral("~") << QByteArray("\x7E");
        QTest::newRow("half-width katakana")
            << QStringLiteral("ｽﾘﾑ1") << QByteArray("\xBD\xD8\xD1\x31");
        QTest::newRow("font name")
            << QStringLiteral("ＭＳ Ｐゴシック")
            << QByteArray("\x82\x6c\x82\x72\x20\x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e");
        QTest::newRow("kanji") << QStringLiteral("標準") << QByteArray("\x95\x57\x8f\x80");
        QTest::newRow("line break") << QStringLiteral("a\r\nb") << QByteArray("a\r\nb");
        QTest::newRow("NEC special characters")
            << QStringLiteral("①㈱") << QByteArray("\x87\x40\x87\x8a");
        // Of a character's two codes the IBM one is written, as Windows does.
        QTest::newRow("IBM extension") << QStringLiteral("ⅰ") << QByteArray("\xFA\x40");
        QTest::newRow("full-width quotation mark")
            << QStringLiteral("＂") << QByteArray("\xFA\x57");
        QTest::newRow("full-width tilde") << QStringLiteral("～") << QByteArray("\x81\x60");
        QTest::newRow("horizontal bar") << QStringLiteral("―") << QByteArray("\x81\x5C");
        QTest::newRow("full-width not sign") << QStringLiteral("￢") << QByteArray("\x81\xCA");
        QTest::newRow("user-defined area") << QStringLiteral("\uE000") << QByteArray("\xF0\x40");
    }
    void encode() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> encoded = encodeCp932(text);
        QVERIFY(encoded.has_value());
        QCOMPARE(*encoded, bytes);
    }

    // An empty text is held by every code page: an empty result, not a refusal.
    void encodeEmpty() {
        const std::optional<QByteArray> encoded = encodeCp932(QString());
        QVERIFY(encoded.has_value());
        QVERIFY(encoded->isEmpty());
    }

    void notHeld_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("e acute") << QStringLiteral("é");
        QTest::newRow("o umlaut, after text it holds") << QStringLiteral("標準ö");
        QTest::newRow("emoji") << QStringLiteral("🎵");
        QTest::newRow("lone surrogate") << QString(QChar(0xD800));
        QTest::newRow("replacement character") << QStringLiteral("\uFFFD");
        // These have a code only one way: read back, it is another character.
        QTest::newRow("yen sign") << QStringLiteral("¥");
        QTest::newRow("em dash") << QStringLiteral("—");
        QTest::newRow("wave dash") << QStringLiteral("〜");
        QTest::newRow("minus sign") << QStringLiteral("−");
        QTest::newRow("not sign") << QStringLiteral("¬");
        QTest::newRow("double vertical line") << QStringLiteral("‖");
        QTest::newRow("broken bar") << QStringLiteral("¦");
    }
    void notHeld() {
        QFETCH(QString, text);
        QCOMPARE(encodeCp932(text), std::optional<QByteArray>());
    }

    // Whatever a code page 932 file holds can be written again in code page 932: every character
    // that a code decodes to encodes, to a code that decodes to that character.
    void everyCodeWritesBack() {
        QStringList failures;
        const auto check = [&](const QByteArray& code) {
            const QString text = decodeCp932(code);
            if (text.size() != 1 || text == QStringLiteral("\uFFFD"))
                return;
            const std::optional<QByteArray> encoded = encodeCp932(text);
            if (!encoded || decodeCp932(*encoded) != text)
                failures << QString::fromLatin1(code.toHex());
        };
        for (int single = 0; single < 0x100; ++single)
            check(QByteArray(1, char(single)));
        for (int lead = 0x81; lead <= 0xFC; ++lead)
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                QByteArray code(2, '\0');
                code[0] = char(lead);
                code[1] = char(trail);
                check(code);
            }
        QCOMPARE(failures, QStringList());
        // A sample of the table, so that a decoder turning everything into U+FFFD does not pass.
        QCOMPARE(decodeCp932("\x88\x9F"), QStringLiteral("亜"));
        QCOMPARE(decodeCp932("\xEA\xA4"), QStringLiteral("熙"));
    }

    // What a file without a byte-order mark is read as: UTF-8 when every byte of it is
    // well-formed UTF-8 and there is a character beyond ASCII, else code page 932.
    void textFileForm_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qsizetype>("replaced");
        QTest::newRow("UTF-8: accented letter")
            << QByteArray("caf\xC3\xA9") << QStringLiteral("café") << qsizetype(0);
        QTest::newRow("UTF-8: Japanese")
            << QStringLiteral("夏の歌\r\nＭＳ Ｐゴシック").toUtf8()
            << QStringLiteral("夏の歌\r\nＭＳ Ｐゴシック") << qsizetype(0);
        QTest::newRow("UTF-8: half-width katakana")
            << QByteArray("\xEF\xBD\xBD\xEF\xBE\x98\xEF\xBE\x91\x31") << QStringLiteral("ｽﾘﾑ1")
            << qsizetype(0);
        QTest::newRow("UTF-8: four bytes")
            << QByteArray("\xF0\x9F\x8E\xB5") << QStringLiteral("🎵") << qsizetype(0);
        QTest::newRow("UTF-8: largest code point")
            << QByteArray("\xF4\x8F\xBF\xBF") << QString::fromUcs4(U"\U0010FFFF") << qsizetype(0);
        QTest::newRow("UTF-8: NUL inside")
            << QByteArray("\0\xC3\xA9", 3) << QString::fromUtf16(u"\0é", 2) << qsizetype(0);
        // A replacement character that the file holds is a character, not a replaced byte.
        QTest::newRow("UTF-8: replacement character")
            << QByteArray("\xEF\xBF\xBD") << QStringLiteral("\uFFFD") << qsizetype(0);
        QTest::newRow("ASCII only")
            << QByteArray("Plimo \\ ~") << QStringLiteral("Plimo \\ ~") << qsizetype(0);
        // One byte of code page 932 anywhere makes the whole file code page 932.
        QTest::newRow("UTF-8 and one code page 932 character")
            << QByteArray("caf\xC3\xA9 \x95\x57\x8f\x80") << QStringLiteral("cafﾃｩ 標準")
            << qsizetype(0);
        QTest::newRow("over-long slash")
            << QByteArray("\xC0\xAF") << QStringLiteral("ﾀｯ") << qsizetype(0);
        QTest::newRow("sequence cut short at the end")
            << QByteArray("caf\xC3") << QStringLiteral("cafﾃ") << qsizetype(0);
        QTest::newRow("lone continuation byte")
            << QByteArray("\xC3\xA9\x80") << QStringLiteral("ﾃｩ\uFFFD") << qsizetype(1);
        QTest::newRow("code page 932 with bad bytes")
            << QByteArray("\x80\x95\x57\xFF") << QStringLiteral("\uFFFD標\uFFFD") << qsizetype(2);
        // After a byte-order mark it is UTF-8 whatever follows; bad bytes are counted.
        QTest::newRow("mark and UTF-8")
            << QByteArray("\xEF\xBB\xBF\xC3\xA9") << QStringLiteral("é") << qsizetype(0);
        QTest::newRow("mark and bad bytes") << QByteArray("\xEF\xBB\xBFx\xFF\xFE")
                                            << QStringLiteral("x\uFFFD\uFFFD") << qsizetype(2);
        QTest::newRow("mark and code page 932")
            << QByteArray("\xEF\xBB\xBF\x95\x57") << QStringLiteral("\uFFFDW") << qsizetype(1);
        // Excel's "Unicode text" and iTunes' exports: UTF-16 after its mark, either byte order.
        QTest::newRow("UTF-16 LE mark")
            << QByteArray("\xFF\xFE\xF2\x66\x20\x00\x33\x00\x0D\x00\x0A\x00", 12)
            << QStringLiteral("曲 3\r\n") << qsizetype(0);
        QTest::newRow("UTF-16 BE mark") << QByteArray("\xFE\xFF\x66\xF2\xD8\x3C\xDF\xB5", 8)
                                        << QStringLiteral("曲🎵") << qsizetype(0);
        QTest::newRow("UTF-16 lone surrogate and odd byte")
            << QByteArray("\xFF\xFE\x3C\xD8\x41\x00\x42", 7) << QStringLiteral("\uFFFDA\uFFFD")
            << qsizetype(3);
        // Half-width katakana whose bytes happen to be well-formed UTF-8: "ﾄｷﾒｷ" would read "ķҷ",
        // Latin and Cyrillic in one word, which nobody writes.
        QTest::newRow("katakana that is UTF-8 too")
            << QByteArray("\xC4\xB7\xD2\xB7") << QStringLiteral("ﾄｷﾒｷ") << qsizetype(0);
        QTest::newRow("two katakana that are one letter of UTF-8")
            << QByteArray("\xC4\xB7 1:00") << QStringLiteral("ﾄｷ 1:00") << qsizetype(0);
        QTest::newRow("katakana that are a word of accented letters in UTF-8")
            << QByteArray("\xC3\xB1\xC3\xB2") << QStringLiteral("ﾃｱﾃｲ") << qsizetype(0);
        // Sensible UTF-8 stays UTF-8, though code page 932 could read its bytes too.
        QTest::newRow("UTF-8: Czech")
            << QByteArray("Dvo\xC5\x99\xC3\xA1k") << QStringLiteral("Dvořák") << qsizetype(0);
        QTest::newRow("UTF-8: Russian")
            << QByteArray("\xD0\x9A\xD0\xB0\xD1\x82\xD1\x8E\xD1\x88\xD0\xB0")
            << QStringLiteral("Катюша") << qsizetype(0);
        QTest::newRow("UTF-8: Japanese words with Latin letters")
            << QStringLiteral("CDラジカセ Tシャツ ＣＤプレーヤー").toUtf8()
            << QStringLiteral("CDラジカセ Tシャツ ＣＤプレーヤー") << qsizetype(0);
        QTest::newRow("UTF-8: a word of one accented letter")
            << QByteArray("caf\xC3\xA9 \xC3\xA0 la") << QStringLiteral("café à la") << qsizetype(0);
    }
    void textFileForm() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(qsizetype, replaced);
        const DecodedText decoded = decodeTextFile(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.replacedBytes, replaced);
    }

    // Playlists and CUE sheets of the western world are in Windows-1252 when code page 932 makes
    // no sensible text of them; Japanese ones stay code page 932.
    void playlistText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TextEncoding>("encoding");
        QTest::newRow("Latin-1 name")
            << QByteArray("Caf\xE9.flac\r\n") << QStringLiteral("Café.flac\r\n")
            << TextEncoding::Windows1252;
        QTest::newRow("Windows-1252 quotes and dash")
            << QByteArray("\x93"
                          "Don\x92t\x94 \x96 M\xFCller")
            << QStringLiteral("“Don’t” – Müller") << TextEncoding::Windows1252;
        QTest::newRow("Latin-1 capitals that would be katakana")
            << QByteArray("\xC9"
                          "COLE")
            << QStringLiteral("ÉCOLE") << TextEncoding::Windows1252;
        QTest::newRow("Latin-1 capital that would be katakana beside letters")
            << QByteArray("\xC4rger") << QStringLiteral("Ärger") << TextEncoding::Windows1252;
        QTest::newRow("code page 932") << QByteArray("\x96\xE9\x82\xCC\x89\xCC.mp3")
                                       << QStringLiteral("夜の歌.mp3") << TextEncoding::Cp932;
        QTest::newRow("half-width katakana") << QByteArray("\xB6\xBE\xAF\xC4.mp3")
                                             << QStringLiteral("ｶｾｯﾄ.mp3") << TextEncoding::Cp932;
        QTest::newRow("UTF-8") << QByteArray("caf\xC3\xA9.flac") << QStringLiteral("café.flac")
                               << TextEncoding::Utf8;
        QTest::newRow("UTF-8 mark")
            << QByteArray("\xEF\xBB\xBF\x41") << QStringLiteral("A") << TextEncoding::Utf8;
    }
    void playlistText() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(TextEncoding, encoding);
        const DecodedText decoded = decodePlaylistText(bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.encoding, encoding);
        QCOMPARE(decoded.replacedBytes, qsizetype(0));
    }

    // Messages quote texts from files escaped and cut.
    void messageExcerpts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as it is") << QStringLiteral("曲 1") << 40 << QStringLiteral("曲 1");
        QTest::newRow("controls") << QStringLiteral("a\r\n\t\x1b[2J\x7F\u0085") << 40
                                  << QStringLiteral("a\\r\\n\\t\\x1b[2J\\x7f\\x85");
        QTest::newRow("cut") << QStringLiteral("abcdef") << 4 << QStringLiteral("abcd…");
        QTest::newRow("not inside a pair") << QStringLiteral("ab🎵c") << 3 << QStringLiteral("ab…");
    }
    void messageExcerpts() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, shown);
        QCOMPARE(messageExcerpt(text, length), shown);
    }

    // Forms that UTF-8 forbids, though they look like it, make a file code page 932, as Qt's own
    // decoder refuses them too.
    void notUtf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("over-long three bytes") << QByteArray("x\xE0\x80\xAF");
        QTest::newRow("over-long four bytes") << QByteArray("x\xF0\x80\x80\xAF");
        QTest::newRow("surrogate") << QByteArray("x\xED\xA0\x80");
        QTest::newRow("beyond U+10FFFF") << QByteArray("x\xF4\x90\x80\x80");
        QTest::newRow("F5 lead") << QByteArray("x\xF5\x80\x80\x80");
        QTest::newRow("three-byte sequence cut short") << QByteArray("\xE3\x81x");
        QTest::newRow("two leads") << QByteArray("\xC3\xC3\xA9");
    }
    void notUtf8() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!qtTakesAsUtf8(bytes));
        QCOMPARE(decodeTextFile(bytes).text, decodeCp932(bytes));
    }

    // Texts as Japanese labels hold them, in code page 932: none of them is UTF-8, so a file of
    // them is read as code page 932, as it always was.
    void typicalCp932IsNotUtf8_data() {
        QTest::addColumn<QString>("text");
        for (const char16_t* text : {u"ＭＳ Ｐゴシック",
                                     u"ＭＳ 明朝",
                                     u"標準",
                                     u"ｽﾘﾑ1",
                                     u"ｽﾘﾑ2",
                                     u"夏の歌",
                                     u"夏のドライブ 1995\r\nSummer drive",
                                     u"A 曲名 01 Song title number 1",
                                     u"ﾃｰﾌﾟ",
                                     u"ﾚｺｰド",
                                     u"ﾁｭｰﾅｰ",
                                     u"生録音",
                                     u"GM音源",
                                     u"ﾉｲｽﾞ･ﾘﾀﾞｸｼｮﾝ",
                                     u"ﾊｲﾎﾟｼﾞｼｮﾝ",
                                     u"ﾒﾀﾙ",
                                     u"ｶｾｯﾄ",
                                     u"ﾀｲﾄﾙ",
                                     u"ｱｲｳｴｵ",
                                     u"ﾏﾗｿﾝ",
                                     u"①②③",
                                     u"～",
                                     u"ﾊﾟｰﾄ2",
                                     u"ＦＭ",
                                     u"ｴｱﾁｪｯｸ",
                                     u"海へ\r\n風の歌\r\nThird song",
                                     u"ＣＤ→ＭＤ",
                                     u"46分",
                                     u"Ａ面",
                                     u"ﾄﾞﾙﾋﾞｰB"})
            QTest::newRow(qPrintable(QString::fromUtf16(text))) << QString::fromUtf16(text);
    }
    void typicalCp932IsNotUtf8() {
        QFETCH(QString, text);
        const std::optional<QByteArray> bytes = encodeCp932(text);
        QVERIFY(bytes.has_value());
        QVERIFY(!qtTakesAsUtf8(*bytes));
        const DecodedText decoded = decodeTextFile(*bytes);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.replacedBytes, qsizetype(0));
    }

    // Every label and CSV file kept with the tests and fuzzers reads as it read before UTF-8
    // was recognised: those without a byte-order mark as code page 932. Only the seeds made in
    // UTF-8 on purpose ("utf8-…") are left out.
    void keptFilesReadAsBefore() {
        QStringList files;
        for (const QString& folder :
             {QStringLiteral(PLIMO_CORPUS_DIR "/label_file"),
              QStringLiteral(PLIMO_CORPUS_DIR "/csv_file"), QStringLiteral(PLIMO_FIXTURES_DIR)})
            for (const QFileInfo& file : QDir(folder).entryInfoList(
                     {QStringLiteral("*.cab"), QStringLiteral("*.csv")}, QDir::Files))
                files << file.filePath();
        QVERIFY(!files.isEmpty());
        for (const QString& path : files) {
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QByteArray bytes = file.readAll();
            if (QFileInfo(path).fileName().startsWith(QLatin1String("utf8-")))
                continue;
            QVERIFY2(decodeTextFile(bytes).text == decodeCp932(bytes), qPrintable(path));
        }
    }
};

QTEST_APPLESS_MAIN(TestCp932Codec)
#include "tst_cp932_codec.moc"
