// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader, from the bytes of a file. It may change only the title and the two song lists,
// and what it read must come back from a save of it: every text with one more line break at its
// end (the format's own rule), the double quote saved as the full-width one.
#include "document/csv_file.h"

#include <QStringList>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

using plimo::LabelDocument;

constexpr std::array<QString LabelDocument::*, 3> kTexts = {
    &LabelDocument::title, &LabelDocument::sideASongs, &LabelDocument::sideBSongs};

// A label whose other fields are all set, so that a reader that touches one shows.
LabelDocument startingLabel() {
    LabelDocument document;
    document.titleFont = QStringLiteral("font");
    document.caseKind = QStringLiteral("case");
    document.pictureFile = QStringLiteral("picture.bmp");
    document.titleSize = 12;
    document.titleOffset = 1.5f;
    document.titleBackColor = 0x123456;
    document.showSidePrefix = 1;
    return document;
}

// What a save of text and a load of that file give back; nullopt when the text holds a line that
// is the section marker, which ends its section early by the format's own rule and moves the rest
// of the file on by one section.
std::optional<QString> afterSaveAndLoad(const QString& text) {
    if (text.split(plimo::kLineBreak).contains(plimo::kCsvSectionEnd))
        return std::nullopt;
    QString back = text;
    back.replace(QLatin1Char('"'), QChar(0xFF02));
    return back + plimo::kLineBreak;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_csv_file: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const LabelDocument before = startingLabel();
    LabelDocument document = before;
    const plimo::LoadResult loaded =
        plimo::decodeCsvFile(document, QByteArrayView(data, static_cast<qsizetype>(size)));

    LabelDocument othersOnly = document;
    for (QString LabelDocument::*text : kTexts)
        othersOnly.*text = before.*text;
    if (!(othersOnly == before))
        fail("the reader changed a field other than the title and the song lists");
    if (!loaded.loaded()) {
        if (loaded.reason.isEmpty())
            fail("a failed read gave no reason");
        return 0;
    }

    QByteArray saved;
    if (!plimo::encodeCsvFile(document, saved).saved)
        return 0; // more lines than the format holds: refused before anything is written
    LabelDocument again = before;
    if (!plimo::decodeCsvFile(again, saved).loaded())
        fail("a CSV file the program wrote cannot be read back");
    for (QString LabelDocument::*text : kTexts) {
        const std::optional<QString> expected = afterSaveAndLoad(document.*text);
        if (!expected)
            break;
        if (again.*text != *expected)
            fail("a text changed on its way through a CSV save and load");
    }
    return 0;
}
