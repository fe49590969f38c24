// SPDX-License-Identifier: GPL-3.0-or-later
#include "font_catalogue.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QPointer>

#include <array>
#include <optional>

namespace plimo {

namespace {

// fontconfig runs its substitution rules for every question, a tenth of a millisecond each, and
// every refresh of the preview asks a dozen times. Qt reads the system's fonts once a run, so an
// answer changes only when the application's own fonts change, which Qt announces: the answers
// are forgotten then, and when the application they were given in goes.
class FamilyAnswers {
public:
    std::optional<bool> find(const QString& family) {
        QMutexLocker lock(&mutex_);
        followApplication();
        const auto found = answers_.constFind(family);
        if (found == answers_.cend())
            return std::nullopt;
        return *found;
    }

    void keep(const QString& family, bool installed) {
        QMutexLocker lock(&mutex_);
        followApplication();
        answers_.insert(family, installed);
    }

private:
    void followApplication() {
        if (application_ == qGuiApp)
            return;
        answers_.clear();
        application_ = qGuiApp;
        if (qGuiApp)
            QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [this] {
                QMutexLocker lock(&mutex_);
                answers_.clear();
            });
    }

    QMutex mutex_;
    QPointer<QGuiApplication> application_;
    QHash<QString, bool> answers_;
};

FamilyAnswers& familyAnswers() {
    static FamilyAnswers answers;
    return answers;
}

bool askFontconfig(const QString& family) {
    if (QFontDatabase::hasFamily(family))
        return true;
    // In a session whose language is not English, fontconfig lists a family by its name in that
    // language ("IPA Pゴシック"), and Qt learns the family's other names only once it has matched
    // a font of it. Match once, then ask again.
    (void)QFontInfo(QFont(family)).family();
    return QFontDatabase::hasFamily(family);
}

} // namespace

FontFaces facesOf(const QString& family) {
    FontFaces faces;
    for (const QString& style : QFontDatabase::styles(family)) {
        faces.bold = faces.bold || QFontDatabase::bold(family, style);
        faces.italic = faces.italic || QFontDatabase::italic(family, style);
    }
    return faces;
}

std::span<const FontSubstitute> fontSubstitutes() {
    static const std::array<FontSubstitute, 4> substitutes{{
        {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")},
        {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")},
        {QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
        {QStringLiteral("ＭＳ Ｐ明朝"), QStringLiteral("IPAPMincho")},
    }};
    return substitutes;
}

std::optional<QString> standInFor(const QString& windowsFamily) {
    for (const FontSubstitute& substitute : fontSubstitutes()) {
        if (substitute.windowsFamily.compare(windowsFamily, Qt::CaseInsensitive) == 0)
            return substitute.standIn;
    }
    return std::nullopt;
}

void registerFontSubstitutes() {
    for (const FontSubstitute& substitute : fontSubstitutes())
        QFont::insertSubstitution(substitute.windowsFamily, substitute.standIn);
}

bool hasFontFamily(const QString& family) {
    if (family.isEmpty())
        return false;
    FamilyAnswers& answers = familyAnswers();
    if (const std::optional<bool> known = answers.find(family))
        return *known;
    const bool installed = askFontconfig(family);
    answers.keep(family, installed);
    return installed;
}

bool SystemFontCatalogue::isInstalled(const QString& family) const {
    if (hasFontFamily(family))
        return true;
    const std::optional<QString> standIn = standInFor(family);
    return standIn && hasFontFamily(*standIn);
}

} // namespace plimo
