// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_window.h"

#include "database/library_model.h"
#include "database/library_thumbnails.h"
#include "document/command_slots.h"
#include "document/label_file.h"
#include "layout/card_geometry.h"
#include "layout/font_fallback.h"
#include "platform/common_dialog.h"
#include "platform/message_sink.h"
#include "print/card_export.h"
#include "print/page_surface.h"
#include "print/sheet_printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <QWindow>
#include <climits>

namespace plimo {

namespace {

// Typing goes on faster than this between two keys; a pause this long asks the store.
constexpr int kSearchDelayMs = 200;
// The matches a search shows at the most, best first.
constexpr int kMatchLimit = 200;
// The failures the summary names one by one; the rest are counted.
constexpr int kFailuresNamed = 15;

// Answers each message with the first answer of its buttons and shows nothing, so that reading
// many labels for an export does not stop at a box for each one.
class QuietMessages final : public MessageSink {
public:
    MessageAnswer show(const MessageRequest& request) override {
        return firstAnswerOf(request.buttons);
    }
};

// Set-up shared by the label list and the match list. Rows have a fixed height of 56 + 6 = 62
// pixels, and the icon is 57 high because drawCardThumbnail cuts its picture one pixel taller than
// the height asked for. The object name is what tests and style rules can find the table by.
QTableView* makeView(QWidget* parent, const char* name) {
    auto* view = new QTableView(parent);
    view->setObjectName(QLatin1String(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->setIconSize(QSize(LibraryThumbnails::kHeight + 16, LibraryThumbnails::kHeight + 1));
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(LibraryThumbnails::kHeight + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    return view;
}

// The label read from the library's copy of its file, the standard font's rule applied as the
// exports apply it; nothing when the copy does not read.
std::optional<LabelDocument> labelOf(const QByteArray& bytes, const FontCatalogue& fonts) {
    LabelDocument document;
    QuietMessages quiet;
    if (!decodeLabelFile(document, bytes, quiet).loaded())
        return std::nullopt;
    // The rule gets the same quiet sink as the decoding, since it too may have something to say.
    applyStandardFontRule(document, fonts, quiet);
    return document;
}

} // namespace

// Reads the location without changing the settings. An empty or blank value is the ordinary first
// start and gives the default with problem untouched; a value that does not parse gives the
// default too, but puts the reason in problem, so the caller can tell the two apart. A null
// problem is allowed.
StoreLocation keptLibraryLocation(const QString& settingsPath, QString* problem) {
    const QSettings settings(settingsPath, QSettings::IniFormat);
    const QString kept = settings.value(QLatin1String(kLibraryLocationKey)).toString().trimmed();
    if (kept.isEmpty())
        return defaultStoreLocation();
    QString why;
    if (std::optional<StoreLocation> location = parseStoreLocation(kept, &why))
        return *location;
    if (problem)
        *problem = why;
    return defaultStoreLocation();
}

// Parses first and writes second: text that does not parse leaves both the settings and the
// caller's location as they were. The result is empty on success, otherwise a message for the
// user; location is filled only on success and may be null.
QString keepLibraryLocation(const QString& settingsPath, const QString& text,
                            StoreLocation* location) {
    QString why;
    const std::optional<StoreLocation> parsed = parseStoreLocation(text.trimmed(), &why);
    if (!parsed)
        return why.isEmpty() ? QCoreApplication::translate("plimo::LibraryWindow",
                                                           "ライブラリの場所が正しくありません。")
                             : why;
    QSettings settings(settingsPath, QSettings::IniFormat);
    // The URI as given holds no password (parseStoreLocation refuses one).
    settings.setValue(QLatin1String(kLibraryLocationKey),
                      parsed->engine == StoreEngine::Postgres ? parsed->uri : parsed->path);
    // QSettings writes lazily, so without this sync the status below could not yet tell of a file
    // that cannot be written.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        return QCoreApplication::translate("plimo::LibraryWindow",
                                           "設定ファイル %1 に書き込めません。")
            .arg(settingsPath);
    if (location)
        *location = *parsed;
    return {};
}

// The models are handed the thumbnails by reference, so the thumbnails must outlive them. The
// controls come before the connections because the handlers use them, and openStore comes last, so
// that the list's answer finds its handlers connected.
LibraryWindow::LibraryWindow(CommandContext& context, QString settingsPath)
    : QWidget(context.window, Qt::Window), context_(context),
      settingsPath_(std::move(settingsPath)), cancel_(std::make_shared<std::atomic<bool>>(false)),
      thumbnails_(std::make_unique<LibraryThumbnails>()),
      model_(std::make_unique<LibraryListModel>(*thumbnails_)),
      matches_(std::make_unique<LibraryMatchModel>(*thumbnails_)),
      reader_(std::make_unique<LibraryWorker>()), jobs_(std::make_unique<LibraryWorker>()) {
    setObjectName(QStringLiteral("frmLibrary"));
    setWindowTitle(tr("ライブラリ"));
    // Closing deletes the window, so it must live on the heap; a job still running is then
    // cancelled by the destructor instead of going on behind a hidden window.
    setAttribute(Qt::WA_DeleteOnClose);
    // addFolder asks for its folder through this function and takes nullopt as nothing chosen.
    chooseFolder_ = [](QWidget* parent) -> std::optional<QString> {
        return chooseFolder(parent,
                            QCoreApplication::translate("plimo::LibraryWindow", "フォルダを追加"));
    };
    buildControls();
    searchText_->setFocus();

    // The list's answer stands for the whole store: storeOpen_ and problem_ are set here and
    // nowhere else after an opening. The problem is kept, not just shown, because showCount puts
    // it ahead of any count until openStore clears it.
    connect(model_.get(), &LibraryListModel::opened, this, [this](const QString& problem) {
        storeOpen_ = model_->isOpen();
        problem_ = problem.isEmpty()
                       ? QString()
                       : tr("ライブラリ %1 を開けません: %2").arg(location_.shown(), problem);
        showCount();
        enableControls();
        // The field was disabled while the store opened, and the focus went elsewhere.
        if (storeOpen_ && (!focusWidget() || focusWidget() == list_))
            searchText_->setFocus();
        emit storeOpened(problem);
    });
    connect(model_.get(), &LibraryListModel::failed, this, [this](const QString& problem) {
        tellStatus(tr("ライブラリを読めません: %1").arg(problem));
    });
    connect(model_.get(), &LibraryListModel::reloaded, this, [this] {
        showCount();
        emit listReloaded();
    });

    // Holds the reason why the location in the settings cannot be used, not the location itself.
    // The window then goes on with the default location.
    QString kept;
    const StoreLocation location = keptLibraryLocation(settingsPath_, &kept);
    if (!kept.isEmpty())
        tell(tr("設定にあるライブラリの場所は使えません: %1").arg(kept), true);
    openStore(location);
}

// The order of the resets matters. The jobs and the reader use this window's members from their
// own threads, so they go first; the two models use the thumbnails, so the thumbnails go last.
LibraryWindow::~LibraryWindow() {
    // A long job stops between two files; the threads end before the window goes.
    cancel_->store(true);
    jobs_.reset();
    reader_.reset();
    matches_.reset();
    model_.reset();
    thumbnails_.reset();
}

void LibraryWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Asked at each showing, as the window may come up on another screen. An unchanged ratio keeps
    // the pictures already drawn; a new one drops them, and they are drawn again at their size
    // there: at a ratio of 1.5 a picture is 84 device pixels high instead of 56.
    thumbnails_->setDevicePixelRatio(devicePixelRatioF());
}

// Needs both models to exist, since the tables take them here. The object names are more than
// labels: enableControls decides by them which buttons need a selection.
void LibraryWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);

