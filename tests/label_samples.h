// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/label_document.h"
#include "fixed_clock.h"
#include "platform/clock.h"

#include <QDate>

// Labels to start a test from, for the tests of every layer.
namespace plimo::test {

// A new label as the program makes it on the given day: the defaults, with that day's date on
// both sides.
inline LabelDocument newLabel(QDate today) {
    LabelDocument document;
    EditorSession session;
    resetDocument(document, session, FixedClock(today));
    return document;
}

// A new label of one fixed day with its title and both sides' songs given.
inline LabelDocument labelWithTexts(const QString& title, const QString& sideA,
                                    const QString& sideB) {
    LabelDocument document = newLabel(QDate(2026, 5, 1));
    document.title = title;
    document.sideASongs = sideA;
    document.sideBSongs = sideB;
    return document;
}

} // namespace plimo::test
