// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

struct sqlite3;

namespace plimo {

// The name under which every connection of the program knows the title search's matching
// function: plimo_title_like(pattern, text) is LIKE without ESCAPE, with '%' and '_' as wildcards,
// where letters match in every script regardless of case (Unicode simple case folding) and the
// full-width forms of Latin letters and digits match their ASCII forms. A NULL on either side
// gives NULL, so that a title without value never matches.
inline constexpr char kTitleLikeFunction[] = "plimo_title_like";

// Registers the function on one connection. Returns the SQLite result code.
int registerTitleMatch(sqlite3* handle);

// The same comparison, for callers that hold the texts themselves.
bool titleLikeMatches(const QString& pattern, const QString& text);

// One character as the comparison sees it: a store that cannot run the function (a PostgreSQL
// server) folds both sides with this, character by character, and compares them with LIKE.
char32_t titleComparable(char32_t c);

} // namespace plimo
