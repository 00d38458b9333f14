#include "platform/reportlayout.h"

#include "core/displaytext.h"
#include "platform/reportrenderer.h"

#include <QFontMetricsF>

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

DocumentBuilder::DocumentBuilder(QString name, Heading heading, QPageLayout::Orientation orientation)
    : m_heading(std::move(heading))
{
    m_document.name = std::move(name);
    m_document.title = m_heading.title;
    m_document.orientation = orientation;
}

double DocumentBuilder::contentWidth() const
{
    return m_document.pageSize().width() - 2 * kMargin;
}

QRectF DocumentBuilder::across(double height) const
{
    return QRectF(kMargin, m_y, contentWidth(), height);
}

Page &DocumentBuilder::page()
{
    return m_document.pages.back();
}

void DocumentBuilder::startPage()
{
    m_document.pages.emplace_back();
    const double width = contentWidth();
    const double half = width / 2;
    m_y = kMargin;
    Page &sheet = page();
    const double top = qMax(metrics(kInstitutionSize, true).height(), metrics(kDateSize, false).height());
    sheet.add(oneLine(QRectF(kMargin + half, m_y, half, top), isolateNumbers(m_heading.institution),
                      kInstitutionSize, true, Qt::AlignRight | Qt::AlignAbsolute));
    sheet.add(oneLine(QRectF(kMargin, m_y, half, top),
                      QStringLiteral("تاريخ الطبع: ")
                          + isolateNumbers(m_heading.printed.toString(QStringLiteral("dd/MM/yyyy"))),
                      kDateSize, false, Qt::AlignLeft | Qt::AlignAbsolute));
    m_y += top + kLineGap;
    const double title = metrics(kTitleSize, true).height();
    sheet.add(oneLine(across(title), isolateNumbers(m_heading.title), kTitleSize, true, Qt::AlignHCenter));
    m_y += title;
    const double year = metrics(kInstitutionSize, false).height();
    sheet.add(oneLine(across(year), QStringLiteral("السنة الدراسية: ") + isolateNumbers(m_heading.year),
                      kInstitutionSize, false, Qt::AlignHCenter));
    m_y += year + kLineGap;
    sheet.add(LineItem{QLineF(kMargin, m_y, kMargin + width, m_y), 6});
    m_y += 4 * kLineGap;
}

void DocumentBuilder::ensureRoom(double height)
{
    const double bottom = m_document.pageSize().height() - kMargin - kFooterHeight;
    if (m_document.pages.empty() || m_y + height > bottom)
        startPage();
}

void DocumentBuilder::addText(const QString &text, double size, bool bold, Qt::Alignment alignment)
{
    const QString shown = isolateNumbers(text);
    const Fit fit = fitInto(shown, contentWidth(), size, bold);
    ensureRoom(fit.height);
    page().add(TextItem{across(fit.height), shown, fit.size, bold, alignment | Qt::AlignVCenter, fit.wrap});
    m_y += fit.height + kLineGap;
}

void DocumentBuilder::addImage(const QImage &image, const QSizeF &size, Qt::Alignment alignment)
{
    ensureRoom(size.height());
    const QRectF line = across(size.height());
    QRectF box(QPointF(0, m_y), size);
    if (alignment & Qt::AlignLeft)
        box.moveLeft(line.left());
    else if (alignment & Qt::AlignRight)
        box.moveRight(line.right());
    else
        box.moveLeft(line.center().x() - size.width() / 2);
    page().add(ImageItem{box, image});
    m_y += size.height() + kLineGap;
}

void DocumentBuilder::addRow(const QStringList &cells, const Table &table, const std::vector<double> &widths,
                             double height, bool header)
{
    Page &sheet = page();
    const double right = kMargin + contentWidth();
    const double left = right - std::accumulate(widths.begin(), widths.end(), 0.0);
    if (header)
        sheet.add(FillItem{QRectF(left, m_y, right - left, height), kHeaderShade});
    double x = right;
    for (std::size_t column = 0; column < widths.size(); ++column) {
        const QRectF cell(x - widths[column], m_y, widths[column], height);
        const QString text = isolateNumbers(cells.value(int(column)));
        const Fit fit = fitInto(text, cell.width() - 2 * kCellPadding, kBodySize, header);
        const Qt::Alignment alignment = header ? Qt::AlignCenter : table.columns[column].alignment;
        sheet.add(TextItem{cell.adjusted(kCellPadding, kCellPadding, -kCellPadding, -kCellPadding), text,
                                       fit.size, header, alignment | Qt::AlignVCenter, fit.wrap});
        sheet.add(LineItem{QLineF(cell.topRight(), cell.bottomRight())});
        x -= widths[column];
    }
    sheet.add(LineItem{QLineF(left, m_y, left, m_y + height)});
    sheet.add(LineItem{QLineF(left, m_y, right, m_y)});
    sheet.add(LineItem{QLineF(left, m_y + height, right, m_y + height)});
    m_y += height;
}

void DocumentBuilder::addTable(const Table &table)
{
    const double total = std::accumulate(table.columns.begin(), table.columns.end(), 0.0,
                                         [](double sum, const TableColumn &column) { return sum + column.weight; });
    std::vector<double> widths;
    for (const TableColumn &column : table.columns)
        widths.push_back(contentWidth() * column.weight / total);

    // The height a row needs so that none of its cells overflows.
    const auto rowHeight = [&](const QStringList &cells, bool header) {
        double height = metrics(kBodySize, header).height();
        for (std::size_t column = 0; column < widths.size(); ++column) {
            const QString text = isolateNumbers(cells.value(int(column)));
            height = qMax(height, fitInto(text, widths[column] - 2 * kCellPadding, kBodySize, header).height);
        }
        return height + 2 * kCellPadding;
    };

    QStringList captions;
    for (const TableColumn &column : table.columns)
        captions << column.caption;
    const double headerHeight = rowHeight(captions, true);
    const double firstHeight = table.rows.empty() ? 0 : rowHeight(table.rows.front(), false);
    ensureRoom(headerHeight + firstHeight);
    addRow(captions, table, widths, headerHeight, true);
    for (const QStringList &row : table.rows) {
        const double height = rowHeight(row, false);
        const std::size_t pages = m_document.pages.size();
        ensureRoom(height);
        // A new page repeats the table's header row.
        if (m_document.pages.size() != pages)
            addRow(captions, table, widths, headerHeight, true);
        addRow(row, table, widths, height, false);
    }
    m_y += kLineGap;
}

Document DocumentBuilder::finish()
{
    if (m_document.pages.empty())
        startPage();
    const QSizeF size = m_document.pageSize();
    const int count = int(m_document.pages.size());
    const double height = metrics(kDateSize, false).height();
    for (int number = 1; number <= count; ++number) {
        const QRectF box(kMargin, size.height() - kMargin - height, size.width() - 2 * kMargin, height);
        m_document.pages[number - 1].add(
            TextItem{box, isolateNumbers(pageNumberText(number, count)), kDateSize, false, Qt::AlignCenter});
    }
    return m_document;
}

} // namespace qalvor::reports
