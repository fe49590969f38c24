// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/common_dialog.h"
#include "platform/font_catalogue.h"

#include "test_support.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

#include <sys/inotify.h>
#include <unistd.h>

using namespace plimo;

// Tests the common dialogs at two levels. A scripted backend stands in for the user to show what
// CommonDialog hands over, writes back and leaves alone on cancel; the real Qt backend is then
// driven by callbacks that run while its modal dialog is up. Between the two, the text conversions
// for font sizes and file filters are checked from tables. The tests share one scratch folder,
// filled once at the start, and cleanup leaves it after each of them. The two declarations here
// let the types serve as columns of test data.
Q_DECLARE_METATYPE(std::optional<float>)
Q_DECLARE_METATYPE(plimo::FontChoice)

namespace {

// Answers the dialogs from a script and keeps what each was started with.
class ScriptedBackend final : public CommonDialogBackend {
public:
    // Requests are appended in call order, so index 1 is the second call. The answer isn't used
    // up: it is given again until the test changes it.
    std::optional<QString> chooseFile(const FileDialogRequest& request) override {
        fileRequests << request;
        return fileAnswer;
    }
    std::optional<quint32> chooseColor(quint32 initial, int flags) override {
        colorRequests << std::pair{initial, flags};
        return colorAnswer;
    }
    std::optional<FontChoice> chooseFont(const FontChoice& initial, int flags) override {
        fontRequests << std::pair{initial, flags};
        return fontAnswer;
    }

    // An empty optional means the user cancelled, so a fresh backend cancels whatever dialog it is
    // asked for.
    std::optional<QString> fileAnswer;
    std::optional<quint32> colorAnswer;
    std::optional<FontChoice> fontAnswer;
    QList<FileDialogRequest> fileRequests;
    QList<std::pair<quint32, int>> colorRequests;
    QList<std::pair<FontChoice, int>> fontRequests;
};

// Runs act on the modal dialog of type Dialog once it is up. act must close the dialog; if no
// such dialog comes up, whatever modal window there is gets closed, so a fault never hangs.
template <typename Dialog> void whenShown(std::function<void(Dialog*)> act, bool& seen) {
    // Has to be called before the dialog is opened, as opening blocks until it closes. seen is
    // written later through the reference, so the caller's variable must outlive the dialog.
    seen = false;
    // The timer fires from the dialog's own event loop. act is copied because this function has
    // returned by then.
    QTimer::singleShot(0, [act, &seen] {
        QWidget* modal = nullptr;
        // The assignment inside the condition keeps the window that was found. If the wait runs
        // out, seen stays false and the caller's QVERIFY(seen) reports it.
        if (!QTest::qWaitFor([&] { return (modal = QApplication::activeModalWidget()); }))
            return;
        // A modal window of another type leaves seen false and skips act; it is still closed below
        // so that the blocked call returns.
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            seen = true;
            act(dialog);
        }
        // Also catches an act that returned early, for instance through a failed QVERIFY. A dialog
        // that act has closed is no longer visible and keeps its result.
        if (auto* left = qobject_cast<QDialog*>(modal); left && left->isVisible())
            left->reject();
    });
}

// Reads the names from the view inside Qt's own file dialog, found by its object name. Without
// that view the list is empty, which callers that poll simply take as not filled yet.
QStringList listedNames(QFileDialog* dialog) {
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    if (!view)
        return {};
    QStringList names;
    // The model is a tree of the file system, so only the rows below the view's root belong to the
    // folder shown.
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row)
        names << view->model()->index(row, 0, root).data().toString();
    // Sorted by character code, so capitals come first: B.BMP stands before a.bmp in the expected
    // list.
    names.sort();
    return names;
}

// Finds an installed family whose dialog can really show both flags. Only scalable families count,
// so that the sizes 14 and 11 used later are to be had. The result is empty if there is none,
// which the caller must check.
QString familyWithBoldAndItalic() {
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isSmoothlyScalable(family))
            continue;
        // The two flags may come from different styles of the family; one face that is both isn't
        // required.
        bool bold = false, italic = false;
        for (const QString& style : QFontDatabase::styles(family)) {
            bold = bold || QFontDatabase::bold(family, style);
            italic = italic || QFontDatabase::italic(family, style);
        }
        if (bold && italic)
            return family;
    }
    return {};
}

// Clicks a file in the dialog's list, as the user picks one.
void clickListed(QFileDialog* dialog, const QString& name) {
    // The click goes to the viewport because that is the widget that receives an item view's mouse
    // events, and visualRect gives its coordinates. If the name isn't listed, nothing is clicked.
    auto* view = dialog->findChild<QListView*>(QStringLiteral("listView"));
    const QModelIndex root = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(root); ++row) {
        const QModelIndex index = view->model()->index(row, 0, root);
        if (index.data().toString() == name)
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(index).center());
    }
}

} // namespace

