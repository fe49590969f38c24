// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_window.h"

#include "database/document_texts.h"
#include "database/library_store.h"
#include "database/record_navigator.h"
#include "document/command_slots.h"
#include "document/label_document.h"
#include "platform/form_look.h"
#include "platform/message_sink.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

#include <functional>

namespace plimo {

namespace {

// The editor keeps its lines apart by paragraph separators; the record by CR LF.
QString titleForEditor(const QString& title) {
    return QString(title).replace(kLineBreak, QStringLiteral("\n"));
}

// Far more than the box shows or a card holds. Laying out millions of characters to show two
// lines of them would freeze the window: a longer title is shown cut, and cannot be edited here.
constexpr qsizetype kLongestShownTitle = 4000;

QString shownPartOf(const QString& title) {
    qsizetype length = kLongestShownTitle;
    // Neither half of a character nor of a line break is shown alone.
    if (title.at(length - 1).isHighSurrogate() || title.at(length - 1) == QLatin1Char('\r'))
        --length;
    return title.left(length) + QStringLiteral("…");
}

QString titleFromEditor(const QPlainTextEdit& editor) {
    // The raw text, unlike toPlainText(), keeps a no-break space as it was typed.
    QString text = editor.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, kLineBreak);
    text.replace(QChar::LineSeparator, kLineBreak);
    return text;
}

QString navigatorCaption(const LabelStore& store) {
    const bool onServer = store.engine() == StoreEngine::Postgres;
    const QString name = store.name();
    switch (store.access()) {
    case StoreAccess::ReadWrite:
        return onServer ? DatabaseWindow::tr("データベース=%1").arg(name)
                        : DatabaseWindow::tr("データベースファイル=%1").arg(name);
    case StoreAccess::ReadOnly:
        return onServer ? DatabaseWindow::tr("データベース=%1（読み取り専用）").arg(name)
                        : DatabaseWindow::tr("データベースファイル=%1（読み取り専用）").arg(name);
    case StoreAccess::Closed:
        break;
    }
    if (onServer)
        return DatabaseWindow::tr("データベース=%1（開いていません）").arg(name);
    return DatabaseWindow::tr("データベースファイル=（開いていません）");
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int leftTwips,
                        int topTwips, int widthTwips) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    placeControl(*button, leftTwips, topTwips, widthTwips, 255);
    return button;
}

QString shownRecordChanged() {
    return DatabaseWindow::tr("このレコードはほかで変更されていたため、表示し直しました。");
}

} // namespace

