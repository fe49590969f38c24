// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace plimo {

struct CommandContext;

// The illustration command (mnuPicture "&Z/挿絵", a click on Picture1): CMDialog1's open dialog
// for a bitmap, shown in Picture1 at once and named in pictureFile. Cancel changes nothing; a file
// that is no picture empties pictureFile while Picture1 keeps what it showed until the next
// refresh. No message in any case.
void runPictureCommand(CommandContext& context);

} // namespace plimo
