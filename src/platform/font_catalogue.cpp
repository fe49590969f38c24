#include "font_catalogue.h"

#include <QFont>
#include <QFontDatabase>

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

bool SystemFontCatalogue::isInstalled(const QString& family) const {
    if (family.isEmpty())
        return false;
    if (QFontDatabase::hasFamily(family))
        return true;
    // Family names compare without regard to case, on Windows as in fontconfig.
    for (const FontSubstitute& substitute : fontSubstitutes()) {
        if (substitute.windowsFamily.compare(family, Qt::CaseInsensitive) == 0)
            return QFontDatabase::hasFamily(substitute.standIn);
    }
    return false;
}

} // namespace plimo
