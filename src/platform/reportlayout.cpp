#include "platform/reportlayout.h"

#include "core/displaytext.h"
#include "platform/reportrenderer.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>
#include <unordered_map>
#include <variant>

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

} // namespace

QString pageNumberText(int page, int count)
{
    return QStringLiteral("صفحة %1 من %2").arg(page).arg(count);
}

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

using Block = std::variant<TextBlock, Table, ImageBlock>;

struct LayoutPlan {
    Heading heading;
    QSizeF pageSize;
    std::vector<Block> blocks;
};

namespace {

// Lays a plan out page by page; a copy goes on from where the original stood.
class PageMaker {
public:
    explicit PageMaker(std::shared_ptr<const LayoutPlan> plan)
        : m_plan(std::move(plan))
    {
    }

    // Lays out blocks until one more page is final; at the end numbers the pages and answers false.
    bool next(std::vector<Page> &pages)
    {
        m_pages = &pages;
        // The last page laid out is final once the one after it is started.
        const std::size_t target = std::max<std::size_t>(pages.size(), 1) + 1;
        while (m_block < m_plan->blocks.size() && pages.size() < target) {
            std::visit([this, target](const auto &block) { place(block, target); }, m_plan->blocks[m_block]);
        }
        if (m_block < m_plan->blocks.size())
            return true;
        if (pages.empty())
            startPage();
        numberPages();
        return false;
    }

private:
    double contentWidth() const { return m_plan->pageSize.width() - 2 * DocumentBuilder::kMargin; }
    QRectF across(double height) const { return QRectF(DocumentBuilder::kMargin, m_y, contentWidth(), height); }
    Page &page() { return m_pages->back(); }

    void startPage();
    void ensureRoom(double height);
    void numberPages();
    QStringList shownCells(const QStringList &cells);
    double rowHeight(const QStringList &shown, bool header) const;
    void addRow(const QStringList &shown, const Table &table, double height, bool header);

    void place(const TextBlock &block, std::size_t);
    void place(const ImageBlock &block, std::size_t);
    void place(const Table &table, std::size_t target);

