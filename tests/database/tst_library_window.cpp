// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window/main_window.h"
#include "app/window/undo_history.h"
#include "command_harness.h"
#include "database/library_commands.h"
#include "database/library_model.h"
#include "database/library_store.h"
#include "database/library_thumbnails.h"
#include "database/library_window.h"
#include "database/store_location.h"
#include "document/label_file.h"
#include "fixed_clock.h"
#include "private_postgres.h"
#include "window_harness.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;

namespace {

constexpr int kWaitMs = 20000;

// Answers the common dialog with the file given, and keeps what it was asked.
class AnsweringBackend final : public CommonDialogBackend {
public:
    std::optional<QString> chooseFile(const FileDialogRequest& request) override {
        requests << request;
        return answer;
    }
    std::optional<quint32> chooseColor(quint32, int) override { return {}; }
    std::optional<FontChoice> chooseFont(const FontChoice&, int) override { return {}; }

    std::optional<QString> answer;
    QList<FileDialogRequest> requests;
};

// The pages of a PDF as poppler reads them; -1 when it does not read.
int pdfPageCount(const QString& pdf) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return -1;
    for (const QByteArray& line : info.readAllStandardOutput().split('\n'))
        if (line.startsWith("Pages:"))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString tapeTitle(int number) {
    return QStringLiteral("Tape %1").arg(number, 3, 10, QLatin1Char('0'));
}

// A label as a new one starts, with its own title and song lists.
LabelDocument sampleLabel(const QString& title, const QStringList& sideA,
                          const QStringList& sideB) {
    LabelDocument document;
    EditorSession session;
    const FixedClock clock(QDate(1999, 3, 14));
    resetDocument(document, session, clock);
    document.pictureFile.clear();
    document.title = title;
    document.sideASongs = sideA.join(kLineBreak);
    document.sideBSongs = sideB.join(kLineBreak);
    return document;
}

LabelDocument numberedLabel(int number) {
    const QString n = QString::number(number);
    return sampleLabel(tapeTitle(number), {QStringLiteral("Morning song %1").arg(n)},
                       {QStringLiteral("Evening song %1").arg(n)});
}

// Typing as the keyboard does it, one character at a time, Japanese included.
void typeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(widget, &release);
    }
}

// The library's store and settings in a folder of the test's own, the store filled before the
// window opens it.
struct Library {
    QTemporaryDir folder;

    QString settingsPath() const { return folder.filePath(QStringLiteral("plimo.conf")); }
    QString storePath() const { return folder.filePath(QStringLiteral("library.sqlite")); }
    StoreLocation location() const {
        StoreLocation location;
        location.path = storePath();
        return location;
    }
    bool keepLocation(const QString& text) const {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        settings.setValue(QLatin1String(kLibraryLocationKey), text);
        settings.sync();
        return settings.status() == QSettings::NoError;
    }
    bool fill(const std::vector<LabelDocument>& labels) const { return fill(location(), labels); }
    static bool fill(const StoreLocation& at, const std::vector<LabelDocument>& labels) {
        LibraryStore store;
        if (const QString why = store.open(at); !why.isEmpty()) {
            qWarning() << why;
            return false;
        }
        for (const LabelDocument& label : labels) {
            const StoreResult<std::optional<qint64>> added =
                store.addLabel(label, label.title + QStringLiteral(".cab"));
            if (!added.ok() || !added.value)
                return false;
        }
        return true;
    }
    qint64 stored() const { return stored(location()); }
    static qint64 stored(const StoreLocation& at) {
        LibraryStore store;
        if (!store.open(at).isEmpty())
            return -1;
        const StoreResult<qint64> counted = store.count();
        return counted.ok() ? counted.value : -1;
    }
};

// The library command over a stand-in for the main window.
struct Harness : test::CommandHarness<AnsweringBackend> {
    Library library;
    QWidget mainWindow;
    int refreshes = 0;

