// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/command_slots.h"
#include "document/label_document.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>

class QAction;

namespace plimo {

// What one step of the history takes back: the whole label, and the file it is named after.
struct LabelSnapshot {
    LabelDocument document;
    QString fileName;
    QString fileDir;

    static LabelSnapshot of(const AppState& state) {
        return {state.document, state.session.fileName, state.session.fileDir};
    }
    bool operator==(const LabelSnapshot&) const = default;
};

// The undo history of the label. The commands know nothing of it: it runs each command that may
// change the label, compares the label before and after, and keeps one step when they differ. A
// save alone is no step, though it renames the label: taking it back would not take the file
// back. Undo and redo put the whole label in place and redraw the preview once.
class UndoHistory final : public QObject {
    Q_OBJECT

public:
    // The history keeps at most this many steps, and the labels its steps hold take at most the
    // budget; the oldest steps go first. A step costs the texts that differ between its label
    // before and after (texts the two share cost nothing), both sides counted, so a step of an
    // edit to a normal label costs a few kilobytes and a thousand of them fit; the newest step is
    // kept whatever it costs.
    static constexpr int kStepLimit = 1000;
    static constexpr qint64 kMemoryBudget = qint64(256) * 1024 * 1024;

    UndoHistory(AppState& state, std::function<void()> redraw, QObject* parent = nullptr,
                qint64 memoryBudget = kMemoryBudget);

    // Runs the command; one step named stepName when it changed the label. A command that throws
    // leaves the label as it was before it, and the exception goes on.
    void run(const QString& stepName, const std::function<void()>& command);
    // The same commands, each run through the history under its step name. Whatever one throws
    // (memory that runs out above all) is said in a message box, and the label stays as it was
    // before the command.
    CommandSlots recorded(const CommandSlots& commandSlots);

    // A change made while no command runs (the modeless database window loading a record), seen
    // when the window asks for a redraw: one step when the label differs from the last one known.
    void noteChange(const QString& stepName);
    // Takes the label as it is now as the last one known, without a step: the preview's own
    // fallbacks (a font that is not installed) are no edit of the user's.
    void settle();

    void undo() { stack_.undo(); }
    void redo() { stack_.redo(); }
    const QUndoStack& stack() const { return stack_; }
    // What the steps' labels take, as the budget counts it.
    qint64 storedBytes() const { return storedBytes_; }

    // 元に戻す and やり直し for the edit menu, named after the step they take back or do again and
    // disabled when there is none.
    // caption: the menu's own ("&U/元に戻す"), which the action follows with the step's name.
    QAction* createUndoAction(const QString& caption, QObject* parent);
    QAction* createRedoAction(const QString& caption, QObject* parent);

private:
    friend class LabelStep;
    void push(const QString& stepName, const LabelSnapshot& before, const LabelSnapshot& after,
              bool renames);
    void restore(const LabelSnapshot& snapshot, bool renames);
    void keepWithinBudget();

    AppState& state_;
    std::function<void()> redraw_;
    qint64 memoryBudget_;
    // Counted by the steps themselves as they come and go; before the stack, which deletes them.
    qint64 storedBytes_ = 0;
    QUndoStack stack_;
    LabelSnapshot known_;
    int running_ = 0;
};

// The name a command's step goes by in the edit menu ("タイトルの設定"); a per-side dialog names
// its side. Empty for the commands that never change the label.
QString stepNameOf(CommandSlot slot, const EditorSession& session);

} // namespace plimo
