// SPDX-License-Identifier: GPL-3.0-or-later
#include "title_offset.h"

#include <charconv>
#include <cmath>
#include <string>

namespace plimo {

namespace {

bool skipped(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The characters of the leading number, without the skipped ones: sign, digits, one decimal
// point, and an exponent when digits follow it.
std::string leadingNumber(const QString& text) {
    QString plain;
    for (const QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (!skipped(c))
            plain += c;
    }
    std::string number;
    qsizetype i = 0;
    if (i < plain.size() && (plain[i] == QLatin1Char('+') || plain[i] == QLatin1Char('-')))
        number += char(plain[i++].unicode());
    bool digits = false;
    bool point = false;
    for (; i < plain.size(); ++i) {
        const QChar c = plain[i];
        if (isDigit(c)) {
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            break;
        }
        number += char(c.unicode());
    }
    if (!digits)
        return {};
    if (i < plain.size() && QStringLiteral("eEdD").contains(plain[i])) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < plain.size() && (plain[j] == QLatin1Char('+') || plain[j] == QLatin1Char('-')))
            exponent += char(plain[j++].unicode());
        const qsizetype firstDigit = j;
        for (; j < plain.size() && isDigit(plain[j]); ++j)
            exponent += char(plain[j].unicode());
        if (j > firstDigit)
            number += exponent;
    }
    return number;
}

} // namespace

float titleOffsetFromText(const QString& text) {
    std::string number = leadingNumber(text);
    if (number.empty() || number.front() == '-')
        return 0;
    if (number.front() == '+')
        number.erase(0, 1);
    // from_chars reads with a period as decimal point whatever the user's locale.
    double value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return number.find("e-") == std::string::npos ? kLargestTitleOffsetMm : 0;
    if (result.ec != std::errc() || !(value > 0))
        return 0;
    return value > kLargestTitleOffsetMm ? kLargestTitleOffsetMm : float(value);
}

QString titleOffsetText(float offsetMm) {
    // A stored -0 is zero: it is shown as " 0", as every other offset that is not below zero.
    if (offsetMm == 0)
        offsetMm = 0;
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, offsetMm);
    const QString number = QString::fromLatin1(text, result.ptr - text);
    return std::signbit(offsetMm) ? number : QLatin1Char(' ') + number;
}

} // namespace plimo
