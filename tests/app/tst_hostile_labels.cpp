// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/main_window.h"
#include "document/document_json.h"
#include "document/label_file.h"
#include "label_samples.h"
#include "platform/message_sink.h"
#include "print/print_test_support.h"
#include "program_run.h"
#include "test_support.h"
#include "window_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>

using namespace plimo;
using namespace plimo::test;

namespace {

const QString kPictureMissing = QStringLiteral(".BMP ファイルが見つかりませんでした.");
const QString kUnknownKind = QStringLiteral("ケースの種類");

// A full Normal card in fonts that are installed, so that no font message comes: a two-line
// title, 30 songs a side, both seal labels, and no picture.
LabelDocument fullLabel() {
    LabelDocument document = newLabel(kWindowToday);
    document.title = QStringLiteral("Hostile\r\nlabel");
    document.titleFont = QStringLiteral("IPAPGothic");
    document.titleAlign = 1;
    document.standardFont = QStringLiteral("IPAGothic");
    document.sideAFont = QStringLiteral("IPAGothic");
    document.sideBFont = QStringLiteral("IPAGothic");
    QStringList a, b;
    for (int i = 1; i <= 30; ++i) {
        a << QStringLiteral("A song %1").arg(i);
        b << QStringLiteral("B song %1").arg(i);
    }
    document.sideASongs = a.join(kLineBreak);
    document.sideBSongs = b.join(kLineBreak);
    document.tapeTime = QStringLiteral("60min");
    document.borderStyle = 1;
    document.sealCount = 2;
    document.pictureFile.clear();
    return document;
}

// The part of --dump's object that holds the label; the session's fields follow it.
QByteArray documentPartOf(const QByteArray& json) {
    return json.left(json.indexOf("\"fileMode\""));
}

QByteArray documentPartOf(const LabelDocument& document) {
    AppState state;
    state.document = document;
    return documentPartOf(documentJson(state));
}

// Whether a byte that would steer a terminal (any control character but the line feed) is in the
// program's complaint.
bool anyControlByte(const QByteArray& text) {
    for (const char c : text)
        if ((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
            return true;
    return false;
}

bool anyInk(const QImage& page) {
    const QImage grey = page.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* row = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            if (row[x] < 128)
                return true;
    }
    return false;
}

} // namespace

// Label files made to hurt: huge texts, a picture that is a device, a pipe or a folder, a case
// kind and sizes far out of range, a title offset beyond any card and one that is no number. The
// program itself and the window's preview neither crash nor hang on any of them: the preview, the
// screenshot and the export come out, or the load is refused with its message. The program runs
// under a time limit that only catches a hang; how fast each case is, is measured elsewhere.
class TestHostileLabels : public QObject {
    Q_OBJECT

    ScratchWorkingDirectory scratch;
    // What each file that loads holds, by file name.
    QHash<QString, LabelDocument> written;

    QString at(const QString& name) const { return scratch.filePath(name); }

    void writeLabel(const QString& name, const LabelDocument& document) {
        QVERIFY(writeLabelFileAt(document, at(name)).saved);
        written.insert(name, document);
    }

    // A file whose titleOffset line is the text given, as no writer of ours would put it.
    void writeWithTitleOffsetLine(const QString& name, const QByteArray& line, bool loads) {
        LabelDocument document = fullLabel();
        document.titleOffset = 7.25f;
        QByteArray bytes = encodeLabelFile(document);
        QCOMPARE(bytes.count("\r\n7.25\r\n"), 1);
        bytes.replace("\r\n7.25\r\n", "\r\n" + line + "\r\n");
        QVERIFY(writeBytes(at(name), bytes));
        if (loads) {
            document.titleOffset = line.toFloat();
            written.insert(name, document);
        }
    }

