#include "platform/reportplan.h"

#include "core/databaseerror.h"
#include "core/displaytext.h"
#include "platform/reportrenderer.h"
#include "platform/reporttexts.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

namespace qalvor::reports {
namespace {

constexpr double kCellPadding = 25.0;
constexpr double kLineGap = 20.0;
constexpr double kFooterHeight = 200.0;
constexpr double kSmallest = 0.7; // a text shrinks to this share of its size before it wraps
constexpr double kInstitutionSize = 110.0;
constexpr double kTitleSize = 160.0;
constexpr double kDateSize = 90.0;
const QColor kHeaderShade(225, 225, 225);
// Staged rows read at a time when a page's count is not known: more than a page holds.
constexpr int kRowsAtATime = 64;

// How a text is set into a given width: on one line (shrunk if need be) or wrapped.
struct Fit {
    double size;
    bool wrap;
    double height;
};

QFontMetricsF metrics(double size, bool bold)
{
    return QFontMetricsF(reportFont(size, bold));
}

// The width of a text on one line. Measuring is most of a layout's work and a report repeats its
// texts (captions, subjects, marks on every card), so each is measured once per size and weight.
double naturalWidth(const QString &text, double size, bool bold)
{
    struct Key {
        QString text;
        double size;
        bool bold;
        bool operator==(const Key &other) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key &key) const noexcept
        {
            return qHashMulti(0, key.text, key.size, key.bold);
        }
    };
    thread_local std::unordered_map<Key, double, KeyHash> widths;
    // Bounded: a long report of distinct texts starts afresh rather than growing without end.
    if (widths.size() > 20000)
        widths.clear();
    Key key{text, size, bold};
    if (const auto found = widths.find(key); found != widths.end())
        return found->second;
    const double width = metrics(size, bold).horizontalAdvance(text);
    widths.emplace(std::move(key), width);
    return width;
}

Fit fitInto(const QString &text, double width, double size, bool bold)
{
    const double natural = naturalWidth(text, size, bold);
    if (natural <= width)
        return {size, false, metrics(size, bold).height()};
    const double shrunk = std::floor(size * width / natural);
    if (shrunk >= std::ceil(size * kSmallest))
        return {shrunk, false, metrics(shrunk, bold).height()};
    double smaller = std::floor(size * kSmallest);
    // A word longer than the width cannot wrap: the size comes down until the longest word fits.
    for (int attempt = 0; attempt < 8 && smaller > 1; ++attempt) {
        const QRectF needed = metrics(smaller, bold).boundingRect(QRectF(0, 0, width, 1e7), Qt::TextWordWrap, text);
        if (needed.width() <= width)
            return {smaller, true, needed.height()};
        smaller = std::floor(smaller * width / needed.width());
    }
    return {qMax(1.0, smaller), true, metrics(qMax(1.0, smaller), bold).height()};
}

// A single line that shrinks until it fits (headings).
double sizeForOneLine(const QString &text, double width, double size, bool bold)
{
    const double natural = naturalWidth(text, size, bold);
    return natural <= width ? size : qMax(1.0, std::floor(size * width / natural));
}

TextItem oneLine(const QRectF &box, const QString &text, double size, bool bold, Qt::Alignment alignment)
{
    return TextItem{box, text, sizeForOneLine(text, box.width(), size, bold), bold, alignment | Qt::AlignVCenter, false};
}

bool sameStart(const PageStart &a, const PageStart &b)
{
    return a.block == b.block && a.row == b.row && a.key == b.key;
}

// How many staged rows to read first for a page: the rows between two page starts and `spare` more
// (the one that no longer fits, and those a page of shorter rows holds); a run when they are not known.
int rowsToRead(const PageStart &from, const PageStart &to, int spare)
{
    const qint64 between = to.row - (from.block == to.block ? qMax<qint64>(from.row, 0) : 0);
    return to.row > 0 && between > 0 ? int(qMin<qint64>(between + spare, 4 * kRowsAtATime)) : kRowsAtATime;
}

// Fills one page from where it starts: onto a page (laying out) or onto none (measuring, where only
// the heights count). A block that does not fit on the page ends it, unless the page holds nothing
// yet.
class PageMaker {
public:
    PageMaker(const LayoutPlan &plan, Page *sheet, int rowsAhead)
        : m_plan(plan)
        , m_sheet(sheet)
        , m_rowsAhead(rowsAhead)
    {
    }

