// SPDX-License-Identifier: GPL-3.0-or-later
#include "clock.h"

namespace plimo {

namespace {
// Shared by today() and dateText(), so PLIMO_TODAY is read in the form labels are written.
const QString kDateFormat = QStringLiteral("MM-dd-yyyy");
}

QDate SystemClock::today() const {
    const QString stated = qEnvironmentVariable("PLIMO_TODAY");
    if (!stated.isEmpty()) {
        const QDate date = QDate::fromString(stated, kDateFormat);
        // An impossible date such as 02-30-2025 is invalid and falls through.
        if (date.isValid())
            return date;
    }
    return QDate::currentDate();
}

QString dateText(QDate date) {
    return date.toString(kDateFormat);
}

} // namespace plimo
