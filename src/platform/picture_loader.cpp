// SPDX-License-Identifier: GPL-3.0-or-later
#include "picture_loader.h"

#include "os_error.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plimo {

namespace {

PictureLoad failed(const QString& reason) {
    PictureLoad load;
    load.status = PictureLoad::Status::Failed;
    load.reason = reason;
    return load;
}

QString reasonForFileType(mode_t mode) {
    if (S_ISDIR(mode))
        return describeOsError(EISDIR);
    if (S_ISFIFO(mode) || S_ISSOCK(mode))
        return QCoreApplication::translate("plimo::PictureLoader",
                                           "パイプやソケットは画像として読み込めません");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("plimo::PictureLoader",
                                           "デバイスは画像として読み込めません");
    return QCoreApplication::translate("plimo::PictureLoader", "通常のファイルではありません");
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }

private:
    int fd_;
};

// Reads up to size bytes; a file that shrank meanwhile gives what it still holds.
bool readWhole(int fd, qint64 size, QByteArray& bytes, int& error) {
    bytes.resize(size);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, bytes.data() + done, size_t(size - done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            error = errno;
            return false;
        }
        if (got == 0)
            break;
        done += got;
    }
    bytes.resize(done);
    return true;
}

// What identifies one version of a file on disk. A picture is looked at again at every refresh of
// the card, and decoding it costs far more than the refresh; a saved edit changes the size or the
// modification time, and a file put in its place has another inode.
struct FileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    time_t modifiedSeconds = 0;
    long modifiedNanoseconds = 0;

    bool operator==(const FileVersion&) const = default;
};

FileVersion versionOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
            status.st_mtim.tv_nsec};
}

// The last few pictures decoded; a card shows one, the print path may load another meanwhile.
class DecodedPictures {
public:
    bool find(const FileVersion& version, QImage& image) {
        QMutexLocker lock(&mutex_);
        for (const Entry& entry : entries_) {
            if (entry.used && entry.version == version) {
                image = entry.image;
                return true;
            }
        }
        return false;
    }

    void keep(const FileVersion& version, const QImage& image) {
        QMutexLocker lock(&mutex_);
        entries_[next_] = {true, version, image};
        next_ = (next_ + 1) % entries_.size();
    }

private:
    struct Entry {
        bool used = false;
        FileVersion version;
        QImage image;
    };
    QMutex mutex_;
    std::array<Entry, 4> entries_;
    std::size_t next_ = 0;
};

DecodedPictures& decodedPictures() {
    static DecodedPictures pictures;
    return pictures;
}

// The bytes of JPEG files by the image decoded from each. An image's cache key changes whenever
// its pixels do, and a new image never gets an old key, so a key found here still stands for the
// file's picture. A sheet loads one picture per label before it draws any, so more are kept than
// the decoded pictures above, but never more than a bound of memory.
class JpegFiles {
public:
    QByteArray find(qint64 key) {
        QMutexLocker lock(&mutex_);
        for (const Entry& entry : entries_)
            if (entry.key == key)
                return entry.bytes;
        return {};
    }

    void keep(qint64 key, const QByteArray& bytes) {
        if (bytes.size() > kMaxBytes)
            return;
        QMutexLocker lock(&mutex_);
        for (const Entry& entry : entries_)
            if (entry.key == key)
                return;
        entries_.push_back({key, bytes});
        total_ += bytes.size();
        while (entries_.size() > kMaxEntries || total_ > kMaxBytes) {
            total_ -= entries_.front().bytes.size();
            entries_.erase(entries_.begin());
        }
    }

private:
    static constexpr std::size_t kMaxEntries = 32;
    static constexpr qint64 kMaxBytes = qint64(128) * 1024 * 1024;
    struct Entry {
        qint64 key = 0;
        QByteArray bytes;
    };
    QMutex mutex_;
    std::vector<Entry> entries_;
    qint64 total_ = 0;
};

JpegFiles& jpegFiles() {
    static JpegFiles files;
    return files;
}

