// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "command_harness.h"
#include "database/database_commands.h"
#include "database/database_opening.h"
#include "database/database_window.h"
#include "database/label_store.h"
#include "database/record_navigator.h"
#include "database_samples.h"
#include "platform/message_sink.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

// Shared by the tests of the database window: its commands over a stand-in for the main window,
// the store in the working directory, and the window's controls by name.
namespace plimo::test {

struct DatabaseHarness : CommandHarness<> {
    QWidget mainWindow;
    int refreshes = 0; // how often a command asked for the preview to follow the document

    explicit DatabaseHarness(const QString& importProgram = QStringLiteral(PLIMO_BINARY))
        : DatabaseHarness(filesImportedBy(importProgram)) {}
    explicit DatabaseHarness(const LabelDatabaseFiles& files) {
        mainWindow.setObjectName(QStringLiteral("frmMain"));
        context.window = &mainWindow;
        registerDatabaseCommands(commandSlots, files);
        state.refreshPreviewHook = [this] { ++refreshes; };
    }
    static LabelDatabaseFiles filesImportedBy(const QString& importProgram) {
        LabelDatabaseFiles files;
        files.importProgram = importProgram;
        return files;
    }

    DatabaseWindow* open() {
        commandSlots.run(CommandSlot::Database, context);
        return window();
    }
    DatabaseWindow* window() const {
        return mainWindow.findChild<DatabaseWindow*>(QStringLiteral("frmDataBase"));
    }

    template <typename Control> Control* control(const char* name) const {
        return window() ? window()->findChild<Control*>(QLatin1String(name)) : nullptr;
    }
    QPlainTextEdit* text1() const { return control<QPlainTextEdit>("Text1"); }
    QLineEdit* text2() const { return control<QLineEdit>("Text2"); }
    RecordNavigator* navigator() const { return control<RecordNavigator>("DataLabel"); }
    // A click as the user makes it: nothing happens on a disabled control.
    void click(const char* name) const {
        if (auto* button = window()->findChild<QAbstractButton*>(QLatin1String(name)))
            button->click();
        else
            qWarning() << "no control" << name;
    }
    QString shownTitle() const { return text1()->toPlainText(); }
    QString position() const { return navigator()->positionText(); }
    QStringList messageTexts() const {
        QStringList texts;
        for (const MessageRequest& request : messages.shown)
            texts << request.text;
        return texts;
    }
};

// Typing as the keyboard does it, one character at a time, Japanese included (QTest's key clicks
// take Latin-1 only).
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QCoreApplication::sendEvent(widget, &release);
    }
}

// Records in the store of the working directory before the window opens it; each gets "A" and
// "B" as its song lists unless given its own.
inline bool addRecords(const QStringList& titles) {
    LabelStore store;
    if (store.open(kStoreFileName).access != StoreAccess::ReadWrite)
        return false;
    for (const QString& title : titles)
        if (!store.add(title, QStringLiteral("A of ") + title, QStringLiteral("B of ") + title)
                 .ok())
            return false;
    return true;
}

inline QStringList storedTitles() {
    QStringList titles;
    for (const StoredRow& row : storedRows(kStoreFileName))
        titles << row.fields.title.value_or(QStringLiteral("<NULL>"));
    return titles;
}

} // namespace plimo::test
