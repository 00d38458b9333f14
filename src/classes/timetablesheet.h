#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qalvor {
class XlsxWorkbook;
struct CellFormat;
}

// The timetable workbook "Emplois de Temps.xlsx": the grid's texts from sheet row 3 and column A on,
// grid cell (r, c) in sheet row r + 3 and column c + 1, under a title and in the office's format.
namespace qalvor::classes::timetable {

inline const QString kSheetFile = QStringLiteral("Emplois de Temps.xlsx");
// Sheet row of grid row 0 (the class names).
inline constexpr int kSheetFirstRow = 3;

enum class ExportOutcome {
    Done,
    Refused,    // the file is held open by the spreadsheet program
    NotWritten, // the file cannot be written (a full disk, a link or a folder at its path)
};

// Writes the grid's texts (rows 0 to 28, each with all of the grid's columns) to the workbook at the
// path, replacing it; every text stays a text. Refused leaves an existing file as it was.
ExportOutcome exportTimetable(const QString &path, const QList<QStringList> &grid);

// The fixed part of the workbook for a grid of the given number of columns: the title, the column
// widths, the frozen heading rows and label columns, and the format of every table cell.
void writeTimetableLayout(XlsxWorkbook &book, int columnCount);
// The format of the sheet cell that takes grid cell (row, column).
CellFormat timetableCellFormat(int row, int column);

} // namespace qalvor::classes::timetable
