// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

namespace plimo {

// What every window of the program needs before the first one opens: Qt's own Japanese texts
// for its buttons and dialogs, the Windows Japanese font families drawn with their IPA stand-ins,
// and the program's name and icon.
void prepareApplication(QApplication& application);

} // namespace plimo
