// SPDX-License-Identifier: GPL-3.0-or-later
#include "running_time.h"

namespace plimo {

namespace {

// Full-width digits, colon and brackets read as their ASCII forms.
QChar narrowed(QChar c) {
    const char16_t u = c.unicode();
    // The ten full-width digits are consecutive code points, so the offset carries over: '３'
    // becomes '3'.
    if (u >= u'０' && u <= u'９')
        return QChar(char16_t(u'0' + (u - u'０')));
    switch (u) {
    case u'：':
        return QLatin1Char(':');
    case u'（':
        return QLatin1Char('(');
    case u'）':
        return QLatin1Char(')');
    case u'［':
        return QLatin1Char('[');
    case u'］':
        return QLatin1Char(']');
    default:
        return c;
    }
}

// A carriage return is no blank here; splitRunningTime drops it only at the end of a line.
bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QChar(u'\u3000');
}

// Digits of one field: count between minDigits and maxDigits, value out.
bool readField(const QString& text, qsizetype from, qsizetype to, int minDigits, int maxDigits,
               int& value) {
    // Checked before any digit is read: an empty field fails, and with at most three digits value
    // cannot overflow.
    const qsizetype length = to - from;
    if (length < minDigits || length > maxDigits)
        return false;
    value = 0;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - u'0');
    }
    return true;
}

// "m:ss" (minutes one to three digits) or "h:mm:ss".
std::optional<int> parseTime(const QString& token) {
    const qsizetype first = token.indexOf(QLatin1Char(':'));
    if (first < 0)
        return std::nullopt;
    const qsizetype second = token.indexOf(QLatin1Char(':'), first + 1);
    int a = 0, b = 0, c = 0;
    // One colon: "3:45" gives 3 * 60 + 45 = 225. Minutes may pass 59 here, so "120:00" is 7200.
    if (second < 0) {
        if (!readField(token, 0, first, 1, 3, a) ||
            !readField(token, first + 1, token.size(), 2, 2, b) || b > 59)
            return std::nullopt;
        return a * 60 + b;
    }
    if (token.indexOf(QLatin1Char(':'), second + 1) >= 0)
        return std::nullopt;
    // With an hour field the minutes are held to 59 as well: "1:02:03" gives 3600 + 120 + 3 =
    // 3723.
    if (!readField(token, 0, first, 1, 2, a) || !readField(token, first + 1, second, 2, 2, b) ||
        !readField(token, second + 1, token.size(), 2, 2, c) || b > 59 || c > 59)
        return std::nullopt;
    return a * 3600 + b * 60 + c;
}

} // namespace

std::optional<int> runningTimeSeconds(QStringView line) {
    return splitRunningTime(line).seconds;
}

// The name is a view into the caller's text, so that text must outlive the result. An untimed line
// comes back whole, trailing blanks included.
TimedLine splitRunningTime(QStringView line) {
    const TimedLine untimed{line, std::nullopt};
    qsizetype end = line.size();
    while (end > 0 && (isBlank(line[end - 1]) || line[end - 1] == QLatin1Char('\r')))
        --end;
    // The candidate is the last run without blanks, so "Song3:45" is tried as one token and fails
    // in parseTime.
    qsizetype start = end;
    while (start > 0 && !isBlank(line[start - 1]))
        --start;
    // Empty and blank lines end here, which also guarantees front() and back() below a character.
    if (start == end)
        return untimed;
    QString token;
    token.reserve(end - start);
    for (qsizetype i = start; i < end; ++i)
        token.append(narrowed(line[i]));
    const QChar open = token.front();
    const QChar close = token.back();
    // Brackets are compared after narrowing, so a full-width opening one may pair with an ASCII
    // closing one, but round never with square.
    if (open == QLatin1Char('(') || open == QLatin1Char('[')) {
        const QChar expected = open == QLatin1Char('(') ? QLatin1Char(')') : QLatin1Char(']');
        if (close != expected || token.size() < 2)
            return untimed;
        token = token.mid(1, token.size() - 2);
    } else if (close == QLatin1Char(')') || close == QLatin1Char(']')) {
        return untimed;
    }
    const std::optional<int> seconds = parseTime(token);
    if (!seconds)
        return untimed;
    // Only the token was narrowed; the name keeps its own characters, and is empty when the time
    // is the whole line.
    qsizetype nameEnd = start;
    while (nameEnd > 0 && isBlank(line[nameEnd - 1]))
        --nameEnd;
    return {line.left(nameEnd), seconds};
}

// Negative input shows as "0:00". Hours are not split off: 3723 gives "62:03".
QString formatRunningTime(qint64 seconds) {
    if (seconds < 0)
        seconds = 0;
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace plimo
