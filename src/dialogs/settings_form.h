#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace plimo {

// The frame that the case style, tape and side settings dialogs share: a fixed yellow window at
// its twips place, 了解 as the default button that writes the dialog's fields and closes, 取消
// that closes without writing. Neither button is a cancel button, so Esc does nothing; the close
// box writes nothing either. Controls are added in their visual order, which is the tab order.
class SettingsForm : public QDialog {
    Q_OBJECT

protected:
    struct Twips {
        int left;
        int top;
        int width;
        int height;
    };

    SettingsForm(QWidget* parent, const QString& name, const QString& caption, Twips place);

    QLabel* addLabel(const QString& name, const QString& caption, Twips place);
    QRadioButton* addOption(const QString& name, const QString& caption, Twips place);
    // An editable drop-down box that never adds what is typed to its list.
    QComboBox* addComboBox(const QString& name, Twips place);
    QLineEdit* addTextBox(const QString& name, Twips place);
    QPushButton* addOkButton(Twips place);
    QPushButton* addCancelButton(Twips place);
    // Gives the finished form its yellow look; call it once every control exists.
    void finishForm();

    // Copies the controls into the document; 了解 calls it just before the dialog closes.
    virtual void writeFields() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void placeNamed(QWidget& control, const QString& name, Twips place);
    // The controls that Tab stops at, in their visual order. The option buttons are one stop, at
    // the selected one (the first when none is), as a group of option buttons has always been.
    QList<QWidget*> tabStops() const;
};

} // namespace plimo