    // Where the page after it starts, or nothing when the report ends on it.
    std::optional<PageStart> fill(const PageStart &start);
    // The staged rows the page took.
    std::size_t rowsHash() const { return m_hash; }

private:
    double contentWidth() const { return m_plan.pageSize.width() - 2 * DocumentBuilder::kMargin; }
    QRectF across(double height) const { return QRectF(DocumentBuilder::kMargin, m_y, contentWidth(), height); }
    bool room(double height) const;
    template <class T>
    void add(T item)
    {
        if (m_sheet)
            m_sheet->add(std::move(item));
    }

    void startPage();
    void endBlock();
    void enterTable(const std::vector<TableColumn> &columns);
    void resumeTable();
    QStringList shownCells(const QStringList &cells);
    double rowHeight(const QStringList &shown, bool header) const;
    void addRow(const QStringList &shown, const std::vector<TableColumn> &columns, double height, bool header);

    const QStringList *nextRow(const StagedTable &table);
    // The cells of the table's next row; nullptr after the last.
    const QStringList *nextCells(const Table &table) const;
    const QStringList *nextCells(const StagedTable &table);
    // The page holds the table's next row.
    void takeRow(const Table &) { ++m_at.row; }
    void takeRow(const StagedTable &);

    bool place(const TextBlock &block);
    bool place(const ImageBlock &block);
    bool place(const Table &table) { return placeTable(table); }
    bool place(const StagedTable &table) { return placeTable(table); }
    template <class T>
    bool placeTable(const T &table);

