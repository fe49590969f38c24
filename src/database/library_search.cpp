// SPDX-License-Identifier: GPL-3.0-or-later
#include "database/library_search.h"

#include "database/library_store.h"

namespace plimo {

namespace {

constexpr char16_t kFirstHiragana = 0x3041;     // ぁ
constexpr char16_t kLastHiragana = 0x3096;      // ゖ
constexpr char16_t kHiraganaIteration = 0x309D; // ゝ, and ゞ after it
constexpr char16_t kKatakanaOffset = 0x60;

void hiraganaToKatakana(QString& text) {
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if ((u >= kFirstHiragana && u <= kLastHiragana) || u == kHiraganaIteration ||
            u == kHiraganaIteration + 1)
            c = QChar(char16_t(u + kKatakanaOffset));
    }
}

} // namespace

// NFKC first: it widens half-width katakana, joining a following half-width voiced mark into
// the one letter (ｶﾞ is ガ), and narrows full-width Latin letters and digits. Case folding
// after it, then the kana, and NFKC once more, since folding may leave a text that NFKC would
// write otherwise. Line breaks pass unchanged, so a text folds line by line as it folds whole.
QString librarySearchText(const QString& text) {
    QString folded = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    // Qt folds one character to one; German's sharp s is the fold to two a user meets.
    folded.replace(QChar(0x00DF), QStringLiteral("ss"));
    hiraganaToKatakana(folded);
    return folded.normalized(QString::NormalizationForm_KC);
}

// A search looks within one line: a line break typed or pasted into the text is a space.
QString foldedQuery(const QString& text) {
    QString folded = librarySearchText(text);
    folded.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return folded.trimmed();
}

FoundLine findFoldedLine(const QString& text, const QString& query) {
    if (query.isEmpty())
        return {};
    qsizetype from = 0;
    while (from <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), from);
        if (end < 0)
            end = text.size();
        qsizetype lineEnd = end;
        if (lineEnd > from && text[lineEnd - 1] == QLatin1Char('\r'))
            --lineEnd;
        const QString line = text.mid(from, lineEnd - from);
        if (librarySearchText(line).contains(query))
            return {true, line};
        from = end + 1;
    }
    return {};
}

int songLineCount(const QString& text) {
    int count = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            ++count;
    return count;
}

} // namespace plimo
