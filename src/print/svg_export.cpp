#include "print/card_export.h"

namespace plimo {

CardExport exportSvg(Paper, const QString&, const PageDrawing&) {
    return {};
}

} // namespace plimo
