#include "font_size_box.h"

#include <QLocale>

#include <cmath>

namespace plimo {

std::optional<double> typedFontSize(const QString& text) {
    // NFKC turns full-width digits and the full-width full stop into ASCII.
    const QString plain = text.normalized(QString::NormalizationForm_KC).trimmed();
    // A comma is no decimal point here and no thousands separator either: "10,5" is no size, not
    // 105.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double size = c.toDouble(plain, &ok);
    if (!ok || !std::isfinite(size))
        return std::nullopt;
    return size;
}

std::optional<qint16> fontSizeToStore(const QString& text) {
    const std::optional<double> typed = typedFontSize(text);
    if (!typed)
        return std::nullopt;
    // rint rounds in the default rounding mode, to nearest with halves to even.
    const double rounded = std::rint(*typed);
    if (rounded < 1 || rounded > kLargestStoredFontSize)
        return std::nullopt;
    return qint16(rounded);
}

} // namespace plimo
