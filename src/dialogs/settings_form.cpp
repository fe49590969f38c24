/*
 * Builds fixed-size modal forms from named controls placed in twips, and gives them their own
 * keyboard handling. A form adds its controls in visual order and then calls finishForm; that
 * order is also the tab order, because tabStops walks the children as they were added. OK runs
 * writeFields and then accepts, while Cancel rejects without writing.
 */
#include "settings_form.h"

#include "platform/form_look.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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

} // namespace

SettingsForm::SettingsForm(QWidget* parent, const QString& name, const QString& caption,
                           Twips place)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    placeForm(*this, place.left, place.top, place.width, place.height);
}

void SettingsForm::placeNamed(QWidget& control, const QString& name, Twips place) {
    control.setObjectName(name);
    placeControl(control, place.left, place.top, place.width, place.height);
}

QLabel* SettingsForm::addLabel(const QString& name, const QString& caption, Twips place) {
    auto* label = new QLabel(caption, this);
    placeNamed(*label, name, place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QRadioButton* SettingsForm::addOption(const QString& name, const QString& caption, Twips place) {
    auto* option = new OptionButton(caption, this);
    placeNamed(*option, name, place);
    return option;
}

QComboBox* SettingsForm::addComboBox(const QString& name, Twips place) {
    auto* box = new QComboBox(this);
    box->setEditable(true);
    // An editable box would otherwise add typed text to its list when Enter is pressed; the list
    // keeps only the entries the form gave it.
    box->setInsertPolicy(QComboBox::NoInsert);
    placeNamed(*box, name, place);
    return box;
}

QLineEdit* SettingsForm::addTextBox(const QString& name, Twips place) {
    auto* box = new QLineEdit(this);
    placeNamed(*box, name, place);
    return box;
}

QPushButton* SettingsForm::addOkButton(Twips place) {
    auto* ok = new QPushButton(QStringLiteral("了解"), this);
    placeNamed(*ok, QStringLiteral("cmdOK"), place);
    ok->setDefault(true);
    // The fields are written before accept() ends the dialog, so whoever waits for the accepted
    // result already finds the new values.
    connect(ok, &QPushButton::clicked, this, [this] {
        writeFields();
        accept();
    });
    return ok;
}

QPushButton* SettingsForm::addCancelButton(Twips place) {
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    placeNamed(*cancel, QStringLiteral("cmdNG"), place);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return cancel;
}

void SettingsForm::finishForm() {
    applyYellowLook(*this);
    setFixedSize(size());
}

// QDialog rejects on Escape. Taking the plain key here keeps the form open; Escape with a modifier
// and all other keys still reach QDialog.
void SettingsForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Lists the controls Tab can reach, with the option buttons counting as a single stop: the ticked
// one, or the first usable one when none is ticked. With the third of five ticked, only the third
// is listed.
QList<QWidget*> SettingsForm::tabStops() const {
    const QList<QRadioButton*> options = findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    const bool optionSelected = std::any_of(options.begin(), options.end(),
                                            [](const QRadioButton* o) { return o->isChecked(); });
    bool optionStop = false;
    QList<QWidget*> stops;
    // Children stand in the order they were added, which is the visual order.
    for (QObject* child : children()) {
        auto* control = qobject_cast<QWidget*>(child);
        // isVisibleTo asks whether the control would show along with the form, so the list is also
        // right before the form itself is visible.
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

// Moves the focus one stop forwards or backwards and wraps at both ends. With four stops, Tab on
// index 3 gives (3 + 1) % 4 = 0, and Shift+Tab on index 0 gives (0 + 3) % 4 = 3.
bool SettingsForm::focusNextPrevChild(bool next) {
    const QList<QWidget*> stops = tabStops();
    if (stops.isEmpty())
        return QDialog::focusNextPrevChild(next);
    // The focus may sit inside a control (an editable box's own line edit) or on an option
    // button that is not the group's stop.
    QWidget* current = focusWidget();
    // Climbs to the form's direct child, since only direct children are in the list; without a
    // focused widget this ends at null.
    while (current && current->parentWidget() != this)
        current = current->parentWidget();
    qsizetype at = stops.indexOf(current);
    if (at < 0 && qobject_cast<QRadioButton*>(current)) {
        const auto isOption = [](QWidget* stop) { return qobject_cast<QRadioButton*>(stop); };
        // An unlisted option button counts as standing at the group's stop, so Tab leaves the
        // group. If no option is listed, the result equals the count and the range check below
        // catches it.
        at = std::find_if(stops.begin(), stops.end(), isOption) - stops.begin();
    }
    const qsizetype count = stops.size();
    // With no known position, Tab starts from the last stop and so lands on the first, and
    // Shift+Tab starts from the first and lands on the last.
    if (at < 0 || at >= count)
        at = next ? count - 1 : 0;
    QWidget* target = stops[(at + (next ? 1 : count - 1)) % count];
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

} // namespace plimo
