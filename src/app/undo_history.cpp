// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo_history.h"

#include <QAction>
#include <QUndoCommand>

#include <memory>

namespace plimo {

namespace {

// Undo and redo work on whole label snapshots held by a QUndoStack. Commands go through run, which
// compares the label before and after; noteChange finds changes made outside a command by
// comparing with known_, the last state accounted for. Both end in push, while undoing or redoing
// ends in restore, which writes a snapshot back and redraws. Each of these paths brings known_ up
// to date, so a change is not recorded twice.
const QString kUndoCaption = QStringLiteral("&U/元に戻す");
const QString kRedoCaption = QStringLiteral("&R/やり直し");

// The step タイトルの設定 turns the undo caption into "&U/元に戻す: タイトルの設定"; an empty name leaves the bare
// caption.
QString namedCaption(const QString& caption, const QString& stepName) {
    return stepName.isEmpty() ? caption : caption + QStringLiteral(": ") + stepName;
}

} // namespace

// One step: the label before and after. The command has already run when the step is pushed,
// so the first redo, which QUndoStack runs at once, has nothing to do.
class LabelStep final : public QUndoCommand {
public:
    LabelStep(UndoHistory& history, const QString& name, LabelSnapshot before, LabelSnapshot after,
              bool renames)
        : QUndoCommand(name), history_(history), before_(std::move(before)),
          after_(std::move(after)), renames_(renames) {}