    Harness() {
        mainWindow.setObjectName(QStringLiteral("frmMain"));
        context.window = &mainWindow;
        registerLibraryCommands(commandSlots, library.settingsPath());
        state.refreshPreviewHook = [this] { ++refreshes; };
        const FixedClock clock(QDate(1999, 3, 14));
        resetDocument(state.document, state.session, clock);
        state.document.pictureFile.clear();
        library.keepLocation(library.storePath());
    }

    LibraryWindow* window() const {
        return mainWindow.findChild<LibraryWindow*>(QStringLiteral("frmLibrary"));
    }
    // Opens the window and waits for its store to answer.
    LibraryWindow* open() {
        run(CommandSlot::Library);
        LibraryWindow* shown = window();
        if (!shown)
            return nullptr;
        QSignalSpy opened(shown, &LibraryWindow::storeOpened);
        if (!opened.wait(kWaitMs))
            return nullptr;
        return shown;
    }
    template <typename Control> Control* control(const char* name) const {
        return window()->findChild<Control*>(QLatin1String(name));
    }
    QTableView* list() const { return control<QTableView>("lstLabels"); }
    QTableView* matches() const { return control<QTableView>("lstMatches"); }
    QTableView* shownView() const {
        return qobject_cast<QTableView*>(window()->findChild<QStackedWidget*>()->currentWidget());
    }
    bool click(const char* name) const {
        auto* button = window()->findChild<QAbstractButton*>(QLatin1String(name));
        if (!button || !button->isEnabled())
            return false;
        button->click();
        return true;
    }
    QString cell(const QTableView* view, int row, int column) const {
        return view->model()->index(row, column).data().toString();
    }
    // Waits until every row of the list shows its label.
    bool listRead(int rows) const {
        QAbstractItemModel* model = list()->model();
        if (!QTest::qWaitFor([&] { return model->rowCount() == rows; }, kWaitMs))
            return false;
        return QTest::qWaitFor(
            [&] {
                for (int row = 0; row < rows; ++row)
                    if (cell(list(), row, int(LibraryColumn::Title)) == QStringLiteral("…"))
                        return false;
                return true;
            },
            kWaitMs);
    }
    QStringList texts() const {
        QStringList shown;
        for (const MessageRequest& request : messages.shown)
            shown << request.text;
        return shown;
    }
    // Chooses rows of the view shown, as a user does with Ctrl held.
    void choose(std::initializer_list<int> rows) const {
        QTableView* view = shownView();
        view->clearSelection();
        for (int row : rows)
            view->selectionModel()->select(view->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

} // namespace

class TestLibraryWindow : public QObject {
    Q_OBJECT

private slots:
    void listsEveryLabelSortably() {
        Harness h;
        std::vector<LabelDocument> labels;
        for (int n = 0; n < 300; ++n)
            labels.push_back(numberedLabel((n * 7) % 300));
        QVERIFY(h.library.fill(labels));
        QVERIFY(h.open());
        QTRY_COMPARE_WITH_TIMEOUT(h.list()->model()->rowCount(), 300, kWaitMs);
        QCOMPARE(h.window()->statusText(), QStringLiteral("300 枚のレーベル"));

        h.list()->sortByColumn(int(LibraryColumn::Title), Qt::AscendingOrder);
        QVERIFY(h.listRead(300));
        QCOMPARE(h.cell(h.list(), 0, int(LibraryColumn::Title)), tapeTitle(0));
        QCOMPARE(h.cell(h.list(), 299, int(LibraryColumn::Title)), tapeTitle(299));
        QCOMPARE(h.cell(h.list(), 0, int(LibraryColumn::Songs)), QStringLiteral("2"));
        h.list()->sortByColumn(int(LibraryColumn::Title), Qt::DescendingOrder);
        QVERIFY(h.listRead(300));
        QCOMPARE(h.cell(h.list(), 0, int(LibraryColumn::Title)), tapeTitle(299));
    }

    // The window opens no larger than the screen's room, so that its buttons at the right are
    // on the screen (the test's screen is 800 pixels wide, less than the window would like).
    void fitsTheScreen() {
        Harness h;
        QVERIFY(h.open());
        const QRect room = h.window()->screen()->availableGeometry();
        QVERIFY2(room.width() < 920, "the test needs a screen narrower than the window's wish");
        QVERIFY(h.window()->width() <= room.width());
        QVERIFY(h.window()->height() <= room.height());
        auto* close = h.control<QPushButton>("cmdClose");
        QVERIFY(close);
        h.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.window()));
        QVERIFY(close->geometry().right() < h.window()->width());
    }

