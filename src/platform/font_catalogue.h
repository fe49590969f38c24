// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace plimo {

// Answers "is this font family installed", the question the label's font settings depend on.
class FontCatalogue {
public:
    virtual ~FontCatalogue() = default;
    virtual bool isInstalled(const QString& family) const = 0;
};

struct FontSubstitute {
    QString windowsFamily; // as stored in labels: "ＭＳ Ｐゴシック"
    QString standIn;       // the metric-compatible family that draws it: "IPAPGothic"
};

// The Windows Japanese families that labels name, and what draws them here.
std::span<const FontSubstitute> fontSubstitutes();

// The stand-in that draws a Windows family of fontSubstitutes(), found without regard to case as
// family names are on Windows and in fontconfig; nothing for any other family.
std::optional<QString> standInFor(const QString& windowsFamily);

// Makes every Windows family of fontSubstitutes() draw with its stand-in. Needs the
// QGuiApplication; call once at start-up.
void registerFontSubstitutes();

// Whether fontconfig has the family, by any of its names, in any session language.
bool hasFontFamily(const QString& family);

// Whether an installed family has a face of its own that is bold, or italic. Where it has none
// (the IPA fonts have one face only), bold and italic can only be synthesised.
struct FontFaces {
    bool bold = false;
    bool italic = false;
};
FontFaces facesOf(const QString& family);

// fontconfig answers every family with some fallback, so "installed" means: fontconfig has the
// family itself (or one of its aliases), or it is a Windows family whose stand-in it has.
class SystemFontCatalogue final : public FontCatalogue {
public:
    bool isInstalled(const QString& family) const override;
};

} // namespace plimo