// QTest runs the functions in the order they are declared, and files made by one stay in the
// shared folder for the next. The listing test relies on this: it expects exactly two entries and
// so has to run before the test that creates the folder "shelf".
class TestCommonDialog : public QObject {
    Q_OBJECT

private:
    plimo::test::ScratchWorkingDirectory scratch_;

private slots:
    // Two of the files match *.BMP, one in each case. The other two must be filtered out,
    // d.bmp.txt because its .bmp isn't at the end.
    void initTestCase() {
        QVERIFY(scratch_.isValid());
        registerFontSubstitutes();
        for (const char* name : {"a.bmp", "B.BMP", "c.png", "d.bmp.txt"})
            QVERIFY(plimo::test::writeBytes(scratch_.filePath(name), "x"));
    }
    // QTest calls this after each test and each data row, even when a check failed and returned
    // early, so the working directory never stays inside the scratch folder for the next one.
    void cleanup() { scratch_.leave(); }

    // The property bag.

    void cancelledFileDialogChangesNothing() {
        // No answer is set, so the backend reports a cancel.
        ScriptedBackend backend;
        CommonDialog dialog(backend);
        dialog.dialogTitle = "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込";
        dialog.filter = "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)|*.BMP";
        dialog.defaultExt = "BMP";
        dialog.fileName = "/old/pic.bmp";
        // Even with cancelError set, a cancel is told by the return value false, and the property
        // keeps its value.
        dialog.cancelError = true;

        QVERIFY(!dialog.showOpen());
        QCOMPARE(dialog.fileName, "/old/pic.bmp");
        QCOMPARE(dialog.dialogTitle, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込");
        QCOMPARE(dialog.filter, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)|*.BMP");
        QVERIFY(dialog.cancelError);

        // One call makes one request, and the properties arrive in it unchanged, the filter still
        // in its Windows form.
        QCOMPARE(backend.fileRequests.size(), 1);
        const FileDialogRequest& request = backend.fileRequests[0];
        QCOMPARE(request.kind, FileDialogRequest::Kind::Open);
        QCOMPARE(request.title, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込");
        QCOMPARE(request.filter, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)|*.BMP");
        QCOMPARE(request.defaultExt, "BMP");
        QCOMPARE(request.initialFileName, "/old/pic.bmp");
    }

    void chosenFileIsWrittenBackAndKept() {
        ScriptedBackend backend;
        CommonDialog dialog(backend);
        dialog.dialogTitle = "CSVﾌｧｲﾙの読込";
        dialog.fileName = "start.csv";
        backend.fileAnswer = "/home/me/list.CSV";

        QVERIFY(dialog.showOpen());
        QCOMPARE(dialog.fileName, "/home/me/list.CSV");

        // The next use starts on what the last one left, whatever kind it is.
        dialog.dialogTitle = "CSVﾌｧｲﾙの保存";
        // Cancelling the second dialog shows that the name chosen in the first is both offered
        // again and kept.
        backend.fileAnswer = std::nullopt;
        QVERIFY(!dialog.showSave());
        QCOMPARE(backend.fileRequests[1].kind, FileDialogRequest::Kind::Save);
        QCOMPARE(backend.fileRequests[1].title, "CSVﾌｧｲﾙの保存");
        QCOMPARE(backend.fileRequests[1].initialFileName, "/home/me/list.CSV");
        QCOMPARE(dialog.fileName, "/home/me/list.CSV");
    }

    void colorDialog() {
        ScriptedBackend backend;
        CommonDialog dialog(backend);
        dialog.flags = 5;
        // The colour reaches the backend exactly as set; CommonDialog doesn't resolve it to red,
        // green and blue.
        dialog.color = 0x80000008;

        QVERIFY(!dialog.showColor());
        QCOMPARE(dialog.color, quint32(0x80000008));
        // value(0) yields a default pair if no request was made, so the comparison fails cleanly
        // where indexing an empty list would be out of range. The outer brackets keep the comma
        // from splitting the macro's arguments.
        QCOMPARE(backend.colorRequests.value(0), (std::pair{quint32(0x80000008), 5}));

        backend.colorAnswer = 0x0000FF;
        QVERIFY(dialog.showColor());
        QCOMPARE(dialog.color, quint32(0x0000FF));

        backend.colorAnswer = std::nullopt;
        QVERIFY(!dialog.showColor());
        // The third call starts on the answer to the second, and cancelling it leaves that colour
        // in place.
        QCOMPARE(backend.colorRequests.value(2).first, quint32(0x0000FF));
        QCOMPARE(dialog.color, quint32(0x0000FF));
    }

    void fontDialog() {
        ScriptedBackend backend;
        CommonDialog dialog(backend);
        dialog.flags = 6;
        dialog.fontName = "ＭＳ 明朝";
        dialog.fontSize = 16;
        dialog.fontBold = true;
        dialog.fontItalic = false;

        QVERIFY(!dialog.showFont());
        QCOMPARE(dialog.fontName, "ＭＳ 明朝");
        QCOMPARE(dialog.fontSize, 16.0f);
        QVERIFY(dialog.fontBold);
        QVERIFY(!dialog.fontItalic);
        // value() returns a copy; binding it to a const reference keeps that copy alive until the
        // end of the function.
        const auto& [initial, flags] = backend.fontRequests.value(0);
        QCOMPARE(initial.name, "ＭＳ 明朝");
        QCOMPARE(initial.size, 16.0f);
        QVERIFY(initial.bold);
        QVERIFY(!initial.italic);
        QCOMPARE(flags, 6);

        // Both flags are the reverse of what was set before, so a flag left unwritten, or bold and
        // italic swapped, would show.
        backend.fontAnswer = FontChoice{"IPAGothic", 10.5f, false, true};
        QVERIFY(dialog.showFont());
        QCOMPARE(dialog.fontName, "IPAGothic");
        QCOMPARE(dialog.fontSize, 10.5f);
        QVERIFY(!dialog.fontBold);
        QVERIFY(dialog.fontItalic);
    }

    // Text that is no size returns false and leaves the 9 standing; "10.5" returns true and
    // replaces it.
    void fontSizeTextKeepsSizeWhenNoNumber() {
        ScriptedBackend backend;
        CommonDialog dialog(backend);
        dialog.fontSize = 9;
        QVERIFY(!dialog.setFontSizeText("大きめ"));
        QCOMPARE(dialog.fontSize, 9.0f);
        QVERIFY(dialog.setFontSizeText("10.5"));
        QCOMPARE(dialog.fontSize, 10.5f);
    }

    void fontSizeFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<float>>("size");

        // The column holds std::optional<float>, and a bare std::nullopt would not have that type.
        const std::optional<float> none;
        QTest::newRow("whole") << "12" << std::optional(12.0f);
        QTest::newRow("fraction") << "10.5" << std::optional(10.5f);
        QTest::newRow("blanks") << " 9 " << std::optional(9.0f);
        // Full-width digits and the full-width stop count as their ASCII forms, as Japanese input
        // may produce them.
        QTest::newRow("full-width") << "１０．５" << std::optional(10.5f);
        // The upper limit is inclusive: 32767 is accepted and 32768, further down, is refused.
        // Zero is refused at the lower end.
        QTest::newRow("largest") << "32767" << std::optional(32767.0f);
        QTest::newRow("empty") << "" << none;
        QTest::newRow("words") << "abc" << none;
        QTest::newRow("unit") << "12pt" << none;
        QTest::newRow("comma") << "10,5" << none;
        QTest::newRow("zero") << "0" << none;
        QTest::newRow("negative") << "-3" << none;
        QTest::newRow("too large") << "32768" << none;
        // Qt's own number conversion accepts the words inf and nan, so a successful conversion
        // alone doesn't make a size.
        QTest::newRow("infinity") << "inf" << none;
        QTest::newRow("not a number") << "nan" << none;
    }
    void fontSizeFromText() {
        QFETCH(QString, text);
        QFETCH(std::optional<float>, size);
        QCOMPARE(plimo::fontSizeFromText(text), size);
    }

    void fontSizeText_data() {
        QTest::addColumn<float>("size");
        QTest::addColumn<QString>("text");

        QTest::newRow("whole") << 12.0f << "12";
        QTest::newRow("half") << 10.5f << "10.5";
        // 10.1 has no exact float. Widened to double it is about 10.1000004, so the text has to be
        // made with float precision to come out as "10.1".
        QTest::newRow("single precision") << 10.1f << "10.1";
        QTest::newRow("small") << 0.25f << "0.25";
        QTest::newRow("largest") << 32767.0f << "32767";
    }
    void fontSizeText() {
        QFETCH(float, size);
        QFETCH(QString, text);
        QCOMPARE(plimo::fontSizeText(size), text);
    }

    // Windows patterns as Qt name filters.

    void qtNameFilter_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("nameFilter");

        // The description is kept as it is, and the pattern follows in brackets. Each letter
        // becomes a pair of both cases, so CSV turns into [cC][sS][vV] and matches list.csv on a
        // case-sensitive file system.
        QTest::newRow("CSV") << "CSVﾌｧｲﾙ(*.CSV)|*.CSV"
                             << "CSVﾌｧｲﾙ(*.CSV) (*.[cC][sS][vV])";
        QTest::newRow("bitmap") << "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)|*.BMP"
                                << "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP) (*.[bB][mM][pP])";
        QTest::newRow("digits stay") << "MP3|*.MP3"
                                     << "MP3 (*.[mM][pP]3)";
        // Semicolons separate the patterns on the Windows side and blanks on Qt's; the blank after
        // a semicolon is dropped.
        QTest::newRow("several patterns") << "画像|*.BMP;*.dib; *.Png"
                                          << "画像 (*.[bB][mM][pP] *.[dD][iI][bB] *.[pP][nN][gG])";
        // The bars alternate description and pattern, so four parts make two filters, which Qt
        // separates with ";;".
        QTest::newRow("several filters") << "ﾗﾍﾞﾙ(*.CAB)|*.CAB|全て(*.*)|*.*"
                                         << "ﾗﾍﾞﾙ(*.CAB) (*.[cC][aA][bB]);;全て(*.*) (*.*)";
        QTest::newRow("question mark") << "B|FILE?.B"
                                       << "B ([fF][iI][lL][eE]?.[bB])";
        // In a Qt pattern a bracket opens a set of characters, so each literal one is wrapped in a
        // set of its own: "[" becomes "[[]" and "]" becomes "[]]".
        QTest::newRow("brackets are plain") << "x|[1].x"
                                            << "x ([[]1[]].[xX])";
        // Without a description the pattern as written, before its letters are doubled, serves as
        // one.
        QTest::newRow("no description") << "|*.BMP"
                                        << "*.BMP (*.[bB][mM][pP])";
        QTest::newRow("no pattern") << "全て"
                                    << "全て (*)";
        // The empty part after the last bar doesn't start another filter.
        QTest::newRow("trailing bar") << "B|*.b|"
                                      << "B (*.[bB])";
        QTest::newRow("empty") << ""
                               << "";
    }
    void qtNameFilter() {
        QFETCH(QString, filter);
        QFETCH(QString, nameFilter);
        QCOMPARE(plimo::qtNameFilter(filter), nameFilter);
    }