    const LayoutPlan &m_plan;
    Page *m_sheet;
    int m_rowsAhead;
    PageStart m_at; // what is placed next
    double m_y = 0;
    bool m_placed = false; // anything placed below the heading (a header row repeated aside)
    // The table being placed: its column widths, rules and header row as printed.
    std::vector<double> m_widths;
    std::shared_ptr<const std::vector<double>> m_cellRights;
    QStringList m_captions;
    double m_headerHeight = 0;
    // Per column, the last cell met and its printed text.
    std::vector<QString> m_sourceAbove;
    std::vector<QString> m_shownAbove;
    // The run of staged rows read last, of which those before m_next are taken; m_readAll once the
    // run read was the last.
    RowPiece m_piece;
    std::size_t m_next = 0;
    bool m_readAll = false;
    bool m_readOnce = false;
    std::size_t m_hash = 0;
    QStringList m_cells; // the cells of the staged row read last
};

bool PageMaker::room(double height) const
{
    const double bottom = m_plan.pageSize.height() - DocumentBuilder::kMargin - kFooterHeight;
    return !m_placed || m_y + height <= bottom;
}

std::optional<PageStart> PageMaker::fill(const PageStart &start)
{
    m_at = start;
    m_at.rowsHash = 0;
    startPage();
    const std::vector<Block> &blocks = m_plan.blocks;
    if (m_at.block < blocks.size() && m_at.row >= 0)
        resumeTable();
    while (m_at.block < blocks.size()) {
        if (!std::visit([this](const auto &block) { return place(block); }, blocks[m_at.block]))
            return m_at;
    }
    return std::nullopt;
}

void PageMaker::startPage()
{
    const Heading &heading = m_plan.heading;
    const double margin = DocumentBuilder::kMargin;
    const double width = contentWidth();
    const double half = width / 2;
    m_y = margin;
    m_placed = false;
    const double top = qMax(metrics(kInstitutionSize, true).height(), metrics(kDateSize, false).height());
    add(oneLine(QRectF(margin + half, m_y, half, top), isolateNumbers(heading.institution), kInstitutionSize, true,
                Qt::AlignRight | Qt::AlignAbsolute));
    add(oneLine(QRectF(margin, m_y, half, top),
                QStringLiteral("تاريخ الطبع: ") + isolateNumbers(heading.printed.toString(QStringLiteral("dd/MM/yyyy"))),
                kDateSize, false, Qt::AlignLeft | Qt::AlignAbsolute));
    m_y += top + kLineGap;
    const double title = metrics(kTitleSize, true).height();
    add(oneLine(across(title), isolateNumbers(heading.title), kTitleSize, true, Qt::AlignHCenter));
    m_y += title;
    const double year = metrics(kInstitutionSize, false).height();
    add(oneLine(across(year), QStringLiteral("السنة الدراسية: ") + isolateNumbers(heading.year), kInstitutionSize, false,
                Qt::AlignHCenter));
    m_y += year + kLineGap;
    add(LineItem{QLineF(margin, m_y, margin + width, m_y), 6});
    m_y += 4 * kLineGap;
}

void PageMaker::endBlock()
{
    ++m_at.block;
    m_at.row = -1;
    m_at.key = 0;
    m_piece = {};
    m_next = 0;
    m_readAll = false;
    m_readOnce = false;
}

bool PageMaker::place(const TextBlock &block)
{
    const QString shown = isolateNumbers(block.text);
    const Fit fit = fitInto(shown, contentWidth(), block.size, block.bold);
    if (!room(fit.height))
        return false;
    add(TextItem{across(fit.height), shown, fit.size, block.bold, block.alignment | Qt::AlignVCenter, fit.wrap});
    m_y += fit.height + kLineGap;
    m_placed = true;
    endBlock();
    return true;
}

bool PageMaker::place(const ImageBlock &block)
{
    if (!room(block.size.height()))
        return false;
    const QRectF line = across(block.size.height());
    QRectF box(QPointF(0, m_y), block.size);
    if (block.alignment & Qt::AlignLeft)
        box.moveLeft(line.left());
    else if (block.alignment & Qt::AlignRight)
        box.moveRight(line.right());
    else
        box.moveLeft(line.center().x() - block.size.width() / 2);
    add(ImageItem{box, block.image});
    m_y += block.size.height() + kLineGap;
    m_placed = true;
    endBlock();
    return true;
}

void PageMaker::enterTable(const std::vector<TableColumn> &columns)
{
    const double total = std::accumulate(columns.begin(), columns.end(), 0.0,
                                         [](double sum, const TableColumn &column) { return sum + column.weight; });
    m_widths.clear();
    QStringList captions;
    auto rights = std::make_shared<std::vector<double>>();
    double x = DocumentBuilder::kMargin + contentWidth();
    for (const TableColumn &column : columns) {
        m_widths.push_back(contentWidth() * column.weight / total);
        captions << column.caption;
        rights->push_back(x);
        x -= m_widths.back();
    }
    m_cellRights = std::move(rights);
    m_sourceAbove.clear();
    m_shownAbove.clear();
    m_captions = shownCells(captions);
    // A table of captions and values has no captions over its columns, and no header row.
    const bool headed = std::any_of(captions.cbegin(), captions.cend(), [](const QString &caption) { return !caption.isEmpty(); });
    m_headerHeight = headed ? rowHeight(m_captions, true) : 0;
}

// A page that starts inside a table repeats the table's header row.
void PageMaker::resumeTable()
{
    std::visit(
        [this](const auto &block) {
            using T = std::decay_t<decltype(block)>;
            if constexpr (std::is_same_v<T, Table> || std::is_same_v<T, StagedTable>) {
                enterTable(block.columns);
                addRow(m_captions, block.columns, m_headerHeight, true);
            }
        },
        m_plan.blocks[m_at.block]);
}

// The cells of a row as printed, numbers kept left to right. A long table repeats a column's text from
// row to row (dates, operators): the text above is shared rather than made again.
QStringList PageMaker::shownCells(const QStringList &cells)
{
    m_sourceAbove.resize(m_widths.size());
    m_shownAbove.resize(m_widths.size());
    QStringList shown;
    shown.reserve(qsizetype(m_widths.size()));
    for (std::size_t column = 0; column < m_widths.size(); ++column) {
        const QString cell = cells.value(int(column));
        if (cell != m_sourceAbove[column] || m_shownAbove[column].isNull()) {
            m_sourceAbove[column] = cell;
            m_shownAbove[column] = isolateNumbers(cell);
        }
        shown << m_shownAbove[column];
    }
    return shown;
}

// The height a row needs so that none of its cells overflows.
double PageMaker::rowHeight(const QStringList &shown, bool header) const
{
    double height = metrics(DocumentBuilder::kBodySize, header).height();
    for (std::size_t column = 0; column < m_widths.size(); ++column) {
        height = qMax(height, fitInto(shown.at(qsizetype(column)), m_widths[column] - 2 * kCellPadding,
                                      DocumentBuilder::kBodySize, header)
                                  .height);
    }
    return height + 2 * kCellPadding;
}

void PageMaker::addRow(const QStringList &shown, const std::vector<TableColumn> &columns, double height, bool header)
{
    if (header && height == 0)
        return;
    if (m_sheet) {
        const double right = DocumentBuilder::kMargin + contentWidth();
        const double left = right - std::accumulate(m_widths.begin(), m_widths.end(), 0.0);
        if (header)
            add(FillItem{QRectF(left, m_y, right - left, height), kHeaderShade});
        double x = right;
        for (std::size_t column = 0; column < m_widths.size(); ++column) {
            const QRectF cell(x - m_widths[column], m_y, m_widths[column], height);
            const QString &text = shown.at(qsizetype(column));
            const Fit fit = fitInto(text, cell.width() - 2 * kCellPadding, DocumentBuilder::kBodySize, header);
            const Qt::Alignment alignment = header ? Qt::AlignCenter : columns[column].alignment;
            add(TextItem{cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding), text, fit.size, header,
                         alignment | Qt::AlignVCenter, fit.wrap});
            x -= m_widths[column];
        }
        add(RowRulesItem{QRectF(left, m_y, right - left, height), m_cellRights});
    }
    m_y += height;
}

