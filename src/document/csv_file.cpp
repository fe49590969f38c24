// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv_file.h"

#include "document/cp932_codec.h"
#include "document/safe_save.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>
#include <optional>

namespace plimo {

namespace {

struct Section {
    QString LabelDocument::*text;
    const char* name; // as the user knows the text, translated where it is shown
};

constexpr std::array<Section, 3> kSections = {{
    {&LabelDocument::title, QT_TRANSLATE_NOOP("plimo::CsvFile", "タイトル")},
    {&LabelDocument::sideASongs, QT_TRANSLATE_NOOP("plimo::CsvFile", "A面の曲名")},
    {&LabelDocument::sideBSongs, QT_TRANSLATE_NOOP("plimo::CsvFile", "B面の曲名")},
}};

QString nameOf(const Section& section) {
    return QCoreApplication::translate("plimo::CsvFile", section.name);
}

// The lines of a text, cut at each carriage return and the line feed after it. A carriage return
// on its own inside the text still ends a line, but the character after it is kept: it is part of
// the text, not of a line break.
SaveResult cutIntoLines(const QString& text, const Section& section, QStringList& lines) {
    const qsizetype count = text.count(QLatin1Char('\r')) + 1;
    if (count > kCsvMaxLines)
        return SaveResult::failed(
            QCoreApplication::translate(
                "plimo::CsvFile", "%1が %2 行あります（CSVファイルに書けるのは %3 行までです）")
                .arg(nameOf(section))
                .arg(count)
                .arg(kCsvMaxLines));
    if (text.endsWith(QLatin1Char('\r')))
        return SaveResult::failed(
            QCoreApplication::translate("plimo::CsvFile",
                                        "%1が改行の途中（CR の後に LF がない）で終わっています")
                .arg(nameOf(section)));
    lines.clear();
    qsizetype from = 0;
    for (qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0;
         cr = text.indexOf(QLatin1Char('\r'), from)) {
        lines.append(text.mid(from, cr - from));
        from = cr + (text[cr + 1] == QLatin1Char('\n') ? 2 : 1);
    }
    lines.append(text.mid(from));
    return {};
}

void appendSection(QString& out, const QStringList& lines) {
    for (const QString& line : lines) {
        out.append(quotedItem(line));
        out.append(QLatin1Char(','));
    }
    out.append(QLatin1Char('"') + kCsvSectionEnd + QLatin1Char('"') + kLineBreak);
}

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isLineEnd(QChar c) {
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Reads the fields of a CSV text one by one. Line ends only separate fields, as commas do; an
// empty line is one empty field, and so is the place after a comma that nothing follows.
class FieldReader {
public:
    explicit FieldReader(const QString& text) : text_(text) {}

    // The next field without its quotes, or nullopt when the text has ended.
    std::optional<QString> next() {
        if (pos_ >= text_.size()) {
            if (!afterComma_)
                return std::nullopt;
            afterComma_ = false;
            rowEnded_ = true;
            return QString();
        }
        while (pos_ < text_.size() && isBlank(text_[pos_]))
            ++pos_;
        QString field = pos_ < text_.size() && text_[pos_] == QLatin1Char('"') ? quoted() : plain();
        endField();
        return field;
    }

private:
    QString plain() {
        const qsizetype start = pos_;
        while (pos_ < text_.size() && text_[pos_] != QLatin1Char(',') && !isLineEnd(text_[pos_]))
            ++pos_;
        qsizetype end = pos_;
        while (end > start && isBlank(text_[end - 1]))
            --end;
        return text_.mid(start, end - start);
    }

    // A quoted field runs to its closing quote, commas and line ends included; the characters
    // between the closing quote and the next comma or line end are not part of it. A quote that
    // never closes runs to the end of its line, so that one stray quote cannot swallow the rest of
    // the file. Each character is looked at once: what the field holds at its first line end is
    // kept for that case, and a scan that reaches the end of the text leaves every later quoted
    // field to close within its own quotes, so that no input makes the reader slow.
    QString quoted() {
        const qsizetype size = text_.size();
        QString field;
        qsizetype lineEnd = -1;        // where the first line end inside the field stands
        qsizetype lengthAtLineEnd = 0; // and how much of the field came before it
        qsizetype at = pos_ + 1;
        for (; at < size; ++at) {
            const QChar c = text_[at];
            if (c == QLatin1Char('"')) {
                if (at + 1 < size && text_[at + 1] == QLatin1Char('"')) {
                    field.append(c);
                    ++at;
                    continue;
                }
                break;
            }
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                if (lineEnd < 0) {
                    lineEnd = at;
                    lengthAtLineEnd = field.size();
                }
                // Line breaks inside a text are CR LF in the document, whatever the file used.
                if (c == QLatin1Char('\r') && at + 1 < size && text_[at + 1] == QLatin1Char('\n'))
                    ++at;
                field.append(kLineBreak);
                continue;
            }
            field.append(c);
        }
        if (at >= size) {
            if (lineEnd >= 0) {
                field.truncate(lengthAtLineEnd);
                pos_ = lineEnd;
            } else {
                pos_ = size;
            }
            return field;
        }
        pos_ = at + 1;
        while (pos_ < size && text_[pos_] != QLatin1Char(',') && !isLineEnd(text_[pos_]))
            ++pos_;
        return field;
    }

public:
    // Whether the field last read was the last of its row: a line end or the end of the text
    // closed it, not a comma.
    bool endedRow() const { return rowEnded_; }

    // Steps over the empty fields that follow up to the end of the row, when nothing else is left
    // on it: a spreadsheet pads every row to the widest one with such cells. A row that holds
    // anything further is left as it is, its empty fields included.
    void skipPadding() {
        if (rowEnded_)
            return;
        FieldReader ahead = *this;
        for (std::optional<QString> field = ahead.next(); field; field = ahead.next()) {
            if (!field->isEmpty())
                return;
            if (ahead.rowEnded_)
                break;
        }
        pos_ = ahead.pos_;
        afterComma_ = ahead.afterComma_;
        rowEnded_ = true;
    }

private:
    // Steps over the comma or the line end that closed the field.
    void endField() {
        afterComma_ = false;
        rowEnded_ = true;
        if (pos_ >= text_.size())
            return;
        if (text_[pos_] == QLatin1Char(',')) {
            ++pos_;
            afterComma_ = true;
            rowEnded_ = false;
            return;
        }
        if (text_[pos_] == QLatin1Char('\r') && pos_ + 1 < text_.size() &&
            text_[pos_ + 1] == QLatin1Char('\n'))
            ++pos_;
        ++pos_;
    }

    const QString& text_;
    qsizetype pos_ = 0;
    bool afterComma_ = false;
    bool rowEnded_ = true;
};

// Each text is emptied just before its section is read, so that a file that ends early leaves the
// texts before it replaced.
LoadResult readSections(LabelDocument& document, const QString& text) {
    FieldReader reader(text);
    for (const Section& section : kSections) {
        QString& target = document.*section.text;
        target.clear();
        std::optional<QString> field = reader.next();
        if (!field) {
            if (&section == &kSections.front())
                return LoadResult::failed(
                    QCoreApplication::translate("plimo::CsvFile", "ファイルが空です"));
            return LoadResult::failed(
                QCoreApplication::translate("plimo::CsvFile",
                                            "ファイルが途中で終わっています（%1がありません）")
                    .arg(nameOf(section)));
        }
        for (; field && *field != kCsvSectionEnd; field = reader.next()) {
            target.append(*field);
            target.append(kLineBreak);
        }
        if (field)
            reader.skipPadding();
    }
    return {};
}

} // namespace

SaveResult encodeCsvFile(const LabelDocument& document, QByteArray& bytes) {
    bytes.clear();
    // Every text is cut before anything is written, so that a text that does not fit leaves no
    // file behind.
    std::array<QStringList, kSections.size()> lines;
    for (size_t i = 0; i < kSections.size(); ++i) {
        const SaveResult cut = cutIntoLines(document.*kSections[i].text, kSections[i], lines[i]);
        if (!cut.saved)
            return cut;
    }
    QString text;
    for (const QStringList& section : lines)
        appendSection(text, section);

    bytes = encodeTextFile(text);
    // Lines of any length fit, but the reader turns away a file this large.
    if (const QString refusal = textFileSizeRefusal(bytes.size()); !refusal.isEmpty()) {
        bytes.clear();
        return SaveResult::failed(refusal);
    }
    return {};
}

SaveResult writeCsvFile(const QString& path, const LabelDocument& document) {
    QByteArray bytes;
    const SaveResult encoded = encodeCsvFile(document, bytes);
    if (!encoded.saved)
        return encoded;
    return replaceFileContents(path, bytes);
}

LoadResult decodeCsvFile(LabelDocument& document, QByteArrayView bytes) {
    const DecodedText decoded = decodeTextFile(bytes);
    LoadResult result = readSections(document, decoded.text);
    result.replacedBytes = decoded.replacedBytes;
    return result;
}

LoadResult readCsvFile(const QString& path, LabelDocument& document) {
    QByteArray bytes;
    const LoadResult opened = readTextFile(path, bytes);
    if (!opened.loaded())
        return opened;
    return decodeCsvFile(document, bytes);
}

QString csvReplacedBytesNote(const LoadResult& result) {
    if (result.replacedBytes == 0)
        return {};
    return QCoreApplication::translate(
               "plimo::CsvFile",
               "文字として読めないバイトが %1 個あり、「\uFFFD」に置き換えました。")
        .arg(result.replacedBytes);
}

MessageRequest csvFailureMessage(const QString& path, const QString& reason) {
    return {kApplicationTitle, path + QStringLiteral(": ") + reason, MessageIcon::Exclamation,
            MessageButtons::Ok};
}

} // namespace plimo
