#include "title_match.h"

#include <QChar>

#include <sqlite3.h>

#include <cstring>
#include <new>
#include <string_view>
#include <vector>

namespace plimo {

namespace {

constexpr char32_t kAnyRun = 0xFFFFFFFF; // '%' of the pattern
constexpr char32_t kAnyOne = 0xFFFFFFFE; // '_' of the pattern
constexpr char32_t kReplacement = 0xFFFD;

// One character as the search compares it: full-width Latin letters and digits as their ASCII
// forms, then case-folded.
char32_t comparable(char32_t c) {
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    if ((c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) ||
        (c >= 0xFF41 && c <= 0xFF5A)) {
        c -= 0xFF00 - 0x20;
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    }
    return QChar::toCaseFolded(c);
}

// Decodes one UTF-8 character at text[i] and moves i past it. SQLite hands over what the file
// holds, which need not be valid UTF-8: a stray byte is one replacement character.
char32_t nextCharacter(std::string_view text, size_t& i) {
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

// The pattern as the matcher reads it: comparable characters and the two wildcards.
using Pattern = std::vector<char32_t>;

Pattern compilePattern(std::string_view text) {
    Pattern pattern;
    pattern.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char32_t c = nextCharacter(text, i);
        if (c == '%') {
            // A run of '%' is one '%'.
            if (pattern.empty() || pattern.back() != kAnyRun)
                pattern.push_back(kAnyRun);
        } else if (c == '_') {
            pattern.push_back(kAnyOne);
        } else {
            pattern.push_back(comparable(c));
        }
    }
    return pattern;
}

constexpr size_t kNoRun = ~size_t{0};

// Wildcard matching that backs up only to the last '%': what a later '%' matches never needs
// an earlier one to match differently, so the time is at most the pattern's length times the
// text's, and one pass for the "contains" patterns the search makes. The text is decoded as it
// is read, without a copy.
bool matches(const Pattern& pattern, std::string_view text) {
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
        if (t >= text.size())
            break;
        size_t after = t;
        const char32_t c = nextCharacter(text, after);
        if (p < pattern.size() && (pattern[p] == kAnyOne || pattern[p] == comparable(c))) {
            ++p;
            t = after;
            continue;
        }
        if (starP == kNoRun)
            return false;
        // Let the last '%' take one more character and try again from there.
        size_t skip = starT;
        nextCharacter(text, skip);
        starT = skip;
        t = skip;
        p = starP;
    }
    while (p < pattern.size() && pattern[p] == kAnyRun)
        ++p;
    return p == pattern.size();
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
            auto* compiled = new Pattern(compilePattern(textOf(arguments[0])));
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

bool titleLikeMatches(const QString& pattern, const QString& text) {
    const QByteArray patternBytes = pattern.toUtf8();
    const QByteArray textBytes = text.toUtf8();
    return matches(compilePattern({patternBytes.constData(), size_t(patternBytes.size())}),
                   {textBytes.constData(), size_t(textBytes.size())});
}

} // namespace plimo