    auto* where = new QHBoxLayout;
    auto* whereLabel = new QLabel(tr("場所:"), this);
    whereLabel->setObjectName(QStringLiteral("lblLocation"));
    locationText_ = new QLineEdit(this);
    locationText_->setObjectName(QStringLiteral("txtLocation"));
    locationText_->setPlaceholderText(tr("ファイル、または postgresql://…"));
    locationText_->setAccessibleName(tr("ライブラリの場所"));
    whereLabel->setBuddy(locationText_);
    auto* browse = new QPushButton(tr("参照…"), this);
    browse->setObjectName(QStringLiteral("cmdBrowse"));
    auto* apply = new QPushButton(tr("切り替え"), this);
    apply->setObjectName(QStringLiteral("cmdLocation"));
    where->addWidget(whereLabel);
    where->addWidget(locationText_, 1);
    where->addWidget(browse);
    where->addWidget(apply);
    layout->addLayout(where);
    connect(apply, &QPushButton::clicked, this, &LibraryWindow::applyLocation);
    // Enter in the field does the same as the button, and browseLocation ends in applyLocation
    // too, so a location is checked and kept in one place.
    connect(locationText_, &QLineEdit::returnPressed, this, &LibraryWindow::applyLocation);
    connect(browse, &QPushButton::clicked, this, &LibraryWindow::browseLocation);

