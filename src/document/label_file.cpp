// SPDX-License-Identifier: GPL-3.0-or-later
#include "label_file.h"

#include "document/cp932_codec.h"
#include "document/safe_save.h"
#include "platform/message_sink.h"

#include <QCoreApplication>

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace plimo {

namespace {

// Turns a label into the bytes of its data file and back. Writing runs through encodeLabelFile to
// replaceFileContents; reading runs through decodeLabelFile to readItems, which takes items from
// an ItemReader and parses each by the type of its target field. Both directions walk
// fileFields(), so kFileOrder alone fixes the order. The header decides how many fields are read,
// while writing uses the newest header and the full list. Reading sets pre-load values first and
// then overwrites them one by one, so a failure leaves a partly read document.
const QString kCurrentHeader = QStringLiteral("Plimo_v2.1_Data");
const QString kTrailer = QStringLiteral("End_of_Data");

// The fields in the order the file holds them, each with the name the user knows it by, for the
// messages; every version holds a prefix of this list.
struct FileField {
    // Must equal the name of a LabelDocument member: fileFields() looks it up, and the pointer it
    // gets is dereferenced when reading and writing.
    std::string_view code;
    const char* shownName; // translated where it is shown
};

// Positions are part of the file format, so an entry may be added at the end but not moved. The
// order is not that of LabelDocument: standardColor comes before titleForeColor here and after it
// there. showSidePrefix is left out because it is not saved.
constexpr std::array<FileField, 40> kFileOrder = {{
    {"title", QT_TRANSLATE_NOOP("plimo::LabelFile", "タイトル")},
    {"titleFont", QT_TRANSLATE_NOOP("plimo::LabelFile", "タイトルのフォント")},
    {"titleSize", QT_TRANSLATE_NOOP("plimo::LabelFile", "タイトルの文字サイズ")},
    {"titleBold", QT_TRANSLATE_NOOP("plimo::LabelFile", "タイトルの太字")},
    {"titleItalic", QT_TRANSLATE_NOOP("plimo::LabelFile", "タイトルの斜体")},
    {"titleAlign", QT_TRANSLATE_NOOP("plimo::LabelFile", "タイトルの配置")},
    {"caseKind", QT_TRANSLATE_NOOP("plimo::LabelFile", "ケースの種類")},
    {"tapeTime", QT_TRANSLATE_NOOP("plimo::LabelFile", "テープ時間")},
    {"tapeBias", QT_TRANSLATE_NOOP("plimo::LabelFile", "テープのバイアス")},
    {"sideANr", QT_TRANSLATE_NOOP("plimo::LabelFile", "A面のノイズ・リダクション")},
    {"sideADate", QT_TRANSLATE_NOOP("plimo::LabelFile", "A面の日付")},
    {"sideASource", QT_TRANSLATE_NOOP("plimo::LabelFile", "A面の音源")},
    {"sideASongs", QT_TRANSLATE_NOOP("plimo::LabelFile", "A面の曲名")},
    {"sideAFont", QT_TRANSLATE_NOOP("plimo::LabelFile", "A面のフォント")},
    {"sideASize", QT_TRANSLATE_NOOP("plimo::LabelFile", "A面の文字サイズ")},
    {"sideAAlign", QT_TRANSLATE_NOOP("plimo::LabelFile", "A面の配置")},
    {"sideBNr", QT_TRANSLATE_NOOP("plimo::LabelFile", "B面のノイズ・リダクション")},
    {"sideBDate", QT_TRANSLATE_NOOP("plimo::LabelFile", "B面の日付")},
    {"sideBSource", QT_TRANSLATE_NOOP("plimo::LabelFile", "B面の音源")},
    {"sideBSongs", QT_TRANSLATE_NOOP("plimo::LabelFile", "B面の曲名")},
    {"sideBFont", QT_TRANSLATE_NOOP("plimo::LabelFile", "B面のフォント")},
    {"sideBSize", QT_TRANSLATE_NOOP("plimo::LabelFile", "B面の文字サイズ")},
    {"sideBAlign", QT_TRANSLATE_NOOP("plimo::LabelFile", "B面の配置")},
    {"pictureFile", QT_TRANSLATE_NOOP("plimo::LabelFile", "挿絵のファイル名")},
    {"standardFont", QT_TRANSLATE_NOOP("plimo::LabelFile", "標準文字のフォント")},
    {"standardSize", QT_TRANSLATE_NOOP("plimo::LabelFile", "標準文字の文字サイズ")},
    {"standardBold", QT_TRANSLATE_NOOP("plimo::LabelFile", "標準文字の太字")},
    {"standardItalic", QT_TRANSLATE_NOOP("plimo::LabelFile", "標準文字の斜体")},
    {"sideABold", QT_TRANSLATE_NOOP("plimo::LabelFile", "A面の太字")},
    {"sideAItalic", QT_TRANSLATE_NOOP("plimo::LabelFile", "A面の斜体")},
    {"sideBBold", QT_TRANSLATE_NOOP("plimo::LabelFile", "B面の太字")},
    {"sideBItalic", QT_TRANSLATE_NOOP("plimo::LabelFile", "B面の斜体")},
    {"borderStyle", QT_TRANSLATE_NOOP("plimo::LabelFile", "枠線の種類")},
    {"sealCount", QT_TRANSLATE_NOOP("plimo::LabelFile", "シールの数")},
    {"titleOffset", QT_TRANSLATE_NOOP("plimo::LabelFile", "タイトルの文字位置")},
    {"standardColor", QT_TRANSLATE_NOOP("plimo::LabelFile", "標準文字の色")},
    {"titleForeColor", QT_TRANSLATE_NOOP("plimo::LabelFile", "タイトルの文字色")},
    {"sideAColor", QT_TRANSLATE_NOOP("plimo::LabelFile", "A面の文字色")},
    {"sideBColor", QT_TRANSLATE_NOOP("plimo::LabelFile", "B面の文字色")},
    {"titleBackColor", QT_TRANSLATE_NOOP("plimo::LabelFile", "タイトルの背景色")},
}};

// The field count is how many entries of kFileOrder a file with this header holds, so it must not
// exceed the length of that list.
struct Version {
    const char16_t* header;
    int fieldCount;
};

// A count marks where a version stops: 24 ends with pictureFile, 26 adds standardFont and
// standardSize, and 39 takes in four colours but not titleBackColor. The header in kCurrentHeader
// has to be listed with the full count, or files written here could not be read back whole.
constexpr std::array<Version, 11> kVersions = {{
    {u"Plimo_v1.0_Data", 24},
    {u"Plimo_v1.1_Data", 26},
    {u"Plimo_v1.2_Data", 32},
    {u"Plimo_v1.3_Data", 33},
    {u"Plimo_v1.4_Data", 34},
    {u"Plimo_v1.5_Data", 34},
    {u"Plimo_v1.6_Data", 35},
    {u"Plimo_v1.7_Data", 39},
    {u"Plimo_v1.8_Data", 40},
    {u"Plimo_v2.0_Data", 40},
    {u"Plimo_v2.1_Data", 40},
}};

// Resolves the names once, on the first call, and keeps the list for the rest of the run. Index i
// here belongs to entry i of kFileOrder, which readItems relies on to name a field in its
// messages.
const std::vector<const DocumentField*>& fileFields() {
    static const std::vector<const DocumentField*> fields = [] {
        std::vector<const DocumentField*> list;
        for (const FileField& field : kFileOrder)
            list.push_back(findDocumentField(field.code));
        return list;
    }();
    return fields;
}

// Line breaks are deliberately not blank: skipping them would swallow an empty line, which stands
// for an empty item, and shift every later field by one.
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Reads the items of a label data file: one per line, or several split by commas; a quoted text
// runs to its closing quote across lines, and the rest of the line after it is skipped.
class ItemReader {
public:
    // Keeps a reference only, so the text must outlive the reader.
    explicit ItemReader(const QString& text) : text_(text) {}

    // The next item, or nullopt when the text has ended.
    std::optional<QString> next() {
        const qsizetype size = text_.size();
        while (pos_ < size && isBlank(text_[pos_]))
            ++pos_;
        if (pos_ >= size)
            return std::nullopt;
        // Noted before the item is consumed, so a text that spans several lines is reported at the
        // line where it starts.
        itemLine_ = lineAt(pos_);

        if (text_[pos_] == QLatin1Char('"')) {
            const qsizetype start = pos_ + 1;
            // There is no escape for a quote inside a text: the first one found ends it.
            const qsizetype close = text_.indexOf(QLatin1Char('"'), start);
            // Without a closing quote the item takes all the remaining text. The next call then
            // returns nullopt, which readItems reports as a file that ends too early.
            QString item = text_.mid(start, close < 0 ? -1 : close - start);
            if (close < 0) {
                pos_ = size;
            } else {
                // Moves past the whole line, so in a line holding "A",9 the item is A and the 9 is
                // never returned.
                const qsizetype lineEnd = text_.indexOf(QLatin1Char('\n'), close + 1);
                pos_ = lineEnd < 0 ? size : lineEnd + 1;
            }
            return withCrLf(std::move(item));
        }

        qsizetype end = pos_;
        while (end < size && text_[end] != QLatin1Char(',') && text_[end] != QLatin1Char('\n'))
            ++end;
        qsizetype itemEnd = end;
        // Drops the CR of a CR LF pair. The check on itemEnd keeps the look-back inside this item,
        // since an empty item has no character of its own before the line break.
        if (end < size && text_[end] == QLatin1Char('\n') && itemEnd > pos_ &&
            text_[itemEnd - 1] == QLatin1Char('\r'))
            --itemEnd;
        QString item = text_.mid(pos_, itemEnd - pos_);
        // Steps over the separator itself. When it was the last character, the position equals the
        // size and no empty item follows it.
        pos_ = end < size ? end + 1 : size;
        // Runs after the CR is gone, because a CR at the end would hide the blanks before it: "9 "
        // followed by CR LF gives "9".
        while (!item.isEmpty() && isBlank(item.back()))
            item.chop(1);
        return item;
    }

    // The line, counted from 1, on which the last item began.
    qsizetype itemLine() const { return itemLine_; }

private:
    // Counts only the line breaks between the previous position and this one, so the whole file is
    // scanned once. This needs positions that never go backwards, which holds because pos_ only
    // grows. With two line breaks before pos the result is 3.
    qsizetype lineAt(qsizetype pos) {
        lineCount_ += QStringView(text_).mid(countedTo_, pos - countedTo_).count(QLatin1Char('\n'));
        countedTo_ = pos;
        return lineCount_ + 1;
    }

    // Line breaks inside a text are CR LF in the document, whatever the file used.
    static QString withCrLf(QString item) {
        qsizetype lf = item.indexOf(QLatin1Char('\n'));
        // The usual text has no line break and is handed back without a copy being built.
        if (lf < 0)
            return item;
        QString fixed;
        fixed.reserve(item.size() + 16);
        qsizetype from = 0;
        for (; lf >= 0; lf = item.indexOf(QLatin1Char('\n'), lf + 1)) {
            fixed.append(QStringView(item).mid(from, lf - from));
            // Adds a CR only where the LF lacks one, so a, LF, b, CR LF, c becomes a, CR LF, b, CR
            // LF, c. A CR that stands alone is left as it is.
            if (lf == 0 || item[lf - 1] != QLatin1Char('\r'))
                fixed.append(QLatin1Char('\r'));
            fixed.append(QLatin1Char('\n'));
            from = lf + 1;
        }
        // The piece after the last line break, which the loop does not reach.
        fixed.append(QStringView(item).mid(from));
        return fixed;
    }

    const QString& text_;
    qsizetype pos_ = 0;
    qsizetype countedTo_ = 0;
    qsizetype lineCount_ = 0;
    qsizetype itemLine_ = 1;
};

// Gives the number parsers the plain char text that std::from_chars needs. A character above 0x7F,
// such as a full-width digit, yields nullopt and so makes the item "not a number".
std::optional<std::string> asciiOf(const QString& item) {
    std::string ascii;
    ascii.reserve(static_cast<size_t>(item.size()));
    for (QChar c : item) {
        if (c.unicode() > 0x7F)
            return std::nullopt;
        ascii.push_back(static_cast<char>(c.unicode()));
    }
    return ascii;
}

// A number item as read: its value, or whether it was a number the field cannot hold.
template <typename T> struct Parsed {
    std::optional<T> value;
    bool outOfRange = false;
};

// A whole decimal number: an optional minus sign and digits, within [low, high].
template <typename T> Parsed<T> parseWhole(const QString& item, long long low, long long high) {
    // An empty item is not a number rather than zero.
    const std::optional<std::string> ascii = asciiOf(item);
    if (!ascii || ascii->empty())
        return {};
    const std::string& s = *ascii;
    // Checks the shape before converting, so "-", "+5" and "1.5" are refused while "007" passes
    // and gives 7.
    const size_t digitsFrom = s[0] == '-' ? 1 : 0;
    if (digitsFrom == s.size() ||
        s.find_first_not_of("0123456789", digitsFrom) != std::string::npos)
        return {};
    long long value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Too many digits even for long long still make a number, so this is reported as out of range,
    // not as bad text.
    if (error == std::errc::result_out_of_range)
        return {std::nullopt, true};
    if (error != std::errc() || end != s.data() + s.size())
        return {};
    // For a qint16 field "40000" converts well but exceeds 32767, so it ends here. The cast below
    // is therefore lossless.
    if (value < low || value > high)
        return {std::nullopt, true};
    return {static_cast<T>(value)};
}

// An optional minus sign, digits and an optional fraction (".5" included), that fits a single.
Parsed<float> parseOffset(const QString& item) {
    const std::optional<std::string> ascii = asciiOf(item);
    if (!ascii)
        return {};
    // The scan up to the digit check admits only a sign, digits and one point. That keeps out
    // "inf" and "nan", which std::from_chars would accept, as well as exponents such as "1e5".
    const std::string& s = *ascii;
    size_t i = s.size() > 0 && s[0] == '-' ? 1 : 0;
    size_t digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            ++digits;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return {};
    }
    // Refuses "", "-" and ".", which pass the loop without holding a digit.
    if (digits == 0)
        return {};
    float value = 0;
    const auto [end, error] =
        std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    // std::from_chars gives this same error for values too large and too small, and leaves value
    // unchanged, so the digits themselves must tell the two apart.
    if (error == std::errc::result_out_of_range) {
        // A value too small to tell from zero is still a number; one too large for a single is
        // out of range.
        const size_t point = s.find('.');
        // If the first non-zero digit stands after the point, the value is below 1 and so can only
        // have been too small: "0." with sixty zeros and a 1 becomes 0. In "999...9.5" with fifty
        // nines that digit stands before the point, so the value is too large.
        if (point != std::string::npos && s.find_first_of("123456789") > point)
            return {s[0] == '-' ? -0.0f : 0.0f};
        return {std::nullopt, true};
    }
    if (error != std::errc() || end != s.data() + s.size())
        return {};
    return {value};
}

// An item as a message quotes it: cut after 40 characters, its control characters escaped, so
// that no byte of the file reaches a terminal raw or hides in the message.
QString shown(const QString& item) {
    constexpr qsizetype kShownLength = 40;
    return messageExcerpt(item, kShownLength);
}

// Plain decimal notation, the shortest that reads back as the same single.
QString formatTitleOffset(float value) {
    // The largest single has 39 digits before the point and the smallest ones need about 45
    // decimals, so the buffer holds either with room for a sign.
    char buffer[128];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// Builds the tail of the out-of-range message. Its limits must stay the same as those readItems
// passes to parseWhole; a single has no limits worth quoting and gives an empty string.
QString rangeOf(const DocumentField& field) {
    return std::visit(
        [](auto member) {
            using Value = std::decay_t<decltype(std::declval<LabelDocument>().*member)>;
            if constexpr (std::is_same_v<Value, ColorValue>)
                return QCoreApplication::translate("plimo::LabelFile", "、%1 から %2 まで")
                    .arg(INT32_MIN)
                    .arg(INT32_MAX);
            else if constexpr (std::is_same_v<Value, qint16>)
                return QCoreApplication::translate("plimo::LabelFile", "、%1 から %2 まで")
                    .arg(INT16_MIN)
                    .arg(INT16_MAX);
            else
                return QString();
        },
        field.member);
}

// The items after the header, read straight into the document.
LoadResult readItems(LabelDocument& document, const QString& text, MessageSink& messages) {
    ItemReader reader(text);

    // The header is read as an ordinary item, so it may stand with or without quotes. A file that
    // holds nothing but blanks counts as empty too.
    const std::optional<QString> header = reader.next();
    if (!header)
        return LoadResult::failed(
            QCoreApplication::translate("plimo::LabelFile", "ファイルが空です"));
    const Version* version = nullptr;
    for (const Version& candidate : kVersions)
        if (*header == QStringView(candidate.header))
            version = &candidate;
    // No field has been read at this point, so the document holds its pre-load values and is
    // otherwise unchanged. The result has a status of its own, which readSessionLabelFile does not
    // treat as a failure.
    if (!version) {
        messages.show({QCoreApplication::translate("plimo::LabelFile", "Error"),
                       QCoreApplication::translate("plimo::LabelFile", "Data File Error."),
                       MessageIcon::Exclamation, MessageButtons::Ok});
        return {LoadResult::Status::UnknownHeader,
                QCoreApplication::translate("plimo::LabelFile", "未知の形式のファイルです")};
    }

    const std::vector<const DocumentField*>& fields = fileFields();
    // Stops at the version's count: with 26 the loop ends after standardSize, and the later fields
    // keep their pre-load values.
    for (int index = 0; index < version->fieldCount; ++index) {
        const DocumentField& field = *fields[static_cast<size_t>(index)];
        const QString fieldName = QCoreApplication::translate(
            "plimo::LabelFile", kFileOrder[static_cast<size_t>(index)].shownName);
        std::optional<QString> item = reader.next();
        if (!item)
            return LoadResult::failed(
                QCoreApplication::translate("plimo::LabelFile",
                                            "ファイルが途中で終わっています（%1がありません）")
                    .arg(fieldName));
        bool outOfRange = false;
        const bool ok = std::visit(
            [&](auto member) {
                auto& target = document.*member;
                using Value = std::decay_t<decltype(target)>;
                if constexpr (std::is_same_v<Value, QString>) {
                    // The item is moved from here, which is harmless because this branch returns
                    // true with outOfRange false, so the messages below that quote the item are
                    // not reached.
                    target = *std::move(item);
                    return true;
                } else {
                    Parsed<Value> parsed;
                    if constexpr (std::is_same_v<Value, float>)
                        parsed = parseOffset(*item);
                    else if constexpr (std::is_same_v<Value, ColorValue>) {
                        // Stored as a signed number: the system colours read negative.
                        const Parsed<qint32> whole =
                            parseWhole<qint32>(*item, INT32_MIN, INT32_MAX);
                        // The conversion to unsigned keeps the bits: -2147483640 becomes
                        // 0x80000008, the window text colour.
                        parsed.value = whole.value;
                        parsed.outOfRange = whole.outOfRange;
                    } else
                        parsed = parseWhole<qint16>(*item, INT16_MIN, INT16_MAX);
                    // A bad item leaves the field at its earlier value.
                    if (parsed.value)
                        target = *parsed.value;
                    outOfRange = parsed.outOfRange;
                    return parsed.value.has_value();
                }
            },
            field.member);
        // Has to come before the test of ok, which is false for an out-of-range number as well and
        // would call it "not a number".
        if (outOfRange)
            return LoadResult::failed(QCoreApplication::translate(
                                          "plimo::LabelFile", "%1 行目の%2が範囲外です（「%3」%4）")
                                          .arg(reader.itemLine())
                                          .arg(fieldName, shown(*item), rangeOf(field)));
        if (!ok)
            return LoadResult::failed(
                QCoreApplication::translate("plimo::LabelFile",
                                            "%1 行目の%2が数値ではありません（「%3」）")
                    .arg(reader.itemLine())
                    .arg(fieldName, shown(*item)));
    }

    // The trailer's content does not matter, but a file without it was cut short.
    if (!reader.next())
        return LoadResult::failed(
            QCoreApplication::translate(
                "plimo::LabelFile", "ファイルが途中で終わっています（終わりの %1 がありません）")
                .arg(kTrailer));
    return {};
}

} // namespace

QByteArray encodeLabelFile(const LabelDocument& document) {
    QString text;
    text.reserve(document.title.size() + document.sideASongs.size() + document.sideBSongs.size() +
                 1024);
    auto line = [&text](const QString& item) {
        text.append(item);
        text.append(kLineBreak);
    };
    line(quotedItem(kCurrentHeader));
    // Every field is written, whatever its value, because a reader tells fields apart by position
    // alone.
    for (const DocumentField* field : fileFields()) {
        std::visit(
            [&](auto member) {
                const auto& value = document.*member;
                using Value = std::decay_t<decltype(value)>;
                // Each form mirrors what readItems accepts for the type: text in quotes, the
                // offset in plain decimals without an exponent, and a colour as a signed number,
                // since 0x80000008 written unsigned would exceed the INT32_MAX limit on reading.
                if constexpr (std::is_same_v<Value, QString>)
                    line(quotedItem(value));
                else if constexpr (std::is_same_v<Value, float>)
                    line(formatTitleOffset(value));
                else if constexpr (std::is_same_v<Value, ColorValue>)
                    line(QString::number(static_cast<qint32>(value)));
                else
                    line(QString::number(value));
            },
            field->member);
    }
    // Readers demand one more item after the last field, as the sign that the file is complete.
    line(quotedItem(kTrailer));

    return encodeTextFile(text);
}

LoadResult decodeLabelFile(LabelDocument& document, QByteArrayView bytes, MessageSink& messages) {
    // Must precede readItems, which overwrites these values with those the file does hold.
    setPreloadValues(document);
    const DecodedText decoded = decodeTextFile(bytes);
    LoadResult result = readItems(document, decoded.text, messages);
    // Filled in for failed reads too, so the caller learns of replaced bytes whatever the status.
    result.replacedBytes = decoded.replacedBytes;
    return result;
}

SaveResult writeLabelFileAt(const LabelDocument& document, const QString& path) {
    const QByteArray bytes = encodeLabelFile(document);
    // Tested before anything is written, so a label that is too large leaves the file at path as
    // it was. An empty refusal means the size is accepted.
    if (const QString refusal = textFileSizeRefusal(bytes.size()); !refusal.isEmpty())
        return SaveResult::failed(refusal);
    return replaceFileContents(path, bytes);
}

SaveResult writeLabelFile(const LabelDocument& document, const EditorSession& session) {
    return writeLabelFileAt(document, labelFilePath(session));
}

LoadResult readLabelFileAt(LabelDocument& document, const QString& path, MessageSink& messages) {
    QByteArray bytes;
    LoadResult opened = readTextFile(path, bytes);
    // A file that cannot be read still leaves the pre-load values; decoding puts them in place
    // otherwise.
    if (!opened.loaded()) {
        setPreloadValues(document);
        return opened;
    }
    return decodeLabelFile(document, bytes, messages);
}

LoadResult readLabelFile(LabelDocument& document, const EditorSession& session,
                         MessageSink& messages) {
    return readLabelFileAt(document, labelFilePath(session), messages);
}

} // namespace plimo
