// SPDX-License-Identifier: GPL-3.0-or-later
// The track-list import of the window (each side's menu and the file menu) with its preview and
// split point, its failures, and the tape times in the status bar and over the preview.
#include "app/window/main_window.h"
#include "app/window/undo_history.h"
#include "audio_fixtures.h"
#include "layout/preview_widget.h"
#include "test_support.h"
#include "tracks/import_progress.h"
#include "tracks/tape_advice.h"
#include "tracks/track_import_commands.h"
#include "tracks/track_import_dialog.h"
#include "window_harness.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>

using namespace plimo;
using namespace plimo::test;

namespace {

// The open dialog answers with the file the test names; nothing means the user cancelled.
class FileAnswerBackend final : public CommonDialogBackend {
public:
    std::optional<QString> chooseFile(const FileDialogRequest& request) override {
        requests.append(request);
        return answer;
    }
    std::optional<quint32> chooseColor(quint32, int) override { return {}; }
    std::optional<FontChoice> chooseFont(const FontChoice&, int) override { return {}; }

    std::optional<QString> answer;
    QList<FileDialogRequest> requests;
};

struct ImportWindow : WindowHarness<FileAnswerBackend> {
    ImportWindow() : WindowHarness(commandSlotsFilledBy(registerTrackImportCommands)) {
        state.document.sideASongs = QStringLiteral("old A");
        state.document.sideBSongs = QStringLiteral("old B");
    }
};

void clickNamed(QDialog& dialog, const char* name) {
    auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    button->click();
}

// A reader that takes as long as the test wants: it reports ten files, and reads the list only
// once the test opens the gate, looking for a cancel between its waits as a folder's reader does
// between files. Shared with the reading thread, which may outlive the test's window.
struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> sawCancel{false};

    void release() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

TrackSourceReader gatedReader(const std::shared_ptr<Gate>& gate) {
    return [gate](const QString& path) {
        for (int file = 0;; ++file) {
            if (!continueImport(std::min(file, 10), 10)) {
                gate->sawCancel = true;
                TrackRead cancelled;
                cancelled.error = QStringLiteral("cancelled");
                return cancelled;
            }
            std::unique_lock lock(gate->mutex);
            if (gate->opened.wait_for(lock, std::chrono::milliseconds(5),
                                      [&] { return gate->open; }))
                break;
        }
        return readTrackSource(path);
    };
}

struct GatedImportWindow : WindowHarness<FileAnswerBackend> {
    explicit GatedImportWindow(TrackSourceReader reader)
        : WindowHarness(commandSlotsFilledBy([&reader](CommandSlots& commandSlots) {
              registerTrackImportCommandsReadingWith(commandSlots, reader);
          })) {
        state.document.sideASongs = QStringLiteral("old A");
        state.document.sideBSongs = QStringLiteral("old B");
    }
};

// Runs step on the progress window once it is up (it is a window, not a dialog, so the
// dialogs' script passes it by).
class ProgressScript {
public:
    explicit ProgressScript(std::function<void(ImportProgressWindow&)> step)
        : step_(std::move(step)) {
        QTimer::singleShot(0, &timers_, [this] { poll(); });
    }
    bool finished() const { return done_; }

private:
    void poll() {
        if (auto* window = qobject_cast<ImportProgressWindow*>(QApplication::activeModalWidget());
            window && window->isVisible()) {
            done_ = true;
            step_(*window);
            return;
        }
        QTimer::singleShot(10, &timers_, [this] { poll(); });
    }
    std::function<void(ImportProgressWindow&)> step_;
    bool done_ = false;
    QObject timers_;
};

QString statusText(MainWindow& window) {
    const auto* label = window.statusBar()->findChild<QLabel*>(QStringLiteral("lblTapeTimes"));
    return label ? label->text() : QStringLiteral("<no status>");
}

} // namespace

