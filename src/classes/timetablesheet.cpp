/*
 * Turns the timetable grid of texts into a formatted workbook. The export has the path prepared,
 * lays the fixed frame over the whole table, then writes the non-empty texts on top. Layout and
 * text writing share the same two index helpers and the same format function, so a cell looks
 * alike with or without a text.
 */
#include "classes/timetablesheet.h"

#include "classes/classestexts.h"
#include "classes/timetable.h"
#include "platform/outputfile.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxworkbook.h"

#include <algorithm>

namespace qalvor::classes::timetable {
namespace {

// Grid row 0 lands on sheet row 3 and grid row 28 on sheet row 31.
int sheetRow(int gridRow)
{
    return gridRow + kSheetFirstRow;
}

int sheetColumn(int gridColumn)
{
    return gridColumn + 1;
}

} // namespace

CellFormat timetableCellFormat(int row, int column)
{
    CellFormat format{.bold = true,
                      .border = true,
                      .horizontal = CellFormat::Horizontal::Centre,
                      .vertical = CellFormat::Vertical::Centre};
    // The class names and the day and slot labels stand out as the grid shows them; the slot column
    // carries the slot's colour.
    if (row == 0 || column == 0) {
        format.fill = QColor(0, 0, 0);
        format.fontColour = QColor(255, 255, 255);
    } else if (column == 1) {
        // Row 0 was taken by the branch before, so the row is at least 1 here, as the slot
        // arithmetic needs.
        format.fill = slotColour(row);
    } else {
        format.bold = false;
        format.wrap = true;
    }
    return format;
}

void writeTimetableLayout(XlsxWorkbook &book, int columnCount)
{
    // Five grid columns give sheet column 5; a count of 0 is lifted to 2, so the title still spans
    // both label columns.
    const int lastColumn = sheetColumn(std::max(columnCount, kLabelColumns) - 1);
    book.setRightToLeft();
    book.mergeText(1, 1, 1, lastColumn, texts::kTimetableTitle,
                   {.bold = true, .fontSize = 16, .horizontal = CellFormat::Horizontal::Centre});
    book.setColumnWidth(sheetColumn(0), sheetColumn(0), 12);
    book.setColumnWidth(sheetColumn(1), sheetColumn(1), 8);
    // Without class columns the range would run backwards, from 3 to 2.
    if (columnCount > kLabelColumns)
        book.setColumnWidth(sheetColumn(kLabelColumns), lastColumn, 14);
    book.freezePanes(sheetRow(1), sheetColumn(kLabelColumns));
    for (int row = 0; row <= kRows; ++row)
        for (int column = 0; column < columnCount; ++column)
            book.formatCell(sheetRow(row), sheetColumn(column), timetableCellFormat(row, column));
}

ExportOutcome exportTimetable(const QString &path, const QList<QStringList> &grid)
{
    if (const outputfile::Status status = outputfile::prepare(path); status != outputfile::Status::Ready)
        return status == outputfile::Status::HeldOpen ? ExportOutcome::Refused : ExportOutcome::NotWritten;
    try {
        const int columnCount = grid.isEmpty() ? kLabelColumns : int(grid.first().size());
        XlsxWorkbook book(path);
        writeTimetableLayout(book, columnCount);
        for (int row = 0; row < grid.size(); ++row)
            for (int column = 0; column < grid.at(row).size(); ++column)
                if (!grid.at(row).at(column).isEmpty())
                    book.writeText(sheetRow(row), sheetColumn(column), grid.at(row).at(column),
                                   timetableCellFormat(row, column));
        // Closing stays inside the try, so a spreadsheet error raised here also ends as
        // NotWritten; Done is reached only afterwards.
        book.close();
    } catch (const SpreadsheetError &error) {
        qWarning("timetable export: %s", error.what());
        return ExportOutcome::NotWritten;
    }
    return ExportOutcome::Done;
}

} // namespace qalvor::classes::timetable
