#pragma once

#include <QColor>
#include <QList>
#include <QStringList>

#include <functional>

class QTableView;
class QTableWidget;

// Helpers for the list grids. A grid's header row is the table's horizontal header, so the first
// data row is row 0; cells are read-only plain text.
namespace qalvor::grid {

// Empties the grid and gives it its columns. A width of 0 hides the column (the hidden key columns).
// The columns then keep fitted to the grid's width: with room to spare each is as wide as prepared, or as
// its header or its cells in view where those are wider, and the last shown one takes the rest; on a
// narrower grid each gives up room in proportion to what it has beyond what its header and its cells in
// view need whole, so that every column stays in view wherever the grid is wide enough for those needs.
// No cell or header is ever cut: a grid too narrow for them scrolls sideways. A click scrolls rows into
// view, never sideways.
void prepare(QTableWidget *grid, const QStringList &headers, const QList<int> &widths);
// The same for a view over a model of its own, which gives the headers; call it once the model is set.
void prepareView(QTableView *grid, const QList<int> &widths);
// The grid's width left over by its columns goes to `column`, in place of the last shown one: a
// text column takes the room a narrow last column (a delete column) would stand wide in.
void giveFreeWidthTo(QTableView *grid, int column);
// Keeps the grid as tall as its header and `rows` rows, and its sideways scroll bar whenever it shows
// one: a strip of one row never hides its row behind the bar.
void holdRows(QTableView *grid, int rows);
void setText(QTableWidget *grid, int row, int column, const QString &text);
QString text(const QTableWidget *grid, int row, int column);
void setBackground(QTableWidget *grid, int row, int column, const QColor &color);
// Black or white, whichever reads better on the background.
QColor readableOn(const QColor &background);
// Runs `handler` on each click on a cell, counting a double-click as one click: the release that ends a
// double-click does not click again.
void onCellClick(QTableWidget *grid, std::function<void(int row, int column)> handler);
void onCellClick(QTableView *grid, std::function<void(int row, int column)> handler);
// Runs `handler` on a click anywhere in the grid, its header included, while it has no rows: a list
// with nothing in it still answers a click.
void onEmptyClick(QTableView *grid, std::function<void()> handler);
// Selects a whole row; QTableView::selectRow selects nothing in right-to-left layouts.
void selectRow(QTableWidget *grid, int row);

} // namespace qalvor::grid
