// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>

#include <memory>
#include <vector>

namespace plimo {

class LibraryWorker;
struct LabelDocument;
struct StoreLocation;

// The card drawn as printing draws it (printCard, without the illustration), scaled down to
// heightPixels device pixels; a null image for a case kind that prints nothing.
QImage drawCardThumbnail(const LabelDocument& document, int heightPixels);

// The small pictures of the library's cards, drawn on a thread of their own from the labels the
// store keeps, and kept within a memory budget; the rows last asked for are drawn first.
class LibraryThumbnails final : public QObject {
    Q_OBJECT

public:
    // Logical pixels; the device pixel ratio of the screen is added at drawing.
    static constexpr int kHeight = 56;
    static constexpr qint64 kBudgetBytes = qint64(48) * 1024 * 1024;

    explicit LibraryThumbnails(QObject* parent = nullptr);
    ~LibraryThumbnails() override;

    void open(const StoreLocation& location);
    void setDevicePixelRatio(qreal ratio);
    // The picture when it is drawn; null, and asked for, when not yet. A label without a card
    // gives a null picture once drawn, and is not asked for again.
    QImage picture(qint64 id);
    void forget(qint64 id);

signals:
    void drawn(qint64 id);

private:
    void drawNext();

    struct Drawn {
        QImage image;
    };
    QCache<qint64, Drawn> cache_;
    QSet<qint64> asked_;
    // The ids wanted, the newest last: the rows on screen now.
    std::vector<qint64> wanted_;
    int running_ = 0;
    qreal ratio_ = 1;
    quint64 generation_ = 0;
    std::unique_ptr<LibraryWorker> worker_;
};

} // namespace plimo
