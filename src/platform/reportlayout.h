#pragma once

#include "platform/reportdocument.h"

#include <QDate>
#include <QStringList>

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

struct Table {
    std::vector<TableColumn> columns; // in reading order: the first stands at the right
    std::vector<QStringList> rows;
};

// "صفحة 1 من 3"
QString pageNumberText(int page, int count);

// Lays out a report from the top of its first page down; a block that does not fit on the page
// starts the next one, headed again.
class DocumentBuilder {
public:
    static constexpr double kBodySize = 100.0; // 10 pt
    static constexpr double kMargin = 425.0;   // 15 mm

    DocumentBuilder(QString name, Heading heading, QPageLayout::Orientation orientation = QPageLayout::Portrait);

    // One line (or more when it must wrap) across the page's width.
    void addText(const QString &text, double size = kBodySize, bool bold = false,
                 Qt::Alignment alignment = Qt::AlignLeading);
    void addTable(const Table &table);
    void addImage(const QImage &image, const QSizeF &size, Qt::Alignment alignment = Qt::AlignHCenter);

    // The pages with their numbers.
    Document finish();

private:
    void startPage();
    void ensureRoom(double height);
    double contentWidth() const;
    QRectF across(double height) const;
    Page &page();
    void addHeaderRow(const Table &table, const std::vector<double> &widths, double height);
    void addRow(const QStringList &cells, const Table &table, const std::vector<double> &widths, double height,
                bool header);

    Heading m_heading;
    Document m_document;
    double m_y = 0;
};

} // namespace qalvor::reports
