// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/window/language.h"

#include <QObject>

class QAction;
class QActionGroup;
class QMenu;

namespace plimo {

class MessageSink;

// The view menu's language submenu: 自動 / 日本語 / English, the kept choice checked. Choosing
// one keeps it in the settings file and says, in both languages, that it applies at the next
// start: the running window keeps the language it started in.
class LanguageMenu : public QObject {
    Q_OBJECT

public:
    LanguageMenu(QMenu& menu, MessageSink& messages, QString settingsPath);

    QAction* action(LanguageChoice choice) const;

private:
    void choose(LanguageChoice choice);
    void checkKept();

    MessageSink& messages_;
    QString settingsPath_;
    QActionGroup* group_;
};

} // namespace plimo
