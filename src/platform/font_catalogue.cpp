#include "font_catalogue.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>

#include <array>

namespace plimo {

std::span<const FontSubstitute> fontSubstitutes() {
    static const std::array<FontSubstitute, 4> substitutes{{
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
    }};
    return substitutes;
}

void registerFontSubstitutes() {
    for (const FontSubstitute& substitute : fontSubstitutes())
        QFont::insertSubstitution(substitute.windowsFamily, substitute.standIn);
}

bool hasFontFamily(const QString& family) {
    if (family.isEmpty())
        return false;
    if (QFontDatabase::hasFamily(family))
        return true;
    // In a session whose language is not English, fontconfig lists a family by its name in that
    // language ("IPA Pゴシック"), and Qt learns the family's other names only once it has matched
    // a font of it. Match once, then ask again.
    (void)QFontInfo(QFont(family)).family();
    return QFontDatabase::hasFamily(family);
}

bool SystemFontCatalogue::isInstalled(const QString& family) const {
    if (hasFontFamily(family))
        return true;
    // Family names compare without regard to case, on Windows as in fontconfig.
    for (const FontSubstitute& substitute : fontSubstitutes()) {
        if (substitute.windowsFamily.compare(family, Qt::CaseInsensitive) == 0)
            return hasFontFamily(substitute.standIn);
    }
    return false;
}

} // namespace plimo
