// SPDX-License-Identifier: GPL-3.0-or-later
// The illustration's path, from the bytes of a picture file: the file is written where a label
// could name it and loaded as the card loads it, through every image plugin the program has.
#include "scratch_file.h"

#include "platform/picture_loader.h"

#include <QGuiApplication>
#include <QImageReader>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_picture: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program decodes pictures with its application object in place; it lives as long as the
    // process.
    static QGuiApplication application(*argc, *argv);
    // Qt loads its image plugins once and keeps them: loaded here, they do not count against the
    // first input that needs one.
    QImageReader::supportedImageFormats();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plimo::fuzz::ScratchFile file(QStringLiteral("picture.bmp"));
    file.write(data, size);
    const plimo::PictureLoad load = plimo::loadPicture(file.path());
    switch (load.status) {
    case plimo::PictureLoad::Status::Loaded:
        if (load.image.isNull())
            fail("a picture counted as loaded has no image");
        break;
    case plimo::PictureLoad::Status::Failed:
        if (load.reason.isEmpty())
            fail("a picture that failed gave no reason");
        break;
    case plimo::PictureLoad::Status::Empty:
        fail("a named picture came back as no picture at all");
    }
    return 0;
}
