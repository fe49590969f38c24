// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace plimo {

// The frame that the program's own dialogs are built on: a fixed yellow window at its twips place
// whose controls are added in their visual order, which is then the tab order too. 了解 writes the
// dialog's fields and closes; 取消 and the close box close without writing. Esc does only what
// the dialog makes of it. Enter on a button presses it; anywhere else it presses 了解 when that is
// the default button and does nothing otherwise, so that Enter in a text box never closes a
// dialog that has no default button.
class FormDialog : public QDialog {
    Q_OBJECT

protected:
    struct Twips {
        int left;
        int top;
        int width;
        int height;
    };

    enum class DefaultButton { Ok, None };

    FormDialog(QWidget* parent, const QString& name, const QString& caption, Twips place,
               DefaultButton defaultButton);

    // Captions stand at the top of their place unless the dialog centres them on its boxes.
    QLabel* addLabel(const QString& name, const QString& caption, Twips place,
                     Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop);
    QLineEdit* addTextBox(const QString& name, Twips place);
    QPlainTextEdit* addMultiLineTextBox(const QString& name, Twips place);
    // An editable drop-down box that never adds what is typed to its list.
    QComboBox* addComboBox(const QString& name, Twips place);
    QCheckBox* addCheckBox(const QString& name, const QString& caption, Twips place);
    QRadioButton* addOption(const QString& name, const QString& caption, Twips place);
    QPushButton* addButton(const QString& name, const QString& caption, Twips place);
    // A control that the frame makes no kind of itself (a list box, a drop-down list), made with
    // the dialog as its parent. It is placed and named as the others and takes its turn for Tab.
    template <typename Control>
    Control* addControl(Control* control, const QString& name, Twips place) {
        this->place(*control, name, place);
        return control;
    }
    // "了解", named cmdOK unless the dialog has always named it otherwise; it confirms.
    QPushButton* addOkButton(Twips place, const QString& name = QStringLiteral("cmdOK"));
    // cmdNG "取消", which closes without writing.
    QPushButton* addCancelButton(Twips place);
    // "Sample サンプル" in a single border.
    QLabel* addSampleLabel(Twips place);
    // Gives the finished form its yellow look and names its boxes for screen readers; call it
    // once every control exists, before a sample takes its own colours. A box without a label
    // before it is named by the dialog itself (setAccessibleName), before or after this.
    void finishForm();

    // What 了解 does: runs writeFields and closes when it succeeds.
    void confirm();
    // Copies the controls into the document. False keeps the dialog open with nothing written.
    virtual bool writeFields() = 0;
    // What Esc does; nothing unless the dialog says otherwise.
    virtual void escapePressed() {}

    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // A box, list or drop-down box is named by the caption of the label that stands before it,
    // unless the dialog has named it.
    void nameControls();
    void place(QWidget& control, const QString& name, Twips place);
    // The controls that Tab stops at, in their visual order. The option buttons are one stop, at
    // the selected one (the first when none is), as a group of option buttons has always been.
    QList<QWidget*> tabStops() const;

    DefaultButton defaultButton_;
};

// Puts a stored text into an editable drop-down box: the list's position is the entry that is
// exactly that text, or none, so that the opened list and the arrow keys start from what is shown.
void showStoredText(QComboBox& box, const QString& stored);

// How a command opens one of the program's dialogs: it loads when it is made, runs modally and is
// destroyed when the command returns.
template <typename Dialog, typename... Arguments> void openModal(Arguments&&... arguments) {
    Dialog dialog(std::forward<Arguments>(arguments)...);
    dialog.exec();
}

} // namespace plimo
