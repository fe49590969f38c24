// SPDX-License-Identifier: GPL-3.0-or-later
#include "drop_handler.h"

#include "tracks/track_readers.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace plimo {

namespace {

// Every version of the label file starts with its quoted header, in code page 932 or after a
// UTF-8 byte-order mark: what the desktop's file type for labels looks for too.
bool holdsLabelHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = file.read(16);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    return head.startsWith("\"Plimo_v");
}

bool isTrackList(const QString& path) {
    static const QStringList lists = {QStringLiteral("txt"), QStringLiteral("m3u"),
                                      QStringLiteral("m3u8"), QStringLiteral("cue")};
    return lists.contains(QFileInfo(path).suffix().toLower()) || hasAudioExtension(path);
}

bool holdsPicture(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

} // namespace

DroppedKind droppedKindOf(const QMimeData& data, QString* path) {
    if (!data.hasUrls())
        return DroppedKind::None;
    const QList<QUrl> urls = data.urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return DroppedKind::None;
    const QString file = urls.first().toLocalFile();
    // Only a regular file is opened: a pipe or a device would keep the window waiting.
    if (!QFileInfo(file).isFile())
        return DroppedKind::None;
    if (path)
        *path = file;
    if (holdsLabelHeader(file))
        return DroppedKind::Label;
    if (QFileInfo(file).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return DroppedKind::Csv;
    if (isTrackList(file))
        return DroppedKind::TrackList;
    if (holdsPicture(file))
        return DroppedKind::Picture;
    return DroppedKind::None;
}

DropHandler::DropHandler(QWidget& window, Targets targets)
    : QObject(&window), window_(window), targets_(std::move(targets)) {
    window_.setAcceptDrops(true);
    window_.installEventFilter(this);
}

DroppedKind DropHandler::acceptedAt(const QMimeData& data, QPoint windowPoint, QString* path,
                                    QString* side) const {
    switch (droppedKindOf(data, path)) {
    case DroppedKind::Label:
        return DroppedKind::Label;
    case DroppedKind::Picture:
        return targets_.onCard(windowPoint) ? DroppedKind::Picture : DroppedKind::None;
    case DroppedKind::Csv:
    case DroppedKind::TrackList: {
        const QString panelSide = targets_.songPanelSide(windowPoint);
        if (side)
            *side = panelSide;
        return panelSide.isEmpty() ? DroppedKind::None : droppedKindOf(data);
    }
    case DroppedKind::None:
        break;
    }
    return DroppedKind::None;
}

bool DropHandler::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window_)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter: {
        // Entering, the kind decides; where it may land is for the moves to say.
        auto* enter = static_cast<QDragEnterEvent*>(event);
        if (enter->mimeData() && droppedKindOf(*enter->mimeData()) != DroppedKind::None)
            enter->acceptProposedAction();
        else
            enter->ignore();
        return true;
    }
    case QEvent::DragMove: {
        auto* move = static_cast<QDragMoveEvent*>(event);
        if (move->mimeData() &&
            acceptedAt(*move->mimeData(), move->position().toPoint()) != DroppedKind::None)
            move->acceptProposedAction();
        else
            move->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        QString path;
        QString side;
        const DroppedKind kind =
            drop->mimeData()
                ? acceptedAt(*drop->mimeData(), drop->position().toPoint(), &path, &side)
                : DroppedKind::None;
        if (kind == DroppedKind::None) {
            drop->ignore();
            return true;
        }
        drop->acceptProposedAction();
        // The command may ask or tell the user something; the drag ends first, so that its
        // source is not kept waiting behind a message box.
        QTimer::singleShot(0, this, [this, kind, path, side] {
            if (kind == DroppedKind::Label)
                targets_.loadLabel(path);
            else if (kind == DroppedKind::Picture)
                targets_.setPicture(path);
            else if (kind == DroppedKind::Csv)
                targets_.loadCsv(path);
            else
                targets_.importTracks(path, side);
        });
        return true;
    }
    default:
        return false;
    }
}

} // namespace plimo