    auto* search = new QHBoxLayout;
    auto* searchLabel = new QLabel(tr("検索:"), this);
    searchLabel->setObjectName(QStringLiteral("lblSearch"));
    searchText_ = new QLineEdit(this);
    searchText_->setObjectName(QStringLiteral("txtSearch"));
    searchText_->setPlaceholderText(tr("タイトルと A面・B面の曲名"));
    searchText_->setAccessibleName(tr("検索"));
    searchText_->setClearButtonEnabled(true);
    searchLabel->setBuddy(searchText_);
    search->addWidget(searchLabel);
    search->addWidget(searchText_, 1);
    layout->addLayout(search);

    // Starting a running timer begins its wait anew, so only a pause lets a search through. Keys
    // at 0, 150 and 300 ms give one search, at 500 ms.
    searchDelay_ = new QTimer(this);
    searchDelay_->setSingleShot(true);
    searchDelay_->setInterval(kSearchDelayMs);
    connect(searchDelay_, &QTimer::timeout, this, &LibraryWindow::startSearch);
    connect(searchText_, &QLineEdit::textChanged, this, [this] {
        // Every key makes the answer on its way stale.
        ++latestSearch_;
        searchDelay_->start();
    });

    views_ = new QStackedWidget(this);
    list_ = makeView(views_, "lstLabels");
    list_->setAccessibleName(tr("ライブラリのレーベル"));
    list_->setModel(model_.get());
    list_->setSortingEnabled(true);
    // Newest first to begin with. This reaches the model before a store is open, so the first rows
    // read can already come in this order.
    list_->sortByColumn(int(LibraryColumn::Added), Qt::DescendingOrder);
    list_->setColumnWidth(int(LibraryColumn::Picture), LibraryThumbnails::kHeight + 24);
    list_->setColumnWidth(int(LibraryColumn::Title), 260);
    list_->setColumnWidth(int(LibraryColumn::Tape), 80);
    list_->setColumnWidth(int(LibraryColumn::Dates), 160);
    list_->setColumnWidth(int(LibraryColumn::Songs), 50);
    matchesView_ = makeView(views_, "lstMatches");
    matchesView_->setAccessibleName(tr("検索で見つかった行"));
    matchesView_->setModel(matches_.get());
    matchesView_->setColumnWidth(int(MatchColumn::Picture), LibraryThumbnails::kHeight + 24);
    matchesView_->setColumnWidth(int(MatchColumn::Title), 220);
    matchesView_->setColumnWidth(int(MatchColumn::Where), 60);
    matchesView_->setColumnWidth(int(MatchColumn::Line), 260);
    views_->addWidget(list_);
    views_->addWidget(matchesView_);
    layout->addWidget(views_, 1);
    for (QTableView* view : {list_, matchesView_}) {
        // A double click, or Enter on the row.
        connect(view, &QTableView::activated, this, [this] { openChosen(); });
        // setModel gives a view its selection model, so this connection has to come after it;
        // another setModel later would bring a new selection model without the connection.
        connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &LibraryWindow::enableControls);
    }

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("lblStatus"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    // Makes a button that works on the store and notes it in storeButtons_, which puts it under
    // enableControls. The slot may be a member function or a lambda.
    const auto button = [&](const char* name, const QString& caption, auto slot) {
        auto* made = new QPushButton(caption, this);
        made->setObjectName(QLatin1String(name));
        made->setAutoDefault(false);
        connect(made, &QPushButton::clicked, this, slot);
        buttons->addWidget(made);
        storeButtons_ << made;
        return made;
    };
    button("cmdOpen", tr("開く"), &LibraryWindow::openChosen);
    button("cmdAddCurrent", tr("このレーベルを追加"), &LibraryWindow::addCurrent);
    button("cmdAddFolder", tr("フォルダを追加…"), &LibraryWindow::addFolder);
    button("cmdExportPdf", tr("PDFに書き出し…"), [this] { exportChosen(false); });
    button("cmdExportSheet", tr("シートに書き出し…"), [this] { exportChosen(true); });
    button("cmdDelete", tr("削除"), &LibraryWindow::deleteChosen);
    buttons->addStretch(1);
    // Made without the helper above, so it stays out of storeButtons_ and works while no store is
    // open or a job is running.
    auto* close = new QPushButton(tr("閉じる"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // No wider or taller than the screen's room: on a 1280-pixel screen at 150 % there are 853
    // pixels, and a wider window would hide its right-hand buttons beyond the edge.
    QSize size(920, 580);
    if (const QScreen* shownOn = screen())
        size = size.boundedTo(shownOn->availableGeometry().size());
    // The minimum comes after the screen's bound and so wins over it: 920 is cut to 853 on the
    // screen above, and grows again only if the controls need more than that.
    resize(size.expandedTo(minimumSizeHint()));
}

// Switches the whole window to another store. Reader, jobs, thumbnails and list each have a
// connection of their own, and each is told to open the location. Until the list answers,
// storeOpen_ is false and the buttons and the search field are disabled.
void LibraryWindow::openStore(const StoreLocation& location) {
    location_ = location;
    locationText_->setText(location.shown());
    storeOpen_ = false;
    problem_.clear();
    // A search of the previous store may still be on its way. Its ids would name other labels
    // here, so raising the serial makes takeMatches drop it; the matches already shown go for the
    // same reason.
    ++latestSearch_;
    matches_->setMatches({});
    tellStatus(tr("ライブラリ %1 を開いています…").arg(location.shown()));
    enableControls();
    thumbnails_->open(location);
    // What open returns is dropped here and for the jobs below: the list opens the same location,
    // and its answer carries the message to the user.
    reader_->post([location](LibraryStore& store) {
        store.close();
        store.open(location);
    });
    jobs_->post([location](LibraryStore& store) {
        store.close();
        store.open(location);
    });
    // Last: the list's answer says that the store is open, by when the others have opened too
    // or are about to.
    model_->open(location);
}

// Refused during a job, which works on the present store. The location is kept in the settings
// before it is opened, so one that parses but does not open is still the one tried at the next
// start. When it cannot be kept, the field goes back to the store in use.
void LibraryWindow::applyLocation() {
    if (busy_)
        return;
    StoreLocation location;
    if (const QString why = keepLibraryLocation(settingsPath_, locationText_->text(), &location);
        !why.isEmpty()) {
        tell(why, true);
        locationText_->setText(location_.shown());
        return;
    }
    openStore(location);
}

// The dialog is shared through the context, so the fields used are set anew each time. It is a
// save dialog because the file named may be a library that does not exist yet. A PostgreSQL
// location has no file to start from, so the name is then empty.
void LibraryWindow::browseLocation() {
    CommonDialog& files = context_.commonDialog;
    files.dialogTitle = tr("ライブラリの場所");
    files.filter = tr("ライブラリ(*.sqlite)|*.sqlite|すべてのファイル(*.*)|*.*");
    files.defaultExt = QStringLiteral("sqlite");
    files.fileName = location_.engine == StoreEngine::Sqlite ? location_.path : QString();
    files.cancelError = false;
    if (!files.showSave())
        return;
    locationText_->setText(files.fileName);
    applyLocation();
}

// Every button of storeButtons_ needs an open store and no running job. The two that add need
// nothing more, the others a selection, and opening exactly one label. Labels are counted, not
// rows: two matching lines of one label still allow opening, while rows of two labels allow only
// export and deletion.
void LibraryWindow::enableControls() {
    const bool chosen = !chosenIds().empty();
    for (QPushButton* button : storeButtons_) {
        const QString name = button->objectName();
        bool enabled = storeOpen_ && !busy_;
        if (name != QLatin1String("cmdAddCurrent") && name != QLatin1String("cmdAddFolder"))
            enabled = enabled && chosen;
        if (name == QLatin1String("cmdOpen"))
            enabled = enabled && chosenIds().size() == 1;
        button->setEnabled(enabled);
    }
    // Stays usable during a job, because searches run on the reader and not on the jobs' thread.
    searchText_->setEnabled(storeOpen_);
}

QString LibraryWindow::statusText() const {
    return status_->text();
}

void LibraryWindow::tellStatus(const QString& text) {
    status_->setText(text);
}

// One place decides what the status line says: a store that did not open comes first, then the
// matches, then the number of labels. As many rows as kMatchLimit means the search may have been
// cut off, so 200 matches are told as the first 200, and 199 as all that were found.
void LibraryWindow::showCount() {
    if (!problem_.isEmpty()) {
        tellStatus(problem_);
        return;
    }
    if (views_->currentWidget() == matchesView_ && matches_->rowCount() >= kMatchLimit)
        tellStatus(
            tr("よく一致する順に最初の %1 か所を表示しています。").arg(matches_->rowCount()));
    else if (views_->currentWidget() == matchesView_)
        tellStatus(tr("%n か所が見つかりました。", nullptr, matches_->rowCount()));
    else
        tellStatus(tr("%n 枚のレーベル", nullptr, int(model_->total())));
}

// Runs when the typing pauses, and directly after a deletion. Blank text brings the label list
// back without asking the store. searchAnswered follows that case at once and otherwise comes from
// takeMatches; a search overtaken by a newer one gives no signal.
void LibraryWindow::startSearch() {
    const QString text = searchText_->text();
    // Raised for blank text as well, so that a search still on its way cannot bring the match list
    // back after the field was cleared.
    const quint64 serial = ++latestSearch_;
    if (text.trimmed().isEmpty()) {
        matches_->setMatches({});
        views_->setCurrentWidget(list_);
        showCount();
        enableControls();
        emit searchAnswered();
        return;
    }
    // The serial is looked at twice: on the reader's thread before the store is asked, which
    // spares the work, and in takeMatches, because a key may be pressed while the store is
    // searching. With search 7 under way, a key raises the count to 8 and the answer to 7 is
    // dropped.
    reader_->post([this, text, serial](LibraryStore& store) {
        // A key pressed since makes this search one nobody waits for.
        if (serial != latestSearch_.load())
            return;
        StoreResult<std::vector<LibraryMatch>> result = store.search(text, kMatchLimit);
        answerOn(this, [this, serial, result = std::move(result)]() mutable {
            takeMatches(serial, std::move(result));
        });
    });
}

void LibraryWindow::takeMatches(quint64 serial, StoreResult<std::vector<LibraryMatch>> result) {
    if (serial != latestSearch_.load())
        return;
    // A failed search leaves the view and the earlier matches as they are; only the status line
    // changes.
    if (!result.ok()) {
        tellStatus(tr("検索できません: %1").arg(result.error));
        emit searchAnswered();
        return;
    }
    matches_->setMatches(std::move(result.value));
    views_->setCurrentWidget(matchesView_);
    showCount();
    enableControls();
    emit searchAnswered();
}

// The labels chosen in the view now showing, each id once and in the order of the rows, which is
// also the order of the pages in an export. Rows 5, 2 and 3 holding the ids 9, 4 and 9 give 4, 9.
// A row whose entry the model does not have is passed over.
std::vector<qint64> LibraryWindow::chosenIds() const {
    std::vector<qint64> ids;
    const bool searching = views_->currentWidget() == matchesView_;
    const QTableView* view = searching ? matchesView_ : list_;
    if (!view->selectionModel())
        return ids;
    QModelIndexList rows = view->selectionModel()->selectedRows();
    // selectedRows promises no order, so the rows are sorted by their place in the list.
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& row : rows) {
        qint64 id = 0;
        if (searching) {
            id = matches_->matches()[std::size_t(row.row())].id;
        } else if (const std::optional<LibraryEntry> entry = model_->entryAt(row.row())) {
            id = entry->id;
        }
        // Several lines of one label match; the label is chosen once.
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end())
            ids.push_back(id);
    }
    return ids;
}

