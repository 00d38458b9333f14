#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

// Printed reports: pages of drawing items in layout units, ready to be painted onto any device.
namespace qalvor::reports {

// Layout unit: a tenth of a typographic point, so that sizes stay exact on any device.
constexpr double kUnitsPerPoint = 10.0;
constexpr double kUnitsPerInch = 72.0 * kUnitsPerPoint;

struct TextItem {
    QRectF box;
    QString text;
    double size = 0; // font height in layout units
    bool bold = false;
    Qt::Alignment alignment = Qt::AlignCenter;
    bool wrap = false;
};

struct LineItem {
    QLineF line;
    double width = 4.0;
};

// The rules of one table row: its top and bottom, its left edge and the right edge of every cell, one
// item a row so that a long report's pages stay small.
struct RowRulesItem {
    QRectF box;
    std::shared_ptr<const std::vector<double>> cellRights;
    double width = 4.0;
};

struct FillItem {
    QRectF box;
    QColor colour;
};

struct ImageItem {
    QRectF box;
    QImage image;
};

using Item = std::variant<FillItem, LineItem, TextItem, ImageItem, RowRulesItem>;

struct Page {
    std::vector<Item> items; // painted in this order

    template <class T>
    void add(T item)
    {
        items.emplace_back(std::in_place_type<T>, std::move(item));
    }
};

// Where a page of a written-down report starts: enough to lay that page out again alone.
struct PageStart {
    std::size_t block = 0; // the first block the page holds
    qint64 row = -1;       // the block's next row; -1 while its header is not placed
    qint64 key = 0;        // a table of staged rows: the key of the last row read before the page, 0 for none
    // The staged rows the page holds, as they were when the page was found, so that a page laid out
    // again from rows changed since is refused rather than printed.
    std::size_t rowsHash = 0;
};

struct LayoutPlan;

// A report ready to be painted onto any device. A written-down report (DocumentBuilder) holds what it
// is made of and where each of its pages starts; a page is laid out when it is shown or printed and
// kept no longer, so that a report of thousands of pages takes no more memory than one. Where its
// pages start is found as they are asked for, so that the first page shows at once.
class Document {
public:
    QString name;  // the report's name in the registry
    QString title; // shown on every page and in the preview's caption
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // The pages of a report that draws them itself (the cards), kept whole; none for a written-down one.
    std::vector<Page> drawn;

    Document() = default;
    // A written-down report, none of its pages found yet.
    explicit Document(std::shared_ptr<const LayoutPlan> plan);

    // The A4 sheet in layout units, turned as the orientation says.
    QSizeF pageSize() const;

    // The pages found so far, the last one still being filled until the document is complete.
    int pageCount() const;
    bool complete() const;
    // A page is final once the search has moved past it (the last one once the document is complete).
    bool ready(int page) const;
    // Finds where one more page ends; false once every page is found. Throws DatabaseError when the
    // staged rows cannot be read.
    bool layOutNext();
    // Finds pages until `page` is final or every page is found.
    void layOutThrough(int page);
    void layOutAll();

    // A final page laid out, with its number once every page is found; an empty page when it is not
    // final. Throws DatabaseError when its staged rows cannot be read or changed since it was found.
    Page page(int index) const;

private:
    std::shared_ptr<const LayoutPlan> m_plan;
    std::vector<PageStart> m_starts;
    bool m_found = false;
};

} // namespace qalvor::reports
