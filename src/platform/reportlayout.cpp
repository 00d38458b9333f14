/*
 * Collects a report's blocks in a LayoutPlan that the Document shares from the start; nothing is
 * measured here, since the Document lays its pages out from the plan later.
 */
#include "platform/reportlayout.h"

#include "platform/reportplan.h"

namespace qalvor::reports {

QString pageNumberText(int page, int count)
{
    return QStringLiteral("صفحة %1 من %2").arg(page).arg(count);
}

DocumentBuilder::DocumentBuilder(QString name, Heading heading, QPageLayout::Orientation orientation)
    : m_plan(std::make_shared<LayoutPlan>())
    , m_document(m_plan)
{
    m_document.name = std::move(name);
    // The title is copied before the heading is moved away below.
    m_document.title = heading.title;
    m_document.orientation = orientation;
    m_plan->heading = std::move(heading);
    // pageSize() depends on the orientation, which must be set by now.
    m_plan->pageSize = m_document.pageSize();
}

void DocumentBuilder::addText(const QString &text, double size, bool bold, Qt::Alignment alignment)
{
    m_plan->blocks.emplace_back(TextBlock{text, size, bold, alignment});
}

void DocumentBuilder::addImage(const QImage &image, const QSizeF &size, Qt::Alignment alignment)
{
    m_plan->blocks.emplace_back(ImageBlock{image, size, alignment});
}

void DocumentBuilder::addTable(Table table)
{
    m_plan->blocks.emplace_back(std::move(table));
}

void DocumentBuilder::addTable(std::vector<TableColumn> columns, ReadRows rows, RowCells cells)
{
    m_plan->blocks.emplace_back(StagedTable{std::move(columns), std::move(rows), std::move(cells)});
}

Document DocumentBuilder::finish()
{
    // The copy returned shares the plan, so a block added afterwards would still reach it and
    // upset page starts already found.
    return m_document;
}

} // namespace qalvor::reports
