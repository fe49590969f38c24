// SPDX-License-Identifier: GPL-3.0-or-later
#include "title_match.h"

#include <QChar>

#include <sqlite3.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {

namespace {

constexpr char32_t kAnyRun = 0xFFFFFFFF; // '%' of the pattern
constexpr char32_t kAnyOne = 0xFFFFFFFE; // '_' of the pattern
constexpr char32_t kReplacement = 0xFFFD;

// One character as the search compares it: full-width Latin letters and digits as their ASCII
// forms, then case-folded. Kana and CJK ideographs, most of what titles hold besides Latin, have
// no case: they skip the table.
char32_t comparable(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    if (c >= 0x3000 && c < 0xA640)
        return c;
    if (c >= 0xFF00 && c < 0xFFF0) {
        // Of the half-width and full-width forms only the Latin letters have case.
        if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
            (c >= 0xFF41 && c <= 0xFF5A)) {
            c -= 0xFF00 - 0x20;
            return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
        }
        return c;
    }
    return QChar::toCaseFolded(c);
}

// Decodes one UTF-8 character at text[i] and moves i past it. SQLite hands over what the file
// holds, which need not be valid UTF-8: a stray byte is one replacement character.
[[gnu::always_inline]] inline char32_t nextCharacter(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        c = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < more; ++k) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return kReplacement;
        c = (c << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return c > 0x10FFFF ? kReplacement : c;
}

// The pattern as the matcher reads it, comparable characters and the two wildcards, and room
// for the text of one row as comparable characters, kept between the rows of a statement.
struct Pattern {
    std::vector<char32_t> chars;
    std::unique_ptr<char32_t[]> text;
    size_t room = 0;
    // Where every character of the pattern is one that only itself folds to (kana, kanji, ASCII
    // punctuation) and there is no '_', folding changes nothing the pattern can meet: the text
    // is searched as it is stored, for these pieces between the '%'s, in UTF-8.
    bool asStored = false;
    std::vector<std::string> pieces;
    bool anchoredStart = false;
    bool anchoredEnd = false;
};

// No other character folds to c, and c folds to itself.
bool onlyItselfFoldsTo(char32_t c) {
    if (c < 0x80)
        return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    return c >= 0x3000 && c < 0xA640;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void prepareStoredSearch(Pattern& pattern) {
    for (const char32_t c : pattern.chars)
        if (c == kAnyOne || (c != kAnyRun && !onlyItselfFoldsTo(c)))
            return;
    pattern.asStored = true;
    pattern.anchoredStart = pattern.chars.empty() || pattern.chars.front() != kAnyRun;
    pattern.anchoredEnd = pattern.chars.empty() || pattern.chars.back() != kAnyRun;
    std::string piece;
    for (const char32_t c : pattern.chars) {
        if (c == kAnyRun) {
            if (!piece.empty())
                pattern.pieces.push_back(std::move(piece));
            piece.clear();
        } else {
            appendUtf8(piece, c);
        }
    }
    if (!piece.empty() || pattern.chars.empty())
        pattern.pieces.push_back(std::move(piece));
}

bool storedMatch(const Pattern& pattern, std::string_view text) {
    const std::vector<std::string>& pieces = pattern.pieces;
    if (pieces.empty())
        return true; // only '%'
    size_t from = 0;
    size_t firstFree = 0;
    if (pattern.anchoredStart) {
        if (!text.starts_with(pieces.front()))
            return false;
        from = pieces.front().size();
        firstFree = 1;
        if (pieces.size() == 1 && pattern.anchoredEnd)
            return text.size() == from;
    }
    const size_t lastFree = pattern.anchoredEnd ? pieces.size() - 1 : pieces.size();
    for (size_t k = firstFree; k < lastFree; ++k) {
        const size_t at = text.find(pieces[k], from);
        if (at == std::string_view::npos)
            return false;
        from = at + pieces[k].size();
    }
    if (pattern.anchoredEnd && lastFree >= firstFree) {
        const std::string& last = pieces.back();
        return text.size() - from >= last.size() && text.ends_with(last);
    }
    return true;
}

void compilePattern(std::string_view text, Pattern& pattern) {
    pattern.chars.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = nextCharacter(text, i);
        if (c == '%') {
            // A run of '%' is one '%'.
            if (pattern.chars.empty() || pattern.chars.back() != kAnyRun)
                pattern.chars.push_back(kAnyRun);
        } else if (c == '_') {
            pattern.chars.push_back(kAnyOne);
        } else {
            pattern.chars.push_back(comparable(c));
        }
    }
    prepareStoredSearch(pattern);
}

