// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/main_window.h"
#include "command_harness.h"
#include "document/label_file.h"
#include "platform/picture_loader.h"
#include "print/picture_command.h"
#include "print/print_commands.h"
#include "print_test_support.h"
#include "recording_message_sink.h"
#include "test_support.h"
#include "window_harness.h"

#include <QEvent>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;
using namespace plimo::test;

namespace {

// The command on its own, over a context of its own.
struct PictureRun : CommandHarness<ScriptedBackend> {
    // Starts from a filled-in state and a small green picture, so a test can tell a picture that
    // was kept from the red one in the scratch file by both size and colour.
    PictureRun() {
        state = sampleState();
        picture = solidImage({8, 8}, Qt::green);
    }
};

// Counts the paint events a widget receives from the moment it is made.
struct PaintCounter : QObject {
    // Installs itself as a filter without owning the widget; Qt drops the filter when this object
    // is destroyed, so it can be a local in a test.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, which still paints as usual.
        return false;
    }
    int count = 0;
};

} // namespace

// Runs the picture command with a scripted backend that answers the file dialog from fileAnswer,
// then looks at what it left in the picture, the document and the dialog state. The test files are
// written once, before the first test, and each test builds its own harness.
class TestPictureCommand : public QObject {
    Q_OBJECT

    QTemporaryDir scratch;
    QString bitmap;
    QString notAPicture;

private slots:
    void initTestCase() {
        QVERIFY(scratch.isValid());
        bitmap = scratch.filePath(QStringLiteral("red.BMP"));
        // Not square and unlike the starting picture, so the size alone shows that this file was
        // loaded.
        QVERIFY(solidImage({40, 20}, Qt::red).save(bitmap, "BMP"));
        notAPicture = scratch.filePath(QStringLiteral("words.bmp"));
        // The name ends like a bitmap but the content is text, so loading has to fail on what is
        // in the file.
        QVERIFY(writeBytes(notAPicture, "not a bitmap at all"));
    }

    void asksForABitmapThroughTheCommonDialog() {
        PictureRun c;
        c.dialog.fileName = QStringLiteral("left over.csv");
        c.backend.fileAnswer = bitmap;
        runPictureCommand(c.context);
        QCOMPARE(c.backend.fileRequests.size(), 1);
        const FileDialogRequest& request = c.backend.fileRequests[0];
        QCOMPARE(request.kind, FileDialogRequest::Kind::Open);
        QCOMPARE(request.title, QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込"));
        QCOMPARE(request.filter, QStringLiteral("ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)|*.BMP"));
        QCOMPARE(request.defaultExt, QStringLiteral("BMP"));
        // The dialog starts on what its last use left.
        QCOMPARE(request.initialFileName, QStringLiteral("left over.csv"));
        QVERIFY(c.dialog.cancelError);
    }

    void aBitmapIsShownAndNamed() {
        PictureRun c;
        c.backend.fileAnswer = bitmap;
        runPictureCommand(c.context);
        QCOMPARE(c.picture.size(), QSize(40, 20));
        QCOMPARE(QColor(c.picture.pixel(5, 5)), QColor(Qt::red));
        QCOMPARE(c.state.document.pictureFile, bitmap);
        // The dialog state keeps the chosen name too, and that is what the next dialog starts on.
        QCOMPARE(c.dialog.fileName, bitmap);
        QVERIFY(c.messages.shown.isEmpty());
    }

    // What the command leaves: the picture shown, pictureFile and the dialog's file name.
    void keepsOrClears_data() {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("pictureFile");
        QTest::addColumn<QString>("dialogFileName");
        // Giving no file leaves the document's picture name alone, and clears the dialog's file
        // name all the same.
        QTest::newRow("cancel") << std::optional<QString>() << QStringLiteral("old.bmp")
                                << QString();
        QTest::newRow("empty name")
            << std::optional<QString>(QString()) << QStringLiteral("old.bmp") << QString();
        // A file that was chosen but cannot be loaded also clears pictureFile, although the
        // picture on show stays.
        QTest::newRow("not a picture")
            << std::optional<QString>(notAPicture) << QString() << QString();
        QTest::newRow("missing file")
            << std::optional<QString>(QStringLiteral("/nonexistent/none.bmp")) << QString()
            << QString();
    }
    void keepsOrClears() {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, pictureFile);
        QFETCH(QString, dialogFileName);
        PictureRun c;
        c.state.document.pictureFile = QStringLiteral("old.bmp");
        c.dialog.fileName = QStringLiteral("previous.bmp");
        c.backend.fileAnswer = answer;
        const QImage before = c.picture;
        runPictureCommand(c.context);
        QCOMPARE(c.picture, before);
        QCOMPARE(c.state.document.pictureFile, pictureFile);
        QCOMPARE(c.dialog.fileName, dialogFileName);
        // The command stays silent in these cases; a message box would be recorded here.
        QVERIFY(c.messages.shown.isEmpty());
    }