    // A header clicked while the store is still opening sorts the list that comes.
    void sortedWhileOpening() {
        Harness h;
        QVERIFY(h.library.fill({numberedLabel(2), numberedLabel(3), numberedLabel(1)}));
        h.run(CommandSlot::Library);
        QVERIFY(h.window());
        h.list()->sortByColumn(int(LibraryColumn::Title), Qt::AscendingOrder);
        QVERIFY(h.listRead(3));
        QCOMPARE(h.cell(h.list(), 0, int(LibraryColumn::Title)), tapeTitle(1));
        QCOMPARE(h.cell(h.list(), 2, int(LibraryColumn::Title)), tapeTitle(3));
    }

    // The rows on screen get the picture of their card, drawn as printing draws it.
    void rowsShowTheirCards() {
        Harness h;
        QVERIFY(h.library.fill({numberedLabel(1)}));
        QVERIFY(h.open());
        h.window()->show();
        QVERIFY(h.listRead(1));
        const QModelIndex picture = h.list()->model()->index(0, int(LibraryColumn::Picture));
        QTRY_VERIFY_WITH_TIMEOUT(!picture.data(Qt::DecorationRole).value<QImage>().isNull(),
                                 kWaitMs);
        const QImage image = picture.data(Qt::DecorationRole).value<QImage>();
        QCOMPARE(qRound(image.height() / image.devicePixelRatio()), LibraryThumbnails::kHeight + 1);
        // A card has lines and text on white.
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY2(dark > image.width(), qPrintable(QString::number(dark)));
    }

    void cardPictureOfAnUnknownKindIsNone() {
        LabelDocument label = numberedLabel(1);
        label.caseKind = QStringLiteral("Round");
        QVERIFY(drawCardThumbnail(label, 60).isNull());
        QVERIFY(!drawCardThumbnail(numberedLabel(1), 60).isNull());
    }

