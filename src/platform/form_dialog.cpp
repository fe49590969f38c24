// SPDX-License-Identifier: GPL-3.0-or-later
#include "form_dialog.h"

#include "platform/form_look.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace plimo {

namespace {

// An option button answers a click anywhere on its place, not only on its circle and caption:
// the places are wider than their captions, and the blank beside a short caption is part of it.
class OptionButton final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// A caption as a screen reader says it: without the accelerator mark, and with a doubled mark
// as the one it stands for.
QString withoutAccelerator(const QString& caption) {
    QString spoken;
    spoken.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
                spoken += caption[++i];
            continue;
        }
        spoken += caption[i];
    }
    return spoken.simplified();
}

// A label's caption as the name of the box it stands before, without the colon or equals sign
// that ends it on the form.
QString boxName(const QString& caption) {
    QString name = withoutAccelerator(caption);
    while (!name.isEmpty() && QStringLiteral(":：=＝").contains(name.back()))
        name.chop(1);
    return name.trimmed();
}

// Controls that show their own caption; every other kind is named by the label before it.
bool showsItsCaption(const QWidget& control) {
    return qobject_cast<const QLabel*>(&control) || qobject_cast<const QAbstractButton*>(&control);
}

// The label that stands before a control: on its row to its left, the nearest; where there is
// none, the nearest above it that starts over its left half, as a caption over a box or a column
// does. A caption's place often reaches under the box beside it, so its middle is what counts.
QLabel* labelBefore(const QWidget& control, const QList<QLabel*>& labels) {
    const QRect box = control.geometry();
    QLabel* left = nullptr;
    QLabel* above = nullptr;
    int leftGap = 0;
    int aboveGap = 0;
    for (QLabel* label : labels) {
        const QRect caption = label->geometry();
        const bool sameRow = caption.top() < box.bottom() && caption.bottom() > box.top();
        if (sameRow && caption.center().x() < box.left()) {
            const int gap = std::max(0, box.left() - caption.right());
            if (!left || gap < leftGap) {
                left = label;
                leftGap = gap;
            }
        } else if (caption.center().y() < box.top() && caption.right() > box.left() &&
                   caption.left() < box.left() + box.width() / 2) {
            const int gap = std::max(0, box.top() - caption.bottom());
            if (!above || gap < aboveGap) {
                above = label;
                aboveGap = gap;
            }
        }
    }
    return left ? left : above;
}

} // namespace

FormDialog::FormDialog(QWidget* parent, const QString& name, const QString& caption, Twips place,
                       DefaultButton defaultButton)
    : QDialog(parent), defaultButton_(defaultButton) {
    setObjectName(name);
    setWindowTitle(caption);
    placeForm(*this, place.left, place.top, place.width, place.height);
}

void FormDialog::place(QWidget& control, const QString& name, Twips place) {
    control.setObjectName(name);
    placeControl(control, place.left, place.top, place.width, place.height);
}

QLabel* FormDialog::addLabel(const QString& name, const QString& caption, Twips place,
                             Qt::Alignment alignment) {
    auto* label = new QLabel(caption, this);
    label->setAlignment(alignment);
    this->place(*label, name, place);
    return label;
}

QLineEdit* FormDialog::addTextBox(const QString& name, Twips place) {
    auto* box = new QLineEdit(this);
    this->place(*box, name, place);
    return box;
}

QPlainTextEdit* FormDialog::addMultiLineTextBox(const QString& name, Twips place) {
    auto* box = new QPlainTextEdit(this);
    box->setTabChangesFocus(true);
    this->place(*box, name, place);
    return box;
}

QComboBox* FormDialog::addComboBox(const QString& name, Twips place) {
    auto* box = new QComboBox(this);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // What the user types is what is stored: no completion from the list, which would turn a
    // typed "12" into "120min" or "cd" into "CD".
    box->setCompleter(nullptr);
    this->place(*box, name, place);
    return box;
}

QCheckBox* FormDialog::addCheckBox(const QString& name, const QString& caption, Twips place) {
    auto* box = new QCheckBox(caption, this);
    this->place(*box, name, place);
    return box;
}

QRadioButton* FormDialog::addOption(const QString& name, const QString& caption, Twips place) {
    auto* option = new OptionButton(caption, this);
    this->place(*option, name, place);
    return option;
}

