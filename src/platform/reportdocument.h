#pragma once

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QString>

#include <functional>
#include <memory>
#include <variant>
#include <vector>

// A laid-out report: pages of drawing items in layout units, ready to be painted onto any device.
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

// Lays out at least one more page of a report onto the pages laid out so far; false once the last
// page is laid out (page numbers included).
using MorePages = std::function<bool(std::vector<Page> &pages)>;

// A report is laid out as its pages are asked for, so that the first page of a long report shows at
// once; printing and saving lay out the rest first.
struct Document {
    QString name;  // the report's name in the registry
    QString title; // shown on every page and in the preview's caption
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<Page> pages; // laid out so far: every page once complete()
    MorePages more;          // empty once every page is laid out

    // The A4 sheet in layout units, turned as the orientation says.
    QSizeF pageSize() const;

    bool complete() const { return !more; }
    // A page is final once the layout has moved past it (the last one once the layout is complete).
    bool ready(int page) const;
    // Lays out pages until `page` is final or every page is laid out.
    void layOutThrough(int page);
    // Lays out one more page; false once every page is laid out.
    bool layOutNext();
    void layOutAll();
};

} // namespace qalvor::reports
