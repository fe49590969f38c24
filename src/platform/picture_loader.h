// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

namespace plimo {

// Pictures are read whole into memory; anything bigger is not an illustration.
inline constexpr qint64 kMaxPictureBytes = qint64(64) * 1024 * 1024;

// The illustration a new label names; the program ships one in its data folder.
inline const QString kDefaultPictureName = QStringLiteral("default.bmp");

struct PictureLoad {
    enum class Status { Loaded, Empty, Failed };
    Status status = Status::Empty;
    QImage image;   // set when Loaded
    QString reason; // set when Failed: one line for the user

    bool loaded() const { return status == Status::Loaded; }
};

// Loads the picture a label names: Windows bitmaps and the other bitmap formats Qt's image plugins
// read (PNG, JPEG, GIF, TIFF, ...), told apart by their content. Vector pictures (SVG) are refused
// with a reason that says so: they can name other files, which their reader would open. A
// relative name is taken from the working directory; exactly "default.bmp" that is missing there
// comes from the data folder. Only regular files up to kMaxPictureBytes are opened, so a name that
// points at a device, a pipe, a folder or a huge file fails at once instead of hanging. An empty
// name gives Empty. The file is opened every time, so a picture that went away fails as it should,
// but it is decoded again only when its size, modification time or inode changed.
PictureLoad loadPicture(const QString& pictureFile);

// The file's own bytes when picture came from a JPEG file through loadPicture and is that very
// image still (any copy of it, unchanged, drawn as the file shows it): an export can then embed
// the file instead of a new encoding of its pixels. Empty otherwise. The bytes of the last few
// JPEG pictures loaded are kept for this, within a bound of memory.
QByteArray pictureJpegBytes(const QImage& picture);

// Where the program's own files (help, default picture) live: share/plimo beside the installed
// program, else the data folder of the source tree it was built from.
QString dataDirectory();

} // namespace plimo
