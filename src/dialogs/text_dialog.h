#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace plimo {

// The frame of the title, song list and standard text dialogs: a fixed yellow window at its
// twips place whose controls are added in their visual order, which is then the tab order too.
// Esc does only what the dialog makes of it; Enter presses the default button where the dialog
// has one, and otherwise only a button that has the focus, so that Enter in a text box never
// closes a dialog that has no default button.
class TextDialog : public QDialog {
    Q_OBJECT

protected:
    struct Twips {
        int left;
        int top;
        int width;
        int height;
    };

    TextDialog(QWidget* parent, const QString& name, const QString& caption, Twips place);

    QLabel* addLabel(const QString& name, const QString& caption, Twips place);
    QLineEdit* addTextBox(const QString& name, Twips place);
    QPlainTextEdit* addMultiLineTextBox(const QString& name, Twips place);
    QPushButton* addButton(const QString& name, const QString& caption, Twips place);
    QCheckBox* addCheckBox(const QString& name, const QString& caption, Twips place);
    QRadioButton* addOption(const QString& name, const QString& caption, Twips place);
    // "Sample サンプル" in a single border.
    QLabel* addSampleLabel(Twips place);
    // Gives the finished form its yellow look; call it once every control exists, before the
    // sample takes its own colours.
    void finishForm();

    // What Esc does; nothing unless the dialog says otherwise.
    virtual void escapePressed() {}

    void keyPressEvent(QKeyEvent* event) override;

private:
    void place(QWidget& control, const QString& name, Twips place);

    QWidget* lastInTabOrder_ = nullptr;
};

// A multi-line text as the document keeps it, lines separated by CR LF, and as a text box edits
// it.
void setMultiLineText(QPlainTextEdit& box, const QString& stored);
QString multiLineText(const QPlainTextEdit& box);

} // namespace plimo
