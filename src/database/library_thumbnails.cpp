// SPDX-License-Identifier: GPL-3.0-or-later
#include "library_thumbnails.h"

#include "database/library_model.h"
#include "database/store_location.h"
#include "document/label_file.h"
#include "layout/card_geometry.h"
#include "platform/message_sink.h"
#include "print/painter_surface.h"
#include "print/sheet_printer.h"

#include <QPainter>

#include <cmath>

namespace plimo {

namespace {

// A picture is drawn where nobody reads a message; what the label's load would say is said when
// the user opens it.
class QuietMessages final : public MessageSink {
public:
    MessageAnswer show(const MessageRequest& request) override {
        return firstAnswerOf(request.buttons);
    }
};

// Rows scrolled past long ago are not worth drawing any more.
constexpr std::size_t kLongestWait = 400;
// Drawing goes on while the next label is read.
constexpr int kDrawingsAtOnce = 2;

} // namespace

QImage drawCardThumbnail(const LabelDocument& document, int heightPixels) {
    const CardGeometry* card = findCardGeometry(document.caseKind);
    if (!card || heightPixels <= 0)
        return {};
    // The seal labels the card prints below itself belong to its picture.
    const double bottomMm = std::max(card->bottomMm, sheetExtentOf(document).inkBottomMm);
    const double heightMm = bottomMm - card->topMm;
    if (heightMm <= 0)
        return {};
    const double dotsPerMm = heightPixels / heightMm;
    // The page from the card's origin, as printing draws it; the picture is the card's part.
    QImage page(int(std::ceil(card->rightMm * dotsPerMm)) + 1,
                int(std::ceil(bottomMm * dotsPerMm)) + 1, QImage::Format_RGB32);
    if (page.isNull())
        return {};
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        printCardOn(painter, dotsPerMm * 25.4, dotsPerMm * 25.4, document, false, QImage());
    }
    const QRect cardDots(
        int(std::floor(card->leftMm * dotsPerMm)), int(std::floor(card->topMm * dotsPerMm)),
        int(std::ceil((card->rightMm - card->leftMm) * dotsPerMm)) + 1, heightPixels + 1);
    return page.copy(cardDots.intersected(page.rect()));
}

LibraryThumbnails::LibraryThumbnails(QObject* parent)
    : QObject(parent), cache_(kBudgetBytes), worker_(std::make_unique<LibraryWorker>()) {
}

LibraryThumbnails::~LibraryThumbnails() {
    worker_.reset();
}

void LibraryThumbnails::open(const StoreLocation& location) {
    ++generation_;
    cache_.clear();
    asked_.clear();
    wanted_.clear();
    worker_->post([location](LibraryStore& store) {
        store.close();
        // A store that does not open gives no pictures; the list says why.
        store.open(location);
    });
}

void LibraryThumbnails::setDevicePixelRatio(qreal ratio) {
    if (qFuzzyCompare(ratio, ratio_) || ratio <= 0)
        return;
    ratio_ = ratio;
    ++generation_;
    cache_.clear();
    asked_.clear();
    wanted_.clear();
}

QImage LibraryThumbnails::picture(qint64 id) {
    if (const Drawn* drawn = cache_.object(id))
        return drawn->image;
    if (asked_.contains(id))
        return {};
    asked_.insert(id);
    wanted_.push_back(id);
    if (wanted_.size() > kLongestWait) {
        const auto dropped = wanted_.begin() + std::ptrdiff_t(wanted_.size() - kLongestWait);
        for (auto it = wanted_.begin(); it != dropped; ++it)
            asked_.remove(*it);
        wanted_.erase(wanted_.begin(), dropped);
    }
    drawNext();
    return {};
}

void LibraryThumbnails::forget(qint64 id) {
    cache_.remove(id);
}

void LibraryThumbnails::drawNext() {
    while (running_ < kDrawingsAtOnce && !wanted_.empty()) {
        const qint64 id = wanted_.back();
        wanted_.pop_back();
        ++running_;
        const quint64 generation = generation_;
        const qreal ratio = ratio_;
        worker_->post([this, id, generation, ratio](LibraryStore& store) {
            QImage image;
            const StoreResult<std::optional<QByteArray>> bytes = store.labelFile(id);
            if (bytes.ok() && bytes.value) {
                LabelDocument document;
                QuietMessages quiet;
                if (decodeLabelFile(document, *bytes.value, quiet).loaded()) {
                    image = drawCardThumbnail(document, int(std::lround(kHeight * ratio)));
                    image.setDevicePixelRatio(ratio);
                }
            }
            answerOn(this, [this, id, generation, image] {
                --running_;
                if (generation == generation_) {
                    asked_.remove(id);
                    const auto cost = std::max<qsizetype>(image.sizeInBytes(), 1);
                    cache_.insert(id, new Drawn{image}, cost);
                    emit drawn(id);
                }
                drawNext();
            });
        });
    }
}

} // namespace plimo
