// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/label_store.h"
#include "database/record_cursor.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace plimo {

struct CommandContext;
class RecordNavigator;

inline constexpr TranslatedText kDatabaseWindowCaption{
    "plimo::DatabaseWindow", QT_TRANSLATE_NOOP("plimo::DatabaseWindow", "データベース操作")};

// frmDataBase: the label library beside the main window. Text1 shows the title of the current
// record and writes an edited title back into the record when the view moves away from it or
// the window closes; the navigator DataLabel moves through the view; the buttons search titles,
// add the label's texts as a new record, load the current record's texts into the label and
// delete the current record. A store that is read-only or not open keeps what would change it
// disabled.
class DatabaseWindow final : public QWidget {
    Q_OBJECT

public:
    // Takes over an opened (or failed) store; shows its first record. The window deletes itself
    // when it closes.
    DatabaseWindow(CommandContext& context, std::unique_ptr<LabelStore> store);
    ~DatabaseWindow() override;

    const LabelStore& store() const { return *store_; }
    // Opens the store again with open, and shows its first record, as a new window would.
    void reopen(const std::function<void(LabelStore&)>& open);
    const std::optional<LabelRecord>& currentRecord() const { return cursor_.current(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildControls();
    void enableForAccess();
    // The buttons for the store's access, and its first record, as a store just opened shows.
    void showFirstRecord();

    // Every move goes through here: the edited title is written into the record being left
    // first, and the move is called off when that fails, so that no edit is lost unseen.
    void move(const std::function<QString()>& step);
    bool writePendingTitle();
    void showCurrent();
    void showPosition();
    // Another copy of the program may have changed the file since the window last looked: the
    // record shown and its position are read anew, unless an edit of the title is pending, which
    // keeps its record and meets the change when it is written. True when the record shown is
    // another one now, or has another title.
    bool followChangesElsewhere();
    qint64 versionNow() const;

    void searchFromStart();
    void searchOnward();
    void addLabel();
    void loadRecord();
    void deleteRecord();

    void tell(const QString& text) const;
    void tellFailure(const QString& why) const;

    CommandContext& context_;
    std::unique_ptr<LabelStore> store_;
    RecordCursor cursor_;
    // The store's data_version when the window last read what it shows.
    qint64 seenVersion_ = -1;
    // Whether the store has the library's tables, where records added here keep their whole
    // label; learnt at the first add.
    bool libraryTablesChecked_ = false;
    bool libraryTablesReady_ = false;

    QPlainTextEdit* title_ = nullptr;
    RecordNavigator* navigator_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* delete_ = nullptr;
};

} // namespace plimo
