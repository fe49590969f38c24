// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

// A reason a user can act on, in the language of the program, for a failed system call.
QString describeOsError(int errorNumber);

} // namespace plimo
