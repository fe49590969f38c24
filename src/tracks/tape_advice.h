// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

class QMainWindow;

namespace plimo {

struct AppState;
struct LabelDocument;

// The status bar's words on the tape: both sides' running times, the tape's side and, when the
// tape is too short or none is chosen, the shortest tape that holds both ("C-50 なら収まります").
// Its warnings in the red that stands out on the ground given.
QString tapeStatusHtml(const LabelDocument& document, const QColor& ground = Qt::white);

// Marks over the preview where a side's list runs off its panel on paper: the number of lines that
// do not fit below the panel, and of lines drawn past the panel's side edge (the title's too,
// which the screen's wrap would hide), drawn on screen only (printing and the exports draw the card
// from the label, never from this widget). It lies over the whole preview and lets every click
// through.
class OverflowMarks final : public QWidget {
    Q_OBJECT

public:
    explicit OverflowMarks(QWidget& preview);
    void refresh(const LabelDocument& document);
    int linesA() const { return linesA_; }
    int linesB() const { return linesB_; }
    int wideLinesA() const { return wideA_; }
    int wideLinesB() const { return wideB_; }
    int wideTitleLines() const { return wideTitle_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString caseKind_;
    int linesA_ = 0;
    int linesB_ = 0;
    int wideA_ = 0;
    int wideB_ = 0;
    int wideTitle_ = 0;
};

// What the main window shows of the tape besides the card: the status bar below it and the marks
// over the preview, both brought up to date at every refresh of the preview.
class TapeAdvice {
public:
    TapeAdvice(QMainWindow& window, QWidget& preview, const AppState& state);
    void refresh();

private:
    const AppState& state_;
    QLabel* status_;
    OverflowMarks* marks_;
};

} // namespace plimo