// Double click and Enter come here without asking whether the button is enabled, so its conditions
// are checked again.
void LibraryWindow::openChosen() {
    const std::vector<qint64> ids = chosenIds();
    if (ids.size() != 1 || !storeOpen_ || busy_)
        return;
    QString file;
    if (views_->currentWidget() == matchesView_) {
        for (const LibraryMatch& match : matches_->matches())
            if (match.id == ids.front())
                file = match.file;
    } else if (const std::optional<LibraryEntry> entry =
                   model_->entryAt(list_->selectionModel()->selectedRows().front().row())) {
        file = entry->fileName;
    }
    openRecord(ids.front(), file);
}

// The bytes are read on the reader's thread, but decoding waits for the window's thread, because
// here the label's messages go to the user through the context. A label that cannot be read, is
// gone, or does not decode leaves the open document untouched.
void LibraryWindow::openRecord(qint64 id, const QString& file) {
    reader_->post([this, id, file](LibraryStore& store) {
        StoreResult<std::optional<QByteArray>> bytes = store.labelFile(id);
        answerOn(this, [this, file, bytes = std::move(bytes)] {
            if (!bytes.ok()) {
                tell(tr("レーベルを読めません: %1").arg(bytes.error), true);
                return;
            }
            if (!bytes.value) {
                tell(tr("このレーベルはもうライブラリにありません。"), true);
                // The list showed a row the store no longer has, so it is read again.
                model_->reload();
                return;
            }
            // Read into a copy: a copy that does not read leaves the label as it was.
            LabelDocument document;
            const LoadResult load = decodeLabelFile(document, *bytes.value, context_.messages);
            if (!load.loaded()) {
                tell(tr("ライブラリのレーベルを読めません: %1").arg(load.reason), true);
                return;
            }
            context_.state.document = std::move(document);
            // The label is named after the file it came from, so that a save does not write it
            // over the file of the label it replaces.
            EditorSession& session = context_.state.session;
            const QFileInfo origin(file);
            session.fileName =
                origin.fileName().isEmpty() ? QStringLiteral("new.cab") : origin.fileName();
            // Only an absolute name tells a folder. "/tapes/mix.cab" gives the name "mix.cab" and
            // the folder "/tapes/"; a bare "mix.cab" or an empty name leaves the folder as it was.
            // The slash is added only when missing, since a file in the root already gives "/".
            if (origin.isAbsolute()) {
                session.fileDir = origin.absolutePath();
                if (!session.fileDir.endsWith(QLatin1Char('/')))
                    session.fileDir += QLatin1Char('/');
            }
            // One step of the undo history, as the window notes a change made beside it.
            context_.state.refreshPreview();
            if (context_.window) {
                context_.window->raise();
                context_.window->activateWindow();
            }
            emit jobDone();
        });
    });
}

