/*
 * Creates the grids and figure labels of the statement tabs, turning column widths from twips into
 * pixels, and refills item grids from lists of text rows.
 */
#include "accounting/widgets/statementgrids.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/grid.h"

#include <QLabel>
#include <QTableWidget>

namespace qalvor::accounting {

QTableWidget *statementGrid(const QString &name, const QStringList &headers, const QList<int> &widths, QWidget *parent)
{
    auto *grid = new QTableWidget(parent);
    grid->setObjectName(name);
    QList<int> pixels;
    for (const int width : widths)
        pixels << twips(width);
    // The local variable does not get in the way of the namespace: before "::" only namespaces and
    // types are looked up.
    grid::prepare(grid, headers, pixels);
    return grid;
}

QTableView *statementView(const QString &name, QAbstractItemModel *model, const QList<int> &widths, QWidget *parent)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    // The model goes in before the widths, as a view has no columns until it has one. The view
    // does not take ownership of it.
    grid->setModel(model);
    QList<int> pixels;
    for (const int width : widths)
        pixels << twips(width);
    grid::prepareView(grid, pixels);
    return grid;
}

void fillGrid(QTableWidget *grid, const QList<QStringList> &rows)
{
    // Old cells are cleared first, so a row of three cells in a grid of four columns leaves the
    // fourth blank. Cells beyond the last column are dropped.
    grid->clearContents();
    grid->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows.at(row).size() && column < grid->columnCount(); ++column) {
            grid::setText(grid, row, column, rows.at(row).at(column));
            grid->item(row, column)->setTextAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        }
    }
}

QLabel *statementFigure(const QString &name, QWidget *parent)
{
    auto *label = plainLabel(QStringLiteral("0"), parent, name);
    // A figure alone reads left to right, so that a negative one keeps its sign in front.
    label->setLayoutDirection(Qt::LeftToRight);
    label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    return label;
}

} // namespace qalvor::accounting
