// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_name.h"

#include <QFile>
#include <QTest>

using namespace plimo;

// File names as the system has them, in any bytes, through the program's QString and back.
class TestFileName : public QObject {
    Q_OBJECT

private slots:
    void roundTrip_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("replaced"); // how many U+FFFD the readable form shows
        QTest::newRow("ASCII") << QByteArray("label.cab") << 0;
        QTest::newRow("UTF-8 Japanese") << QByteArray("\xE3\x81\x82\xE3\x81\x84.cab") << 0;
        QTest::newRow("four-byte UTF-8") << QByteArray("\xF0\x9F\x8E\xB5.cab") << 0;
        QTest::newRow("Shift_JIS") << QByteArray("\x89\xC4.cab") << 2;
        QTest::newRow("Latin-1") << QByteArray("caf\xE9.cab") << 1;
        QTest::newRow("lone 0xFF") << QByteArray("out\xFF.cab") << 1;
        QTest::newRow("cut-short sequence at the end") << QByteArray("a\xE3\x81") << 2;
        QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << 2;
        QTest::newRow("encoded surrogate") << QByteArray("\xED\xB2\x80") << 3;
        QTest::newRow("past U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 4;
        QTest::newRow("U+FFFD itself") << QByteArray("\xEF\xBF\xBD") << 1;
        QTest::newRow("every high byte") << [] {
            QByteArray all;
            for (int b = 0x80; b <= 0xFF; ++b)
                all.append(char(b));
            return all;
        }() << 128;
    }
    // Every name comes back byte for byte, and reads with U+FFFD where it holds no text.
    void roundTrip() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, replaced);
        const QString name = decodeFileName(bytes);
        const std::optional<QByteArray> back = encodeFileName(name);
        QVERIFY(back.has_value());
        QCOMPARE(*back, bytes);
        const QString shown = displayFileName(name);
        QCOMPARE(shown.count(QChar::ReplacementCharacter), qsizetype(replaced));
        // What can be shown is valid text: it survives Qt's own UTF-8 both ways.
        QCOMPARE(QString::fromUtf8(shown.toUtf8()), shown);
    }

    // Valid UTF-8 decodes as Qt decodes it, so that names typed by the user and names read from
    // the disk are the same strings.
    void validUtf8AsQtDecodesIt() {
        const QByteArray bytes("\xE3\x83\xA9\xE3\x83\x99\xE3\x83\xAB \xF0\x9F\x8E\xB5.cab");
        QCOMPARE(decodeFileName(bytes), QString::fromUtf8(bytes));
    }

    // Why the program does not use Qt's decoding for names: with Qt 6 it turns every byte that
    // is no UTF-8 into U+FFFD, and encoding that gives other bytes, so another file.
    void qtDecodingLosesBytes() {
        const QByteArray bytes("\x89\xC4.cab");
        QVERIFY(QFile::encodeName(QFile::decodeName(bytes)) != bytes);
        QCOMPARE(QFile::encodeName(QFile::decodeName(bytes)),
                 QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD.cab"));
    }

    void unrepresentable_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral("b.cab");
        QTest::newRow("lone high surrogate")
            << QStringLiteral("a") + QChar(0xD800) + QStringLiteral(".cab");
        QTest::newRow("high surrogate at the end") << QStringLiteral("a") + QChar(0xD83C);
        QTest::newRow("low surrogate no byte stands for")
            << QStringLiteral("a") + QChar(0xDC41) + QStringLiteral(".cab");
    }
    // A name no file can have is refused, not changed into another.
    void unrepresentable() {
        QFETCH(QString, name);
        QVERIFY(!encodeFileName(name).has_value());
    }
};

QTEST_APPLESS_MAIN(TestFileName)
#include "tst_file_name.moc"