void LibraryWindow::addCurrent() {
    if (busy_)
        return;
    busy_ = true;
    enableControls();
    // A copy for the job, so that editing can go on while the label is stored.
    const LabelDocument document = context_.state.document;
    jobs_->post([this, document](LibraryStore& store) {
        StoreResult<std::optional<qint64>> added = store.addLabel(document, QString());
        // Three ends: an error, nullopt for a label the library already holds, or a new id. Only
        // the last changes the list and reloads it. busy_ is cleared first, because the messages
        // wait for the user.
        answerOn(this, [this, added] {
            busy_ = false;
            enableControls();
            if (!added.ok())
                tell(tr("ライブラリに追加できません: %1").arg(added.error), true);
            else if (!added.value)
                tell(tr("このレーベルはもうライブラリにあります。"), false);
            else
                model_->reload();
            emit jobDone();
        });
    });
}

namespace {

// Set on a progress box whose job has ended.
constexpr char kProgressEnded[] = "plimoProgressEnded";

} // namespace

// Begins a job that shows its progress and marks the window busy; the box returned must be given
// to endProgress, which alone undoes that. The range 0 to 0 shows a moving bar until a total is
// known. Closing and resetting by itself are off, so the box stays up after the last step until
// the job really ends.
QProgressDialog* LibraryWindow::startProgress(const char* name, const QString& text) {
    busy_ = true;
    enableControls();
    // The flag is shared by all jobs, so a cancel of the last one must be cleared. busy_ keeps two
    // such jobs from running at once.
    cancel_->store(false);
    auto* progress = new QProgressDialog(this);
    progress->setObjectName(QLatin1String(name));
    progress->setWindowTitle(windowTitle());
    progress->setLabelText(text);
    progress->setCancelButtonText(tr("中止"));
    progress->setWindowModality(Qt::WindowModal);
    progress->setAutoClose(false);
    progress->setAutoReset(false);
    progress->setRange(0, 0);
    // A short job shows no window at all.
    progress->setMinimumDuration(400);
    progress->setValue(0);
    // Holds the flag itself and not the window, as the jobs do too.
    connect(progress, &QProgressDialog::canceled, this,
            [cancel = cancel_] { cancel->store(true); });
    return progress;
}

