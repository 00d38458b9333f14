#include "platform/reportdocument.h"

#include <QPageSize>

namespace qalvor::reports {

QSizeF Document::pageSize() const
{
    const QSizeF points = QPageSize(QPageSize::A4).size(QPageSize::Point);
    const QSizeF portrait(points.width() * kUnitsPerPoint, points.height() * kUnitsPerPoint);
    return orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

bool Document::ready(int page) const
{
    const qint64 laidOut = qint64(pages.size());
    return complete() ? page < laidOut : qint64(page) + 1 < laidOut;
}

bool Document::layOutNext()
{
    if (more && !more(pages))
        more = nullptr;
    return !complete();
}

void Document::layOutThrough(int page)
{
    while (!complete() && !ready(page))
        layOutNext();
}

void Document::layOutAll()
{
    while (layOutNext()) {
    }
}

} // namespace qalvor::reports
