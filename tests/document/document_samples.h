// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QStringList>

#include <functional>

// Documents and label files written out by hand, shared by the tests of the document layer.
namespace plimo::test {

inline QString visible(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    shown.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

inline QString fieldValueText(const LabelDocument& document, const DocumentField& field) {
    return std::visit(
        [&](auto member) {
            const auto& value = document.*member;
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, QString>)
                return visible(value);
            else if constexpr (std::is_same_v<Value, float>)
                return QString::number(value, 'g', 9);
            else if constexpr (std::is_same_v<Value, ColorValue>)
                return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
            else
                return QString::number(value);
        },
        field.member);
}

inline QString fieldName(const DocumentField& field) {
    return QString::fromLatin1(field.name.data(), static_cast<qsizetype>(field.name.size()));
}

// The fields in which two documents differ, each with both values, so that a failed comparison
// names what went wrong instead of saying "not equal".
inline QStringList documentDifferences(const LabelDocument& actual, const LabelDocument& expected,
                                       bool withShowSidePrefix = true) {
    QStringList differences;
    for (const DocumentField& field : documentFields()) {
        if (!withShowSidePrefix && field.name == "showSidePrefix")
            continue;
        const QString got = fieldValueText(actual, field);
        const QString want = fieldValueText(expected, field);
        // Texts compare by value; numbers by their exact text, which tells -0 from 0 as well.
        if (got != want)
            differences << QStringLiteral("%1: %2, expected %3").arg(fieldName(field), got, want);
    }
    return differences;
}

// A value in every field that neither a new label, nor the pre-load values, nor the sample file
// holds: a field that a load forgets to set, or sets when it should not, shows up against it.
inline LabelDocument garbageDocument() {
    LabelDocument d;
    d.title = QStringLiteral("garbage title");
    d.titleFont = QStringLiteral("garbage titleFont");
    d.titleSize = 1001;
    d.titleBold = 1002;
    d.titleItalic = 1003;
    d.titleAlign = 1004;
    d.caseKind = QStringLiteral("garbage caseKind");
    d.tapeTime = QStringLiteral("garbage tapeTime");
    d.tapeBias = QStringLiteral("garbage tapeBias");
    d.sideANr = QStringLiteral("garbage sideANr");
    d.sideADate = QStringLiteral("garbage sideADate");
    d.sideASource = QStringLiteral("garbage sideASource");
    d.sideASongs = QStringLiteral("garbage\r\nsideASongs");
    d.sideAFont = QStringLiteral("garbage sideAFont");
    d.sideASize = 1005;
    d.sideAAlign = 1006;
    d.sideBNr = QStringLiteral("garbage sideBNr");
    d.sideBDate = QStringLiteral("garbage sideBDate");
    d.sideBSource = QStringLiteral("garbage sideBSource");
    d.sideBSongs = QStringLiteral("garbage\r\nsideBSongs");
    d.sideBFont = QStringLiteral("garbage sideBFont");
    d.sideBSize = 1007;
    d.sideBAlign = 1008;
    d.pictureFile = QStringLiteral("garbage pictureFile");
    d.standardFont = QStringLiteral("garbage standardFont");
    d.standardSize = 1009;
    d.standardBold = 1010;
    d.standardItalic = 1011;
    d.sideABold = 1012;
    d.sideAItalic = 1013;
    d.sideBBold = 1014;
    d.sideBItalic = 1015;
    d.borderStyle = 1016;
    d.sealCount = 1017;
    d.titleOffset = 77.75f;
    d.titleForeColor = 0x01020301;
    d.standardColor = 0x01020302;
    d.sideAColor = 0x01020303;
    d.sideBColor = 0x01020304;
    d.titleBackColor = 0x01020305;
    d.showSidePrefix = 1;
    return d;
}

// The values a load puts in place before it reads, written out here on their own so that a
// wrong one in the program does not slip into the expectations.
inline void putPreloadValues(LabelDocument& d) {
    d.standardFont = QStringLiteral("ＭＳ Ｐゴシック");
    d.standardSize = 9;
    d.standardBold = 0;
    d.standardItalic = 0;
    d.sideABold = 0;
    d.sideAItalic = 0;
    d.sideBBold = 0;
    d.sideBItalic = 0;
    d.borderStyle = 3;
    d.sealCount = 1;
    d.titleOffset = 0;
    d.titleForeColor = 0x80000008;
    d.standardColor = 0x80000008;
    d.sideAColor = 0x80000008;
    d.sideBColor = 0x80000008;
    d.titleBackColor = 0x80000005;
}

// One field item of the sample label file: its line (lines, for a text of several lines) in code
// page 932, as the writer puts it, and what reading it puts into the document.
struct SampleItem {
    QByteArray line;
    std::function<void(LabelDocument&)> apply;
};

// The 40 field items of a full label, in the order of the file. Values differ from one another
// where fields could be mixed up (sizes, flags, colours), and from every default and pre-load
// value, so that an item read into the wrong field, or not read, shows.
inline const QList<SampleItem>& sampleItems() {
    static const QList<SampleItem> items = {
        {"\"\x89\xc4\x82\xcc\x89\xcc\r\nSummer songs\"",
         [](LabelDocument& d) { d.title = QStringLiteral("夏の歌\r\nSummer songs"); }},
        {"\"IPAPGothic\"", [](LabelDocument& d) { d.titleFont = QStringLiteral("IPAPGothic"); }},
        {"14", [](LabelDocument& d) { d.titleSize = 14; }},
        {"0", [](LabelDocument& d) { d.titleBold = 0; }},
        {"-1", [](LabelDocument& d) { d.titleItalic = -1; }},
        {"1", [](LabelDocument& d) { d.titleAlign = 1; }},
        {"\"\xbd\xd8\xd1\x32\"", [](LabelDocument& d) { d.caseKind = QStringLiteral("ｽﾘﾑ2"); }},
        {"\"46min\"", [](LabelDocument& d) { d.tapeTime = QStringLiteral("46min"); }},
        {"\"High / 70uS\"", [](LabelDocument& d) { d.tapeBias = QStringLiteral("High / 70uS"); }},
        {"\"Dolby B\"", [](LabelDocument& d) { d.sideANr = QStringLiteral("Dolby B"); }},
        {"\"01-02-1995\"", [](LabelDocument& d) { d.sideADate = QStringLiteral("01-02-1995"); }},
        {"\"CD\"", [](LabelDocument& d) { d.sideASource = QStringLiteral("CD"); }},
        {"\"\x8a\x43\x82\xd6\r\n\x95\x97\x82\xcc\x89\xcc\r\nThird song\"",
         [](LabelDocument& d) { d.sideASongs = QStringLiteral("海へ\r\n風の歌\r\nThird song"); }},
        {"\"IPAGothic\"", [](LabelDocument& d) { d.sideAFont = QStringLiteral("IPAGothic"); }},
        {"10", [](LabelDocument& d) { d.sideASize = 10; }},
        {"2", [](LabelDocument& d) { d.sideAAlign = 2; }},
        {"\"dbx\"", [](LabelDocument& d) { d.sideBNr = QStringLiteral("dbx"); }},
        {"\"03-04-1996\"", [](LabelDocument& d) { d.sideBDate = QStringLiteral("03-04-1996"); }},
        {"\"\x82\x65\x82\x6c\"", [](LabelDocument& d) { d.sideBSource = QStringLiteral("ＦＭ"); }},
        {"\"One\r\n\r\nThree\"",
         [](LabelDocument& d) { d.sideBSongs = QStringLiteral("One\r\n\r\nThree"); }},
        {"\"Noto Sans\"", [](LabelDocument& d) { d.sideBFont = QStringLiteral("Noto Sans"); }},
        {"8", [](LabelDocument& d) { d.sideBSize = 8; }},
        {"1", [](LabelDocument& d) { d.sideBAlign = 1; }},
        {"\"pics/cover.bmp\"",
         [](LabelDocument& d) { d.pictureFile = QStringLiteral("pics/cover.bmp"); }},
        {"\"Standard Font\"",
         [](LabelDocument& d) { d.standardFont = QStringLiteral("Standard Font"); }},
        {"11", [](LabelDocument& d) { d.standardSize = 11; }},
        {"1", [](LabelDocument& d) { d.standardBold = 1; }},
        {"2", [](LabelDocument& d) { d.standardItalic = 2; }},
        {"3", [](LabelDocument& d) { d.sideABold = 3; }},
        {"4", [](LabelDocument& d) { d.sideAItalic = 4; }},
        {"5", [](LabelDocument& d) { d.sideBBold = 5; }},
        {"6", [](LabelDocument& d) { d.sideBItalic = 6; }},
        {"5", [](LabelDocument& d) { d.borderStyle = 5; }},
        {"2", [](LabelDocument& d) { d.sealCount = 2; }},
        {"2.5", [](LabelDocument& d) { d.titleOffset = 2.5f; }},
        // The colours stand in the order standard, title, side A, side B, background.
        {"255", [](LabelDocument& d) { d.standardColor = 0x000000FF; }},
        {"8421504", [](LabelDocument& d) { d.titleForeColor = 0x00808080; }},
        {"65280", [](LabelDocument& d) { d.sideAColor = 0x0000FF00; }},
        {"16711680", [](LabelDocument& d) { d.sideBColor = 0x00FF0000; }},
        {"12640511", [](LabelDocument& d) { d.titleBackColor = 0x00C0E0FF; }},
    };
    return items;
}

// Indices of some items in the sample file, counted from 0 after the header.
namespace item {
constexpr int title = 0;
constexpr int titleFont = 1;
constexpr int titleSize = 2;
constexpr int titleBold = 3;
constexpr int titleItalic = 4;
constexpr int caseKind = 6;
constexpr int tapeTime = 7;
constexpr int sideANr = 9;
constexpr int sideADate = 10;
constexpr int sideASource = 11;
constexpr int sideASongs = 12;
constexpr int sideASize = 14;
constexpr int sideBSource = 18;
constexpr int sideBSongs = 19;
constexpr int pictureFile = 23;
constexpr int standardFont = 24;
constexpr int standardSize = 25;
constexpr int borderStyle = 32;
constexpr int sealCount = 33;
constexpr int titleOffset = 34;
constexpr int standardColor = 35;
constexpr int sideBColor = 38;
constexpr int titleBackColor = 39;
} // namespace item

inline QList<QByteArray> sampleLines(int count = 40) {
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines << sampleItems()[i].line;
    return lines;
}

// The document after the first count sample items have been read into it.
inline LabelDocument withSampleItems(LabelDocument document, int count = 40) {
    for (int i = 0; i < count; ++i)
        sampleItems()[i].apply(document);
    return document;
}

// A label file: the quoted header, the given lines and the trailer, each ended by lineEnd.
inline QByteArray labelFileBytes(const QByteArray& header, const QList<QByteArray>& lines,
                                 const QByteArray& trailer = "\"End_of_Data\"",
                                 const QByteArray& lineEnd = "\r\n") {
    QByteArray bytes = "\"" + header + "\"" + lineEnd;
    for (const QByteArray& line : lines)
        bytes += line + lineEnd;
    if (!trailer.isNull())
        bytes += trailer + lineEnd;
    return bytes;
}

inline QByteArray sampleFile21() {
    return labelFileBytes("Plimo_v2.1_Data", sampleLines());
}

} // namespace plimo::test

Q_DECLARE_METATYPE(plimo::LabelDocument)