void LibraryWindow::endProgress(QProgressDialog* progress) {
    // Gone before a message comes up, which waits for the user. A modal box's setValue runs the
    // window's events, so the end can come inside a progress update: the updates still to run
    // are ignored, and reset stops the timer that would show the box once more.
    progress->setProperty(kProgressEnded, true);
    progress->reset();
    progress->hide();
    // Deleted later, not now: an update of this very box may still be running further up the
    // stack.
    progress->deleteLater();
    busy_ = false;
    enableControls();
}

void LibraryWindow::addFolder() {
    if (busy_ || !chooseFolder_)
        return;
    const std::optional<QString> folder = chooseFolder_(this);
    if (!folder)
        return;
    // Every answer of the job comes before its last one, which deletes the dialog.
    QProgressDialog* progress =
        startProgress("libraryAddProgress",
                      tr("%1 のレーベルを追加しています…").arg(QFileInfo(*folder).fileName()));

    const QString path = *folder;
    // The box belongs to the window's thread, so the job never touches it directly: each step is
    // sent over through answerOn. The value the progress function returns is what stops the
    // adding, false once the user has cancelled.
    jobs_->post([this, path, progress, cancel = cancel_](LibraryStore& store) {
        const LibraryAddReport report =
            store.addFiles({path}, [this, progress, cancel](qint64 done, qint64 total) {
                answerOn(this, [progress, done, total] {
                    if (progress->property(kProgressEnded).toBool())
                        return;
                    // The box counts in int, the store in qint64, so both numbers are held at
                    // INT_MAX.
                    progress->setRange(0, int(std::min<qint64>(total, INT_MAX)));
                    progress->setValue(int(std::min<qint64>(done, INT_MAX)));
                });
                return !cancel->load();
            });
        const bool cancelled = cancel->load();
        answerOn(this, [this, progress, report, cancelled] {
            endProgress(progress);
            // Done after a cancel too, since labels added before it may be in the store; the
            // summary gives their count in either case.
            model_->reload();
            QString text = cancelled ? tr("追加を中止しました。") + QLatin1Char('\n') : QString();
            text += tr("追加: %1 件\nスキップ（ライブラリにあるもの）: %2 件\n失敗: %3 件")
                        .arg(report.added)
                        .arg(report.skipped)
                        .arg(report.failed.size());
            int named = 0;
            for (const LibraryFailure& failure : report.failed) {
                // The test comes before the count goes up, so 15 failures are named and the 16th
                // ends the list. With 18 failures, 15 lines are followed by one that counts the
                // other 3; with exactly 15 there is no such line.
                if (named++ == kFailuresNamed) {
                    text += QLatin1Char('\n') +
                            tr("ほか %1 件").arg(report.failed.size() - kFailuresNamed);
                    break;
                }
                text += QLatin1Char('\n') +
                        QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(failure.file),
                                                     failure.reason);
            }
            tell(text, !report.failed.empty());
            emit jobDone();
        });
    });
}

