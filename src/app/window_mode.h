// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace plimo {

// Qt's own options of the command line (-style fusion, -reverse, ...), for QApplication, and the
// platform and display they name, if any.
struct QtOptions {
    QList<char*> arguments;
    QByteArray platform;
    QByteArray display;
};

// The program with its window: the label named by the argument (the command line's operands
// joined by spaces), or a new one. Returns the exit status.
int runWindowMode(const QString& argument, char* programName, const QtOptions& qt = {});

} // namespace plimo