class TestTrackImport : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    test::ScratchWorkingDirectory scratch;

    QString path(const QString& name) const { return dir_.filePath(name); }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        QVERIFY(scratch.enter());
        QVERIFY(writeBytes(path("album.txt"), "One 10:00\nTwo 10:00\nThree 5:00\nFour 15:00\n"));
    }

    void menuItems() {
        ImportWindow w;
        for (const char* name : {"mnuImportTracks", "mnuImportTracks_A", "mnuImportTracks_B"}) {
            QAction* action = w.window->menuAction(QString::fromLatin1(name));
            QVERIFY2(action, name);
            QCOMPARE(action->text(), QStringLiteral("&T/曲目の取込…"));
            QVERIFY(action->isEnabled());
        }
    }

    // Both sides: the preview proposes the best split, the user moves it by one song, and 了解
    // writes exactly what the preview showed.
    void bothSidesWithTheSplitMoved() {
        ImportWindow w;
        w.backend.answer = path("album.txt");
        QString shownA;
        int proposed = -1;
        ModalScript script(*w.window, {[&](QDialog& dialog) {
            auto* split = dialog.findChild<QSpinBox*>("spnSplit");
            QVERIFY(split);
            proposed = split->value();
            split->setValue(3);
            shownA = dialog.findChild<QPlainTextEdit*>("txtPreviewA")->toPlainText();
            clickNamed(dialog, "cmdOK");
        }});
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        QVERIFY(script.finished());
        QCOMPARE(script.seen.value(0).caption, QStringLiteral("曲目の取込"));
        QCOMPARE(script.seen.value(0).modality, Qt::ApplicationModal);
        QCOMPARE(proposed, 2);
        QCOMPARE(shownA, QStringLiteral("One 10:00\nTwo 10:00\nThree 5:00"));
        QCOMPARE(w.state.document.sideASongs,
                 QStringLiteral("One 10:00\r\nTwo 10:00\r\nThree 5:00"));
        QCOMPARE(w.state.document.sideBSongs, QStringLiteral("Four 15:00"));
        QCOMPARE(w.backend.requests.value(0).title, QStringLiteral("曲目の取込"));
        // The status bar followed the new lists.
        QVERIFY2(statusText(*w.window).contains(QStringLiteral("A面 25:00")),
                 qPrintable(statusText(*w.window)));
    }

    void oneSideOnly_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("sideA");
        QTest::newRow("side A menu") << "mnuImportTracks_A" << true;
        QTest::newRow("side B menu") << "mnuImportTracks_B" << false;
    }
    void oneSideOnly() {
        QFETCH(QString, item);
        QFETCH(bool, sideA);
        ImportWindow w;
        w.backend.answer = path("album.txt");
        ModalScript script(*w.window, {[](QDialog& dialog) {
            QVERIFY(!dialog.findChild<QSpinBox*>("spnSplit"));
            clickNamed(dialog, "cmdOK");
        }});
        w.window->runMenuItem(item);
        QVERIFY(script.finished());
        const QString all = QStringLiteral("One 10:00\r\nTwo 10:00\r\nThree 5:00\r\nFour 15:00");
        QCOMPARE(w.state.document.sideASongs, sideA ? all : QStringLiteral("old A"));
        QCOMPARE(w.state.document.sideBSongs, sideA ? QStringLiteral("old B") : all);
        QCOMPARE(w.state.session.editSide, sideA ? QStringLiteral("A") : QStringLiteral("B"));
    }

    void cancelledPreviewOrFileDialogChangesNothing() {
        ImportWindow w;
        const LabelDocument before = w.state.document;
        w.backend.answer = path("album.txt");
        ModalScript script(*w.window, {[](QDialog& dialog) { clickNamed(dialog, "cmdNG"); }});
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        QVERIFY(script.finished());
        QCOMPARE(w.state.document, before);

        w.backend.answer.reset();
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        QCOMPARE(w.state.document, before);
        QVERIFY(w.messages.shown.isEmpty());
    }

    // What cannot be read says so, names the file, and opens no preview.
    void unreadableSource_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("names");
        QTest::newRow("playlist without an entry")
            << "bad.m3u" << QByteArray("#EXTM3U\n#EXTINF:5,A - B\n") << "bad.m3u";
        QTest::newRow("not audio") << "fake.flac" << QByteArray("text") << "fake.flac";
    }
    void unreadableSource() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, names);
        QVERIFY(writeBytes(path(name), bytes));
        ImportWindow w;
        const LabelDocument before = w.state.document;
        w.backend.answer = path(name);
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        QCOMPARE(w.state.document, before);
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown[0].title, QStringLiteral("曲目の取込"));
        QCOMPARE(w.messages.shown[0].icon, MessageIcon::Exclamation);
        QVERIFY2(w.messages.shown[0].text.contains(names), qPrintable(w.messages.shown[0].text));
    }

    // An audio file among others: asked, the user takes the whole folder in track order.
    void audioFileOffersItsFolder_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<QString>("sideA");
        QTest::newRow("the whole folder") << MessageAnswer::Yes << "First 0:01\r\nSecond 0:02";
        QTest::newRow("this file only") << MessageAnswer::No << "Second 0:02";
    }
    void audioFileOffersItsFolder() {
        QFETCH(MessageAnswer, answer);
        QFETCH(QString, sideA);
        QVERIFY(QDir(dir_.path()).mkpath("album"));
        QVERIFY(writeFlac(path("album/x.flac"), 1, {"TITLE=First", "TRACKNUMBER=1"}));
        QVERIFY(writeFlac(path("album/y.flac"), 2, {"TITLE=Second", "TRACKNUMBER=2"}));
        ImportWindow w;
        w.backend.answer = path("album/y.flac");
        w.messages.answers = {answer};
        ModalScript script(*w.window, {[](QDialog& dialog) { clickNamed(dialog, "cmdOK"); }});
        w.window->runMenuItem(QStringLiteral("mnuImportTracks_A"));
        QVERIFY(script.finished());
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown[0].buttons, MessageButtons::YesNo);
        QCOMPARE(w.state.document.sideASongs, sideA);
    }

    // A playlist from another machine: what is not here still becomes a line, and the preview says
    // which entries were not found (or could not be read) before anything is written.
    void previewNamesWhatWasLeftOut() {
        QVERIFY(QDir(dir_.path()).mkpath("mixed"));
        QVERIFY(writeFlac(path("mixed/here.flac"), 2, {"TITLE=Here", "TRACKNUMBER=1"}));
        QVERIFY(writeBytes(path("mixed/broken.mp3"), QByteArray(4096, '\x01')));
        QVERIFY(writeBytes(path("mixed/list.m3u8"), "#EXTM3U\n"
                                                    "here.flac\n"
                                                    "#EXTINF:185,Gone - Away\n"
                                                    "C:\\Music\\gone.mp3\n"
                                                    "broken.mp3\n"));
        ImportWindow w;
        w.backend.answer = path("mixed/list.m3u8");
        QString leftOut;
        QString caption;
        ModalScript script(*w.window, {[&](QDialog& dialog) {
            auto* list = dialog.findChild<QPlainTextEdit*>("txtLeftOut");
            QVERIFY(list);
            leftOut = list->toPlainText();
            caption = dialog.findChild<QLabel*>("lblLeftOut")->text();
            clickNamed(dialog, "cmdOK");
        }});
        w.window->runMenuItem(QStringLiteral("mnuImportTracks_A"));
        QVERIFY(script.finished());
        const QStringList lines = leftOut.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].endsWith(QStringLiteral("見つからない項目「C:\\Music\\gone.mp3」")),
                 qPrintable(leftOut));
        QVERIFY2(lines[1].contains(QStringLiteral("broken.mp3")), qPrintable(leftOut));
        QVERIFY2(caption.contains(QStringLiteral("2 件")), qPrintable(caption));
        const QStringList songs = w.state.document.sideASongs.split(QStringLiteral("\r\n"));
        QCOMPARE(songs.size(), 3);
        QVERIFY2(songs[0].startsWith(QStringLiteral("Here")), qPrintable(songs[0]));
        QVERIFY2(songs[1].contains(QStringLiteral("Away")), qPrintable(songs[1]));
        QVERIFY2(songs[1].contains(QStringLiteral("3:05")), qPrintable(songs[1]));
        QVERIFY(w.messages.shown.isEmpty());
    }

    // A quick read with nothing left out shows no such list.
    void previewWithoutLeftOut() {
        ImportWindow w;
        w.backend.answer = path("album.txt");
        bool shown = true;
        ModalScript script(*w.window, {[&](QDialog& dialog) {
            shown = dialog.findChild<QPlainTextEdit*>("txtLeftOut") != nullptr;
            clickNamed(dialog, "cmdOK");
        }});
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        QVERIFY(script.finished());
        QVERIFY(!shown);
    }

    // A read that takes its time runs beside the window: the progress window comes up over it,
    // the window's thread goes on with its events and the counts, and when the read ends the
    // preview follows and the import is one step, as a quick one is.
    void slowReadKeepsTheWindowAlive_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("sideB");
        const QString all = QStringLiteral("One 10:00\r\nTwo 10:00\r\nThree 5:00\r\nFour 15:00");
        QTest::newRow("both sides") << "mnuImportTracks"
                                    << "One 10:00\r\nTwo 10:00"
                                    << "Three 5:00\r\nFour 15:00";
        QTest::newRow("side B") << "mnuImportTracks_B"
                                << "old A" << all;
    }
    void slowReadKeepsTheWindowAlive() {
        QFETCH(QString, item);
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        const auto gate = std::make_shared<Gate>();
        GatedImportWindow w(gatedReader(gate));
        w.backend.answer = path("album.txt");
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
        ticker.start(5);
        bool counted = false;
        bool ticking = false;
        ProgressScript progress([&](ImportProgressWindow& window) {
            // A failed check must not leave the read waiting for ever.
            const auto releaseAtEnd = qScopeGuard([&] { gate->release(); });
            QCOMPARE(window.windowModality(), Qt::ApplicationModal);
            QCOMPARE(window.parentWidget(), w.window.get());
            const int ticksAtShow = ticks;
            QTRY_VERIFY(ticks > ticksAtShow + 5);
            ticking = true;
            auto* count = window.findChild<QLabel*>(QStringLiteral("lblCount"));
            QVERIFY(count);
            QTRY_COMPARE(count->text(), QStringLiteral("10 / 10"));
            counted = true;
            // Nothing is written while the read goes on.
            QCOMPARE(w.state.document.sideBSongs, QStringLiteral("old B"));
        });
        ModalScript preview(*w.window, {[](QDialog& dialog) { clickNamed(dialog, "cmdOK"); }});
        w.window->runMenuItem(item);
        gate->release();
        QVERIFY(progress.finished());
        QVERIFY(ticking);
        QVERIFY(counted);
        QVERIFY(preview.finished());
        QCOMPARE(w.state.document.sideASongs, sideA);
        QCOMPARE(w.state.document.sideBSongs, sideB);
        QCOMPARE(w.window->history().stack().count(), 1);
        QVERIFY(w.messages.shown.isEmpty());
    }

    // However the user gives the read up, the label stays, no preview opens, no step is kept,
    // and the reader stops at its next file without being let through.
    void cancelledReadChangesNothing_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("取消") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("close box") << 2;
    }
    void cancelledReadChangesNothing() {
        QFETCH(int, how);
        const auto gate = std::make_shared<Gate>();
        GatedImportWindow w(gatedReader(gate));
        const LabelDocument before = w.state.document;
        w.backend.answer = path("album.txt");
        ProgressScript progress([how](ImportProgressWindow& window) {
            if (how == 0) {
                auto* cancel = window.findChild<QPushButton*>(QStringLiteral("cmdNG"));
                QVERIFY(cancel);
                QCOMPARE(cancel->text(), QStringLiteral("取消"));
                cancel->click();
            } else if (how == 1) {
                QTest::keyClick(&window, Qt::Key_Escape);
            } else {
                window.close();
            }
        });
        ModalScript preview(*w.window, {[](QDialog& dialog) { clickNamed(dialog, "cmdOK"); }});
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        QVERIFY(progress.finished());
        QVERIFY(!preview.finished());
        QCOMPARE(w.state.document, before);
        QCOMPARE(w.window->history().stack().count(), 0);
        QVERIFY(w.messages.shown.isEmpty());
        QTRY_VERIFY(gate->sawCancel);
        // The window takes the next import as if nothing had happened.
        gate->release();
        w.window->runMenuItem(QStringLiteral("mnuImportTracks_A"));
        QVERIFY(preview.finished());
        QVERIFY(w.state.document.sideASongs.startsWith(QStringLiteral("One 10:00")));
    }

    // The readers of many files stop at the next file once the import is cancelled, and count
    // the files they go through.
    void readersStopWhenCancelled_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("folder") << "many";
        QTest::newRow("playlist") << "many/list.m3u";
    }
    void readersStopWhenCancelled() {
        QFETCH(QString, source);
        QVERIFY(QDir(dir_.path()).mkpath("many"));
        QVERIFY(writeWav(path("many/a.wav"), 1));
        QVERIFY(writeWav(path("many/b.wav"), 1));
        QVERIFY(writeWav(path("many/c.wav"), 1));
        QVERIFY(writeBytes(path("many/list.m3u"), "a.wav\nb.wav\nc.wav\n"));
        {
            ImportProgress progress;
            ImportProgressScope scope(progress);
            const TrackRead read = readTrackSource(path(source));
            QVERIFY2(read.ok(), qPrintable(read.error));
            QCOMPARE(read.list.tracks.size(), size_t(3));
            QVERIFY(progress.total >= 3);
            QCOMPARE(progress.done.load(), progress.total - 1);
        }
        ImportProgress progress;
        progress.cancelled = true;
        ImportProgressScope scope(progress);
        const TrackRead read = readTrackSource(path(source));
        QVERIFY(!read.ok());
        QVERIFY(read.list.tracks.empty());
        QCOMPARE(progress.done.load(), 0);
    }

    // Memory that runs out while the list is read, or a reader that throws, is said, and the
    // label stays as it was; the program (the reading thread's exception would end it) runs on.
    void readerThatThrows_data() {
        QTest::addColumn<bool>("outOfMemory");
        QTest::addColumn<QString>("text");
        QTest::newRow("out of memory") << true << "メモリが足りません。ラベルは元のままです。";
        QTest::newRow("anything else")
            << false << ": 思わぬ誤りで読めませんでした。ラベルは元のままです。";
    }
    void readerThatThrows() {
        QFETCH(bool, outOfMemory);
        QFETCH(QString, text);
        GatedImportWindow w([outOfMemory](const QString&) -> TrackRead {
            if (outOfMemory)
                throw std::bad_alloc();
            throw std::runtime_error("TagLib gave up");
        });
        const LabelDocument before = w.state.document;
        w.backend.answer = path("album.txt");
        w.window->runMenuItem(QStringLiteral("mnuImportTracks"));
        QCOMPARE(w.state.document, before);
        QCOMPARE(w.window->history().stack().count(), 0);
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown[0].title, QStringLiteral("曲目の取込"));
        QVERIFY2(w.messages.shown[0].text.endsWith(text), qPrintable(w.messages.shown[0].text));
        if (!outOfMemory)
            QVERIFY(w.messages.shown[0].text.contains(QStringLiteral("album.txt")));
        QCOMPARE(w.messages.shown[0].icon, MessageIcon::Exclamation);
    }

    void statusBarWords_data() {
        QTest::addColumn<QString>("tapeTime");
        QTest::addColumn<QString>("sideA");
        QTest::addColumn<QString>("sideB");
        QTest::addColumn<QStringList>("has");
        QTest::addColumn<QStringList>("hasNot");
        QTest::newRow("too short a tape")
            << "46min"
            << "a 12:00\r\nb 12:10"
            << "c 20:00\r\nd"
            << QStringList{"A面 24:10", "（1:10 超過）", "B面 20:00（時間なし 1 曲）",
                           "テープ C-46（片面 23:00）", "C-50 なら収まります"}
            << QStringList{};
        QTest::newRow("fits") << "C-60"
                              << "a 12:00"
                              << "b 20:00" << QStringList{"テープ C-60（片面 30:00）"}
                              << QStringList{"なら収まります", "超過"};
        QTest::newRow("no tape chosen")
            << ""
            << "a 12:00"
            << "" << QStringList{"テープ時間なし", "C-30 なら収まります"} << QStringList{"超過"};
        QTest::newRow("nothing timed")
            << ""
            << "a"
            << "" << QStringList{"A面 0:00"} << QStringList{"なら収まります"};
        QTest::newRow("longer than any tape")
            << ""
            << "a 95:00"
            << "" << QStringList{"一覧のどのテープにも収まりません"}
            << QStringList{"なら収まります"};
    }
    void statusBarWords() {
        QFETCH(QString, tapeTime);
        QFETCH(QString, sideA);
        QFETCH(QString, sideB);
        QFETCH(QStringList, has);
        QFETCH(QStringList, hasNot);
        ImportWindow w;
        w.state.document.tapeTime = tapeTime;
        w.state.document.sideASongs = sideA;
        w.state.document.sideBSongs = sideB;
        w.window->refreshPreview();
        const QString text = statusText(*w.window);
        for (const QString& words : has)
            QVERIFY2(text.contains(words), qPrintable(words + QStringLiteral(" in ") + text));
        for (const QString& words : hasNot)
            QVERIFY2(!text.contains(words), qPrintable(words + QStringLiteral(" in ") + text));
    }

    // The status bar is an addition below the card: the card keeps its place and the window
    // still shows all of it at its first size.
    void statusBarBelowTheCard() {
        ImportWindow w;
        QVERIFY(w.showActive());
        QStatusBar* bar = w.window->statusBar();
        QVERIFY(bar->isVisible());
        const QWidget* preview = w.window->previewWidget();
        const QPoint previewBottom = preview->mapTo(w.window.get(), QPoint(0, preview->height()));
        QVERIFY(bar->geometry().top() >= previewBottom.y());
        QCOMPARE(preview->mapTo(w.window.get(), QPoint(0, 0)).y(),
                 w.window->menuBar()->geometry().bottom() + 1);
    }

    // The mark over the preview counts what the print lets run off the panel, and takes no
    // click away from the card.
    void overflowMarks() {
        ImportWindow w;
        QStringList lines;
        for (int i = 0; i < 40; ++i)
            lines << QStringLiteral("line %1").arg(i);
        w.state.document.sideBSongs = lines.join(QStringLiteral("\r\n"));
        w.window->refreshPreview();
        const auto* marks = w.window->previewWidget()->findChild<OverflowMarks*>();
        QVERIFY(marks);
        QCOMPARE(marks->linesA(), 0);
        QVERIFY(marks->linesB() > 0);
        QVERIFY(marks->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(marks->geometry(), w.window->previewWidget()->rect());

        w.state.document.sideBSongs = QStringLiteral("short");
        w.window->refreshPreview();
        QCOMPARE(marks->linesB(), 0);
    }
};

QTEST_MAIN(TestTrackImport)
#include "tst_track_import.moc"