// The card's picture is a bitmap, and these formats are decoded from the file's bytes alone. A
// vector picture is a document that names other files (an SVG's <image> is read from wherever it
// points, a pipe included, and blocks there) and may take minutes to draw; other plugins may hand
// the bytes to outside programs. So only what is on this list is decoded, by its own reader.
bool isBitmapFormat(const QByteArray& format) {
    static const QByteArray kBitmapFormats[] = {"bmp", "png",  "jpeg", "jpg",  "gif", "ico",
                                                "cur", "pbm",  "pgm",  "ppm",  "xbm", "xpm",
                                                "tif", "tiff", "webp", "wbmp", "tga"};
    return std::find(std::begin(kBitmapFormats), std::end(kBitmapFormats), format) !=
           std::end(kBitmapFormats);
}

bool isVectorFormat(const QByteArray& format) {
    return format == "svg" || format == "svgz" || format == "eps" || format == "epsf" ||
           format == "epsi" || format == "pdf";
}

PictureLoad decode(QByteArray& bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    if (isVectorFormat(format))
        return failed(
            QCoreApplication::translate("plimo::PictureLoader",
                                        "ベクター画像（%1）は挿絵にできません。ビットマップ画像を"
                                        "選んでください")
                .arg(QString::fromLatin1(format.toUpper())));
    if (!isBitmapFormat(format))
        return failed(QCoreApplication::translate("plimo::PictureLoader",
                                                  "画像ファイルとして読み込めません"));
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    PictureLoad load;
    load.image = reader.read();
    if (load.image.isNull())
        return failed(QCoreApplication::translate("plimo::PictureLoader",
                                                  "画像ファイルとして読み込めません"));
    load.status = PictureLoad::Status::Loaded;
    // A picture turned by its orientation tag would not be the file's picture any more.
    if ((format == "jpeg" || format == "jpg") &&
        reader.transformation() == QImageIOHandler::TransformationNone)
        jpegFiles().keep(load.image.cacheKey(), bytes);
    return load;
}

// The name is tried as it stands, so a relative one is found from the working directory as it is
// at this moment. Opening never waits: O_NONBLOCK lets a pipe with no writer open at once, and the
// file's type is checked on the open descriptor, so nothing can be swapped in between.
PictureLoad loadFrom(const QByteArray& path, int& openError) {
    openError = 0;
    Descriptor file(::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        openError = errno;
        return failed(describeOsError(openError));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0)
        return failed(describeOsError(errno));
    if (!S_ISREG(status.st_mode))
        return failed(reasonForFileType(status.st_mode));
    if (status.st_size > kMaxPictureBytes)
        return failed(QCoreApplication::translate("plimo::PictureLoader",
                                                  "ファイルが大きすぎます（%1 MiB まで）")
                          .arg(kMaxPictureBytes / (1024 * 1024)));

    const FileVersion version = versionOf(status);
    PictureLoad load;
    if (decodedPictures().find(version, load.image)) {
        load.status = PictureLoad::Status::Loaded;
        return load;
    }

    QByteArray bytes;
    int readError = 0;
    if (!readWhole(file.get(), status.st_size, bytes, readError))
        return failed(describeOsError(readError));

    load = decode(bytes);
    if (load.loaded())
        decodedPictures().keep(version, load.image);
    return load;
}

} // namespace

QByteArray pictureJpegBytes(const QImage& picture) {
    if (picture.isNull())
        return {};
    return jpegFiles().find(picture.cacheKey());
}

PictureLoad loadPicture(const QString& pictureFile) {
    if (pictureFile.isEmpty())
        return {};
    // A NUL would end the name early in the system call and open some other file.
    if (pictureFile.contains(QChar(0)))
        return failed(QCoreApplication::translate("plimo::PictureLoader",
                                                  "ファイル名に使えない文字が含まれています"));

    int openError = 0;
    PictureLoad load = loadFrom(QFile::encodeName(pictureFile), openError);
    if (openError == ENOENT && pictureFile == kDefaultPictureName) {
        const QString shipped = dataDirectory() + QLatin1Char('/') + kDefaultPictureName;
        load = loadFrom(QFile::encodeName(shipped), openError);
    }
    return load;
}

QString dataDirectory() {
    if (QCoreApplication::instance()) {
        const QString installed =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/plimo");
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return QStringLiteral(PLIMO_SOURCE_DATA_DIR);
}

} // namespace plimo