    // Qt's own dialogs, driven while they are up.

    void openDialogListsPatternInEitherCase() {
        // The request below names no initial file, so the dialog opens in the working directory,
        // which has to be the scratch folder.
        QVERIFY(scratch_.enter());
        QtCommonDialogBackend backend;
        QStringList listed;
        QString title, shownFilter;
        bool seen = false;
        whenShown<QFileDialog>(
            [&](QFileDialog* dialog) {
                title = dialog->windowTitle();
                // The box shows the description alone; the doubled letters of the pattern stay
                // hidden from the user.
                shownFilter = dialog->findChild<QComboBox*>("fileTypeCombo")->currentText();
                // Once two are in, let the rest of the folder come, if the filter lets more
                // through.
                if (QTest::qWaitFor([&] { return listedNames(dialog).size() >= 2; }))
                    QTest::qWait(200);
                listed = listedNames(dialog);
                clickListed(dialog, "B.BMP");
                // QFileDialog declares accept() protected while QDialog's is public. The call is
                // virtual, so the file dialog's own version still runs.
                static_cast<QDialog*>(dialog)->accept();
            },
            seen);
        const auto chosen = backend.chooseFile({FileDialogRequest::Kind::Open, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込",
                                                "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)|*.BMP", "BMP", ""});
        QVERIFY(seen);
        QCOMPARE(title, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込");
        QCOMPARE(shownFilter, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)");
        QCOMPARE(listed, (QStringList{"B.BMP", "a.bmp"}));
        QCOMPARE(chosen, std::optional(scratch_.filePath("B.BMP")));
    }

    // Listing a folder opens none of its files: closing a handle to a file drops the locks this
    // process holds on it, and the label database beside the labels is held by such locks.
    void fileDialogsLeaveListedFilesUnopened_data() {
        QTest::addColumn<bool>("folder");
        QTest::newRow("file dialog") << false;
        QTest::newRow("folder chooser") << true;
    }
    void fileDialogsLeaveListedFilesUnopened() {
        QFETCH(bool, folder);
        QVERIFY(scratch_.enter());
        const QString shelf = scratch_.filePath(QStringLiteral("shelf"));
        // The subfolder gives the folder chooser an entry to list even if it shows folders only.
        // On the second row it exists already, and mkpath succeeds then too.
        QVERIFY(QDir().mkpath(shelf + QStringLiteral("/inner")));
        // Names that tell no type, and the start of a SQLite file, which a look inside would tell.
        const QStringList names{"Plimodb.sqlite", "Plimodb.sqlite-wal", "Plimodb.sqlite-shm",
                                "notes", "a.cab"};
        // The length 16 is given because the header ends in a zero byte, which a plain literal
        // conversion would cut off.
        for (const QString& name : names)
            QVERIFY(plimo::test::writeBytes(shelf + QLatin1Char('/') + name,
                                            QByteArray("SQLite format 3\0", 16) +
                                                QByteArray(4096, '\1')));
        QVERIFY(QDir::setCurrent(shelf));
        // Non-blocking, so that the read loop at the end stops when no events are left and doesn't
        // wait for more.
        const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        // Closes the descriptor on the early returns of failing checks as well.
        const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
        // Set up only after the files are written, since writing opens them and would be counted.
        // A watch on a folder also reports opens of the entries in it.
        QVERIFY(inotify_add_watch(watch, QFile::encodeName(shelf).constData(), IN_OPEN) >= 0);

        bool seen = false;
        whenShown<QFileDialog>(
            [&](QFileDialog* dialog) {
                // The list fills, and the dialog gathers what it shows of each entry, on a
                // thread of its own: give it the time to do all of it.
                QTest::qWaitFor([&] { return !listedNames(dialog).isEmpty(); });
                // A fixed wait, as there is no event for "nothing more will be opened". Shortening
                // it could let a late open go unnoticed.
                QTest::qWait(1500);
                dialog->reject();
            },
            seen);
        if (folder) {
            QCOMPARE(chooseFolder(nullptr, QStringLiteral("フォルダを追加")), std::nullopt);
        } else {
            QtCommonDialogBackend backend;
            QCOMPARE(backend.chooseFile({FileDialogRequest::Kind::Open, "読込",
                                         "すべてのファイル(*.*)|*.*", "", ""}),
                     std::nullopt);
        }
        QVERIFY(seen);

        QStringList opened;
        // The events are read in place through a pointer to inotify_event, so the buffer needs
        // that type's alignment.
        alignas(inotify_event) char buffer[8192];
        for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;) {
            // One read can return several events of differing size, so the offset moves on by the
            // fixed part plus the len bytes of the name that follows it.
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event without a name is for the watched folder itself, and IN_ISDIR marks a
                // subfolder. Listing has to open folders, so neither counts.
                if (event->len > 0 && !(event->mask & IN_ISDIR))
                    opened << QFile::decodeName(event->name);
                at += ssize_t(sizeof(inotify_event)) + event->len;
            }
        }
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(QLatin1String(", "))));
    }

    // A name typed without its extension finds the listed file whatever the extension's case.
    void openDialogTypedNameInEitherCase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("file");
        QTest::newRow("lower-case file") << "a"
                                         << "a.bmp";
        QTest::newRow("upper-case file") << "B"
                                         << "B.BMP";
        QTest::newRow("extension typed") << "a.bmp"
                                         << "a.bmp";
    }
    void openDialogTypedNameInEitherCase() {
        QFETCH(QString, typed);
        QFETCH(QString, file);
        QVERIFY(scratch_.enter());
        QtCommonDialogBackend backend;
        bool seen = false;
        whenShown<QFileDialog>(
            [&](QFileDialog* dialog) {
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
                // A name not found is told in a message box over the dialog, which then stays.
                QTimer::singleShot(1000, [] {
                    // accept() doesn't return while the message box is up, so the timer is started
                    // beforehand and closes the box from within its event loop.
                    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                        box->reject();
                });
                static_cast<QDialog*>(dialog)->accept();
                // Still visible means the name was refused. Closing the dialog lets chooseFile
                // return without a file, and the comparison below fails.
                if (dialog->isVisible())
                    dialog->reject();
            },
            seen);
        const auto chosen = backend.chooseFile({FileDialogRequest::Kind::Open, "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙの読込",
                                                "ﾋﾞｯﾄﾏｯﾌﾟﾌｧｲﾙ(*.BMP)|*.BMP", "BMP", ""});
        QVERIFY(seen);
        QCOMPARE(chosen, std::optional(scratch_.filePath(file)));
    }

    void saveDialogAddsDefaultExtension() {
        QtCommonDialogBackend backend;
        QString initialName;
        // Starts on the opposite value, so the check passes only if the mode was really read from
        // a save dialog.
        QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
        bool seen = false;
        whenShown<QFileDialog>(
            [&](QFileDialog* dialog) {
                mode = dialog->acceptMode();
                auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                initialName = name->text();
                // "card" takes the default extension in the case it was given in, CSV, and so
                // comes back as card.CSV. The folder is that of the initial file.
                name->setText("card");
                static_cast<QDialog*>(dialog)->accept();
            },
            seen);
        const auto chosen =
            backend.chooseFile({FileDialogRequest::Kind::Save, "CSVﾌｧｲﾙの保存",
                                "CSVﾌｧｲﾙ(*.CSV)|*.CSV", "CSV", scratch_.filePath("old.csv")});
        QVERIFY(seen);
        QCOMPARE(mode, QFileDialog::AcceptSave);
        QCOMPARE(initialName, "old.csv");
        QCOMPARE(chosen, std::optional(scratch_.filePath("card.CSV")));
    }

    // A save dialog of several types: a name typed without an extension takes the extension of
    // the type chosen in the dialog, in the default extension's case; one typed with an
    // extension keeps it whatever the type.
    void saveDialogTakesTheChosenTypesExtension_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("file");
        // type counts from 0, so 2 is the third filter, *.SVG. Its extension comes out as .svg
        // because the default extension "pdf" is in lower case.
        QTest::newRow("SVG chosen") << "card" << 2 << "card.svg";
        QTest::newRow("PNG chosen") << "card" << 1 << "card.png";
        QTest::newRow("the first type") << "card" << 0 << "card.pdf";
        QTest::newRow("extension typed, another type chosen") << "card.png" << 2 << "card.png";
    }
    void saveDialogTakesTheChosenTypesExtension() {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, file);
        QtCommonDialogBackend backend;
        bool seen = false;
        whenShown<QFileDialog>(
            [&](QFileDialog* dialog) {
                auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                // As the user picks it: the list's keys move the choice.
                types->setFocus();
                for (int i = 0; i < type; ++i)
                    QTest::keyClick(types, Qt::Key_Down);
                // The name goes in after the type is chosen, so a change of type can't alter it.
                dialog->findChild<QLineEdit*>("fileNameEdit")->setText(typed);
                static_cast<QDialog*>(dialog)->accept();
            },
            seen);
        const auto chosen =
            backend.chooseFile({FileDialogRequest::Kind::Save, "書き出し",
                                "PDFﾌｧｲﾙ(*.PDF)|*.PDF|PNGﾌｧｲﾙ(*.PNG)|*.PNG|SVGﾌｧｲﾙ(*.SVG)|*.SVG",
                                "pdf", scratch_.filePath("new.pdf")});
        QVERIFY(seen);
        QCOMPARE(chosen, std::optional(scratch_.filePath(file)));
    }

    void cancelledFileDialogGivesNothing() {
        QtCommonDialogBackend backend;
        bool seen = false;
        whenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); }, seen);
        // The initial file exists, so the test also shows that a cancel doesn't hand the starting
        // name back as if chosen.
        const auto chosen = backend.chooseFile(
            {FileDialogRequest::Kind::Open, "t", "B|*.B", "B", scratch_.filePath("a.bmp")});
        QVERIFY(seen);
        QCOMPARE(chosen, std::nullopt);
    }

    void colorDialogStartsOnColorAndGivesChoice_data() {
        QTest::addColumn<quint32>("initial");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<bool>("darkDesktop");

        // The number holds blue in its high byte and red in its low one: 0xFF8040 is blue FF,
        // green 80, red 40, and QColor takes them as red, green, blue.
        QTest::newRow("given colour")
            << quint32(0xFF8040) << 5 << QColor(0x40, 0x80, 0xFF) << false;
        QTest::newRow("window text") << quint32(0x80000008) << 5 << QColor(Qt::black) << false;
        // A dark theme's text and window colours never reach the card's colours.
        QTest::newRow("window text, dark desktop")
            << quint32(0x80000008) << 5 << QColor(Qt::black) << true;
        QTest::newRow("window background, dark desktop")
            << quint32(0x80000005) << 5 << QColor(Qt::white) << true;
        // The flags differ from the first row by their lowest bit only, 4 against 5. Without that
        // bit the initial colour is ignored and the dialog starts on black.
        QTest::newRow("without initial flag")
            << quint32(0xFF8040) << 4 << QColor(Qt::black) << false;
    }
    void colorDialogStartsOnColorAndGivesChoice() {
        QFETCH(quint32, initial);
        QFETCH(int, flags);
        QFETCH(QColor, shown);
        QFETCH(bool, darkDesktop);

        const QPalette desktop = QApplication::palette();
        // The palette belongs to the whole application, so it is put back even when a check fails
        // and returns early.
        const auto restoreDesktop = qScopeGuard([&] { QApplication::setPalette(desktop); });
        if (darkDesktop) {
            QPalette dark = desktop;
            for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
                dark.setColor(role, QColor(0x30, 0x30, 0x30));
            for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                dark.setColor(role, QColor(0xE0, 0xE0, 0xE0));
            QApplication::setPalette(dark);
        }
        QtCommonDialogBackend backend;
        QColor seenColor;
        bool seen = false;
        whenShown<QColorDialog>(
            [&](QColorDialog* dialog) {
                seenColor = dialog->currentColor();
                // Red 1, green 2, blue 3 come back as 0x030201, which shows that the order of the
                // bytes is turned round on the way out too.
                dialog->setCurrentColor(QColor(1, 2, 3));
                static_cast<QDialog*>(dialog)->accept();
            },
            seen);
        const auto chosen = backend.chooseColor(initial, flags);
        QVERIFY(seen);
        QCOMPARE(seenColor, shown);
        QCOMPARE(chosen, std::optional(quint32(0x030201)));
    }

    void cancelledColorDialogGivesNothing() {
        QtCommonDialogBackend backend;
        bool seen = false;
        whenShown<QColorDialog>([](QColorDialog* dialog) { dialog->reject(); }, seen);
        QCOMPARE(backend.chooseColor(0xFF, 5), std::nullopt);
        QVERIFY(seen);
    }

    void fontDialogStartsOnFontAndGivesChoice() {
        const QString family = familyWithBoldAndItalic();
        // Without such a family the bold and italic checks below could not hold, so the test stops
        // here with the reason.
        QVERIFY2(!family.isEmpty(), "no installed family has both a bold and an italic face");
        QtCommonDialogBackend backend;
        QFont seenFont;
        bool seen = false;
        whenShown<QFontDialog>(
            [&](QFontDialog* dialog) {
                seenFont = dialog->currentFont();
                // The new font differs from the initial one in size, bold and italic, so a value
                // carried over by mistake would show.
                QFont other(family);
                other.setPointSize(11);
                other.setItalic(true);
                dialog->setCurrentFont(other);
                static_cast<QDialog*>(dialog)->accept();
            },
            seen);
        const auto chosen = backend.chooseFont({family, 14, true, false}, 6);
        QVERIFY(seen);
        QCOMPARE(seenFont.family(), family);
        QCOMPARE(seenFont.pointSizeF(), 14.0);
        QVERIFY(seenFont.bold());
        QVERIFY(!seenFont.italic());
        QVERIFY(chosen);
        QCOMPARE(chosen->name, family);
        QCOMPARE(chosen->size, 11.0f);
        QVERIFY(!chosen->bold);
        QVERIFY(chosen->italic);
    }

    // The IPA fonts have one face only, so Qt's dialog can show neither bold nor italic for them:
    // the flags come back as they went in. The dialog shows a Windows family as its stand-in, and
    // keeping that keeps the name the label had; a stand-in picked comes back as the Windows
    // family it stands in for.
    void fontDialogWithSingleFaceFamilies_data() {
        QTest::addColumn<FontChoice>("initial");
        QTest::addColumn<QString>("shown");
        // Empty means that the dialog is confirmed without choosing another font.
        QTest::addColumn<QString>("pick");
        QTest::addColumn<FontChoice>("chosen");

        QTest::newRow("kept Windows family")
            << FontChoice{"ＭＳ Ｐゴシック", 12, true, true} << "IPAPGothic"
            << "" << FontChoice{"ＭＳ Ｐゴシック", 12, true, true};
        QTest::newRow("Windows family in other case")
            << FontChoice{"ｍｓ 明朝", 9, false, true} << "IPAMincho"
            << "" << FontChoice{"ｍｓ 明朝", 9, false, true};
        // Only the family changes: size 12 and bold come back as they went in, although the picked
        // family has no bold face.
        QTest::newRow("other stand-in picked")
            << FontChoice{"ＭＳ Ｐゴシック", 12, true, false} << "IPAPGothic"
            << "IPAMincho" << FontChoice{"ＭＳ 明朝", 12, true, false};
        QTest::newRow("IPAPGothic picked")
            << FontChoice{"IPAMincho", 11, false, false} << "IPAMincho"
            << "IPAPGothic" << FontChoice{"ＭＳ Ｐゴシック", 11, false, false};
        QTest::newRow("stand-in kept by its own name")
            << FontChoice{"IPAGothic", 16, false, false} << "IPAGothic"
            << "" << FontChoice{"ＭＳ ゴシック", 16, false, false};
    }
    void fontDialogWithSingleFaceFamilies() {
        QFETCH(FontChoice, initial);
        QFETCH(QString, shown);
        QFETCH(QString, pick);
        QFETCH(FontChoice, chosen);

        QtCommonDialogBackend backend;
        QString shownFamily;
        bool seen = false;
        whenShown<QFontDialog>(
            [&](QFontDialog* dialog) {
                shownFamily = dialog->currentFont().family();
                if (!pick.isEmpty()) {
                    // Starting from the current font changes the family alone and carries the size
                    // over.
                    QFont other = dialog->currentFont();
                    other.setFamily(pick);
                    dialog->setCurrentFont(other);
                }
                static_cast<QDialog*>(dialog)->accept();
            },
            seen);
        const auto result = backend.chooseFont(initial, 6);
        QVERIFY(seen);
        QCOMPARE(shownFamily, shown);
        QVERIFY(result);
        // The fields are compared one by one, so a failure names the one that differs.
        QCOMPARE(result->name, chosen.name);
        QCOMPARE(result->size, chosen.size);
        QCOMPARE(result->bold, chosen.bold);
        QCOMPARE(result->italic, chosen.italic);
    }

    // A size typed with a fraction into Qt's size box stays as typed, and comes back to the
    // caller, whose size box then shows it (txtSize shows fontSizeText of the size read back).
    void fontDialogKeepsATypedFraction_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<float>("size");
        QTest::addColumn<QString>("shownByCaller");
        QTest::newRow("10.5") << "10.5" << 10.5f << "10.5";
        QTest::newRow("quarter") << "9.25" << 9.25f << "9.25";
        QTest::newRow("full-width") << "１０．５" << 10.5f << "10.5";
        QTest::newRow("whole") << "16" << 16.0f << "16";
    }
    void fontDialogKeepsATypedFraction() {
        QFETCH(QString, typed);
        QFETCH(float, size);
        QFETCH(QString, shownByCaller);
        QtCommonDialogBackend backend;
        // The real backend sits behind CommonDialog here, so a typed size is followed from Qt's
        // box through chooseFont into fontSize.
        CommonDialog dialog(backend);
        dialog.fontName = "IPAPGothic";
        dialog.fontSize = 14;
        QString inBox;
        double sampleSize = 0;
        bool seen = false;
        whenShown<QFontDialog>(
            [&](QFontDialog* fontDialog) {
                QLineEdit* box = nullptr;
                // The size box is recognised by its text, the 14 set above, so the starting size
                // has to match this literal.
                for (auto* edit : fontDialog->findChildren<QLineEdit*>())
                    if (edit->text() == "14")
                        box = edit;
                // Inside the callback a failing QVERIFY returns from the callback only; whenShown
                // then closes the dialog that is still open.
                QVERIFY(box);
                // Selecting all makes the typed text replace the 14 and not add to it. The
                // comparison below is true for ASCII text only, which can be sent as key presses.
                box->selectAll();
                // Full-width digits come from an input method, which commits them at once.
                if (typed.toLatin1() == typed.toUtf8())
                    QTest::keyClicks(box, typed);
                else
                    box->insert(typed);
                inBox = box->text();
                // Read before the dialog is accepted, to show that the typed size has already
                // reached the current font.
                sampleSize = fontDialog->currentFont().pointSizeF();
                static_cast<QDialog*>(fontDialog)->accept();
            },
            seen);
        QVERIFY(dialog.showFont());
        QVERIFY(seen);
        QCOMPARE(inBox, typed);
        QCOMPARE(sampleSize, double(size));
        QCOMPARE(dialog.fontSize, size);
        QCOMPARE(plimo::fontSizeText(dialog.fontSize), shownByCaller);
    }

    // A fraction the caller starts the dialog on is shown and, confirmed untouched, kept.
    void fontDialogStartsOnAFraction() {
        QtCommonDialogBackend backend;
        QStringList boxes;
        bool seen = false;
        whenShown<QFontDialog>(
            [&](QFontDialog* fontDialog) {
                // The texts of all the line edits are gathered, as it is enough that one of them
                // shows 10.5; a failure prints the whole list.
                for (auto* edit : fontDialog->findChildren<QLineEdit*>())
                    boxes << edit->text();
                static_cast<QDialog*>(fontDialog)->accept();
            },
            seen);
        const auto chosen = backend.chooseFont({"IPAPGothic", 10.5f, false, false}, 6);
        QVERIFY(seen);
        QVERIFY2(boxes.contains("10.5"), qPrintable(boxes.join(", ")));
        QVERIFY(chosen);
        QCOMPARE(chosen->size, 10.5f);
    }

    // Even a complete, valid initial font must not come back as a choice when the dialog is
    // cancelled.
    void cancelledFontDialogGivesNothing() {
        QtCommonDialogBackend backend;
        bool seen = false;
        whenShown<QFontDialog>([](QFontDialog* dialog) { dialog->reject(); }, seen);
        QVERIFY(!backend.chooseFont({"IPAGothic", 12, false, false}, 6));
        QVERIFY(seen);
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(TestCommonDialog)
#include "tst_common_dialog.moc"