    // The columns of every case: the file, and what the load says when it refuses the file
    // (empty: it loads); whether the picture it names cannot be read; what an export says when
    // it cannot draw the card (empty: it can).
    static void addHostileRows() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("badPicture");
        QTest::addColumn<QString>("noCard");
        QTest::newRow("50 MB song list") << "songs.cab" << QString() << false << QString();
        QTest::newRow("50 MB song on one line") << "line.cab" << QString() << false << QString();
        QTest::newRow("50 MB title") << "title.cab" << QString() << false << QString();
        QTest::newRow("picture /dev/zero") << "zero.cab" << QString() << true << QString();
        QTest::newRow("picture a FIFO") << "fifo.cab" << QString() << true << QString();
        QTest::newRow("picture a folder") << "folder.cab" << QString() << true << QString();
        QTest::newRow("caseKind of 10,000 characters")
            << "kind.cab" << QString() << false << kUnknownKind;
        QTest::newRow("font sizes -32768") << "small.cab" << QString() << false << QString();
        QTest::newRow("font sizes 32767") << "large.cab" << QString() << false << QString();
        QTest::newRow("every other number -32768") << "low.cab" << QString() << false << QString();
        QTest::newRow("every other number 32767") << "high.cab" << QString() << false << QString();
        QTest::newRow("titleOffset 1 and 32 zeros") << "far.cab" << QString() << false << QString();
        QTest::newRow("titleOffset -1 and 32 zeros")
            << "above.cab" << QString() << false << QString();
        QTest::newRow("titleOffset nan")
            << "nan.cab"
            << "タイトルの文字位置が数値ではありません（「nan」）" << false << QString();
        // The item reaches the complaint with its control characters escaped, never raw.
        QTest::newRow("titleOffset with ESC and BEL")
            << "escape.cab"
            << "タイトルの文字位置が数値ではありません（「1\\x1b]0;owned\\x07」）" << false
            << QString();
        QTest::newRow("titleOffset with CR before LF")
            << "return.cab"
            << "タイトルの文字位置が数値ではありません（「2.5\\r」）" << false << QString();
        QTest::newRow("titleOffset beyond a single")
            << "beyond.cab"
            << "タイトルの文字位置が範囲外です" << false << QString();
    }

    static ProgramRun run(const QStringList& arguments) {
        return runProgram(arguments, environmentWithToday(QStringLiteral("03-14-1999")));
    }

private slots:
    void initTestCase() {
        QVERIFY(scratch.enter());
        {
            // 50 MB of song list, both as lines and as one line without a break.
            QStringList lines;
            const QString line = QStringLiteral("Song number %1 with a name of some length");
            qsizetype size = 0;
            while (size < 50 * 1024 * 1024) {
                lines << line.arg(lines.size(), 7, 10, QLatin1Char('0'));
                size += lines.last().size() + 2;
            }
            LabelDocument songs = fullLabel();
            songs.sideASongs = lines.join(kLineBreak);
            writeLabel(QStringLiteral("songs.cab"), songs);
            LabelDocument oneLine = fullLabel();
            oneLine.sideBSongs = QString(50 * 1024 * 1024, QLatin1Char('x'));
            writeLabel(QStringLiteral("line.cab"), oneLine);
            LabelDocument title = fullLabel();
            title.title = songs.sideASongs;
            writeLabel(QStringLiteral("title.cab"), title);
        }
        QVERIFY(QFileInfo(at("songs.cab")).size() > 50 * 1024 * 1024);
        QVERIFY(QFileInfo(at("line.cab")).size() > 50 * 1024 * 1024);

        QVERIFY(::mkfifo(QFile::encodeName(at("fifo")).constData(), 0600) == 0);
        QVERIFY(QDir().mkpath(at("folder")));
        for (const auto& [name, picture] :
             {std::pair{"zero.cab", QStringLiteral("/dev/zero")}, std::pair{"fifo.cab", at("fifo")},
              std::pair{"folder.cab", at("folder")}}) {
            LabelDocument document = fullLabel();
            document.pictureFile = picture;
            writeLabel(QString::fromLatin1(name), document);
        }

        LabelDocument kind = fullLabel();
        kind.caseKind = QString(10000, QChar(0xFF7D)); // ｽ
        writeLabel(QStringLiteral("kind.cab"), kind);

        for (const auto& [name, value] :
             {std::pair{"small.cab", qint16(-32768)}, std::pair{"large.cab", qint16(32767)}}) {
            LabelDocument document = fullLabel();
            document.titleSize = document.sideASize = document.sideBSize = document.standardSize =
                value;
            writeLabel(QString::fromLatin1(name), document);
        }
        for (const auto& [name, value] :
             {std::pair{"low.cab", qint16(-32768)}, std::pair{"high.cab", qint16(32767)}}) {
            LabelDocument d = fullLabel();
            for (qint16* field :
                 {&d.titleBold, &d.titleItalic, &d.titleAlign, &d.sideAAlign, &d.sideBAlign,
                  &d.standardBold, &d.standardItalic, &d.sideABold, &d.sideAItalic, &d.sideBBold,
                  &d.sideBItalic, &d.borderStyle, &d.sealCount})
                *field = value;
            writeLabel(QString::fromLatin1(name), d);
        }

        const QByteArray zeros(32, '0');
        writeWithTitleOffsetLine(QStringLiteral("far.cab"), "1" + zeros, true);
        writeWithTitleOffsetLine(QStringLiteral("above.cab"), "-1" + zeros, true);
        writeWithTitleOffsetLine(QStringLiteral("nan.cab"), "nan", false);
        writeWithTitleOffsetLine(QStringLiteral("escape.cab"), "1\x1b]0;owned\x07", false);
        writeWithTitleOffsetLine(QStringLiteral("return.cab"), "2.5\r", false);
        writeWithTitleOffsetLine(QStringLiteral("beyond.cab"), "1" + QByteArray(40, '0'), false);
        // Larger than any label or CSV file is read, and sparse: refused before a byte is read.
        for (const char* name : {"huge.cab", "huge.csv"}) {
            QVERIFY(writeBytes(at(QString::fromLatin1(name)), encodeLabelFile(fullLabel())));
            QVERIFY(QFile::resize(at(QString::fromLatin1(name)), qint64(64) * 1024 * 1024 + 1));
        }
        QVERIFY(written.value(QStringLiteral("far.cab")).titleOffset > 9.9e31f);
    }

