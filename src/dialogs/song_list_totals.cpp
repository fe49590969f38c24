// SPDX-License-Identifier: GPL-3.0-or-later
#include "song_list_totals.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

namespace plimo {

SongListTotals::SongListTotals(QTextDocument& document, QObject* parent)
    : QObject(parent), document_(document) {
    rebuild();
    connect(&document_, &QTextDocument::contentsChange, this, &SongListTotals::follow);
}

int SongListTotals::printedLines() const {
    // Blank lines at the end print nothing; there are rarely many, so this looks back from the end.
    qint64 lines = lines_;
    for (auto it = paragraphs_.rbegin(); it != paragraphs_.rend(); ++it) {
        if (it->linesWithText > 0)
            return int(lines - it->lines + it->linesWithText);
        lines -= it->lines;
    }
    return 0;
}

SongListTotals::Paragraph SongListTotals::paragraphAt(int blockNumber) const {
    QString text = document_.findBlockByNumber(blockNumber).text();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    Paragraph paragraph;
    paragraph.total = sideTotal(text);
    paragraph.lines = int(text.count(QLatin1Char('\n'))) + 1;
    paragraph.linesWithText = printedLineCount(text);
    return paragraph;
}

void SongListTotals::add(const Paragraph& paragraph, int sign) {
    total_.seconds += sign * paragraph.total.seconds;
    total_.timedLines += sign * paragraph.total.timedLines;
    total_.untimedLines += sign * paragraph.total.untimedLines;
    lines_ += sign * paragraph.lines;
}

void SongListTotals::rebuild() {
    paragraphs_.clear();
    total_ = {};
    lines_ = 0;
    const int count = document_.blockCount();
    paragraphs_.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        paragraphs_.push_back(paragraphAt(i));
        add(paragraphs_.back(), 1);
    }
}

void SongListTotals::follow(int position, int /*charsRemoved*/, int charsAdded) {
    // The change began in paragraph first and ends in paragraph last of the text as it is now;
    // the paragraphs before and after it are as they were, so the old ones it replaced are the
    // rest.
    const int oldCount = int(paragraphs_.size());
    const int newCount = document_.blockCount();
    const int first = document_.findBlock(position).blockNumber();
    QTextBlock end = document_.findBlock(position + charsAdded);
    const int last = end.isValid() ? end.blockNumber() : newCount - 1;
    const int replaced = (last - first + 1) - (newCount - oldCount);
    if (first < 0 || last < first || replaced < 1 || first + replaced > oldCount) {
        rebuild();
        emit changed();
        return;
    }
    for (int i = first; i < first + replaced; ++i)
        add(paragraphs_[size_t(i)], -1);
    std::vector<Paragraph> now;
    now.reserve(size_t(last - first + 1));
    for (int i = first; i <= last; ++i) {
        now.push_back(paragraphAt(i));
        add(now.back(), 1);
    }
    const auto at = paragraphs_.begin() + first;
    const int common = std::min(replaced, int(now.size()));
    std::copy(now.begin(), now.begin() + common, at);
    if (replaced > common)
        paragraphs_.erase(at + common, at + replaced);
    else
        paragraphs_.insert(at + common, now.begin() + common, now.end());
    emit changed();
}

} // namespace plimo
