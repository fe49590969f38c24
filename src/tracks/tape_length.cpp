// SPDX-License-Identifier: GPL-3.0-or-later
#include "tape_length.h"

#include <QRegularExpression>

#include <algorithm>

namespace plimo {

// Reads a tape's length out of typed text and finds the shortest offered tape for two side times.
// shortestTapeFor puts the entries through the same tapeMinutes that reads a label's text and
// stops at the first that fits, so the list must stay in ascending order and in a form tapeMinutes
// accepts.
const QStringList& tapeTimeChoices() {
    static const QStringList entries{
        QStringLiteral("10min"),  QStringLiteral("15min"),  QStringLiteral("20min"),
        QStringLiteral("30min"),  QStringLiteral("40min"),  QStringLiteral("42min"),
        QStringLiteral("45min"),  QStringLiteral("46min"),  QStringLiteral("50min"),
        QStringLiteral("54min"),  QStringLiteral("60min"),  QStringLiteral("64min"),
        QStringLiteral("70min"),  QStringLiteral("74min"),  QStringLiteral("80min"),
        QStringLiteral("90min"),  QStringLiteral("100min"), QStringLiteral("110min"),
        QStringLiteral("120min"), QStringLiteral("180min")};
    return entries;
}

std::optional<int> tapeMinutes(QStringView tapeTime) {
    // Full-width digits and letters are typed as often as ASCII ones.
    const QString text = tapeTime.toString().normalized(QString::NormalizationForm_KC).trimmed();
    // Prefix and unit are optional, but the anchors allow nothing else: "C-46" gives 46, "1000min"
    // nothing.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:[cC]\\s*-?\\s*)?([0-9]{1,3})\\s*(?:min|MIN|Min|分)?$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int minutes = match.captured(1).toInt();
    if (minutes <= 0)
        return std::nullopt;
    return minutes;
}

std::optional<QString> shortestTapeFor(qint64 sideASeconds, qint64 sideBSeconds) {
    const qint64 longer = std::max(sideASeconds, sideBSeconds);
    for (const QString& entry : tapeTimeChoices()) {
        const std::optional<int> minutes = tapeMinutes(entry);
        // For sides of 1330 and 1440 seconds, 46 minutes hold only 1380 a side, so "50min" with
        // 1500 is returned.
        if (minutes && sideSecondsOf(*minutes) >= longer)
            return entry;
    }
    return std::nullopt;
}

QString cassetteName(int tapeMinutes) {
    return QStringLiteral("C-%1").arg(tapeMinutes);
}

} // namespace plimo