    // --dump gives back every field as the file holds it, or says why the load stopped and
    // prints what it had read until then, as start-up opens the window on it.
    void dump_data() { addHostileRows(); }
    void dump() {
        QFETCH(QString, file);
        QFETCH(QString, refusal);
        const ProgramRun result = run({QStringLiteral("--dump"), at(file)});
        QVERIFY2(!anyControlByte(result.err), result.err.constData());
        if (!refusal.isEmpty()) {
            QCOMPARE(result.status, 1);
            verifyComplaint(result, at(file), refusal);
            QCOMPARE(parseJsonObject(result.out).value("title").toString(),
                     written.value(QStringLiteral("far.cab")).title);
            return;
        }
        QCOMPARE(result.status, 0);
        QCOMPARE(result.err, QByteArray());
        QVERIFY(documentPartOf(result.out) == documentPartOf(written.value(file)));
    }

    // The window as start-up leaves it comes out as a picture; a picture that cannot be read is
    // told about and left out. A refused file gives no picture.
    void screenshot_data() { addHostileRows(); }
    void screenshot() {
        QFETCH(QString, file);
        QFETCH(QString, refusal);
        QFETCH(bool, badPicture);
        const QString out = at(file + QStringLiteral(".screen.png"));
        const ProgramRun result = run({QStringLiteral("--screenshot"), out, at(file)});
        QVERIFY2(!anyControlByte(result.err), result.err.constData());
        if (!refusal.isEmpty()) {
            QCOMPARE(result.status, 1);
            verifyComplaint(result, at(file), refusal);
            QVERIFY(!QFileInfo::exists(out));
            return;
        }
        QCOMPARE(result.status, 0);
        const QImage shot(out);
        QVERIFY(!shot.isNull());
        QVERIFY(shot.width() > 500 && shot.height() > 500);
        QVERIFY(anyInk(shot));
        if (badPicture)
            QVERIFY2(QString::fromUtf8(result.err).contains(kPictureMissing), result.err);
        else
            QCOMPARE(result.err, QByteArray());
    }

    void exportWithPicture_data() { addHostileRows(); }
    // The card is drawn with the illustration asked for: one A4 page, with the card's lines on
    // it. A picture that cannot be read is one line and left out; a card of no known kind is
    // refused in one short line, and no file is made.
    void exportWithPicture() {
        QFETCH(QString, file);
        QFETCH(QString, refusal);
        QFETCH(bool, badPicture);
        QFETCH(QString, noCard);
        for (const QString& format : {QStringLiteral("pdf"), QStringLiteral("png")}) {
            const QString out = at(file + QStringLiteral(".card.") + format);
            const ProgramRun result =
                run({QStringLiteral("--export"), out, QStringLiteral("--with-picture"), at(file)});
            if (!refusal.isEmpty() || !noCard.isEmpty()) {
                QCOMPARE(result.status, 1);
                verifyComplaint(result, at(file), refusal.isEmpty() ? noCard : refusal);
                QVERIFY(result.err.size() < 400);
                QVERIFY(!QFileInfo::exists(out));
                continue;
            }
            QCOMPARE(result.status, 0);
            if (badPicture) {
                const QString picture = written.value(file).pictureFile;
                verifyComplaint(result, picture, QString());
            } else {
                QCOMPARE(result.err, QByteArray());
            }
            if (format == QLatin1String("pdf")) {
                QCOMPARE(pdfPageCount(out), 1);
                // Only what shows on the page goes into the file, not the bulk of a huge text.
                QVERIFY(QFileInfo(out).size() < 1024 * 1024);
            } else {
                const QImage page(out);
                QCOMPARE(page.size(), QSize(2480, 3508));
                QVERIFY(anyInk(page));
            }
        }
    }

