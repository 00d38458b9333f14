#pragma once

#include "platform/reportlayout.h"

#include <optional>
#include <variant>

// What a written-down report is made of, and laying out one of its pages from where it starts.
namespace qalvor::reports {

struct TextBlock {
    QString text;
    double size;
    bool bold;
    Qt::Alignment alignment;
};

struct ImageBlock {
    QImage image;
    QSizeF size;
    Qt::Alignment alignment;
};

// A table whose rows are the report's staged rows, read a run at a time.
struct StagedTable {
    std::vector<TableColumn> columns;
    ReadRows read;
    RowCells cells;
};

using Block = std::variant<TextBlock, Table, ImageBlock, StagedTable>;

struct LayoutPlan {
    Heading heading;
    QSizeF pageSize;
    std::vector<Block> blocks; // in order, from the top of the first page down
};

// Measures the page that starts at `start`, setting the hash of the staged rows it holds: where the
// page after it starts, or nothing when the report ends on it. The page before it, if any, tells how
// many staged rows a page takes. Throws DatabaseError when the staged rows cannot be read.
std::optional<PageStart> measurePage(const LayoutPlan &plan, PageStart &start, const PageStart *before);

// Lays out the page that starts at `start` and ends where `next` starts (nothing: the report ends
// on it), numbered `number` of `count` when count is above 0. Throws DatabaseError when the staged
// rows cannot be read or are no longer those the page was measured with.
Page layOutPage(const LayoutPlan &plan, const PageStart &start, const std::optional<PageStart> &next, int number,
                int count);

} // namespace qalvor::reports
