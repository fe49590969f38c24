// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"

#include <QString>

namespace plimo {

class MessageSink;

inline const QString kFileModeSave = QStringLiteral("保存");
inline const QString kFileModeLoad = QStringLiteral("読込");

// What a failed 読込 says first, in the user's language.
QString loadFailureText();

// What is wrong with a typed name before any file is touched; empty when nothing is. A name is
// the file's own name: a folder in it would put the file elsewhere than the folder lists show.
QString fileNameProblem(const QString& name);

// 読込 of the file the session names, wherever the name was picked (this dialog, the recent list,
// a drop): the label is read into a copy and taken over only when the file could be read, so a
// file that is missing, unreadable or cut short leaves the label as it was; a file of an unknown
// version has been told about and leaves the values a load puts in first. Empty when the label
// was taken over, else the reason. The session's names are left to the caller.
QString readSessionLabelFile(AppState& state, MessageSink& messages);

// The message of a failed save or load: what failed, the file as a person can read its name, why.
QString fileFailureText(const QString& failure, const QString& path, const QString& problem);

// The one way a label is loaded from the file the session names, for 読込 in the file-selection
// dialog, the recent list and a drop: readSessionLabelFile, and when that fails the session's
// names go back to those of before and the user is told why, naming the file. True when the label
// was taken over.
bool loadSessionLabel(AppState& state, const EditorSession& before, MessageSink& messages);

// The same for a file picked by its path (the recent list, a drop): fileDir and fileName are set
// from it first.
bool loadLabelFile(AppState& state, const QString& path, MessageSink& messages);

} // namespace plimo