constexpr size_t kNoRun = ~size_t{0};

// Wildcard matching that backs up only to the last '%': what a later '%' matches never needs
// an earlier one to match differently, so the time is at most the pattern's length times the
// text's, and one pass for the "contains" patterns the search makes.
bool wildcardMatch(const std::vector<char32_t>& pattern, const char32_t* text, size_t length) {
    size_t p = 0;
    size_t t = 0;
    size_t starP = kNoRun;
    size_t starT = 0;
    while (true) {
        if (p < pattern.size() && pattern[p] == kAnyRun) {
            starP = ++p;
            starT = t;
            if (p == pattern.size())
                return true;
            continue;
        }
        if (t >= length)
            break;
        if (p < pattern.size() && (pattern[p] == kAnyOne || pattern[p] == text[t])) {
            ++p;
            ++t;
            continue;
        }
        if (starP == kNoRun)
            return false;
        // Let the last '%' take one more character and try again from there.
        t = ++starT;
        p = starP;
    }
    while (p < pattern.size() && pattern[p] == kAnyRun)
        ++p;
    return p == pattern.size();
}

bool matches(Pattern& pattern, std::string_view text) {
    if (pattern.asStored)
        return storedMatch(pattern, text);
    // No text has more characters than bytes.
    if (pattern.room < text.size()) {
        pattern.text = std::make_unique_for_overwrite<char32_t[]>(text.size());
        pattern.room = text.size();
    }
    char32_t* folded = pattern.text.get();
    size_t length = 0;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            ++i;
            folded[length++] = (byte >= 'A' && byte <= 'Z') ? byte + ('a' - 'A') : byte;
        } else {
            folded[length++] = comparable(nextCharacter(text, i));
        }
    }
    return wildcardMatch(pattern.chars, folded, length);
}

std::string_view textOf(sqlite3_value* value) {
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return bytes ? std::string_view(bytes, static_cast<size_t>(sqlite3_value_bytes(value)))
                 : std::string_view();
}

void deletePattern(void* pattern) {
    delete static_cast<Pattern*>(pattern);
}

// Called from SQLite's C frames: nothing may be thrown through them.
void titleLike(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL ||
        sqlite3_value_type(arguments[1]) == SQLITE_NULL)
        return; // NULL
    try {
        // The pattern is the same bound value for every row: it is compiled once per statement.
        auto* pattern = static_cast<Pattern*>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            auto* compiled = new Pattern;
            try {
                compilePattern(textOf(arguments[0]), *compiled);
            } catch (...) {
                delete compiled;
                throw;
            }
            sqlite3_set_auxdata(context, 0, compiled, deletePattern);
            pattern = static_cast<Pattern*>(sqlite3_get_auxdata(context, 0));
            if (!pattern) {
                // SQLite could not keep it and has already freed it.
                sqlite3_result_error_nomem(context);
                return;
            }
        }
        sqlite3_result_int(context, matches(*pattern, textOf(arguments[1])) ? 1 : 0);
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(context);
    }
}

} // namespace

int registerTitleMatch(sqlite3* handle) {
    return sqlite3_create_function_v2(handle, kTitleLikeFunction, 2,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, titleLike, nullptr, nullptr, nullptr);
}

char32_t titleComparable(char32_t c) {
    return comparable(c);
}

bool titleLikeMatches(const QString& pattern, const QString& text) {
    const QByteArray patternBytes = pattern.toUtf8();
    const QByteArray textBytes = text.toUtf8();
    Pattern compiled;
    compilePattern({patternBytes.constData(), size_t(patternBytes.size())}, compiled);
    return matches(compiled, {textBytes.constData(), size_t(textBytes.size())});
}

} // namespace plimo
