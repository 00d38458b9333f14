#pragma once

// The part of the grid helpers that lets columns give way on a narrow screen (grid::fitColumnsToWidth).
namespace qalvor::grid {

// The widths prepare() gave the grid's columns, kept on the grid as a property for the fitting.
inline constexpr char kPreparedWidths[] = "qalvorPreparedWidths";
// The column that takes the width the others leave (grid::giveFreeWidthTo), kept on the grid.
inline constexpr char kFreeWidthColumn[] = "qalvorFreeWidthColumn";

} // namespace qalvor::grid