    void undo() override { history_.restore(before_, renames_); }
    void redo() override {
        if (pushed_)
            history_.restore(after_, renames_);
        pushed_ = true;
    }

private:
    UndoHistory& history_;
    LabelSnapshot before_;
    LabelSnapshot after_;
    // True when the step itself changed the file name or folder. Otherwise undo keeps the current
    // name, even if a save has changed it since.
    bool renames_;
    bool pushed_ = false;
};

UndoHistory::UndoHistory(AppState& state, std::function<void()> redraw, QObject* parent)
    : QObject(parent), state_(state), redraw_(std::move(redraw)), known_(LabelSnapshot::of(state)) {
    // QUndoStack takes a limit only while it is empty, so this comes before any push.
    stack_.setUndoLimit(kStepLimit);
}

// Commands may nest: running_ counts the depth and an inner call returns before recording, so the
// outermost call makes one step of the whole. An empty stepName or an unchanged label adds no
// step, but known_ still moves on.
void UndoHistory::run(const QString& stepName, const std::function<void()>& command) {
    const LabelSnapshot before = LabelSnapshot::of(state_);
    ++running_;
    command();
    --running_;
    if (running_ > 0)
        return;
    const LabelSnapshot after = LabelSnapshot::of(state_);
    if (!stepName.isEmpty() && after != before) {
        const bool renames = after.fileName != before.fileName || after.fileDir != before.fileDir;
        push(stepName, before, after, renames);
    }
    known_ = after;
}

// Wraps each filled slot so that its command goes through run; empty slots stay empty. The
// wrappers share one copy of the given slots, but they hold this, so the history must outlive
// them.
CommandSlots UndoHistory::recorded(const CommandSlots& commandSlots) {
    const auto inner = std::make_shared<const CommandSlots>(commandSlots);
    CommandSlots recorded;
    for (int i = 0; i < kCommandSlotCount; ++i) {
        const auto slot = CommandSlot(i);
        if (!commandSlots.filled(slot))
            continue;
        recorded.fill(slot, [this, slot, inner](CommandContext& context) {
            // The name is worked out before the command runs, from the file mode and side set at
            // that moment.
            run(stepNameOf(slot, context.state.session), [&] { inner->run(slot, context); });
        });
    }
    return recorded;
}

// While a command runs this does nothing, since the outermost run compares the whole label at its
// end.
void UndoHistory::noteChange(const QString& stepName) {
    if (running_ > 0)
        return;
    const LabelSnapshot now = LabelSnapshot::of(state_);
    if (now == known_)
        return;
    const bool renames = now.fileName != known_.fileName || now.fileDir != known_.fileDir;
    push(stepName, known_, now, renames);
    known_ = now;
}

// Accepts the present label as known without making a step, so a later noteChange does not record
// it.
void UndoHistory::settle() {
    if (running_ == 0)
        known_ = LabelSnapshot::of(state_);
}

void UndoHistory::push(const QString& stepName, const LabelSnapshot& before,
                       const LabelSnapshot& after, bool renames) {
    // The stack owns the step from here and drops any undone steps it replaces.
    stack_.push(new LabelStep(*this, stepName, before, after, renames));
}

void UndoHistory::restore(const LabelSnapshot& snapshot, bool renames) {
    state_.document = snapshot.document;
    if (renames) {
        state_.session.fileName = snapshot.fileName;
        state_.session.fileDir = snapshot.fileDir;
    }
    // Read back from the state, because without renames the file name can differ from the
    // snapshot's. Done before the redraw, so that a noteChange during it finds no difference.
    known_ = LabelSnapshot::of(state_);
    redraw_();
}

namespace {

// The edit menu's 元に戻す or やり直し: enabled, and naming the step, while the stack has one.
QAction* createStepAction(QUndoStack& stack, QObject* parent, const QString& caption,
                          const QString& objectName, bool (QUndoStack::*can)() const,
                          QString (QUndoStack::*text)() const, void (QUndoStack::*take)()) {
    auto* action = new QAction(caption, parent);
    action->setObjectName(objectName);
    const auto follow = [&stack, action, caption, can, text] {
        const bool possible = (stack.*can)();
        action->setEnabled(possible);
        action->setText(namedCaption(caption, possible ? (stack.*text)() : QString()));
    };
    follow();
    // The action is the context object, so the connection ends when the action is deleted.
    QObject::connect(&stack, &QUndoStack::indexChanged, action, follow);
    QObject::connect(&stack, &QUndoStack::cleanChanged, action, follow);
    QObject::connect(action, &QAction::triggered, &stack, take);
    return action;
}

} // namespace

QAction* UndoHistory::createUndoAction(QObject* parent) {
    return createStepAction(stack_, parent, kUndoCaption, QStringLiteral("mnuUndo"),
                            &QUndoStack::canUndo, &QUndoStack::undoText, &QUndoStack::undo);
}

QAction* UndoHistory::createRedoAction(QObject* parent) {
    return createStepAction(stack_, parent, kRedoCaption, QStringLiteral("mnuRedo"),
                            &QUndoStack::canRedo, &QUndoStack::redoText, &QUndoStack::redo);
}

// An empty result tells run to add no step. Where a side matters it leads the name: editSide "A"
// with Songs gives A面の曲名の設定.
QString stepNameOf(CommandSlot slot, const EditorSession& session) {
    const QString side = session.editSide + QStringLiteral("面の");
    switch (slot) {
    case CommandSlot::NewLabel:
        return QStringLiteral("新規");
    case CommandSlot::FileSelection:
        // A save changes no label; it only names the file the label went to.
        return session.fileMode == QStringLiteral("読込") ? QStringLiteral("読込") : QString();
    case CommandSlot::CsvLoad:
        return QStringLiteral("CSV読込");
    case CommandSlot::StandardText:
        return QStringLiteral("標準文字の設定");
    case CommandSlot::CaseStyle:
        return QStringLiteral("形状の設定");
    case CommandSlot::TapeTime:
        return QStringLiteral("テープ時間の設定");
    case CommandSlot::TapeBias:
        return QStringLiteral("テープ・バイアスの設定");
    case CommandSlot::Title:
        return QStringLiteral("タイトルの設定");
    case CommandSlot::NoiseReduction:
        return side + QStringLiteral("ノイズリダクションの設定");
    case CommandSlot::Date:
        return side + QStringLiteral("日付の設定");
    case CommandSlot::Source:
        return side + QStringLiteral("音源の設定");
    case CommandSlot::Songs:
        return side + QStringLiteral("曲名の設定");
    case CommandSlot::Picture:
        return QStringLiteral("挿絵の設定");
    case CommandSlot::TrackImport:
        return side + QStringLiteral("曲目の取込");
    case CommandSlot::TrackImportBoth:
        return QStringLiteral("曲目の取込");
    case CommandSlot::CsvSave:
    case CommandSlot::Database:
    case CommandSlot::Quit:
    case CommandSlot::PrintWithoutPicture:
    case CommandSlot::PrintWithPicture:
    case CommandSlot::PrintSetup:
    case CommandSlot::PrintPreview:
    case CommandSlot::PrintCalibration:
    case CommandSlot::PrintSheet:
    case CommandSlot::About:
    case CommandSlot::Help:
    case CommandSlot::CloseDatabaseWindow:
        return {};
    }
    return {};
}

} // namespace plimo
