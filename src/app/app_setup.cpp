// SPDX-License-Identifier: GPL-3.0-or-later
#include "app_setup.h"

#include "app/window/toolbar_icons.h"
#include "platform/font_catalogue.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plimo {

void prepareApplication(QApplication& application) {
    QApplication::setApplicationName(QStringLiteral("plimo"));
    QApplication::setApplicationDisplayName(QString());
    QApplication::setDesktopFileName(QStringLiteral("plimo"));
    QApplication::setWindowIcon(applicationIcon());

    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    auto* translator = new QTranslator(&application);
    if (translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);

    registerFontSubstitutes();
}

} // namespace plimo
