/*
 * Builds the grid of averages for one class and exports such a grid as a right-to-left workbook.
 * annualGrid returns the header and the rows apart, while writeAnnualSheet takes one list with the
 * header at index 0, so they have to be joined in between. A spreadsheet error is logged and comes
 * back as Refused.
 */
#include "administration/annualreport.h"

#include "core/yeardatabase.h"

#include "administration/administrationtexts.h"
#include "platform/outputfile.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxworkbook.h"
#include "students/reportcardstorage.h"

namespace qalvor::administration {
namespace {

constexpr int kHeaderSheetRow = 5;
constexpr int kClassRow = 3;
constexpr int kClassColumn = 12; // L

} // namespace

AnnualGrid annualGrid(YearDatabase &year, const QString &className)
{
    AnnualGrid grid;
    const QList<students::AnnualReportRow> cards = students::annualReportRows(year.withCards(), className);
    if (cards.isEmpty())
        return grid;
    grid.header << texts::kGridName;
    // The first card's subjects head the whole grid; the averages of later cards fall under them
    // by position alone.
    for (const QString &subject : cards.first().subjects)
        grid.header << subject;
    grid.header << texts::kGridAverage;
    for (const students::AnnualReportRow &card : cards) {
        QStringList row{card.nom};
        for (const QString &average : card.averages)
            row << average;
        row << card.moy;
        grid.rows.append(row);
    }
    return grid;
}

students::SheetOutcome writeAnnualSheet(const QString &path, const QString &className, const QList<QStringList> &grid)
{
    // The header takes one row, so a student needs a second.
    if (grid.size() < 2)
        return students::SheetOutcome::NoData;
    if (outputfile::prepare(path) != outputfile::Status::Ready)
        return students::SheetOutcome::Refused;
    try {
        XlsxWorkbook book(path);
        book.setRightToLeft();
        const CellFormat header{.bold = true, .border = true, .horizontal = CellFormat::Horizontal::Centre};
        const CellFormat cell{.border = true, .horizontal = CellFormat::Horizontal::Centre};
        book.writeText(kClassRow, kClassColumn, className, CellFormat{.bold = true});
        for (int r = 0; r < grid.size(); ++r) {
            const QStringList &cells = grid.at(r);
            for (int c = 0; c < kAnnualGridColumns; ++c) {
                // value() yields an empty text past the end, so a short row leaves blank cells.
                const QString text = cells.value(c);
                const int row = kHeaderSheetRow + r;
                // Columns count from 1: the general average at c = 21 lands in 22 - 21 = 1, and
                // the first student, r = 1, in sheet row 6.
                const int column = kAnnualGridColumns - c;
                // The name column stays text even where a name looks like a number.
                if (r == 0 || c == 0)
                    book.writeText(row, column, text, r == 0 ? header : cell);
                else
                    book.writeFigure(row, column, text, cell);
            }
        }
        book.setColumnWidth(kAnnualGridColumns, kAnnualGridColumns, 28);
        // Closed inside the try, so that an error while finishing the file also ends as Refused.
        book.close();
    } catch (const SpreadsheetError &error) {
        qWarning("annual report export: %s", error.what());
        return students::SheetOutcome::Refused;
    }
    return students::SheetOutcome::Done;
}

} // namespace qalvor::administration
