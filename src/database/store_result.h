// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace plimo {

// The value of a store operation, or the reason it failed: one line in the user's language.
template <typename T> struct StoreResult {
    T value{};
    QString error;

    bool ok() const { return error.isEmpty(); }
    static StoreResult failed(QString why) { return {T{}, std::move(why)}; }
};

} // namespace plimo