    std::shared_ptr<const LayoutPlan> m_plan;
    std::vector<Page> *m_pages = nullptr;
    std::size_t m_block = 0; // the next block to place
    double m_y = 0;
    // Within the table being placed: the next row (-1 before its header) and its column widths.
    int m_row = -1;
    std::vector<double> m_widths;
    std::shared_ptr<const std::vector<double>> m_cellRights;
    QStringList m_captions; // as printed
    // Per column, the last cell met and its printed text.
    std::vector<QString> m_sourceAbove;
    std::vector<QString> m_shownAbove;
    double m_headerHeight = 0;
};

void PageMaker::startPage()
{
    // The page before is final but for its page number: it keeps room for that item and no more, as a
    // report of thousands of pages holds them all.
    if (!m_pages->empty()) {
        std::vector<Item> &done = m_pages->back().items;
        std::vector<Item> exact;
        exact.reserve(done.size() + 1);
        std::move(done.begin(), done.end(), std::back_inserter(exact));
        done.swap(exact);
    }
    m_pages->emplace_back();
    const Heading &heading = m_plan->heading;
    const double margin = DocumentBuilder::kMargin;
    const double width = contentWidth();
    const double half = width / 2;
    m_y = margin;
    Page &sheet = page();
    const double top = qMax(metrics(kInstitutionSize, true).height(), metrics(kDateSize, false).height());
    sheet.add(oneLine(QRectF(margin + half, m_y, half, top), isolateNumbers(heading.institution),
                      kInstitutionSize, true, Qt::AlignRight | Qt::AlignAbsolute));
    sheet.add(oneLine(QRectF(margin, m_y, half, top),
                      QStringLiteral("تاريخ الطبع: ")
                          + isolateNumbers(heading.printed.toString(QStringLiteral("dd/MM/yyyy"))),
                      kDateSize, false, Qt::AlignLeft | Qt::AlignAbsolute));
    m_y += top + kLineGap;
    const double title = metrics(kTitleSize, true).height();
    sheet.add(oneLine(across(title), isolateNumbers(heading.title), kTitleSize, true, Qt::AlignHCenter));
    m_y += title;
    const double year = metrics(kInstitutionSize, false).height();
    sheet.add(oneLine(across(year), QStringLiteral("السنة الدراسية: ") + isolateNumbers(heading.year),
                      kInstitutionSize, false, Qt::AlignHCenter));
    m_y += year + kLineGap;
    sheet.add(LineItem{QLineF(margin, m_y, margin + width, m_y), 6});
    m_y += 4 * kLineGap;
}

void PageMaker::ensureRoom(double height)
{
    const double bottom = m_plan->pageSize.height() - DocumentBuilder::kMargin - kFooterHeight;
    if (m_pages->empty() || m_y + height > bottom)
        startPage();
}

void PageMaker::numberPages()
{
    const QSizeF size = m_plan->pageSize;
    const double margin = DocumentBuilder::kMargin;
    const int count = int(m_pages->size());
    const double height = metrics(kDateSize, false).height();
    for (int number = 1; number <= count; ++number) {
        const QRectF box(margin, size.height() - margin - height, size.width() - 2 * margin, height);
        (*m_pages)[number - 1].add(
            TextItem{box, isolateNumbers(pageNumberText(number, count)), kDateSize, false, Qt::AlignCenter});
    }
}

void PageMaker::place(const TextBlock &block, std::size_t)
{
    const QString shown = isolateNumbers(block.text);
    const Fit fit = fitInto(shown, contentWidth(), block.size, block.bold);
    ensureRoom(fit.height);
    page().add(TextItem{across(fit.height), shown, fit.size, block.bold, block.alignment | Qt::AlignVCenter, fit.wrap});
    m_y += fit.height + kLineGap;
    ++m_block;
}

void PageMaker::place(const ImageBlock &block, std::size_t)
{
    ensureRoom(block.size.height());
    const QRectF line = across(block.size.height());
    QRectF box(QPointF(0, m_y), block.size);
    if (block.alignment & Qt::AlignLeft)
        box.moveLeft(line.left());
    else if (block.alignment & Qt::AlignRight)
        box.moveRight(line.right());
    else
        box.moveLeft(line.center().x() - block.size.width() / 2);
    page().add(ImageItem{box, block.image});
    m_y += block.size.height() + kLineGap;
    ++m_block;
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

void PageMaker::addRow(const QStringList &shown, const Table &table, double height, bool header)
{
    Page &sheet = page();
    const double right = DocumentBuilder::kMargin + contentWidth();
    const double left = right - std::accumulate(m_widths.begin(), m_widths.end(), 0.0);
    if (header)
        sheet.add(FillItem{QRectF(left, m_y, right - left, height), kHeaderShade});
    double x = right;
    for (std::size_t column = 0; column < m_widths.size(); ++column) {
        const QRectF cell(x - m_widths[column], m_y, m_widths[column], height);
        const QString &text = shown.at(qsizetype(column));
        const Fit fit = fitInto(text, cell.width() - 2 * kCellPadding, DocumentBuilder::kBodySize, header);
        const Qt::Alignment alignment = header ? Qt::AlignCenter : table.columns[column].alignment;
        sheet.add(TextItem{cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding), text, fit.size,
                           header, alignment | Qt::AlignVCenter, fit.wrap});
        x -= m_widths[column];
    }
    sheet.add(RowRulesItem{QRectF(left, m_y, right - left, height), m_cellRights});
    m_y += height;
}

void PageMaker::place(const Table &table, std::size_t target)
{
    if (m_row < 0) {
        const double total = std::accumulate(table.columns.begin(), table.columns.end(), 0.0,
                                             [](double sum, const TableColumn &column) { return sum + column.weight; });
        m_widths.clear();
        QStringList captions;
        auto rights = std::make_shared<std::vector<double>>();
        double x = DocumentBuilder::kMargin + contentWidth();
        for (const TableColumn &column : table.columns) {
            m_widths.push_back(contentWidth() * column.weight / total);
            captions << column.caption;
            rights->push_back(x);
            x -= m_widths.back();
        }
        m_cellRights = std::move(rights);
        m_sourceAbove.clear();
        m_shownAbove.clear();
        // A table of captions and values has no captions over its columns, and no header row.
        const bool headed = std::any_of(captions.cbegin(), captions.cend(), [](const QString &caption) { return !caption.isEmpty(); });
        m_captions = shownCells(captions);
        m_headerHeight = headed ? rowHeight(m_captions, true) : 0;
        const double firstHeight = table.rows.empty() ? 0 : rowHeight(shownCells(table.rows.front()), false);
        ensureRoom(m_headerHeight + firstHeight);
        if (headed)
            addRow(m_captions, table, m_headerHeight, true);
        m_row = 0;
    }
    while (m_row < int(table.rows.size()) && m_pages->size() < target) {
        const QStringList shown = shownCells(table.rows[std::size_t(m_row)]);
        const double height = rowHeight(shown, false);
        const std::size_t pages = m_pages->size();
        ensureRoom(height);
        // A new page repeats the table's header row.
        if (m_pages->size() != pages && m_headerHeight > 0)
            addRow(m_captions, table, m_headerHeight, true);
        addRow(shown, table, height, false);
        ++m_row;
    }
    if (m_row == int(table.rows.size())) {
        m_y += kLineGap;
        m_row = -1;
        ++m_block;
    }
}

} // namespace

DocumentBuilder::DocumentBuilder(QString name, Heading heading, QPageLayout::Orientation orientation)
    : m_plan(std::make_shared<LayoutPlan>())
{
    m_document.name = std::move(name);
    m_document.title = heading.title;
    m_document.orientation = orientation;
    m_plan->heading = std::move(heading);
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

Document DocumentBuilder::finish()
{
    Document document = m_document;
    document.more = [maker = PageMaker(m_plan)](std::vector<Page> &pages) mutable { return maker.next(pages); };
    return document;
}

} // namespace qalvor::reports
