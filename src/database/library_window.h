// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "database/library_store.h"
#include "database/store_location.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTimer;

namespace plimo {

struct CommandContext;
class LibraryListModel;
class LibraryMatchModel;
class LibraryThumbnails;
class LibraryWorker;

// The settings key of the library's location: a file, or a postgresql:// URI without password.
inline constexpr char kLibraryLocationKey[] = "library/location";

// The location the settings file at settingsPath keeps; the default store when it keeps none.
// A kept text that is no location (a password typed into the file by hand) is not used:
// problem says why, and the default is given.
StoreLocation keptLibraryLocation(const QString& settingsPath, QString* problem);
// Keeps the location typed; empty when kept, else why not (a URI with a password is refused
// and nothing is written).
QString keepLibraryLocation(const QString& settingsPath, const QString& text,
                            StoreLocation* location);

// How the window asks for a folder of label files; nothing when the user cancelled.
using FolderChooser = std::function<std::optional<QString>(QWidget* parent)>;

// frmLibrary: every label of the library with a picture of its card, one search field over the
// titles and both song lists, and what is done with the labels chosen: open one as the label,
// add the label or a folder of label files, export them as PDF or as a sheet, delete them. The
// store is read and written on threads of the window's own; the window deletes itself when it
// closes.
class LibraryWindow final : public QWidget {
    Q_OBJECT

public:
    LibraryWindow(CommandContext& context, QString settingsPath);
    ~LibraryWindow() override;

    void setFolderChooser(FolderChooser chooser) { chooseFolder_ = std::move(chooser); }
    const StoreLocation& location() const { return location_; }
    // What the window says of the store: how many labels, how many matches, or why it is not open.
    QString statusText() const;

signals:
    // The store answered its opening (problem empty when it opened).
    void storeOpened(const QString& problem);
    // The list was counted anew, the search answered, a job ended.
    void listReloaded();
    void searchAnswered();
    void jobDone();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void openStore(const StoreLocation& location);
    void applyLocation();
    void browseLocation();
    void enableControls();
    void showCount();
    void tellStatus(const QString& text);

    void startSearch();
    void takeMatches(quint64 serial, StoreResult<std::vector<LibraryMatch>> result);

    // The ids of the rows chosen in the view shown, in the view's order.
    std::vector<qint64> chosenIds() const;
    void openChosen();
    void openRecord(qint64 id, const QString& file);
    void addCurrent();
    void addFolder();
    void exportChosen(bool sheet);
    void deleteChosen();

    // A long job's progress, with its cancel; the window's buttons wait until it ends.
    QProgressDialog* startProgress(const char* name, const QString& text);
    void endProgress(QProgressDialog* progress);
    void tell(const QString& text, bool problem) const;

    CommandContext& context_;
    QString settingsPath_;
    StoreLocation location_;
    bool storeOpen_ = false;
    bool busy_ = false;
    FolderChooser chooseFolder_;
    std::shared_ptr<std::atomic<bool>> cancel_;
    std::atomic<quint64> latestSearch_{0};
    QString problem_;

    QLineEdit* locationText_ = nullptr;
    QLineEdit* searchText_ = nullptr;
    QLabel* status_ = nullptr;
    QStackedWidget* views_ = nullptr;
    QTableView* list_ = nullptr;
    QTableView* matchesView_ = nullptr;
    QTimer* searchDelay_ = nullptr;
    QList<QPushButton*> storeButtons_;

    std::unique_ptr<LibraryThumbnails> thumbnails_;
    std::unique_ptr<LibraryListModel> model_;
    std::unique_ptr<LibraryMatchModel> matches_;
    // Searching and opening, and the jobs that write or take long, each on a thread of its own.
    std::unique_ptr<LibraryWorker> reader_;
    std::unique_ptr<LibraryWorker> jobs_;
};

} // namespace plimo
