// SPDX-License-Identifier: GPL-3.0-or-later
// The English translation is complete: lupdate, run over the sources against a copy of
// translations/plimo_en.ts, finds no text that is new to the file or left unfinished, and every
// English text keeps the numbered arguments of its Japanese.
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

struct Message {
    QString context;
    QString source;
    QString translation;
    bool finished = false;

    QString key() const { return context + QLatin1String(" | ") + source; }
};

QList<Message> readMessages(const QString& tsFile) {
    QList<Message> messages;
    QFile file(tsFile);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            message = {context, {}, {}, false};
        } else if (xml.name() == QLatin1String("source")) {
            // A control character stands as an element of its own, <byte value="xd"/>: read as
            // plain text it stopped the reader, and every message after went unchecked.
            message.source = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            message.finished = type.isEmpty();
            // A text with a count holds one form a number; a form left empty makes the whole
            // translation count as empty.
            QStringList forms;
            bool numerus = false;
            while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != u"translation") {
                if (xml.atEnd())
                    break;
                if (xml.isCharacters() && !numerus)
                    forms << xml.text().toString();
                else if (xml.isStartElement() && xml.name() == u"numerusform") {
                    if (!numerus)
                        forms.clear();
                    numerus = true;
                    forms << xml.readElementText();
                }
            }
            message.translation =
                forms.contains(QString()) && numerus ? QString() : forms.join(QLatin1Char('\n'));
            messages << message;
        }
    }
    // A file the reader gives up on must not pass as one with nothing left to check.
    if (xml.hasError())
        messages = {Message{QStringLiteral("unreadable"), xml.errorString(), {}, false}};
    return messages;
}

struct Findings {
    QStringList missing;    // wrapped in the sources, not in the file
    QStringList unfinished; // in the file, without its English
    QString failure;        // lupdate itself failed
};

// lupdate over the sources, into a copy of the file: the file itself stays as it is.
Findings checkTranslation(const QStringList& sources, const QString& tsFile) {
    Findings findings;
    QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("check.ts"));
    if (!QFile::copy(tsFile, copy)) {
        findings.failure = QStringLiteral("cannot copy ") + tsFile;
        return findings;
    }
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QProcess lupdate;
    lupdate.start(QStringLiteral(PLIMO_LUPDATE),
                  QStringList{"-silent", "-locations", "none", "-no-obsolete"} + sources +
                      QStringList{"-ts", copy});
    if (!lupdate.waitForFinished(120000) || lupdate.exitCode() != 0) {
        findings.failure = QStringLiteral("lupdate failed: ") +
                           QString::fromLocal8Bit(lupdate.readAllStandardError());
        return findings;
    }
    QSet<QString> known;
    for (const Message& message : readMessages(tsFile))
        known.insert(message.key());
    for (const Message& message : readMessages(copy)) {
        if (message.finished)
            continue;
        (known.contains(message.key()) ? findings.unfinished : findings.missing) << message.key();
    }
    return findings;
}

QSet<QString> arguments(const QString& text) {
    QSet<QString> found;
    static const QRegularExpression argument(QStringLiteral("%L?(\\d+)"));
    for (const QRegularExpressionMatch& match : argument.globalMatch(text))
        found.insert(match.captured(1));
    return found;
}

QString translationFile() {
    return QStringLiteral(PLIMO_SOURCE_DIR "/translations/plimo_en.ts");
}

} // namespace

class TranslationFilesTest : public QObject {
    Q_OBJECT

private slots:
    void everyTextOfTheSourcesIsTranslated() {
        const Findings findings =
            checkTranslation({QStringLiteral(PLIMO_SOURCE_DIR "/src")}, translationFile());
        QVERIFY2(findings.failure.isEmpty(), qPrintable(findings.failure));
        QVERIFY2(findings.missing.isEmpty(),
                 qPrintable(QStringLiteral("not in translations/plimo_en.ts:\n  ") +
                            findings.missing.join(QStringLiteral("\n  "))));
        QVERIFY2(findings.unfinished.isEmpty(),
                 qPrintable(QStringLiteral("unfinished in translations/plimo_en.ts:\n  ") +
                            findings.unfinished.join(QStringLiteral("\n  "))));
    }

    // An English text that lost an argument would show a raw "%2" or drop the file's name.
    void translationsKeepTheirArguments() {
        const QList<Message> messages = readMessages(translationFile());
        QVERIFY(!messages.isEmpty());
        for (const Message& message : messages) {
            if (!message.finished)
                continue;
            QVERIFY2(!message.translation.isEmpty(), qPrintable(message.key()));
            QVERIFY2(arguments(message.source) == arguments(message.translation),
                     qPrintable(message.key() + QLatin1String(" -> ") + message.translation));
        }
    }

    // The check itself, on sources and a file made for it: a text the file lacks and one it
    // holds unfinished are both named, the finished one is not.
    void checkNamesWhatIsMissing() {
        QTemporaryDir folder;
        const QString source = folder.filePath(QStringLiteral("sample.cpp"));
        QVERIFY(plimo::test::writeBytes(
            source, "#include <QCoreApplication>\n"
                    "QString a() { return QCoreApplication::translate(\"plimo::Sample\", "
                    "\"了解\"); }\n"
                    "QString b() { return QCoreApplication::translate(\"plimo::Sample\", "
                    "\"取消\"); }\n"
                    "QString c() { return QCoreApplication::translate(\"plimo::Sample\", "
                    "\"新規\"); }\n"));
        const QString ts = folder.filePath(QStringLiteral("sample.ts"));
        QVERIFY(plimo::test::writeBytes(
            ts, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                "<TS version=\"2.1\" language=\"en\"><context><name>plimo::Sample</name>\n"
                "<message><source>了解</source><translation>OK</translation></message>\n"
                "<message><source>取消</source><translation type=\"unfinished\"></translation>"
                "</message>\n</context></TS>\n"));
        const Findings findings = checkTranslation({source}, ts);
        QVERIFY2(findings.failure.isEmpty(), qPrintable(findings.failure));
        QCOMPARE(findings.missing, QStringList{QStringLiteral("plimo::Sample | 新規")});
        QCOMPARE(findings.unfinished, QStringList{QStringLiteral("plimo::Sample | 取消")});
        // The file checked is left as it was.
        QVERIFY(!plimo::test::readBytes(ts).contains("新規"));
    }
};

QTEST_GUILESS_MAIN(TranslationFilesTest)
#include "tst_translation_files.moc"