    void theChosenPictureComesBackWithTheLabel() {
        PictureRun c;
        c.backend.fileAnswer = bitmap;
        runPictureCommand(c.context);
        const QString label = scratch.filePath(QStringLiteral("with picture.cab"));
        QVERIFY(writeLabelFileAt(c.state.document, label).saved);
        LabelDocument loaded;
        RecordingMessageSink messages;
        QVERIFY(readLabelFileAt(loaded, label, messages).loaded());
        QCOMPARE(loaded.pictureFile, bitmap);
        // The label brings back the file's name, and loading from that name gives the same pixels
        // the command showed.
        QCOMPARE(loadPicture(loaded.pictureFile).image, c.picture);
    }

    // In the window: a click on Picture1 shows the bitmap at once and the next refresh keeps
    // it; a file that is no picture leaves the old one shown until the refresh empties the box.
    void picture1FollowsTheCommandInTheWindow() {
        WindowHarness<ScriptedBackend> w(commandSlotsFilledBy(registerPrintCommands));
        MainWindow& window = *w.window;
        w.state.document.pictureFile = bitmap;
        // The refresh loads the picture from pictureFile, which is why a name set straight into
        // the document shows up here.
        window.refreshPreview();
        QCOMPARE(window.preview().pictureImage().size(), QSize(40, 20));

        const QString blue = scratch.filePath(QStringLiteral("blue.bmp"));
        QVERIFY(solidImage({30, 30}, Qt::blue).save(blue, "BMP"));
        w.backend.fileAnswer = blue;
        QWidget* shown = window.findChild<QWidget*>(QStringLiteral("preview"));
        QVERIFY(w.showActive());
        // Lets the paints caused by showing the window pass before the counter is installed, so
        // that a later paint comes from the command.
        QCoreApplication::processEvents();
        PaintCounter paints(*shown);
        window.runPreviewControl(QStringLiteral("Picture1"));
        QCOMPARE(QColor(window.preview().pictureImage().pixel(1, 1)), QColor(Qt::blue));
        // Paint events arrive through the event loop, so the check is repeated until one is seen
        // or the time runs out.
        QTRY_VERIFY(paints.count > 0); // on screen at once, not at the next refresh
        window.refreshPreview();
        QCOMPARE(QColor(window.preview().pictureImage().pixel(1, 1)), QColor(Qt::blue));

        w.backend.fileAnswer = notAPicture;
        // The menu item leads to the same command as the click on the preview.
        window.runMenuItem(QStringLiteral("mnuPicture"));
        QCOMPARE(QColor(window.preview().pictureImage().pixel(1, 1)), QColor(Qt::blue));
        // Name and picture differ for a while: the name is already gone and the blue picture still
        // shown, until the refresh goes by the name again.
        QCOMPARE(w.state.document.pictureFile, QString());
        window.refreshPreview();
        QVERIFY(window.preview().pictureImage().isNull());
        QVERIFY(w.messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestPictureCommand)
#include "tst_picture_command.moc"