    void searchShowsTheMatchingLine_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("line");
        QTest::newRow("title") << "Tape 042" << tapeTitle(42) << "タイトル" << tapeTitle(42);
        QTest::newRow("side A") << "ning song 17" << tapeTitle(17) << "A面"
                                << "Morning song 17";
        QTest::newRow("side B") << "Evening song 123" << tapeTitle(123) << "B面"
                                << "Evening song 123";
        QTest::newRow("Japanese line") << "夜明け"
                                       << "夜のテープ"
                                       << "B面"
                                       << "夜明けのスキャット";
    }
    void searchShowsTheMatchingLine() {
        QFETCH(QString, typed);
        QFETCH(QString, title);
        QFETCH(QString, where);
        QFETCH(QString, line);
        Harness h;
        std::vector<LabelDocument> labels;
        for (int n = 0; n < 200; ++n)
            labels.push_back(numberedLabel(n));
        labels.push_back(
            sampleLabel(QStringLiteral("夜のテープ"), {QStringLiteral("ブルー")},
                        {QStringLiteral("ひとりぼっち"), QStringLiteral("夜明けのスキャット")}));
        QVERIFY(h.library.fill(labels));
        QVERIFY(h.open());
        QSignalSpy answered(h.window(), &LibraryWindow::searchAnswered);
        typeText(h.control<QLineEdit>("txtSearch"), typed);
        QVERIFY(answered.wait(kWaitMs));
        QCOMPARE(h.shownView(), h.matches());
        QVERIFY(h.matches()->model()->rowCount() >= 1);
        QCOMPARE(h.cell(h.matches(), 0, int(MatchColumn::Title)), title);
        QCOMPARE(h.cell(h.matches(), 0, int(MatchColumn::Where)), where);
        QCOMPARE(h.cell(h.matches(), 0, int(MatchColumn::Line)), line);

        // Emptied, the field gives the whole list back.
        h.control<QLineEdit>("txtSearch")->clear();
        QVERIFY(answered.wait(kWaitMs));
        QCOMPARE(h.shownView(), h.list());
    }

    // Keys come faster than the store answers: only the answer to what the field holds last is
    // shown, and the window asks once the typing pauses.
    void searchAnswersTheLastText() {
        Harness h;
        std::vector<LabelDocument> labels;
        for (int n = 0; n < 100; ++n)
            labels.push_back(numberedLabel(n));
        labels.push_back(
            sampleLabel(QStringLiteral("Zebra"), {QStringLiteral("Zebra crossing")}, {}));
        QVERIFY(h.library.fill(labels));
        QVERIFY(h.open());
        QSignalSpy answered(h.window(), &LibraryWindow::searchAnswered);
        auto* field = h.control<QLineEdit>("txtSearch");
        typeText(field, QStringLiteral("song"));
        field->clear();
        typeText(field, QStringLiteral("zebra"));
        QVERIFY(answered.wait(kWaitMs));
        QTest::qWait(400);
        QCOMPARE(answered.count(), 1);
        // "song" is in a hundred labels; only one label holds a zebra.
        QCOMPARE(h.matches()->model()->rowCount(), 1);
        QCOMPARE(h.cell(h.matches(), 0, int(MatchColumn::Title)), QStringLiteral("Zebra"));
    }

    void addFolderCountsAddedSkippedAndFailed() {
        Harness h;
        QVERIFY(h.library.fill({numberedLabel(1)}));
        QTemporaryDir folder;
        QDir(folder.path()).mkdir(QStringLiteral("older"));
        QVERIFY(
            writeLabelFileAt(numberedLabel(2), folder.filePath(QStringLiteral("two.cab"))).saved);
        QVERIFY(
            writeLabelFileAt(numberedLabel(3), folder.filePath(QStringLiteral("older/three.cab")))
                .saved);
        // Already in the library, under another name.
        QVERIFY(
            writeLabelFileAt(numberedLabel(1), folder.filePath(QStringLiteral("again.cab"))).saved);
        QFile broken(folder.filePath(QStringLiteral("broken.cab")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("\x01\x02 no label here\r\n");
        broken.close();

        QVERIFY(h.open());
        h.window()->setFolderChooser([&](QWidget*) { return std::optional(folder.path()); });
        QSignalSpy done(h.window(), &LibraryWindow::jobDone);
        QVERIFY(h.click("cmdAddFolder"));
        QVERIFY(done.wait(kWaitMs));
        QCOMPARE(h.messages.shown.size(), 1);
        const QString summary = h.messages.shown.front().text;
        QVERIFY2(summary.startsWith(QStringLiteral(
                     "追加: 2 件\nスキップ（ライブラリにあるもの）: 1 件\n失敗: 1 件\n")),
                 qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral("broken.cab: ")), qPrintable(summary));
        QCOMPARE(h.messages.shown.front().icon, MessageIcon::Exclamation);
        QTRY_COMPARE_WITH_TIMEOUT(h.list()->model()->rowCount(), 3, kWaitMs);
        QCOMPARE(h.library.stored(), 3);
    }

    // Cancelled, the adding stops between two files: what was added stays, and the summary
    // says it was stopped.
    void addFolderCancelled() {
        Harness h;
        QTemporaryDir folder;
        constexpr int kFiles = 1500;
        for (int n = 0; n < kFiles; ++n)
            QVERIFY(
                writeLabelFileAt(numberedLabel(n), folder.filePath(QStringLiteral("%1.cab").arg(n)))
                    .saved);
        QVERIFY(h.open());
        h.window()->setFolderChooser([&](QWidget*) { return std::optional(folder.path()); });
        QSignalSpy done(h.window(), &LibraryWindow::jobDone);
        QVERIFY(h.click("cmdAddFolder"));
        auto* progress =
            h.window()->findChild<QProgressDialog*>(QStringLiteral("libraryAddProgress"));
        QVERIFY(progress);
        QVERIFY(!h.control<QAbstractButton>("cmdAddCurrent")->isEnabled());
        // As the user clicks 中止.
        auto* stop = progress->findChild<QPushButton*>();
        QVERIFY(stop);
        QCOMPARE(stop->text(), QStringLiteral("中止"));
        stop->click();
        QVERIFY(done.wait(kWaitMs));
        QCOMPARE(h.messages.shown.size(), 1);
        const QString summary = h.messages.shown.front().text;
        QVERIFY2(summary.startsWith(QStringLiteral("追加を中止しました。\n追加: ")),
                 qPrintable(summary));
        const qint64 stored = h.library.stored();
        QVERIFY2(stored < kFiles, qPrintable(QString::number(stored)));
        QVERIFY2(summary.contains(QStringLiteral("追加: %1 件").arg(stored)), qPrintable(summary));
        QVERIFY(h.control<QAbstractButton>("cmdAddCurrent")->isEnabled());
    }

    void addTheCurrentLabelOnce() {
        Harness h;
        QVERIFY(h.open());
        h.state.document = numberedLabel(5);
        QSignalSpy done(h.window(), &LibraryWindow::jobDone);
        QVERIFY(h.click("cmdAddCurrent"));
        QVERIFY(done.wait(kWaitMs));
        QVERIFY(h.messages.shown.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(h.list()->model()->rowCount(), 1, kWaitMs);
        QVERIFY(h.click("cmdAddCurrent"));
        QVERIFY(done.wait(kWaitMs));
        QCOMPARE(h.texts(),
                 QStringList{QStringLiteral("このレーベルはもうライブラリにあります。")});
        QCOMPARE(h.library.stored(), 1);
    }

    void deleteAsksFirst() {
        Harness h;
        QVERIFY(h.library.fill({numberedLabel(1), numberedLabel(2), numberedLabel(3)}));
        QVERIFY(h.open());
        h.list()->sortByColumn(int(LibraryColumn::Title), Qt::AscendingOrder);
        QVERIFY(h.listRead(3));
        h.choose({0, 2});
        QSignalSpy done(h.window(), &LibraryWindow::jobDone);

        h.messages.answers = {MessageAnswer::No};
        QVERIFY(h.click("cmdDelete"));
        QCOMPARE(h.texts(), QStringList{QStringLiteral(
                                "選んだ 2 枚のレーベルをライブラリから削除しますか？")});
        QCOMPARE(h.messages.shown.front().buttons, MessageButtons::YesNo);
        QTest::qWait(200);
        QCOMPARE(h.library.stored(), 3);

        h.messages.answers = {MessageAnswer::Yes};
        QVERIFY(h.click("cmdDelete"));
        QVERIFY(done.wait(kWaitMs));
        QCOMPARE(h.library.stored(), 1);
        QVERIFY(h.listRead(1));
        QCOMPARE(h.cell(h.list(), 0, int(LibraryColumn::Title)), tapeTitle(2));
    }

    void exportsChosenLabelsAsPdf_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<int>("pages");
        // One page for each label; the sheet puts two Normal cards on an A4 page.
        QTest::newRow("a page per label") << false << 3;
        QTest::newRow("sheet") << true << 2;
    }
    void exportsChosenLabelsAsPdf() {
        QFETCH(bool, sheet);
        QFETCH(int, pages);
        Harness h;
        QVERIFY(h.library.fill({numberedLabel(1), numberedLabel(2), numberedLabel(3)}));
        QVERIFY(h.open());
        QVERIFY(h.listRead(3));
        h.choose({0, 1, 2});
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("cards.pdf"));
        h.backend.answer = path;
        QSignalSpy done(h.window(), &LibraryWindow::jobDone);
        QVERIFY(h.click(sheet ? "cmdExportSheet" : "cmdExportPdf"));
        QVERIFY(done.wait(kWaitMs));
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown.front().icon, MessageIcon::Information);
        QCOMPARE(pdfPageCount(path), pages);
    }

    void locationNeverKeepsAPassword_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("user and password") << "postgresql://tapes:s3cret@db.example/tapes";
        QTest::newRow("short scheme") << "postgres://tapes:s3cret@/tapes?host=/tmp";
        QTest::newRow("query parameter") << "postgresql:///tapes?host=/tmp&password=s3cret";
    }
    void locationNeverKeepsAPassword() {
        QFETCH(QString, typed);
        Harness h;
        QVERIFY(h.open());
        auto* location = h.control<QLineEdit>("txtLocation");
        location->setText(typed);
        QVERIFY(h.click("cmdLocation"));
        QCOMPARE(h.messages.shown.size(), 1);
        QCOMPARE(h.messages.shown.front().icon, MessageIcon::Exclamation);
        QCOMPARE(h.window()->location().path, h.library.storePath());
        QCOMPARE(location->text(), h.library.storePath());
        QFile settings(h.library.settingsPath());
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray kept = settings.readAll();
        QVERIFY2(!kept.contains("s3cret"), kept.constData());

        // A location without one is kept and opened.
        const QString other = h.library.folder.filePath(QStringLiteral("other.sqlite"));
        location->setText(other);
        QSignalSpy opened(h.window(), &LibraryWindow::storeOpened);
        QVERIFY(h.click("cmdLocation"));
        QVERIFY(opened.wait(kWaitMs));
        QCOMPARE(opened.front().front().toString(), QString());
        QString problem;
        QCOMPARE(keptLibraryLocation(h.library.settingsPath(), &problem).path, other);
        QCOMPARE(problem, QString());
    }

    // A password put into the settings file by hand is not used: the window says so and opens
    // the default store of the working folder.
    void keptPasswordIsNotUsed() {
        Harness h;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(h.library.folder.path()));
        QVERIFY(h.library.keepLocation(QStringLiteral("postgresql://tapes:s3cret@db.example/t")));
        LibraryWindow* window = h.open();
        const StoreLocation fallback = defaultStoreLocation();
        QDir::setCurrent(before);
        QVERIFY(window);
        QCOMPARE(h.messages.shown.size(), 1);
        QVERIFY2(h.messages.shown.front().text.startsWith(
                     QStringLiteral("設定にあるライブラリの場所は使えません: ")),
                 qPrintable(h.messages.shown.front().text));
        QVERIFY(!h.messages.shown.front().text.contains(QStringLiteral("s3cret")));
        QCOMPARE(window->location(), fallback);
        QVERIFY(!h.control<QLineEdit>("txtLocation")->text().contains(QStringLiteral("s3cret")));
    }

    // A server that is not there, a file that is no store: the window says so and the program
    // goes on with its label.
    void storeThatDoesNotOpen_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no server") << "server";
        QTest::newRow("no store") << "file";
    }
    void storeThatDoesNotOpen() {
        QFETCH(QString, kind);
        Harness h;
        QString location;
        if (kind == QLatin1String("server")) {
            // A socket folder where no server listens.
            location = QStringLiteral("postgresql:///tapes?host=%1&user=nobody")
                           .arg(h.library.folder.path());
        } else {
            location = h.library.storePath();
            QFile file(location);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(8192, 'x'));
        }
        QVERIFY(h.library.keepLocation(location));
        const LabelDocument before = h.state.document;
        LibraryWindow* window = h.open();
        QVERIFY(window);
        QVERIFY2(window->statusText().startsWith(
                     QStringLiteral("ライブラリ %1 を開けません: ").arg(location)),
                 qPrintable(window->statusText()));
        QVERIFY(window->statusText().size() > location.size() + 16);
        for (const char* name : {"cmdOpen", "cmdAddCurrent", "cmdAddFolder", "cmdDelete",
                                 "cmdExportPdf", "cmdExportSheet"})
            QVERIFY2(!h.control<QAbstractButton>(name)->isEnabled(), name);
        QVERIFY(!h.control<QLineEdit>("txtSearch")->isEnabled());
        QCOMPARE(h.state.document, before);
        QVERIFY(h.messages.shown.isEmpty());
        // The location can be changed from there.
        QVERIFY(h.control<QLineEdit>("txtLocation")->isEnabled());
    }

    // A library shared on a PostgreSQL server (one of the test's own) lists, searches and
    // deletes as a file does.
    void worksOnPostgres() {
        Harness h;
        PrivatePostgres server(h.library.folder.filePath(QStringLiteral("server")));
        QString why;
        QVERIFY2(server.start(&why), qPrintable(why));
        QVERIFY2(server.createDatabase(QStringLiteral("tapes"), &why), qPrintable(why));
        const std::optional<StoreLocation> location =
            parseStoreLocation(server.uri(QStringLiteral("tapes")), &why);
        QVERIFY2(location, qPrintable(why));
        QVERIFY(Library::fill(*location, {numberedLabel(1), numberedLabel(2), numberedLabel(3)}));
        QVERIFY(h.library.keepLocation(location->uri));

        QVERIFY(h.open());
        QCOMPARE(h.window()->location(), *location);
        h.list()->sortByColumn(int(LibraryColumn::Title), Qt::AscendingOrder);
        QVERIFY(h.listRead(3));
        QCOMPARE(h.cell(h.list(), 1, int(LibraryColumn::Title)), tapeTitle(2));

        QSignalSpy answered(h.window(), &LibraryWindow::searchAnswered);
        typeText(h.control<QLineEdit>("txtSearch"), QStringLiteral("EVENING SONG 3"));
        QVERIFY(answered.wait(kWaitMs));
        QCOMPARE(h.matches()->model()->rowCount(), 1);
        QCOMPARE(h.cell(h.matches(), 0, int(MatchColumn::Line)), QStringLiteral("Evening song 3"));

        h.choose({0});
        h.messages.answers = {MessageAnswer::Yes};
        QSignalSpy done(h.window(), &LibraryWindow::jobDone);
        QVERIFY(h.click("cmdDelete"));
        QVERIFY(done.wait(kWaitMs));
        QCOMPARE(Library::stored(*location), 2);
        delete h.window();
        server.stop();
    }

    // Beside the real main window, opening a record is one step of its undo history.
    void openingARecordIsOneUndoStep() {
        Library library;
        QVERIFY(library.fill({numberedLabel(7)}));
        QVERIFY(library.keepLocation(library.storePath()));
        CommandSlots commandSlots;
        registerLibraryCommands(commandSlots, library.settingsPath());
        test::WindowHarness<> p(std::move(commandSlots));
        p.window->show();
        const LabelDocument before = p.state.document;
        p.window->runMenuItem(QStringLiteral("mnuLibrary"));
        auto* window = p.window->findChild<LibraryWindow*>(QStringLiteral("frmLibrary"));
        QVERIFY(window);
        auto* list = window->findChild<QTableView*>(QStringLiteral("lstLabels"));
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(), 1, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(
            list->model()->index(0, int(LibraryColumn::Title)).data() == tapeTitle(7), kWaitMs);
        list->selectRow(0);
        QSignalSpy done(window, &LibraryWindow::jobDone);
        window->findChild<QAbstractButton*>(QStringLiteral("cmdOpen"))->click();
        QVERIFY(done.wait(kWaitMs));
        QCOMPARE(p.state.document.title, tapeTitle(7));
        QCOMPARE(p.state.document.sideASongs, QStringLiteral("Morning song 7"));
        // Named after the file it came from: a save does not go over the label it replaced.
        QCOMPARE(p.state.session.fileName, tapeTitle(7) + QStringLiteral(".cab"));
        QCOMPARE(p.window->history().stack().count(), 1);
        p.window->history().undo();
        QCOMPARE(p.state.document, before);
        QVERIFY(p.messages.shown.isEmpty());
    }
};

QTEST_MAIN(TestLibraryWindow)
#include "tst_library_window.moc"
