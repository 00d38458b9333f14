#include "platform/widgets/grid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace qalvor::grid {

void prepare(QTableWidget *grid, const QStringList &headers, const QList<int> &widths)
{
    grid->clear();
    grid->setRowCount(0);
    grid->setColumnCount(int(headers.size()));
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setVisible(false);
    for (int c = 0; c < headers.size() && c < widths.size(); ++c) {
        grid->setColumnHidden(c, widths.at(c) == 0);
        if (widths.at(c) > 0)
            grid->setColumnWidth(c, widths.at(c));
    }
}

void setText(QTableWidget *grid, int row, int column, const QString &text)
{
    if (row >= grid->rowCount())
        grid->setRowCount(row + 1);
    auto *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

QString text(const QTableWidget *grid, int row, int column)
{
    const auto *item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setBackground(QTableWidget *grid, int row, int column, const QColor &color)
{
    if (!grid->item(row, column))
        setText(grid, row, column, QString());
    grid->item(row, column)->setBackground(color);
}

void selectRow(QTableWidget *grid, int row)
{
    grid->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

} // namespace qalvor::grid
