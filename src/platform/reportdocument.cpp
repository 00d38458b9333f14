/*
 * Serves the pages of a report, either taken from `drawn` or laid out on demand from a plan. For a
 * plan, layOutNext grows m_starts one page at a time through measurePage until m_found is set, and
 * page() lays a single page out again from its start and the one after it.
 */
#include "platform/reportdocument.h"

#include "platform/reportplan.h"

#include <QPageSize>

namespace qalvor::reports {

Document::Document(std::shared_ptr<const LayoutPlan> plan)
    : m_plan(std::move(plan))
{
}

QSizeF Document::pageSize() const
{
    const QSizeF points = QPageSize(QPageSize::A4).size(QPageSize::Point);
    const QSizeF portrait(points.width() * kUnitsPerPoint, points.height() * kUnitsPerPoint);
    return orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
}

int Document::pageCount() const
{
    return m_plan ? int(m_starts.size()) : int(drawn.size());
}

bool Document::complete() const
{
    return !m_plan || m_found;
}

bool Document::ready(int page) const
{
    // Compared as qint64 so that adding one to the largest int cannot overflow.
    const qint64 found = pageCount();
    return complete() ? page < found : qint64(page) + 1 < found;
}

bool Document::layOutNext()
{
    if (complete())
        return false;
    if (m_starts.empty())
        m_starts.emplace_back();
    // Measured apart, so that a page whose rows cannot be read leaves the document as it was.
    PageStart last = m_starts.back();
    // This points into m_starts, so it may be used only before the push_back below, which can move
    // the elements.
    const PageStart *before = m_starts.size() > 1 ? &m_starts[m_starts.size() - 2] : nullptr;
    const std::optional<PageStart> next = measurePage(*m_plan, last, before);
    // measurePage filled in the hash of the rows it met; page() needs it kept with the start.
    m_starts.back() = last;
    if (next)
        m_starts.push_back(*next);
    else
        m_found = true;
    return !m_found;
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

Page Document::page(int index) const
{
    if (index < 0 || !ready(index))
        return {};
    if (!m_plan)
        return drawn[std::size_t(index)];
    const std::size_t at = std::size_t(index);
    const std::optional<PageStart> next = at + 1 < m_starts.size() ? std::optional(m_starts[at + 1]) : std::nullopt;
    // A total of 0 leaves the page number off while the count may still grow.
    return layOutPage(*m_plan, m_starts[at], next, index + 1, m_found ? pageCount() : 0);
}

} // namespace qalvor::reports
