#include "platform/widgets/columnfit.h"

#include "platform/widgets/grid.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <numeric>

namespace qalvor::grid {
namespace {

// What one shown column asks for: the width it was prepared with, or its header's or its cells' in view
// where those are wider; the least that keeps its header's words on one line and its cells in view
// whole; the same with the header's words on as many lines as it takes, where the header wraps. No
// column is ever given less than the last: a cut figure, class name or caption reads as another one.
struct ColumnNeed {
    int column;
    int wanted;
    int whole;
    int wrapped;
};

// What a header section takes beside its words: borders, padding and margins.
int headerChrome(const QHeaderView *header)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    option.rect = QRect(0, 0, 1000, std::max(1, header->height()));
    return option.rect.width() - header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
}

bool wraps(const QHeaderView *header)
{
    return (int(header->defaultAlignment()) & Qt::TextWordWrap) != 0;
}

// The width a wrapping header's caption needs at the least: its longest word's.
int longestWord(const QHeaderView *header, const QString &title)
{
    const QFontMetrics metrics = header->fontMetrics();
    int widest = 0;
    for (const QString &word : title.split(u' ', Qt::SkipEmptyParts))
        widest = std::max(widest, metrics.horizontalAdvance(word));
    return widest;
}

QList<ColumnNeed> needsOf(const QTableView *grid)
{
    const QList<int> prepared = grid->property(kPreparedWidths).value<QList<int>>();
    const QHeaderView *header = grid->horizontalHeader();
    const QAbstractItemModel *model = grid->model();
    const int chrome = headerChrome(header) + 2;
    const int rows = model->rowCount(grid->rootIndex());
    // Only the rows in view are measured: a list of thousands is never read through for this.
    const int top = std::max(0, grid->rowAt(0));
    const int shownLast = grid->rowAt(grid->viewport()->height() - 1);
    const int bottom = shownLast < 0 ? rows - 1 : shownLast;
    QList<ColumnNeed> needs;
    for (int column = 0; column < header->count(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        const QString title = model->headerData(column, Qt::Horizontal).toString();
        const int words = title.isEmpty() ? 0 : header->fontMetrics().horizontalAdvance(title) + chrome;
        const int word = title.isEmpty() || !wraps(header) ? words : longestWord(header, title) + chrome;
        int cells = header->minimumSectionSize();
        for (int row = top; row <= bottom; ++row)
            cells = std::max(cells, grid->sizeHintForIndex(model->index(row, column, grid->rootIndex())).width() + 1);
        const int asPrepared = std::max(column < prepared.size() ? prepared.at(column) : header->defaultSectionSize(),
                                        header->sectionSizeHint(column));
        const int wanted = std::max(asPrepared, cells);
        const int whole = std::min(wanted, std::max(words, cells));
        needs.append({column, wanted, whole, std::min(whole, std::max(word, cells))});
    }
    return needs;
}

int sum(const QList<int> &widths)
{
    return std::accumulate(widths.begin(), widths.end(), 0);
}

// Widths between `from` and `to` (each no wider) that take `room` in all: each column gives up its share
// of what the grid lacks, in proportion to what it has to spare.
QList<int> shrunk(int room, const QList<int> &from, const QList<int> &to)
{
    const qint64 shortage = sum(from) - room;
    const qint64 spare = sum(from) - sum(to);
    QList<int> widths;
    qint64 given = 0;
    for (qsizetype i = 0; i < from.size(); ++i) {
        const qint64 cut = shortage * (from[i] - to[i]) / spare;
        given += cut;
        widths << from[i] - int(cut);
    }
    // What the rounding left is taken a pixel at a time from the columns with room to spare.
    for (qsizetype i = 0; given < shortage && i < widths.size(); ++i) {
        if (widths[i] > to[i]) {
            --widths[i];
            ++given;
        }
    }
    return widths;
}

// The widest widths that fit: as wanted; else shrunk down to whole headers on one line and whole cells;
// else, where the header wraps, down to its captions on more lines; else those last widths and a
// sideways scroll bar.
QList<int> widthsIn(int room, const QList<ColumnNeed> &needs)
{
    QList<QList<int>> steps(3);
    for (const ColumnNeed &need : needs) {
        steps[0] << need.wanted;
        steps[1] << need.whole;
        steps[2] << need.wrapped;
    }
    if (sum(steps[0]) <= room)
        return steps[0];
    for (qsizetype step = 1; step < steps.size(); ++step) {
        if (sum(steps[step]) <= room)
            return shrunk(room, steps[step - 1], steps[step]);
    }
    return steps.last();
}

// A wrapping header as tall as its tallest caption at its columns' widths, so that no line is cut.
void fitHeaderHeight(QTableView *grid)
{
    QHeaderView *header = grid->horizontalHeader();
    if (!wraps(header))
        return;
    const QFontMetrics metrics = header->fontMetrics();
    const int chrome = headerChrome(header);
    int tallest = metrics.height();
    for (int column = 0; column < header->count(); ++column) {
        if (grid->isColumnHidden(column))
            continue;
        const QRect room(0, 0, std::max(1, header->sectionSize(column) - chrome), 1 << 16);
        const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
        tallest = std::max(tallest, metrics.boundingRect(room, Qt::AlignCenter | Qt::TextWordWrap, title).height());
    }
    const int height = header->sizeHint().height() - metrics.height() + tallest;
    if (height == header->minimumHeight())
        return;
    header->setMinimumHeight(height);
    // The view takes its header's new height when it lays itself out again.
    grid->doItemsLayout();
}

void fit(QTableView *grid)
{
    if (!grid->isVisible() || !grid->model())
        return;
    const QList<ColumnNeed> needs = needsOf(grid);
    if (needs.isEmpty())
        return;
    const int room = grid->viewport()->width();
    QList<int> widths = widthsIn(room, needs);
    if (const QVariant free = grid->property(kFreeWidthColumn); free.isValid() && sum(widths) < room) {
        for (qsizetype i = 0; i < needs.size(); ++i) {
            if (needs[i].column == free.toInt())
                widths[i] += room - sum(widths);
        }
    }
    // The last shown column is sized too: the header never stretches it below the width it was last
    // given, and then stretches it over what the others leave.
    QHeaderView *header = grid->horizontalHeader();
    for (qsizetype i = 0; i < needs.size(); ++i)
        header->resizeSection(needs[i].column, widths[i]);
    fitHeaderHeight(grid);
}

// Fits the grid's columns once per turn of the event loop, however many changes asked for it.
class ColumnFitter : public QObject {
public:
    explicit ColumnFitter(QTableView *grid)
        : QObject(grid)
        , m_grid(grid)
    {
    }

    void fitSoon()
    {
        if (m_pending)
            return;
        m_pending = true;
        QTimer::singleShot(0, this, [this] {
            m_pending = false;
            fit(m_grid);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            fitSoon();
        return QObject::eventFilter(watched, event);
    }

private:
    QTableView *m_grid;
    bool m_pending = false;
};

// The grid's fitter, set up on the first call: it fits the columns whenever the view or its rows change,
// and whenever other rows come into view.
ColumnFitter *fitterOf(QTableView *grid)
{
    static const char *const kFitter = "qalvorColumnFitter";
    if (auto *fitter = static_cast<ColumnFitter *>(grid->property(kFitter).value<QObject *>()))
        return fitter;
    auto *fitter = new ColumnFitter(grid);
    grid->setProperty(kFitter, QVariant::fromValue<QObject *>(fitter));
    grid->viewport()->installEventFilter(fitter);
    const auto soon = [fitter] { fitter->fitSoon(); };
    const QAbstractItemModel *model = grid->model();
    QObject::connect(model, &QAbstractItemModel::modelReset, fitter, soon);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, fitter, soon);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, fitter, soon);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, fitter, soon);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, fitter, soon);
    QObject::connect(model, &QAbstractItemModel::columnsRemoved, fitter, soon);
    QObject::connect(model, &QAbstractItemModel::dataChanged, fitter, soon);
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, fitter, soon);
    QObject::connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, fitter, soon);
    return fitter;
}

} // namespace

void keepFitted(QTableView *grid)
{
    fitterOf(grid)->fitSoon();
}

void giveFreeWidthTo(QTableView *grid, int column)
{
    grid->setProperty(kFreeWidthColumn, column);
    grid->horizontalHeader()->setStretchLastSection(false);
    fitterOf(grid)->fitSoon();
}

} // namespace qalvor::grid
