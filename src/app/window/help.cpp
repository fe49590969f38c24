// SPDX-License-Identifier: GPL-3.0-or-later
#include "help.h"

#include "platform/message_sink.h"
#include "platform/picture_loader.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace plimo {

// Picks the help file for a language and shows it in a single viewer window, opened by a plain F1
// in the application's widgets. The controller is an event filter on qApp: it turns the key press
// into a section name taken from the window that got it, and showHelp builds the viewer if there
// is none, gives it a parent, scrolls it and brings it to the front. sendHelpKey joins the same
// path with a key press of its own. The viewer is deleted when closed, which turns viewer_ null,
// so the next request reads the file again.
QString helpFilePath() {
    return helpFilePath(interfaceLanguage());
}

QString helpFilePath(Language language) {
    return dataDirectory() + QLatin1Char('/') +
           (language == Language::English ? kEnglishHelpFileName : kHelpFileName);
}

HelpController::HelpController(QWidget& mainWindow, MessageSink& messages)
    : mainWindow_(mainWindow), messages_(messages) {
    qApp->installEventFilter(this);
}

HelpController::~HelpController() {
    qApp->removeEventFilter(this);
    delete viewer_;
}

void HelpController::sendHelpKey() {
    QWidget* target = QApplication::activeWindow();
    if (!target)
        target = &mainWindow_;
    // sendEvent delivers before it returns, so the event can live on the stack; the application
    // filter catches it like a real press.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

bool HelpController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A real press passes the filter first for the QWindow, which is no QWidget; letting it
    // through there brings it on to the widget.
    if (!widget)
        return false;
    QWidget* window = widget->window();
    if (window == viewer_)
        return true;
    QString section = window->objectName();
    if (!section.startsWith(QStringLiteral("frm")))
        section = QStringLiteral("frmMain");
    showHelp(section);
    return true;
}

void HelpController::showHelp(const QString& section) {
    if (!viewer_) {
        const QString path = helpFilePath();
        QFile file(path);
        // viewer_ is still null here, so after a failed open the next F1 tries the file again.
        if (!file.open(QIODevice::ReadOnly)) {
            messages_.show(
                {kApplicationTitle,
                 tr("ヘルプファイル %1 を開けません。\n%2").arg(path, file.errorString()),
                 MessageIcon::Exclamation, MessageButtons::Ok});
            return;
        }
        const QString html = QString::fromUtf8(file.readAll());
        viewer_ = new QDialog(&mainWindow_, Qt::Window);
        viewer_->setObjectName(QStringLiteral("plimoHelpViewer"));
        viewer_->setWindowTitle(tr("PLIMOヘルプ"));
        viewer_->setAttribute(Qt::WA_DeleteOnClose);
        browser_ = new QTextBrowser(viewer_);
        browser_->setObjectName(QStringLiteral("helpText"));
        browser_->setOpenExternalLinks(false);
        browser_->setHtml(html);
        auto* layout = new QVBoxLayout(viewer_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(browser_);
        viewer_->resize(640, 560);
    }
    // Must come before show(), because a change of parent hides the viewer.
    followModalDialog();
    if (!section.isEmpty())
        browser_->scrollToAnchor(section);
    viewer_->show();
    viewer_->raise();
    viewer_->activateWindow();
}

// A modal dialog blocks every window but its own children, so help asked for from inside one
// would be shown but could not be read further or scrolled until the dialog closed. The viewer
// therefore belongs to the modal dialog while that is open, and goes back to the main window,
// still open where the user left it, when the dialog closes.
void HelpController::followModalDialog() {
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner || owner == viewer_)
        owner = &mainWindow_;
    if (viewer_->parentWidget() == owner)
        return;
    const QRect place = viewer_->geometry();
    const bool wasShown = viewer_->isVisible();
    viewer_->setParent(owner, Qt::Window);
    if (wasShown)
        viewer_->setGeometry(place);
    if (auto* dialog = qobject_cast<QDialog*>(owner)) {
        // With the viewer as context, closing it first drops the connection, so the lambda does
        // not meet a null viewer_. Moving it out when the dialog finishes also saves it from being
        // destroyed as the dialog's child.
        connect(dialog, &QDialog::finished, viewer_, [this] {
            const QRect shownAt = viewer_->geometry();
            viewer_->setParent(&mainWindow_, Qt::Window);
            viewer_->setGeometry(shownAt);
            viewer_->show();
        });
    }
}

} // namespace plimo