DatabaseWindow::DatabaseWindow(CommandContext& context, std::unique_ptr<LabelStore> store)
    : QWidget(context.window, Qt::Window), context_(context), store_(std::move(store)),
      cursor_(*store_) {
    setObjectName(QStringLiteral("frmDataBase"));
    setWindowTitle(kDatabaseWindowCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    // The twips places were made for this font; wider ones cut the captions off.
    setFont(QFont(kDefaultFont, 9));
    buildControls();
    showFirstRecord();
}

DatabaseWindow::~DatabaseWindow() = default;

void DatabaseWindow::reopen(const std::function<void(LabelStore&)>& open) {
    // Nothing of the store that was open can be pending: it was not open for writing.
    open(*store_);
    libraryTablesChecked_ = false;
    cursor_.clear();
    navigator_->setCaption(navigatorCaption(*store_));
    showFirstRecord();
}

void DatabaseWindow::showFirstRecord() {
    enableForAccess();
    const qint64 version = versionNow();
    if (const QString why = cursor_.moveFirst(); !why.isEmpty())
        tellFailure(why);
    showCurrent();
    seenVersion_ = version;
}

void DatabaseWindow::buildControls() {
    placeForm(*this, 1545, 1680, 6210, 1815);
    setFixedSize(size());

    auto* titleLabel = new QLabel(tr("タイトル:"), this);
    titleLabel->setObjectName(QStringLiteral("Label1"));
    placeControl(*titleLabel, 120, 120, 735, 255);

    title_ = new QPlainTextEdit(this);
    title_->setObjectName(QStringLiteral("Text1"));
    title_->setTabChangesFocus(true);
    title_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    placeControl(*title_, 960, 120, 5175, 495);

    navigator_ = new RecordNavigator(this);
    navigator_->setObjectName(QStringLiteral("DataLabel"));
    placeControl(*navigator_, 960, 720, 5175, 285);
    connect(navigator_, &RecordNavigator::firstRequested, this,
            [this] { move([this] { return cursor_.moveFirst(); }); });
    connect(navigator_, &RecordNavigator::previousRequested, this,
            [this] { move([this] { return cursor_.movePrevious(); }); });
    connect(navigator_, &RecordNavigator::nextRequested, this,
            [this] { move([this] { return cursor_.moveNext(); }); });
    connect(navigator_, &RecordNavigator::lastRequested, this,
            [this] { move([this] { return cursor_.moveLast(); }); });

    auto* searchLabel = new QLabel(tr("検索文字 ="), this);
    searchLabel->setObjectName(QStringLiteral("Label2"));
    placeControl(*searchLabel, 120, 1080, 1095, 255);

    searchText_ = new QLineEdit(this);
    searchText_->setObjectName(QStringLiteral("Text2"));
    placeControl(*searchText_, 1320, 1080, 2055, 270);

    QPushButton* searchFromStart = makeButton(this, "Command5", tr("検索開始"), 3600, 1080, 1215);
    QPushButton* searchOnward = makeButton(this, "Command1", tr("次を検索"), 4920, 1080, 1215);
    add_ = makeButton(this, "Command2", tr("データベース追加"), 120, 1440, 1935);
    QPushButton* load = makeButton(this, "Command3", tr("データベース読込"), 2160, 1440, 1935);
    delete_ = makeButton(this, "Command4", tr("データベース削除"), 4200, 1440, 1935);

    connect(searchFromStart, &QPushButton::clicked, this, &DatabaseWindow::searchFromStart);
    connect(searchOnward, &QPushButton::clicked, this, &DatabaseWindow::searchOnward);
    connect(add_, &QPushButton::clicked, this, &DatabaseWindow::addLabel);
    connect(load, &QPushButton::clicked, this, &DatabaseWindow::loadRecord);
    connect(delete_, &QPushButton::clicked, this, &DatabaseWindow::deleteRecord);

    navigator_->setCaption(navigatorCaption(*store_));
}

void DatabaseWindow::enableForAccess() {
    const bool writable = store_->access() == StoreAccess::ReadWrite;
    add_->setEnabled(writable);
    delete_->setEnabled(writable);
}

void DatabaseWindow::showCurrent() {
    const std::optional<LabelRecord>& current = cursor_.current();
    const bool cut = current && current->title.size() > kLongestShownTitle;
    if (!current)
        title_->setPlainText(QString());
    else
        title_->setPlainText(titleForEditor(cut ? shownPartOf(current->title) : current->title));
    title_->document()->setModified(false);
    title_->setToolTip(cut ? tr("タイトルが長すぎるため、先頭の %L1 文字だけを表示して"
                                "います（ここでは編集できません）")
                                 .arg(kLongestShownTitle)
                           : QString());
    // Without a record, or without the right to write, there is nothing an edit could go into;
    // a title shown cut would lose its end.
    title_->setReadOnly(!current || cut || store_->access() != StoreAccess::ReadWrite);
    showPosition();
}

void DatabaseWindow::showPosition() {
    const StoreResult<RecordPosition> position = cursor_.position();
    navigator_->setPositionText(position.ok() ? position.value.text() : QString());
}

qint64 DatabaseWindow::versionNow() const {
    const StoreResult<qint64> version = store_->dataVersion();
    return version.ok() ? version.value : -1;
}

bool DatabaseWindow::followChangesElsewhere() {
    const qint64 version = versionNow();
    if (version == seenVersion_)
        return false;
    seenVersion_ = version;
    if (title_->document()->isModified()) {
        showPosition();
        return false;
    }
    const std::optional<LabelRecord> before = cursor_.current();
    if (const QString why = cursor_.refresh(); !why.isEmpty()) {
        tellFailure(why);
        return false;
    }
    showCurrent();
    const std::optional<LabelRecord>& after = cursor_.current();
    if (before.has_value() != after.has_value())
        return true;
    return before && (before->id != after->id || before->title != after->title);
}

bool DatabaseWindow::writePendingTitle() {
    if (!title_->document()->isModified() || !cursor_.current())
        return true;
    const QString edited = titleFromEditor(*title_);
    StoreResult<TitleWrite> written = cursor_.writeTitleOverShown(edited);
    if (written.ok() && written.value == TitleWrite::ChangedElsewhere) {
        const MessageAnswer answer = context_.messages.show(
            {kApplicationTitle,
             tr("このレコードのタイトルは、表示したあとにほかで変更されています。\n"
                "変更したタイトルで上書きしますか？"),
             MessageIcon::Question, MessageButtons::YesNo});
        if (answer != MessageAnswer::Yes) {
            // The other change stands; the window shows it from the next record shown on.
            title_->document()->setModified(false);
            if (const QString why = cursor_.refresh(); !why.isEmpty())
                tellFailure(why);
            return true;
        }
        const StoreResult<bool> overwritten = cursor_.writeTitle(edited);
        written = {overwritten.value ? TitleWrite::Written : TitleWrite::Gone, overwritten.error};
    }
    if (!written.ok()) {
        tellFailure(tr("タイトルの変更を書き込めませんでした（%1）").arg(written.error));
        return false;
    }
    title_->document()->setModified(false);
    if (written.value == TitleWrite::Gone)
        tell(tr("このレコードはほかで削除されていたため、タイトルの変更は書き込まれ"
                "ませんでした。"));
    return true;
}

void DatabaseWindow::move(const std::function<QString()>& step) {
    // Moves go by keys, so a record deleted elsewhere still leads to its neighbours: what the
    // window shows is read anew after the step, and counts as seen from before it.
    const qint64 version = versionNow();
    if (!writePendingTitle())
        return;
    if (const QString why = step(); !why.isEmpty())
        tellFailure(why);
    showCurrent();
    seenVersion_ = version;
}

void DatabaseWindow::searchFromStart() {
    const QString text = searchText_->text();
    move([this, &text] { return cursor_.findFirst(text); });
}

void DatabaseWindow::searchOnward() {
    const QString text = searchText_->text();
    move([this, &text] { return cursor_.findNext(text); });
}

void DatabaseWindow::addLabel() {
    // The placeholders reach the label only once the record holding them is stored.
    LabelDocument filled = context_.state.document;
    const LabelRecord texts = takeTextsForAdd(filled);
    // The record keeps the whole label of the moment beside it, for the library, in the same
    // transaction: both are stored, or neither. A store whose library tables cannot be made (a
    // server without pg_trgm) still takes the record, as it always has.
    if (!libraryTablesChecked_) {
        libraryTablesChecked_ = true;
        libraryTablesReady_ = ensureLibraryTables(store_->database(), store_->engine()).isEmpty();
    }
    std::function<QString(qint64)> wholeLabel;
    if (libraryTablesReady_) {
        wholeLabel = [this, &filled](qint64 id) {
            return insertWholeLabel(store_->database(), store_->engine(), id, filled, QString());
        };
    }
    bool stored = false;
    move([&] {
        const QString why = cursor_.add(texts, wholeLabel);
        stored = why.isEmpty();
        return why;
    });
    if (!stored)
        return;
    LabelDocument& document = context_.state.document;
    if (document.title == texts.title && document.sideASongs == texts.sideA &&
        document.sideBSongs == texts.sideB)
        return;
    loadRecordTexts(texts, document);
    context_.state.refreshPreview();
}

void DatabaseWindow::loadRecord() {
    // The label takes only what the user saw.
    if (followChangesElsewhere()) {
        tell(shownRecordChanged());
        return;
    }
    // A load does not leave the record: the label takes it as stored, and an edit in Text1 stays
    // pending until the record is left.
    const StoreResult<std::optional<LabelRecord>> record = cursor_.reread();
    if (!record.ok()) {
        tellFailure(record.error);
        return;
    }
    if (!record.value) {
        tell(kNoRecordMessage);
        return;
    }
    loadRecordTexts(*record.value, context_.state.document);
    context_.state.refreshPreview();
}

void DatabaseWindow::deleteRecord() {
    // Only the record the user saw is deleted.
    if (followChangesElsewhere()) {
        tell(shownRecordChanged());
        return;
    }
    if (!cursor_.current()) {
        tell(kNoRecordMessage);
        return;
    }
    // The record goes, and an edit of its title with it.
    const qint64 version = versionNow();
    if (const QString why = cursor_.removeCurrent(); !why.isEmpty()) {
        tellFailure(why);
        return;
    }
    showCurrent();
    seenVersion_ = version;
}

void DatabaseWindow::closeEvent(QCloseEvent* event) {
    // Closing cannot wait for a store that refuses the edit: the user has been told.
    writePendingTitle();
    event->accept();
}

void DatabaseWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Coming back to the window shows what other copies did meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        followChangesElsewhere();
}

void DatabaseWindow::tell(const QString& text) const {
    context_.messages.show({kApplicationTitle, text, MessageIcon::None, MessageButtons::Ok});
}

void DatabaseWindow::tellFailure(const QString& why) const {
    context_.messages.show({kApplicationTitle, why, MessageIcon::Exclamation, MessageButtons::Ok});
}

} // namespace plimo
