// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/font_catalogue.h"

#include <QStringList>

#include <utility>

namespace plimo {

// Exactly the families it is given.
class FixedFontCatalogue final : public FontCatalogue {
public:
    explicit FixedFontCatalogue(QStringList families) : families_(std::move(families)) {}
    bool isInstalled(const QString& family) const override { return families_.contains(family); }

private:
    QStringList families_;
};

} // namespace plimo
