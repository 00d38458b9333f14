#include "platform/reportdocument.h"

#include <QPageSize>

namespace qalvor::reports {

QSizeF Document::pageSize() const
{
    const QSizeF points = QPageSize(QPageSize::A4).size(QPageSize::Point);
    const QSizeF portrait(points.width() * kUnitsPerPoint, points.height() * kUnitsPerPoint);
    return orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

} // namespace qalvor::reports
