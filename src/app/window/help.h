// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/window/language.h"

#include <QObject>
#include <QPointer>

class QDialog;
class QTextBrowser;
class QWidget;

namespace plimo {

class MessageSink;

inline const QString kHelpFileName = QStringLiteral("plimo95.hlp");
inline const QString kEnglishHelpFileName = QStringLiteral("plimo95_en.hlp");

// The help file is the program's own, in its data folder: an edition for each language, with the
// same sections under the same anchors. The one of the language the interface speaks.
QString helpFilePath();
QString helpFilePath(Language language);

// Opens the help viewer when F1 is pressed in any of the program's windows, at the section of
// that window; sendHelpKey presses F1 in the active window for the help menu and toolbar.
class HelpController : public QObject {
    Q_OBJECT

public:
    HelpController(QWidget& mainWindow, MessageSink& messages);
    ~HelpController() override;

    void sendHelpKey();
    // Shows the viewer at the section with this anchor (the window's or command's name).
    void showHelp(const QString& section);
    QDialog* viewer() const { return viewer_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followModalDialog();

    QWidget& mainWindow_;
    MessageSink& messages_;
    QPointer<QDialog> viewer_;
    QTextBrowser* browser_ = nullptr;
};

} // namespace plimo
