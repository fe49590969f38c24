// SPDX-License-Identifier: GPL-3.0-or-later
#include "undo_history.h"

#include "platform/console.h"
#include "platform/message_sink.h"

#include <QAction>
#include <QCoreApplication>
#include <QScopeGuard>
#include <QUndoCommand>

#include <exception>
#include <memory>
#include <new>
#include <variant>
#include <vector>

namespace plimo {

namespace {

QString namedCaption(const QString& caption, const QString& stepName) {
    return stepName.isEmpty() ? caption : caption + QStringLiteral(": ") + stepName;
}

// The step object, its two snapshots and its name, beyond the texts.
constexpr qint64 kStepOverhead = 1024;

qint64 textBytes(const QString& text) {
    return qint64(std::max(text.size(), text.capacity())) * qint64(sizeof(QChar));
}

// What one text of a step adds: nothing while before and after share it (an unchanged field is
// one block of memory for every step and the label itself), else both versions.
qint64 changedBytes(const QString& before, const QString& after) {
    if (before.constData() == after.constData())
        return 0;
    return textBytes(before) + textBytes(after);
}

qint64 stepBytes(const LabelSnapshot& before, const LabelSnapshot& after) {
    qint64 bytes = kStepOverhead + changedBytes(before.fileName, after.fileName) +
                   changedBytes(before.fileDir, after.fileDir);
    for (const DocumentField& field : documentFields())
        if (const auto* text = std::get_if<QString LabelDocument::*>(&field.member))
            bytes += changedBytes(before.document.**text, after.document.**text);
    return bytes;
}

} // namespace

// One step: the label before and after. The command has already run when the step is pushed,
// so the first redo, which QUndoStack runs at once, has nothing to do.
class LabelStep final : public QUndoCommand {
public:
    LabelStep(UndoHistory& history, const QString& name, LabelSnapshot before, LabelSnapshot after,
              bool renames)
        : QUndoCommand(name), history_(history), before_(std::move(before)),
          after_(std::move(after)), renames_(renames), bytes_(stepBytes(before_, after_)) {
        history_.storedBytes_ += bytes_;
    }
    ~LabelStep() override { history_.storedBytes_ -= bytes_; }

    // The same step again, for a stack that is rebuilt without its oldest steps.
    LabelStep* copy() const { return new LabelStep(history_, text(), before_, after_, renames_); }
    qint64 bytes() const { return bytes_; }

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
    bool renames_;
    qint64 bytes_;
    bool pushed_ = false;
};

UndoHistory::UndoHistory(AppState& state, std::function<void()> redraw, QObject* parent,
                         qint64 memoryBudget)
    : QObject(parent), state_(state), redraw_(std::move(redraw)), memoryBudget_(memoryBudget),
      known_(LabelSnapshot::of(state)) {
    stack_.setUndoLimit(kStepLimit);
}

void UndoHistory::run(const QString& stepName, const std::function<void()>& command) {
    const LabelSnapshot before = LabelSnapshot::of(state_);
    {
        ++running_;
        const auto done = qScopeGuard([this] { --running_; });
        try {
            command();
        } catch (...) {
            // Half a command is no edit: the label goes back to what it was. The copies share
            // their texts, so putting them back asks for no memory.
            state_.document = before.document;
            state_.session.fileName = before.fileName;
            state_.session.fileDir = before.fileDir;
            if (running_ == 1)
                known_ = before;
            throw;
        }
    }
    if (running_ > 0)
        return;
    const LabelSnapshot after = LabelSnapshot::of(state_);
    if (!stepName.isEmpty() && after != before) {
        const bool renames = after.fileName != before.fileName || after.fileDir != before.fileDir;
        push(stepName, before, after, renames);
    }
    known_ = after;
}

CommandSlots UndoHistory::recorded(const CommandSlots& commandSlots) {
    const auto inner = std::make_shared<const CommandSlots>(commandSlots);
    CommandSlots recorded;
    for (int i = 0; i < kCommandSlotCount; ++i) {
        const auto slot = CommandSlot(i);
        if (!commandSlots.filled(slot))
            continue;
        recorded.fill(slot, [this, slot, inner](CommandContext& context) {
            // Caught here, before Qt's signal that started the command: an exception that
            // passes through Qt's own frames leaks what they held.
            QString reason;
            try {
                run(stepNameOf(slot, context.state.session), [&] { inner->run(slot, context); });
                return;
            } catch (const std::bad_alloc&) {
                reason = outOfMemoryReason();
            } catch (const std::exception& error) {
                reason = tr("思わぬ誤りで操作を取りやめました（%1）")
                             .arg(QString::fromLocal8Bit(error.what()));
            } catch (...) {
                reason = tr("思わぬ誤りで操作を取りやめました");
            }
            context.messages.show({kApplicationTitle, tr("%1。ラベルは元のままです。").arg(reason),
                                   MessageIcon::Exclamation, MessageButtons::Ok});
            redraw_();
        });
    }
    return recorded;
}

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

void UndoHistory::settle() {
    if (running_ == 0)
        known_ = LabelSnapshot::of(state_);
}

void UndoHistory::push(const QString& stepName, const LabelSnapshot& before,
                       const LabelSnapshot& after, bool renames) {
    stack_.push(new LabelStep(*this, stepName, before, after, renames));
    keepWithinBudget();
}

void UndoHistory::keepWithinBudget() {
    if (storedBytes_ <= memoryBudget_ || stack_.count() < 2)
        return;
    // QUndoStack drops old steps only by their number, so the stack is built again from the
    // newest steps that fit. It is rebuilt down to three quarters of the budget, so that the
    // steps that follow do not rebuild it each time. A push has just dropped every step that
    // could be done again: all of them are done.
    const qint64 target = memoryBudget_ / 4 * 3;
    int first = stack_.count() - 1;
    qint64 kept = static_cast<const LabelStep*>(stack_.command(first))->bytes();
    while (first > 0) {
        const qint64 bytes = static_cast<const LabelStep*>(stack_.command(first - 1))->bytes();
        if (kept + bytes > target)
            break;
        kept += bytes;
        --first;
    }
    std::vector<std::unique_ptr<LabelStep>> steps;
    steps.reserve(size_t(stack_.count() - first));
    for (int i = first; i < stack_.count(); ++i)
        steps.emplace_back(static_cast<const LabelStep*>(stack_.command(i))->copy());
    stack_.clear();
    for (std::unique_ptr<LabelStep>& step : steps)
        stack_.push(step.release());
}

void UndoHistory::restore(const LabelSnapshot& snapshot, bool renames) {
    state_.document = snapshot.document;
    if (renames) {
        state_.session.fileName = snapshot.fileName;
        state_.session.fileDir = snapshot.fileDir;
    }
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
    QObject::connect(&stack, &QUndoStack::indexChanged, action, follow);
    QObject::connect(&stack, &QUndoStack::cleanChanged, action, follow);
    QObject::connect(action, &QAction::triggered, &stack, take);
    return action;
}

} // namespace

