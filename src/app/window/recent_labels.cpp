// SPDX-License-Identifier: GPL-3.0-or-later
#include "recent_labels.h"

#include "document/file_selection_dialog.h"
#include "document/label_document.h"
#include "platform/message_sink.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileInfo>
#include <QSettings>

namespace plimo {

namespace {

const QString kRecentKey = QStringLiteral("recent/labels");

// Notes whether the file-selection dialog that opens while it lives was confirmed: only a
// confirmed dialog saved or loaded its file, and the command itself does not tell.
class ConfirmWatch final : public QObject {
public:
    ConfirmWatch() { qApp->installEventFilter(this); }
    ~ConfirmWatch() override { qApp->removeEventFilter(this); }
    bool confirmed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->objectName() == kFileSelectionName) {
            if (auto* dialog = qobject_cast<QDialog*>(watched))
                connect(dialog, &QDialog::accepted, this, [this] { confirmed = true; });
        }
        return false;
    }

private:
    const QString kFileSelectionName = QStringLiteral("frmFilesel");
};

} // namespace

RecentLabels::RecentLabels(QString settingsPath) : settingsPath_(std::move(settingsPath)) {
}

QString RecentLabels::programSettingsPath() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("plimo"),
                     QStringLiteral("plimo"))
        .fileName();
}

QStringList RecentLabels::files() const {
    const QSettings settings(settingsPath_, QSettings::IniFormat);
    QStringList files;
    // A settings file edited by hand may hold anything: empty entries, doubles, too many.
    for (const QString& file : settings.value(kRecentKey).toStringList()) {
        if (!file.isEmpty() && !files.contains(file) && files.size() < kMaxFiles)
            files << file;
    }
    return files;
}

void RecentLabels::add(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return;
    const QString absolute = file.absoluteFilePath();
    QStringList list = files();
    list.removeAll(absolute);
    list.prepend(absolute);
    while (list.size() > kMaxFiles)
        list.removeLast();
    store(list);
}

void RecentLabels::remove(const QString& path) {
    QStringList list = files();
    if (list.removeAll(path) > 0)
        store(list);
}

void RecentLabels::store(const QStringList& files) {
    QSettings settings(settingsPath_, QSettings::IniFormat);
    settings.setValue(kRecentKey, files);
}

void noteStartupLabel(RecentLabels& recent, const QString& argument, const LoadResult& load,
                      const QString& path) {
    if (!argument.isEmpty() && load.loaded())
        recent.add(path);
}

bool loadLabelFile(AppState& state, const QString& path, MessageSink& messages) {
    const QFileInfo file(path);
    EditorSession& session = state.session;
    const EditorSession before = session;
    session.fileDir = file.absolutePath();
    if (!session.fileDir.endsWith(QLatin1Char('/')))
        session.fileDir += QLatin1Char('/');
    session.fileName = file.fileName();
    const QString problem = readSessionLabelFile(state, messages);
    if (problem.isEmpty())
        return true;
    session.fileDir = before.fileDir;
    session.fileName = before.fileName;
    messages.show({kApplicationTitle, fileFailureText(kLoadFailure, path, problem),
                   MessageIcon::Exclamation, MessageButtons::Ok});
    return false;
}

CommandSlots withRecentLabels(const CommandSlots& commandSlots, RecentLabels& recent) {
    CommandSlots noted = commandSlots;
    if (!commandSlots.filled(CommandSlot::FileSelection))
        return noted;
    noted.fill(CommandSlot::FileSelection, [commandSlots, &recent](CommandContext& context) {
        ConfirmWatch watch;
        commandSlots.run(CommandSlot::FileSelection, context);
        // Only a save or a load names a file that was written or read.
        const QString& mode = context.state.session.fileMode;
        if (watch.confirmed && (mode == kFileModeSave || mode == kFileModeLoad))
            recent.add(labelFilePath(context.state.session));
    });
    return noted;
}

} // namespace plimo
