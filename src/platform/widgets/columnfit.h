#pragma once

class QTableView;

// The part of the grid helpers that fits a prepared grid's columns to its width.
namespace qalvor::grid {

// The widths prepare() gave the grid's columns, kept on the grid as a property for the fitting.
inline constexpr char kPreparedWidths[] = "qalvorPreparedWidths";
// The column that takes the width the others leave (grid::giveFreeWidthTo), kept on the grid.
inline constexpr char kFreeWidthColumn[] = "qalvorFreeWidthColumn";

// Fits the grid's columns to its width now and whenever the view, its rows or the rows in view change:
// each column as wide as prepared where the grid has the room, else giving way down to what its header
// and its cells in view need whole, else the grid scrolls sideways. Call it once the grid has its model.
void keepFitted(QTableView *grid);

} // namespace qalvor::grid
