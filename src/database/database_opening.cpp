// SPDX-License-Identifier: GPL-3.0-or-later
#include "database_opening.h"

#include "database/label_store.h"
#include "platform/message_sink.h"
#include "platform/wait_cursor.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QSettings>

namespace plimo {

namespace {

// A short import only shows the wait cursor; the progress window comes after this long.
constexpr int kProgressDelayMs = 500;

// The wait cursor and the dialog are locals, so they last until runAccessImport has returned its
// outcome and are gone before the caller shows a message about it.
AccessImportOutcome importWithProgress(const LabelDatabaseFiles& files, QWidget* parent) {
    const WaitCursor waiting;
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("accessImportProgress"));
    progress.setWindowTitle(kApplicationTitle);
    progress.setLabelText(
        QCoreApplication::translate("plimo::DatabaseOpening", "%1 のレコードを取り込んでいます…")
            .arg(QFileInfo(files.accessPath).fileName()));
    // The child cannot be stopped halfway with anything taken over; its own time limit ends it.
    progress.setCancelButton(nullptr);
    // An equal minimum and maximum make the dialog show a busy bar instead of a percentage.
    progress.setRange(0, 0);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(kProgressDelayMs);
    // The progress window's clock starts at its first value.
    progress.setValue(0);

    // Drawing goes on meanwhile; clicks and keys wait, so that no command starts halfway.
    return runAccessImport(files.importProgram, files.accessPath, files.storePath,
                           files.importTimeoutMs, QEventLoop::ExcludeUserInputEvents);
}

void tell(MessageSink& messages, const QString& text, MessageIcon icon) {
    messages.show({kApplicationTitle, text, icon, MessageButtons::Ok});
}

} // namespace

// Starts with fresh notices on each call, so the network folder notice can come again at the next
// opening; a caller that wants it once keeps its own DatabaseNoticesGiven.
void openLabelDatabase(LabelStore& store, const LabelDatabaseFiles& files, QWidget* parent,
                       MessageSink& messages) {
    DatabaseNoticesGiven notices;
    openLabelDatabase(store, files, parent, messages, notices);
}

// Works on its own copy of files. problem may be null and is written only when the location cannot
// be parsed, so a caller that tests it must pass in an empty string.
LabelDatabaseFiles withKeptLocation(LabelDatabaseFiles files, QString* problem) {
    if (files.settingsPath.isEmpty())
        return files;
    const QSettings settings(files.settingsPath, QSettings::IniFormat);
    const QString kept =
        settings.value(QLatin1String(kLibraryLocationSetting)).toString().trimmed();
    // A missing key and a value of nothing but spaces both end here, and the files stay as given.
    if (kept.isEmpty())
        return files;
    QString why;
    const std::optional<StoreLocation> location = parseStoreLocation(kept, &why);
    if (!location) {
        if (problem)
            *problem = why;
        return files;
    }
    if (location->engine == StoreEngine::Postgres) {
        files.server = *location;
    } else {
        files.storePath = location->path;
        // openLabelDatabase looks at server first, so one left set would win over the path just
        // taken from the settings.
        files.server.reset();
    }
    return files;
}

void openLabelDatabase(LabelStore& store, const LabelDatabaseFiles& files, QWidget* parent,
                       MessageSink& messages, DatabaseNoticesGiven& notices) {
    if (files.server) {
        // The connection waits a few seconds at most for a server that does not answer.
        const WaitCursor waiting;
        const StoreOpening opening = store.open(*files.server, files.busyTimeoutMs);
        if (!opening.message.isEmpty())
            tell(messages, opening.message, MessageIcon::Exclamation);
        return;
    }
    // Stays empty when no import was tried, which is different from an import that was tried and
    // failed.
    std::optional<AccessImportOutcome> imported;
    if (accessImportWanted(files.storePath, files.accessPath))
        imported = importWithProgress(files, parent);

    const StoreOpening opening = store.open(files.storePath, files.busyTimeoutMs);
    // The outcome is told only after the opening, because its text depends on the access gained: a
    // failed import with a ReadWrite store adds the line about starting empty, while with a
    // read-only or closed store the reason stands alone.
    if (imported) {
        QString text = imported->message;
        if (!imported->imported && opening.access == StoreAccess::ReadWrite)
            text = QCoreApplication::translate("plimo::DatabaseOpening",
                                               "%1\n空のデータベース %2 で始めます。")
                       .arg(text, QFileInfo(files.storePath).fileName());
        tell(messages, text,
             imported->imported ? MessageIcon::Information : MessageIcon::Exclamation);
    }
    if (!opening.message.isEmpty())
        tell(messages, opening.message, MessageIcon::Exclamation);
    if (!opening.notice.isEmpty() && !notices.networkFolder) {
        // Set in the caller's object, so later openings that pass the same notices skip this
        // message.
        notices.networkFolder = true;
        tell(messages, opening.notice, MessageIcon::Information);
    }
}

} // namespace plimo
