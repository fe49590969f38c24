// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

class QLabel;

namespace plimo {

// DataLabel: the record navigator of the database window. Buttons for the first, previous, next
// and last record at its two ends, between them its caption (the database file) and where the
// current record stands ("3 / 120").
class RecordNavigator final : public QFrame {
    Q_OBJECT

public:
    explicit RecordNavigator(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;
    void setPositionText(const QString& text);
    QString positionText() const;

signals:
    void firstRequested();
    void previousRequested();
    void nextRequested();
    void lastRequested();

private:
    QLabel* caption_;
    QLabel* position_;
};

} // namespace plimo
