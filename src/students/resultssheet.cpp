/*
 * Writes one student's results into a workbook: the target path is checked first, then the summary
 * line and the marks grid are filled in. Callers learn of a failure through the returned outcome,
 * as spreadsheet errors are caught and logged here.
 */
#include "students/resultssheet.h"

#include "platform/outputfile.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxworkbook.h"

namespace qalvor::students {
namespace {

// Leaves sheet row 2 blank between the summary and the grid.
constexpr int kFirstGridRow = 3;

} // namespace

SheetOutcome writeResultsSheet(const QString &path, const ResultsSheet &sheet)
{
    // Only a file held open gives Refused; any other status but Ready counts as NotWritten.
    if (const outputfile::Status status = outputfile::prepare(path); status != outputfile::Status::Ready)
        return status == outputfile::Status::HeldOpen ? SheetOutcome::Refused : SheetOutcome::NotWritten;
    try {
        XlsxWorkbook book(path);
        book.setRightToLeft();
        const CellFormat bold{.bold = true};
        const QList<std::pair<int, QString>> summary{{1, sheet.appreciation}, {3, sheet.average}, {5, sheet.rank},
                                                     {7, sheet.absences},     {9, sheet.name},    {13, sheet.number},
                                                     {15, sheet.cla},         {17, sheet.serial}};
        for (const auto &[column, text] : summary) {
            if (column == 3 || column == 7)
                book.writeFigure(1, column, text, bold); // the average and the hours of absence
            else
                book.writeText(1, column, text, bold);
        }
        const CellFormat header{.bold = true, .border = true, .horizontal = CellFormat::Horizontal::Centre};
        const CellFormat cell{.border = true, .horizontal = CellFormat::Horizontal::Centre};
        // Sheet columns count from 1, so grid column 0 is left out. Grid row 2, column 4 lands in
        // D5 and goes through writeFigure.
        for (int row = 0; row < sheet.grid.size(); ++row) {
            const QStringList &cells = sheet.grid.at(row);
            // Below the headings, the subject's name and then its marks and averages.
            for (int column = 1; column < cells.size(); ++column) {
                if (row == 0 || column == 1)
                    book.writeText(kFirstGridRow + row, column, cells.at(column), row == 0 ? header : cell);
                else
                    book.writeFigure(kFirstGridRow + row, column, cells.at(column), cell);
            }
        }
        book.setColumnWidth(1, 1, 18);
        // Kept inside the try, so that a SpreadsheetError raised while closing also ends as
        // NotWritten and Done is returned only after it.
        book.close();
    } catch (const SpreadsheetError &error) {
        qWarning("results export: %s", error.what());
        return SheetOutcome::NotWritten;
    }
    return SheetOutcome::Done;
}

} // namespace qalvor::students
