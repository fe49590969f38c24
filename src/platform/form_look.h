// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QWidget;

namespace plimo {

// The look and the twips layout that the program's own dialogs share: a yellow window, labels in
// yellow with the classic window-text colour (black, whatever the desktop's theme), and buttons,
// check boxes and option buttons in the window background colour of the desktop.
inline constexpr unsigned kFormYellowRgb = 0xFFFF00; // RGB 255, 255, 0

// A rectangle given in twips, in screen dots.
QRect twipsRect(int leftTwips, int topTwips, int widthTwips, int heightTwips);

// Places a window at its screen position and gives it its size, both in twips. The outer size is
// applied as the client size: the window system adds its frame outside it, so every control
// placed near the bottom or right edge stays inside.
void placeForm(QWidget& form, int leftTwips, int topTwips, int widthTwips, int heightTwips);

// Places a control inside its window.
void placeControl(QWidget& control, int leftTwips, int topTwips, int widthTwips, int heightTwips);

// The size of the desktop's font that the forms' twips were laid out for.
inline constexpr double kFormDesignFontPt = 9;

// With a desktop font larger than that, makes the form and its controls larger, all by one
// factor so that every control keeps its place among the others, as far as the font and the
// style need for every caption and every text box to hold its text; nothing changes where they
// all fit. The form's place on the screen stays.
void fitFormToItsTexts(QWidget& form);

// Gives the form and its current children the yellow look. Call it once every control exists,
// before a sample label takes its own colours.
void applyYellowLook(QWidget& form);

} // namespace plimo
