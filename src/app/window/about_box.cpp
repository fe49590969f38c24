// SPDX-License-Identifier: GPL-3.0-or-later
#include "about_box.h"

#include "app/window/toolbar_icons.h"
#include "app/window/window_controls.h"
#include "platform/form_look.h"

#include <QLabel>
#include <QPushButton>

namespace plimo {

// Builds the whole box in its constructor: a fixed-size form with a caption, the application icon
// and one default button that accepts the dialog. The window flags leave a title bar without a
// close button. The texts are fitted last, once the child widgets exist and have their geometry.
AboutBox::AboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About"));
    const QRect outer = twipsRect(1095, 1620, 4665, 4170);
    move(outer.topLeft());
    setFixedSize(outer.size());
    setAutoFillBackground(true);
    // The selector names this dialog, so the colour does not spread to the label and button inside
    // it; the label sets its own.
    setStyleSheet(QStringLiteral("QDialog#frmAbout { background-color: #80FF80; }"));

    auto* name = new QLabel(kMainWindowCaption, this);
    name->setObjectName(QStringLiteral("Label1"));
    name->setAlignment(Qt::AlignCenter);
    name->setAutoFillBackground(true);
    name->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
    name->setGeometry(twipsRect(360, 360, 3975, 375));

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image1"));
    const QRect imageRect = twipsRect(1920, 2160, 480, 480);
    image->setGeometry(imageRect);
    image->setPixmap(applicationIcon().pixmap(imageRect.size()));

    auto* ok = new QPushButton(tr("了解"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setGeometry(twipsRect(240, 3480, 1935, 495));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    fitFormToItsTexts(*this);
}

} // namespace plimo
