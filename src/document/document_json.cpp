// SPDX-License-Identifier: GPL-3.0-or-later
#include "document_json.h"

#include "platform/file_name.h"

#include <charconv>
#include <cstdio>

namespace plimo {

namespace {

// Works through the UTF-8 bytes one at a time. The bytes of a multi-byte character are all 0x80 or
// above, so they match no case here and pass through unchanged.
void appendString(QByteArray& out, const QString& text) {
    out.append('"');
    const QByteArray utf8 = text.toUtf8();
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"':
            out.append("\\\"");
            break;
        case '\\':
            out.append("\\\\");
            break;
        case '\r':
            out.append("\\r");
            break;
        case '\n':
            out.append("\\n");
            break;
        case '\t':
            out.append("\\t");
            break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out.append(escape);
            } else {
                out.append(c);
            }
        }
    }
    out.append('"');
}

// The shortest decimal that reads back as the same single.
void appendFloat(QByteArray& out, float value) {
    // std::to_chars writes no closing zero, so the length has to come from result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr - buffer);
}

// Writes only the braces, keys and commas. The caller appends exactly one value to the same buffer
// after each key() and calls finish() once at the end.
class ObjectWriter {
public:
    explicit ObjectWriter(QByteArray& out) : out_(out) { out_.append('{'); }
    void key(std::string_view name) {
        // The comma goes in front of every key but the first, so no key needs to know whether
        // another follows.
        out_.append(first_ ? "\n  \"" : ",\n  \"");
        first_ = false;
        // The name is written unescaped, so it must hold no quote, backslash or control character.
        out_.append(name.data(), static_cast<qsizetype>(name.size()));
        out_.append("\": ");
    }
    void finish() { out_.append("\n}\n"); }

private:
    QByteArray& out_;
    bool first_ = true;
};

} // namespace

QByteArray documentJson(const AppState& state) {
    QByteArray out;
    ObjectWriter object(out);
    for (const DocumentField& field : documentFields()) {
        object.key(field.name);
        // The type of the member pointer picks the branch at compile time; a field of a new type
        // falls to QByteArray::number unless it gets a branch here.
        std::visit(
            [&](auto member) {
                const auto& value = state.document.*member;
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, QString>)
                    appendString(out, value);
                else if constexpr (std::is_same_v<Value, float>)
                    appendFloat(out, value);
                else if constexpr (std::is_same_v<Value, ColorValue>)
                    out.append(QByteArray::number(static_cast<qint32>(value)));
                else
                    out.append(QByteArray::number(value));
            },
            field.member);
    }
    // Unlike the document's fields, these are listed by hand: a new session member appears only
    // once it is added here.
    const EditorSession& session = state.session;
    object.key("fileMode");
    appendString(out, session.fileMode);
    // A name's bytes that are no text show as U+FFFD, as everywhere the program shows a name;
    // left to toUtf8, each would become a '?', which could be a name of its own.
    object.key("fileName");
    appendString(out, displayFileName(session.fileName));
    object.key("fileDir");
    appendString(out, displayFileName(session.fileDir));
    object.key("editSide");
    appendString(out, session.editSide);
    object.key("printWithPicture");
    out.append(QByteArray::number(session.printWithPicture));
    object.finish();
    return out;
}

} // namespace plimo
