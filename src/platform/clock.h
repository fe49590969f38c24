// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>

namespace plimo {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
};

// The system's date, unless PLIMO_TODAY holds a valid mm-dd-yyyy date: checks and tests set it so
// that a new label does not depend on the day they run.
class SystemClock final : public Clock {
public:
    QDate today() const override;
};

// The date as a label holds it: mm-dd-yyyy, ten characters.
QString dateText(QDate date);

} // namespace plimo
