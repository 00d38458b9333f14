#pragma once

#include "platform/reportdocument.h"
#include "platform/reportrows.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <vector>

// The toolkit every report layout is written with: A4 pages with margins, the heading of every page,
// ruled tables whose header row repeats on each page, text that never leaves its cell, images and
// page numbers. Columns run from the right edge of the page, as Arabic reads.
namespace qalvor::reports {

// What every page of a report is headed with.
struct Heading {
    QString institution;
    QString year;
    QString title;
    QDate printed;
};

struct TableColumn {
    QString caption;
    double weight = 1.0; // share of the page's width
    Qt::Alignment alignment = Qt::AlignCenter;
};

// A table whose columns all lack a caption has no header row.
struct Table {
    std::vector<TableColumn> columns; // in reading order: the first stands at the right
    std::vector<QStringList> rows;
};

// "صفحة 1 من 3"
QString pageNumberText(int page, int count);

// Writes down a report from the top of its first page down; its pages are laid out when they are
// asked for (Document::page): a block that does not fit on the page starts the next one, headed again.
class DocumentBuilder {
public:
    static constexpr double kBodySize = 100.0; // 10 pt
    static constexpr double kMargin = 425.0;   // 15 mm

    DocumentBuilder(QString name, Heading heading, QPageLayout::Orientation orientation = QPageLayout::Portrait);

    // One line (or more when it must wrap) across the page's width.
    void addText(const QString &text, double size = kBodySize, bool bold = false,
                 Qt::Alignment alignment = Qt::AlignLeading);
    void addTable(Table table);
    // A table of the report's staged rows, read a page's rows at a time; `cells` gives what each row
    // prints.
    void addTable(std::vector<TableColumn> columns, ReadRows rows, RowCells cells);
    void addImage(const QImage &image, const QSizeF &size, Qt::Alignment alignment = Qt::AlignHCenter);

    // The report, its pages not laid out yet; each page gets its number.
    Document finish();

private:
    std::shared_ptr<LayoutPlan> m_plan;
    Document m_document;
};

} // namespace qalvor::reports
