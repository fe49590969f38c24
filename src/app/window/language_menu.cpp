// SPDX-License-Identifier: GPL-3.0-or-later
#include "language_menu.h"

#include "platform/message_sink.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <array>

namespace plimo {

namespace {

// Fills a menu with one checkable action for each language choice and keeps the check mark in step
// with the settings file. The constructor builds the actions from the table, ties each to choose
// and then checks the stored one. A click goes to choose, which writes the settings and reports
// the result; the running interface language is not touched.
struct ChoiceItem {
    LanguageChoice choice;
    const char* name;
};

constexpr std::array<ChoiceItem, 3> kChoiceItems = {{
    {LanguageChoice::Automatic, "mnuLanguageAuto"},
    {LanguageChoice::Japanese, "mnuLanguageJapanese"},
    {LanguageChoice::English, "mnuLanguageEnglish"},
}};

} // namespace

LanguageMenu::LanguageMenu(QMenu& menu, MessageSink& messages, QString settingsPath)
    : QObject(&menu), messages_(messages), settingsPath_(std::move(settingsPath)),
      group_(new QActionGroup(this)) {
    group_->setExclusive(true);
    for (const ChoiceItem& item : kChoiceItems) {
        QString caption;
        switch (item.choice) {
        case LanguageChoice::Automatic:
            caption = tr("&A/自動");
            break;
        case LanguageChoice::Japanese:
            caption = tr("&J/日本語");
            break;
        case LanguageChoice::English:
            caption = tr("&E/English");
            break;
        }
        QAction* action = menu.addAction(caption);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setCheckable(true);
        // The choice travels as an int, which is what action() compares to find the item again.
        action->setData(int(item.choice));
        group_->addAction(action);
        // triggered fires on a user's click but not on setChecked, so checkKept can move the mark
        // without storing anything.
        connect(action, &QAction::triggered, this,
                [this, choice = item.choice] { choose(choice); });
    }
    checkKept();
}

QAction* LanguageMenu::action(LanguageChoice choice) const {
    for (QAction* action : group_->actions())
        if (action->data().toInt() == int(choice))
            return action;
    return nullptr;
}

void LanguageMenu::checkKept() {
    // The group is exclusive, so checking this action unchecks the one that was marked before.
    if (QAction* kept = action(storedLanguageChoice(settingsPath_)))
        kept->setChecked(true);
}

void LanguageMenu::choose(LanguageChoice choice) {
    if (!storeLanguageChoice(choice, settingsPath_)) {
        // The click has already moved the mark to the new item, so it is set again from the stored
        // choice.
        checkKept();
        messages_.show({kApplicationTitle,
                        tr("言語の設定を %1 に保存できません。").arg(settingsPath_),
                        MessageIcon::Exclamation, MessageButtons::Ok});
        return;
    }
    // In both languages, whichever the window speaks: whoever just chose the other one may not
    // read this one.
    messages_.show({kApplicationTitle,
                    QStringLiteral("言語の設定は次回の起動から有効になります。\n"
                                   "The new language takes effect the next time PLIMO starts."),
                    MessageIcon::Information, MessageButtons::Ok});
}

} // namespace plimo
