// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tracks/side_totals.h"

#include <QObject>

#include <vector>

class QTextDocument;

namespace plimo {

// The running times and the printed length of the song list in an edit box, kept up to date one
// paragraph at a time: a key in a list of 100,000 lines reads the lines it changed, not the whole
// list. The lines are those the dialog saves (a line separator ends a line, a no-break space stays
// one), so the figures are those of the label the dialog writes.
class SongListTotals final : public QObject {
    Q_OBJECT

public:
    explicit SongListTotals(QTextDocument& document, QObject* parent = nullptr);

    SideTotal total() const { return total_; }
    // The lines that print: up to the last with any text in it.
    int printedLines() const;

signals:
    void changed();

private:
    // What one paragraph of the box adds: it is one line, or more when it holds line separators.
    struct Paragraph {
        SideTotal total;
        int lines = 1;
        // The paragraph's lines up to its last with text; 0 when none has any.
        int linesWithText = 0;
    };

    void rebuild();
    void follow(int position, int charsRemoved, int charsAdded);
    Paragraph paragraphAt(int blockNumber) const;
    void add(const Paragraph& paragraph, int sign);

    QTextDocument& document_;
    std::vector<Paragraph> paragraphs_;
    SideTotal total_;
    qint64 lines_ = 0;
};

} // namespace plimo