// Writes the chosen labels to one PDF, either several cards to a sheet or one to a page. A label
// that cannot be exported is noted in failed, which travels through every step to the last
// message, and the others go on without it. The window stays busy from startProgress to
// endProgress, across all the changes of thread.
void LibraryWindow::exportChosen(bool sheet) {
    const std::vector<qint64> ids = chosenIds();
    if (ids.empty() || busy_)
        return;
    CommonDialog& files = context_.commonDialog;
    files.dialogTitle = sheet ? tr("シートに書き出し") : tr("PDFに書き出し");
    files.filter = tr("PDFファイル(*.pdf)|*.pdf");
    files.defaultExt = QStringLiteral("pdf");
    files.fileName = sheet ? QStringLiteral("sheet.pdf") : QStringLiteral("labels.pdf");
    files.cancelError = false;
    if (!files.showSave())
        return;
    QString path = files.fileName;
    // The ending is added, not exchanged, so what the user typed stays part of the name.
    if (exportFormatOf(path) != ExportFormat::Pdf)
        path += QStringLiteral(".pdf");

    QProgressDialog* progress = startProgress(
        "libraryExportProgress", tr("%1 枚のカードを書き出しています…").arg(ids.size()));
    // The labels are read on the jobs' thread; the standard font's rule asks the font catalogue,
    // which lives here; the drawing goes back to the thread.
    jobs_->post([this, ids, path, sheet, progress, cancel = cancel_](LibraryStore& store) {
        std::vector<std::pair<qint64, QByteArray>> read;
        QStringList failed;
        for (qint64 id : ids) {
            const StoreResult<std::optional<QByteArray>> bytes = store.labelFile(id);
            if (bytes.ok() && bytes.value)
                read.emplace_back(id, *bytes.value);
            else
                failed << (bytes.ok() ? tr("%1 番はもうありません").arg(id) : bytes.error);
        }
        answerOn(this, [this, read, failed, path, sheet, progress, cancel]() mutable {
            std::vector<SheetLabel> labels;
            for (const auto& [id, bytes] : read) {
                std::optional<LabelDocument> document = labelOf(bytes, context_.fonts);
                if (!document)
                    failed << tr("%1 番は読めません").arg(id);
                else if (!findCardGeometry(document->caseKind))
                    failed << tr("%1 番は形状「%2」のため印刷できません")
                                  .arg(id)
                                  .arg(document->caseKind);
                else
                    labels.push_back({std::move(*document), QImage()});
            }
            // Nothing has been written yet, so both ends leave without a file. The box goes before
            // the message, and a cancel is told in preference to an empty list.
            if (labels.empty() || cancel->load()) {
                endProgress(progress);
                if (cancel->load()) {
                    tell(tr("書き出しを中止しました。"), true);
                    emit jobDone();
                    return;
                }
                tell(tr("書き出すレーベルがありません。") + QLatin1Char('\n') +
                         failed.join(QLatin1Char('\n')),
                     true);
                emit jobDone();
                return;
            }
            jobs_->post([this, labels, failed, path, sheet, progress, cancel](LibraryStore&) {
                QString why;
                // The sheet is written in one call that is not given the cancel flag, so a cancel
                // during it does not stop it; the pages below look at the flag before each card.
                if (sheet) {
                    why = exportSheetFile(path, ExportFormat::Pdf, labels, false, false,
                                          kDefaultPaper, kDefaultPngDotsPerInch);
                } else {
                    why = writeExportFile(path, [&] {
                        // The title comes from the first label; the check above made sure that
                        // there is one.
                        return exportPdf(kDefaultPaper, exportTitleOf(labels.front().document),
                                         [&](PageSurface& surface) {
                                             // A new page is asked for before every card but the
                                             // first, so three cards ask twice. A cancel ends the
                                             // drawing as a failure, which is how it reaches why
                                             // and is told from a finished file below.
                                             for (std::size_t i = 0; i < labels.size(); ++i) {
                                                 if (cancel->load() ||
                                                     (i > 0 && !surface.newPage()))
                                                     return PrintCardResult::Failed;
                                                 const PrintCardResult drawn = printCardContent(
                                                     surface, labels[i].document, false, QImage());
                                                 if (drawn != PrintCardResult::Printed)
                                                     return drawn;
                                             }
                                             return surface.endDocument() ? PrintCardResult::Printed
                                                                          : PrintCardResult::Failed;
                                         });
                    });
                }
                // A file written whole stays, whenever the cancel came.
                const bool cancelled = !why.isEmpty() && cancel->load();
                // Only the number of labels comes back, not the labels, which can be large.
                answerOn(this, [this, why, failed, path, sheet, progress, cancelled,
                                count = labels.size()] {
                    endProgress(progress);
                    QString text;
                    if (cancelled)
                        text = tr("書き出しを中止しました。");
                    else if (!why.isEmpty())
                        text =
                            tr("%1 に書き出せません: %2").arg(QDir::toNativeSeparators(path), why);
                    else if (sheet)
                        text = tr("%1 枚のカードをシートに並べて %2 に書き出しました。")
                                   .arg(count)
                                   .arg(QDir::toNativeSeparators(path));
                    else
                        text = tr("%1 枚のカードを %2 に書き出しました（1 ページに 1 枚）。")
                                   .arg(count)
                                   .arg(QDir::toNativeSeparators(path));
                    if (!failed.isEmpty())
                        text += QLatin1Char('\n') + failed.join(QLatin1Char('\n'));
                    // Shown as a problem even when the file was written, if some label was left
                    // out: of five chosen with one unreadable, the text tells of four cards and
                    // adds the line for the fifth.
                    tell(text, cancelled || !why.isEmpty() || !failed.isEmpty());
                    emit jobDone();
                });
            });
        });
    });
}