QPushButton* FormDialog::addButton(const QString& name, const QString& caption, Twips place) {
    auto* button = new QPushButton(caption, this);
    // Where 了解 is the default button, the button that has the focus stands in for it, as in
    // the window system's own dialogs. Where there is none, Qt would make the first button the
    // default one as soon as the dialog shows.
    button->setAutoDefault(defaultButton_ == DefaultButton::Ok);
    this->place(*button, name, place);
    return button;
}

QPushButton* FormDialog::addOkButton(Twips place, const QString& name) {
    QPushButton* ok = addButton(name, tr("了解"), place);
    ok->setDefault(defaultButton_ == DefaultButton::Ok);
    connect(ok, &QPushButton::clicked, this, &FormDialog::confirm);
    return ok;
}

QPushButton* FormDialog::addCancelButton(Twips place) {
    QPushButton* cancel = addButton(QStringLiteral("cmdNG"), tr("取消"), place);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return cancel;
}

QLabel* FormDialog::addSampleLabel(Twips place) {
    QLabel* sample = addLabel(QStringLiteral("lblSample"), tr("Sample サンプル"), place);
    sample->setFrameStyle(QFrame::Box | QFrame::Plain);
    sample->setLineWidth(1);
    return sample;
}

void FormDialog::finishForm() {
    nameControls();
    applyYellowLook(*this);
    fitFormToItsTexts(*this);
    setFixedSize(size());
}

void FormDialog::nameControls() {
    QList<QLabel*> labels;
    for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!withoutAccelerator(label->text()).isEmpty())
            labels << label;
    }
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow() || !control->accessibleName().isEmpty())
            continue;
        // A caption names its own control as it stands when the screen reader asks, so that a
        // caption the dialog changes later is read as it is then.
        if (showsItsCaption(*control))
            continue;
        QLabel* label = labelBefore(*control, labels);
        if (!label)
            continue;
        control->setAccessibleName(boxName(label->text()));
        // The label's tie to its box, which is what a reader says for a drop-down box on this
        // desktop (its name there is what it shows). A caption with an accelerator mark would
        // start to show it underlined, so such a label keeps none.
        if (!label->text().contains(QLatin1Char('&')) && !label->buddy())
            label->setBuddy(control);
    }
}

void FormDialog::confirm() {
    if (writeFields())
        accept();
}

void FormDialog::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        event->accept();
        escapePressed();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A button that has the focus takes Enter as a click, as a default button would.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget());
            button && !button->isDefault() && button->isEnabled()) {
            event->accept();
            button->click();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

QList<QWidget*> FormDialog::tabStops() const {
    const QList<QRadioButton*> options = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool optionSelected = std::any_of(options.begin(), options.end(),
                                            [](const QRadioButton* o) { return o->isChecked(); });
    bool optionStop = false;
    QList<QWidget*> stops;
    // Children stand in the order they were added, which is the visual order.
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control || control->isWindow() || !(control->focusPolicy() & Qt::TabFocus) ||
            !control->isEnabled() || !control->isVisibleTo(this))
            continue;
        if (const auto* option = qobject_cast<QRadioButton*>(control)) {
            if (optionSelected ? !option->isChecked() : optionStop)
                continue;
            optionStop = true;
        }
        stops << control;
    }
    return stops;
}

bool FormDialog::focusNextPrevChild(bool next) {
    const QList<QWidget*> stops = tabStops();
    if (stops.isEmpty())
        return QDialog::focusNextPrevChild(next);
    // The focus may sit inside a control (an editable box's own line edit) or on an option
    // button that is not the group's stop.
    QWidget* current = focusWidget();
    while (current && current->parentWidget() != this)
        current = current->parentWidget();
    qsizetype at = stops.indexOf(current);
    if (at < 0 && qobject_cast<QRadioButton*>(current)) {
        const auto isOption = [](QWidget* stop) { return qobject_cast<QRadioButton*>(stop); };
        at = std::find_if(stops.begin(), stops.end(), isOption) - stops.begin();
    }
    const qsizetype count = stops.size();
    if (at < 0 || at >= count)
        at = next ? count - 1 : 0;
    QWidget* target = stops[(at + (next ? 1 : count - 1)) % count];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void showStoredText(QComboBox& box, const QString& stored) {
    box.setCurrentIndex(box.findText(stored, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box.setEditText(stored);
}

} // namespace plimo
