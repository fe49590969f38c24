// SPDX-License-Identifier: GPL-3.0-or-later
// The label data file reader, from the bytes of a file. A file that reads must also survive the
// way back: saved and read again it gives the same label, the one character the format cannot
// hold (a double quote, saved as the full-width one) aside.
#include "document/label_file.h"
#include "platform/message_sink.h"
#include "recording_message_sink.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

using plimo::LabelDocument;
using plimo::LoadResult;

// The label as a save and a load give it back.
LabelDocument asSaved(LabelDocument document) {
    for (const plimo::DocumentField& field : plimo::documentFields())
        if (auto* text = std::get_if<QString LabelDocument::*>(&field.member))
            (document.**text).replace(QLatin1Char('"'), QChar(0xFF02));
    return document;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_label_file: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LabelDocument document;
    plimo::RecordingMessageSink messages;
    const LoadResult loaded = plimo::decodeLabelFile(
        document, QByteArrayView(data, static_cast<qsizetype>(size)), messages);
    // The unknown header is the one failure the user is told of by the reader itself.
    const qsizetype expectedMessages = loaded.status == LoadResult::Status::UnknownHeader ? 1 : 0;
    if (messages.shown.size() != expectedMessages)
        fail("the reader showed a message it should not have, or none where it should");
    if (!loaded.loaded()) {
        if (loaded.reason.isEmpty())
            fail("a failed read gave no reason");
        return 0;
    }

    LabelDocument again;
    plimo::RecordingMessageSink none;
    if (!plimo::decodeLabelFile(again, plimo::encodeLabelFile(document), none).loaded())
        fail("a label that was read cannot be read back once saved");
    if (!(again == asSaved(document)))
        fail("a label that was read changed on its way through a save and a load");
    return 0;
}