// Asks first, and deletes only on a plain yes. One label that cannot be deleted does not stop the
// rest; the errors are gathered and told together.
void LibraryWindow::deleteChosen() {
    const std::vector<qint64> ids = chosenIds();
    if (ids.empty() || busy_)
        return;
    const MessageAnswer answer = context_.messages.show(
        {windowTitle(),
         tr("選んだ %n 枚のレーベルをライブラリから削除しますか？", nullptr, int(ids.size())),
         MessageIcon::Question, MessageButtons::YesNo});
    if (answer != MessageAnswer::Yes)
        return;
    busy_ = true;
    enableControls();
    jobs_->post([this, ids](LibraryStore& store) {
        QStringList failed;
        for (qint64 id : ids) {
            const StoreResult<bool> removed = store.remove(id);
            if (!removed.ok())
                failed << removed.error;
        }
        answerOn(this, [this, ids, failed] {
            busy_ = false;
            // Done for labels that could not be deleted as well: this drops only the picture kept
            // in memory, which is drawn again when its row next asks for it.
            for (qint64 id : ids)
                thumbnails_->forget(id);
            if (!failed.isEmpty())
                tell(tr("削除できませんでした: %1").arg(failed.join(QLatin1Char('\n'))), true);
            model_->reload();
            // The match list holds results of its own, which reloading the label list does not
            // touch, so the search is run again, without the typing delay.
            if (views_->currentWidget() == matchesView_)
                startSearch();
            enableControls();
            emit jobDone();
        });
    });
}

// The message waits for the user, so callers end their progress box and clear busy_ before they
// come here. problem changes only the icon.
void LibraryWindow::tell(const QString& text, bool problem) const {
    context_.messages.show({windowTitle(), text,
                            problem ? MessageIcon::Exclamation : MessageIcon::Information,
                            MessageButtons::Ok});
}

} // namespace plimo
