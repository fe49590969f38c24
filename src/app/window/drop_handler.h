// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/common_dialog.h"

#include <QObject>
#include <QString>

#include <functional>

class QDropEvent;
class QMimeData;
class QPoint;
class QWidget;

namespace plimo {

// What a file dropped onto the main window is, by what it holds (and, for a CSV file or a track
// list, its name).
enum class DroppedKind { None, Label, Picture, Csv, TrackList };

// One local regular file, told by its content: a label file by its header, a picture by what
// Qt's image readers recognise, a CSV file by its ".csv" name, a track list by the names the
// track-list import reads (text lists, playlists, CUE sheets, audio files). Anything else, several
// files, a folder, a pipe or a remote address is None.
DroppedKind droppedKindOf(const QMimeData& data, QString* path = nullptr);

// Takes the drops onto the main window. A label file loads wherever it lands; a picture onto the
// card; a CSV file or a track list onto a side's song panel. Everything else is refused while it is
// dragged, so the usual no-drop cursor shows and nothing is said.
class DropHandler final : public QObject {
    Q_OBJECT

public:
    struct Targets {
        // Whether the point of the window (its own coordinates) lies on the card, and the side
        // ("A", "B") whose song panel it lies on, or nothing.
        std::function<bool(QPoint)> onCard;
        std::function<QString(QPoint)> songPanelSide;
        std::function<void(const QString&)> loadLabel;
        std::function<void(const QString&)> setPicture;
        std::function<void(const QString&)> loadCsv;
        std::function<void(const QString& path, const QString& side)> importTracks;
    };

    DropHandler(QWidget& window, Targets targets);

    // What a drop at this point of the window would do; None when it is refused there.
    DroppedKind acceptedAt(const QMimeData& data, QPoint windowPoint, QString* path = nullptr,
                           QString* side = nullptr) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    Targets targets_;
};

// Answers the file dialog of a command with a file the user already named by dropping it, so that
// the drop runs the very command, with its loader and its messages.
class ChosenFileBackend final : public CommonDialogBackend {
public:
    explicit ChosenFileBackend(QString path) : path_(std::move(path)) {}
    std::optional<QString> chooseFile(const FileDialogRequest&) override { return path_; }
    std::optional<quint32> chooseColor(quint32, int) override { return {}; }
    std::optional<FontChoice> chooseFont(const FontChoice&, int) override { return {}; }

private:
    QString path_;
};

} // namespace plimo
