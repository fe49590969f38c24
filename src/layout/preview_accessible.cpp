// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_accessible.h"

#include "layout/preview_widget.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include <array>

namespace plimo {

namespace {

// This order decides each child's index, since child() and childCount() work on the list that
// clickableParts filters from it. A control left out here never becomes a child, even if it can be
// clicked. The three boxes of an alignment group stand side by side because they take the same
// place in the reading order, whichever of them shows.
constexpr std::array kPartOrder = {
    u"txtT",   u"txtTC",  u"txtTR", u"Label8", u"Label9",   u"Label3", u"Label1",
    u"Label4", u"Label6", u"txtA",  u"txtAC",  u"txtAR",    u"Label2", u"Label5",
    u"Label7", u"txtB",   u"txtBC", u"txtBR",  u"Picture1",
};

// One part of the card: it lives as long as the card's interface and asks the widget for all
// it says, so that a part the layout hides or moves is read as it is now.
class CardPartAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CardPartAccessible(PreviewWidget* widget, QString controlName)
        : widget_(widget), controlName_(std::move(controlName)) {}

    // Validity follows the layout: the interface stays registered while its control is hidden or
    // disabled, and turns valid again when the control comes back.
    bool isValid() const override { return widget_ && control(); }
    // No QObject stands behind a part, so Qt cannot derive the window or the parent from one; the
    // two methods below answer from the widget instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return widget_ ? widget_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return widget_ ? QAccessible::queryAccessibleInterface(widget_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            return cardPartName(controlName_);
        case QAccessible::Description:
            // What the part shows on the card: the label's own text, never translated.
            if (const PreviewControl* shown = control())
                return shown->text;
            return {};
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        const PreviewControl* shown = control();
        if (!widget_ || !shown)
            return {};
        // The edges are rounded, not the width, so boxes that share an edge in millimetres also
        // meet in pixels. A QRect made from two points includes both corners, hence the -1. At
        // 3.78 dots per mm, a box from 10 to 15 mm runs from pixel 38 to 56 and is 19 wide.
        const double dotsPerMm = widget_->dotsPerMm();
        const QRect local(
            QPoint(qRound(shown->box.leftMm * dotsPerMm), qRound(shown->box.topMm * dotsPerMm)),
            QPoint(qRound(shown->box.rightMm() * dotsPerMm) - 1,
                   qRound(shown->box.bottomMm() * dotsPerMm) - 1));
        // Accessibility rectangles are in screen coordinates, so the corner is mapped and the size
        // kept.
        return QRect(widget_->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        // Only the widget's visibility counts here; a part hidden by the layout shows up through
        // isValid() and by its absence from the card's children.
        if (!widget_ || !widget_->isVisible())
            state.invisible = true;
        state.focusable = true;
        // Keyboard focus stays with the widget, which names the part it stands on, so both must
        // hold.
        state.focused = widget_ && widget_->hasFocus() && widget_->currentPart() == controlName_;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast to the second base has to happen before the pointer becomes void*, as that base
        // lies at another address than the object itself.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // The press returns at once and the click follows: what it opens is modal, and a reader
    // waiting for its answer until the dialog closed would hang.
    void doAction(const QString& actionName) override {
        if (actionName != pressAction() || !widget_)
            return;
        // The widget is the context object, so Qt drops the queued call if the widget is destroyed
        // first. The lambda copies the pointer and the name rather than this, because the part may
        // be deleted before the call runs.
        QMetaObject::invokeMethod(
            widget_.data(),
            [widget = widget_, name = controlName_] {
                if (widget)
                    widget->activateControl(name);
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    const QString& controlName() const { return controlName_; }

private:
    // The control while it shows and takes a click, else null.
    const PreviewControl* control() const {
        const PreviewControl* found = widget_ ? widget_->model().find(controlName_) : nullptr;
        return found && found->visible && found->enabled ? found : nullptr;
    }

    // Becomes null when the widget is destroyed, which the methods test for, as a reader may still
    // ask afterwards.
    QPointer<PreviewWidget> widget_;
    QString controlName_;
};

// The card as a pane. Its child list is worked out from the model at each question, while the
// interface made for a part is kept by name, so a part's index may shift but its object stays the
// same.
class PreviewAccessible final : public QAccessibleWidget {
public:
    explicit PreviewAccessible(PreviewWidget* widget)
        : QAccessibleWidget(widget, QAccessible::Pane) {}

    ~PreviewAccessible() override {
        // Deleting by id takes each part out of Qt's cache and frees it, so no part outlives the
        // card's interface.
        for (QAccessible::Id id : std::as_const(parts_))
            QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text kind) const override {
        // A name set on the widget wins over this one.
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QCoreApplication::translate("plimo::CardPart", "カード");
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return int(shownParts().size()); }
    QAccessibleInterface* focusChild() const override {
        const QString current = preview().currentPart();
        // The current part may have been hidden by a later layout; then no child has the focus.
        return preview().hasFocus() && shownParts().contains(current) ? part(current) : nullptr;
    }
    QAccessibleInterface* child(int index) const override {
        const QStringList shown = shownParts();
        // The index counts shown parts only: with txtT showing and no seal labels, index 1 is
        // Label3.
        return index >= 0 && index < shown.size() ? part(shown[index]) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (auto it = parts_.begin(); it != parts_.end(); ++it) {
            // Children are compared by identity, which works because part() returns the same
            // object for a name. One that was made earlier but is hidden now gives -1 through
            // indexOf.
            if (QAccessible::accessibleInterface(it.value()) == child)
                return int(shownParts().indexOf(it.key()));
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QString name = preview().controlAt(preview().mapFromGlobal(QPoint(x, y)));
        // The point may hit a control that has no reader's name, such as a line; that counts as no
        // child.
        return name.isEmpty() || cardPartName(name).isEmpty() ? nullptr : part(name);
    }

private:
    PreviewWidget& preview() const { return *static_cast<PreviewWidget*>(widget()); }

    QStringList shownParts() const { return clickableParts(preview().model()); }

    QAccessibleInterface* part(const QString& name) const {
        if (const auto found = parts_.constFind(name); found != parts_.constEnd())
            return QAccessible::accessibleInterface(found.value());
        auto* made = new CardPartAccessible(&preview(), name);
        // Registering hands the object to Qt's cache; only the id is kept here, for later lookups
        // and for the destructor.
        parts_.insert(name, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Made as a reader first asks for them; the cache owns them, this deletes them with the card.
    mutable QHash<QString, QAccessible::Id> parts_;
};

} // namespace

QStringList clickableParts(const PreviewModel& model) {
    QStringList shown;
    for (const char16_t* name : kPartOrder) {
        const QString controlName = QString::fromUtf16(name);
        const PreviewControl* control = model.find(controlName);
        // A name the model does not know is skipped like a hidden one.
        if (control && control->visible && control->enabled)
            shown << controlName;
    }
    return shown;
}

QString cardPartName(const QString& controlName) {
    using Names = QHash<QString, const char*>;
    // The texts are looked up when a reader asks, so that they come in the language of the day.
    static const Names names = {
        {QStringLiteral("txtT"), QT_TRANSLATE_NOOP("plimo::CardPart", "タイトル")},
        {QStringLiteral("txtTC"), QT_TRANSLATE_NOOP("plimo::CardPart", "タイトル")},
        {QStringLiteral("txtTR"), QT_TRANSLATE_NOOP("plimo::CardPart", "タイトル")},
        {QStringLiteral("Label8"), QT_TRANSLATE_NOOP("plimo::CardPart", "シール1のタイトル")},
        {QStringLiteral("Label9"), QT_TRANSLATE_NOOP("plimo::CardPart", "シール2のタイトル")},
        {QStringLiteral("Label3"), QT_TRANSLATE_NOOP("plimo::CardPart", "テープ・バイアスと時間")},
        {QStringLiteral("Label1"), QT_TRANSLATE_NOOP("plimo::CardPart", "A面のNRと曲目")},
        {QStringLiteral("Label4"), QT_TRANSLATE_NOOP("plimo::CardPart", "A面の日付")},
        {QStringLiteral("Label6"), QT_TRANSLATE_NOOP("plimo::CardPart", "A面の音源")},
        {QStringLiteral("txtA"), QT_TRANSLATE_NOOP("plimo::CardPart", "A面の曲目")},
        {QStringLiteral("txtAC"), QT_TRANSLATE_NOOP("plimo::CardPart", "A面の曲目")},
        {QStringLiteral("txtAR"), QT_TRANSLATE_NOOP("plimo::CardPart", "A面の曲目")},
        {QStringLiteral("Label2"), QT_TRANSLATE_NOOP("plimo::CardPart", "B面のNRと曲目")},
        {QStringLiteral("Label5"), QT_TRANSLATE_NOOP("plimo::CardPart", "B面の日付")},
        {QStringLiteral("Label7"), QT_TRANSLATE_NOOP("plimo::CardPart", "B面の音源")},
        {QStringLiteral("txtB"), QT_TRANSLATE_NOOP("plimo::CardPart", "B面の曲目")},
        {QStringLiteral("txtBC"), QT_TRANSLATE_NOOP("plimo::CardPart", "B面の曲目")},
        {QStringLiteral("txtBR"), QT_TRANSLATE_NOOP("plimo::CardPart", "B面の曲目")},
        {QStringLiteral("Picture1"), QT_TRANSLATE_NOOP("plimo::CardPart", "挿絵")},
    };
    // An unknown name gives a null pointer and so an empty string, which childAt relies on to tell
    // parts from other controls. The context given to translate must match the one in the table,
    // or the translation is not found.
    const char* source = names.value(controlName);
    return source ? QCoreApplication::translate("plimo::CardPart", source) : QString();
}

QAccessibleInterface* previewAccessibleFactory(const QString&, QObject* object) {
    // The object's type decides, not the class name passed in, so a subclass of the widget gets
    // this interface too.
    if (auto* preview = qobject_cast<PreviewWidget*>(object))
        return new PreviewAccessible(preview);
    // Null lets Qt go on to its other factories.
    return nullptr;
}

} // namespace plimo