QAction* UndoHistory::createUndoAction(const QString& caption, QObject* parent) {
    return createStepAction(stack_, parent, caption, QStringLiteral("mnuUndo"),
                            &QUndoStack::canUndo, &QUndoStack::undoText, &QUndoStack::undo);
}

QAction* UndoHistory::createRedoAction(const QString& caption, QObject* parent) {
    return createStepAction(stack_, parent, caption, QStringLiteral("mnuRedo"),
                            &QUndoStack::canRedo, &QUndoStack::redoText, &QUndoStack::redo);
}

QString stepNameOf(CommandSlot slot, const EditorSession& session) {
    const QString& side = session.editSide;
    switch (slot) {
    case CommandSlot::NewLabel:
        return QCoreApplication::translate("plimo::UndoHistory", "新規");
    case CommandSlot::FileSelection:
        // A save changes no label; it only names the file the label went to.
        return session.fileMode == QStringLiteral("読込")
                   ? QCoreApplication::translate("plimo::UndoHistory", "読込")
                   : QString();
    case CommandSlot::CsvLoad:
        return QCoreApplication::translate("plimo::UndoHistory", "CSV読込");
    case CommandSlot::StandardText:
        return QCoreApplication::translate("plimo::UndoHistory", "標準文字の設定");
    case CommandSlot::CaseStyle:
        return QCoreApplication::translate("plimo::UndoHistory", "形状の設定");
    case CommandSlot::TapeTime:
        return QCoreApplication::translate("plimo::UndoHistory", "テープ時間の設定");
    case CommandSlot::TapeBias:
        return QCoreApplication::translate("plimo::UndoHistory", "テープ・バイアスの設定");
    case CommandSlot::Title:
        return QCoreApplication::translate("plimo::UndoHistory", "タイトルの設定");
    case CommandSlot::NoiseReduction:
        return QCoreApplication::translate("plimo::UndoHistory", "%1面のノイズリダクションの設定")
            .arg(side);
    case CommandSlot::Date:
        return QCoreApplication::translate("plimo::UndoHistory", "%1面の日付の設定").arg(side);
    case CommandSlot::Source:
        return QCoreApplication::translate("plimo::UndoHistory", "%1面の音源の設定").arg(side);
    case CommandSlot::Songs:
        return QCoreApplication::translate("plimo::UndoHistory", "%1面の曲名の設定").arg(side);
    case CommandSlot::Picture:
        return QCoreApplication::translate("plimo::UndoHistory", "挿絵の設定");
    case CommandSlot::TrackImport:
        return QCoreApplication::translate("plimo::UndoHistory", "%1面の曲目の取込").arg(side);
    case CommandSlot::TrackImportBoth:
        return QCoreApplication::translate("plimo::UndoHistory", "曲目の取込");
    case CommandSlot::CsvSave:
    case CommandSlot::Database:
    case CommandSlot::Quit:
    case CommandSlot::PrintWithoutPicture:
    case CommandSlot::PrintWithPicture:
    case CommandSlot::PrintSetup:
    case CommandSlot::PrintPreview:
    case CommandSlot::PrintCalibration:
    case CommandSlot::PrintSheet:
    case CommandSlot::Library:
    case CommandSlot::About:
    case CommandSlot::Help:
    case CommandSlot::CloseDatabaseWindow:
        return {};
    }
    return {};
}

} // namespace plimo
