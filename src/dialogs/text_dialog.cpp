/*
 * Builds dialogs from controls placed in twips and handles their Enter and Esc keys. A subclass
 * adds its controls through the add methods, which all go through place(), and calls finishForm()
 * after them. place() chains the focusable controls through lastInTabOrder_, so the order of the
 * add calls becomes the tab order. Two free functions convert multi-line text between its stored
 * form and the text box.
 */
#include "text_dialog.h"

#include "document/label_document.h"
#include "platform/form_look.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>

namespace plimo {

TextDialog::TextDialog(QWidget* parent, const QString& name, const QString& caption, Twips place)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    placeForm(*this, place.left, place.top, place.width, place.height);
}

void TextDialog::place(QWidget& control, const QString& name, Twips place) {
    control.setObjectName(name);
    placeControl(control, place.left, place.top, place.width, place.height);
    // Labels take no Tab focus and stay out of the chain; the first control that does take it only
    // starts the chain.
    if (control.focusPolicy() & Qt::TabFocus) {
        if (lastInTabOrder_)
            setTabOrder(lastInTabOrder_, &control);
        lastInTabOrder_ = &control;
    }
}

QLabel* TextDialog::addLabel(const QString& name, const QString& caption, Twips place) {
    auto* label = new QLabel(caption, this);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The parameter hides the method of the same name, hence this->.
    this->place(*label, name, place);
    return label;
}

QLineEdit* TextDialog::addTextBox(const QString& name, Twips place) {
    auto* box = new QLineEdit(this);
    this->place(*box, name, place);
    return box;
}

QPlainTextEdit* TextDialog::addMultiLineTextBox(const QString& name, Twips place) {
    auto* box = new QPlainTextEdit(this);
    box->setTabChangesFocus(true);
    this->place(*box, name, place);
    return box;
}

QPushButton* TextDialog::addButton(const QString& name, const QString& caption, Twips place) {
    auto* button = new QPushButton(caption, this);
    // Qt would otherwise make the first button the default one as soon as the dialog shows.
    button->setAutoDefault(false);
    this->place(*button, name, place);
    return button;
}

QCheckBox* TextDialog::addCheckBox(const QString& name, const QString& caption, Twips place) {
    auto* box = new QCheckBox(caption, this);
    this->place(*box, name, place);
    return box;
}

QRadioButton* TextDialog::addOption(const QString& name, const QString& caption, Twips place) {
    auto* option = new QRadioButton(caption, this);
    this->place(*option, name, place);
    return option;
}

QLabel* TextDialog::addSampleLabel(Twips place) {
    QLabel* sample =
        addLabel(QStringLiteral("lblSample"), QStringLiteral("Sample サンプル"), place);
    sample->setFrameStyle(QFrame::Box | QFrame::Plain);
    sample->setLineWidth(1);
    return sample;
}

void TextDialog::finishForm() {
    applyYellowLook(*this);
    setFixedSize(size());
}

void TextDialog::keyPressEvent(QKeyEvent* event) {
    // Keypad Enter arrives with KeypadModifier and counts as plain; any other modifier leaves the
    // key to QDialog.
    if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Escape:
        // Kept from QDialog, which would reject the dialog on Esc.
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
        // With no such button QDialog gets the key and clicks the default button if the dialog has
        // one.
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void setMultiLineText(QPlainTextEdit& box, const QString& stored) {
    QString text = stored;
    // CR LF has to go first: were the lone CR replaced before it, one stored line break would show
    // as two.
    text.replace(kLineBreak, QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    box.setPlainText(text);
}

QString multiLineText(const QPlainTextEdit& box) {
    // The raw text keeps what toPlainText would change (a no-break space stays one); paragraph
    // and line separators both end a line.
    QString text = box.document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    // Comes last, once each kind of break is a plain newline. Lines A and B come out as A CR LF B,
    // with no break added after B; a lone CR in the stored text returns as CR LF.
    text.replace(QLatin1Char('\n'), kLineBreak);
    return text;
}

} // namespace plimo
