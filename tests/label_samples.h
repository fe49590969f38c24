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

} // namespace plimo::test
