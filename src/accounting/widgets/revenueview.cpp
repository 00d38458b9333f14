/*
 * Builds the page of one class revenue view from a ViewLayout and fills it afterwards. buildView()
 * comes first and returns a RevenueView of plain pointers, which the other functions use to reach
 * the grid, the figure labels and the chart. The widgets belong to the page, so those pointers are
 * good only while the page lives.
 */
#include "accounting/widgets/revenueview.h"

#include "accounting/accountingtexts.h"
#include "accounting/classrevenue.h"
#include "accounting/widgets/revenuechart.h"
#include "core/exactnumber.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"

#include <QChartView>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qalvor::accounting {
namespace {

QList<int> pixels(const QList<int> &widthsInTwips)
{
    QList<int> widths;
    for (const int width : widthsInTwips)
        widths << twips(width);
    return widths;
}

QLabel *figureLabel(const QString &name, QWidget *parent)
{
    auto *label = plainLabel(QStringLiteral("0"), parent, name);
    label->setMinimumWidth(twips(1300));
    // A figure alone reads left to right, so that a negative one keeps its sign in front.
    label->setLayoutDirection(Qt::LeftToRight);
    // AlignAbsolute keeps left as left; without it Qt swaps left and right in a right-to-left
    // layout.
    label->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

} // namespace

RevenueView buildView(const ViewLayout &layout, QWidget *parent)
{
    RevenueView view;
    view.page = new QWidget(parent);
    // The headers are kept with the view because emptyGrid() blanks those of the grid and
    // showTable() has to put them back.
    view.headers = {texts::kColMonth,     texts::kColClass,   texts::kColStudents,   texts::kColTeachers,
                    texts::kColRemainder, texts::kColPercent, texts::kColInstitution, texts::kColPercentageTeachers};
    view.choosers = new QHBoxLayout;
    view.show = namedButton(texts::kShow, layout.button, view.page);
    view.choosers->addWidget(view.show);
    view.choosers->addStretch(1);

    auto *band = new QFrame(view.page);
    band->setFrameShape(QFrame::Box);
    // The band takes its name from the grid: a grid named "g" gives "gFigures".
    band->setObjectName(layout.grid + QStringLiteral("Figures"));
    auto *bandLayout = new QHBoxLayout(band);
    for (const auto &[caption, name] : layout.figures) {
        bandLayout->addWidget(plainLabel(caption, band));
        QLabel *figure = figureLabel(name, band);
        bandLayout->addWidget(figure);
        bandLayout->addSpacing(twips(400));
        view.figures << figure;
    }
    bandLayout->addStretch(1);

    view.grid = new QTableWidget(view.page);
    view.grid->setObjectName(layout.grid);
    grid::prepare(view.grid, view.headers, pixels(layout.widths));
    view.chart = revenueChart(layout.chart, layout.bars, view.page);
    // Wide enough for the four columns' names whole beside their values on a 1024-pixel screen.
    view.chart->setMinimumWidth(twips(5400));

    // The grid on the right, the chart on the left, in the proportions they were drawn with.
    auto *lower = new QHBoxLayout;
    // These are stretch factors, not widths: about 63 parts in 100 go to the grid and 37 to the
    // chart, as long as the chart's minimum width allows it.
    lower->addWidget(view.grid, 8295);
    lower->addWidget(view.chart, 4815);
    auto *column = new QVBoxLayout(view.page);
    column->addLayout(view.choosers);
    column->addWidget(band);
    column->addLayout(lower, 1);
    return view;
}

void showTable(const RevenueView &view, const RevenueTable &table)
{
    const QList<QStringList> lines = gridLines(table);
    view.grid->setHorizontalHeaderLabels(view.headers);
    view.grid->setRowCount(int(lines.size()));
    for (int row = 0; row < lines.size(); ++row) {
        for (int column = 0; column < lines.at(row).size(); ++column) {
            grid::setText(view.grid, row, column, lines.at(row).at(column));
            // This relies on setText() just above having put an item in the cell, since item()
            // returns null for a cell without one.
            view.grid->item(row, column)->setTextAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        }
    }
}

void emptyGrid(const RevenueView &view)
{
    view.grid->clearContents();
    // clearContents() leaves the headers alone, so they are overwritten with one empty string per
    // column.
    view.grid->setHorizontalHeaderLabels(QStringList(view.grid->columnCount(), QString()));
}

void showFigures(const RevenueView &view, const QList<ExactNumber> &values, bool chart)
{
    // The shorter list sets the end, so five values for four labels write four.
    for (qsizetype i = 0; i < values.size() && i < view.figures.size(); ++i)
        view.figures.at(i)->setText(values.at(i).toText());
    // The chart gets the whole list and puts the first value on the last bar (of four values,
    // value 0 goes to bar 3), so the list must have one value per bar.
    if (chart)
        showBars(view.chart, values);
}

} // namespace qalvor::accounting