    // A label or CSV file over the size limit is refused in one line by every mode that reads
    // one, before any of it is read, and nothing is written.
    void overTheSizeLimit_data() {
        QTest::addColumn<QStringList>("arguments"); // "OUT" stands for the output file
        QTest::addColumn<QString>("file");          // the file the complaint names
        const QString huge = QStringLiteral("huge.cab");
        QTest::newRow("--dump") << QStringList{"--dump", huge} << huge;
        QTest::newRow("--convert") << QStringList{"--convert", huge, "OUT"} << huge;
        QTest::newRow("--export-csv") << QStringList{"--export-csv", "OUT", huge} << huge;
        QTest::newRow("--export") << QStringList{"--export", "OUT", huge} << huge;
        QTest::newRow("--screenshot") << QStringList{"--screenshot", "OUT", huge} << huge;
        QTest::newRow("--import-csv")
            << QStringList{"--convert", "--import-csv", "huge.csv", "songs.cab", "OUT"}
            << "huge.csv";
    }
    void overTheSizeLimit() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, file);
        const QString out = at(QStringLiteral("huge-out.png"));
        for (QString& argument : arguments)
            argument = argument == QLatin1String("OUT")      ? out
                       : argument.contains(QLatin1Char('.')) ? at(argument)
                                                             : argument;
        const ProgramRun result = run(arguments);
        QCOMPARE(result.status, 1);
        verifyComplaint(result, at(file), QStringLiteral("ファイルが大きすぎます（64 MiB まで）"));
        QVERIFY(!QFileInfo::exists(out));
    }

    // The main window takes the label and lays out its preview, which then paints: the song
    // lists stand in their boxes whole, the title stays within the spine whatever its offset, a
    // picture that cannot be read is told about once for the refresh, and a card of no known kind
    // leaves the preview as it was.
    void windowPreview_data() { addHostileRows(); }
    void windowPreview() {
        QFETCH(QString, file);
        QFETCH(QString, refusal);
        QFETCH(bool, badPicture);
        QFETCH(QString, noCard);
        WindowHarness<> w;
        LabelDocument loaded = w.state.document;
        const LoadResult load = readLabelFileAt(loaded, at(file), w.messages);
        if (!refusal.isEmpty()) {
            QCOMPARE(load.status, LoadResult::Status::Failed);
            QVERIFY2(load.reason.contains(refusal), qPrintable(load.reason));
            return;
        }
        QVERIFY2(load.loaded(), qPrintable(load.reason));
        QVERIFY(loaded == written.value(file));

        const PreviewModel before = w.window->preview();
        w.state.document = loaded;
        w.window->refreshPreview();
        const QImage painted = w.window->grab().toImage();
        QVERIFY(!painted.isNull());

        QCOMPARE(w.messages.shown.size(), badPicture ? 1 : 0);
        if (badPicture)
            QCOMPARE(w.messages.shown[0].text, kPictureMissing);
        const PreviewModel& preview = w.window->preview();
        if (!noCard.isEmpty()) {
            for (const PreviewControl* control : preview.controls())
                QCOMPARE(*control, *before.find(control->name));
            return;
        }
        QVERIFY(anyInk(painted));
        if (loaded.sideAAlign == 0)
            QCOMPARE(preview.find(QStringLiteral("txtA"))->text, loaded.sideASongs);
        if (loaded.sideBAlign == 0)
            QCOMPARE(preview.find(QStringLiteral("txtB"))->text, loaded.sideBSongs);
        if (loaded.titleAlign == 1) {
            QCOMPARE(preview.find(QStringLiteral("txtTC"))->text, loaded.title);
            const RectMm& title = preview.find(QStringLiteral("txtTC"))->box;
            const TextBoxMm& spine = cardGeometry(CaseKind::Normal).titleBox;
            QVERIFY(title.topMm >= spine.topMm);
            QVERIFY(title.heightMm >= 0);
            QCOMPARE(title.bottomMm(), spine.topMm + spine.previewHeightMm);
        }
    }
};

QTEST_MAIN(TestHostileLabels)
#include "tst_hostile_labels.moc"