// The next staged row, read with the rows after it when none is held; nullptr after the last.
const QStringList *PageMaker::nextRow(const StagedTable &table)
{
    if (m_next == m_piece.keys.size() && !m_readAll) {
        const int count = m_readOnce ? kRowsAtATime : m_rowsAhead;
        m_readOnce = true;
        m_piece = table.read(m_at.key, count);
        m_next = 0;
        m_readAll = m_piece.keys.size() < std::size_t(count);
    }
    return m_next < m_piece.keys.size() ? &m_piece.rows.values.at(qsizetype(m_next)) : nullptr;
}

const QStringList *PageMaker::nextCells(const Table &table) const
{
    const std::size_t row = std::size_t(qMax<qint64>(m_at.row, 0));
    return row < table.rows.size() ? &table.rows[row] : nullptr;
}

const QStringList *PageMaker::nextCells(const StagedTable &table)
{
    const QStringList *values = nextRow(table);
    if (!values)
        return nullptr;
    m_cells.clear();
    table.cells(*values, m_cells);
    return &m_cells;
}

void PageMaker::takeRow(const StagedTable &)
{
    m_hash = qHash(m_piece.rows.values.at(qsizetype(m_next)), m_hash);
    m_at.key = m_piece.keys[m_next];
    ++m_at.row;
    ++m_next;
}

template <class T>
bool PageMaker::placeTable(const T &table)
{
    if (m_at.row < 0) {
        enterTable(table.columns);
        const QStringList *first = nextCells(table);
        const double height = first ? rowHeight(shownCells(*first), false) : 0;
        if (!room(m_headerHeight + height))
            return false;
        addRow(m_captions, table.columns, m_headerHeight, true);
        m_placed = true;
        m_at.row = 0;
    }
    while (const QStringList *cells = nextCells(table)) {
        const QStringList shown = shownCells(*cells);
        const double height = rowHeight(shown, false);
        if (!room(height))
            return false;
        addRow(shown, table.columns, height, false);
        m_placed = true;
        takeRow(table);
    }
    m_y += kLineGap;
    endBlock();
    return true;
}

} // namespace

std::optional<PageStart> measurePage(const LayoutPlan &plan, PageStart &start, const PageStart *before)
{
    // A page holds about as many rows as the page before it.
    PageMaker maker(plan, nullptr, before ? rowsToRead(*before, start, 8) : kRowsAtATime);
    const std::optional<PageStart> next = maker.fill(start);
    start.rowsHash = maker.rowsHash();
    return next;
}

Page layOutPage(const LayoutPlan &plan, const PageStart &start, const std::optional<PageStart> &next, int number,
                int count)
{
    Page page;
    PageMaker maker(plan, &page, next ? rowsToRead(start, *next, 1) : kRowsAtATime);
    const std::optional<PageStart> end = maker.fill(start);
    const bool sameEnd = end && next ? sameStart(*end, *next) : !end && !next;
    if (maker.rowsHash() != start.rowsHash || !sameEnd) {
        throw DatabaseError(DatabaseError::Reason::Failed, QStringLiteral("report rows changed since its pages were found"),
                            texts::kRowsChanged);
    }
    if (count > 0) {
        const QSizeF size = plan.pageSize;
        const double margin = DocumentBuilder::kMargin;
        const double height = metrics(kDateSize, false).height();
        const QRectF box(margin, size.height() - margin - height, size.width() - 2 * margin, height);
        page.add(TextItem{box, isolateNumbers(pageNumberText(number, count)), kDateSize, false, Qt::AlignCenter});
    }
    return page;
}

} // namespace qalvor::reports
