/*
 * Lays out account lines as a right-to-left sheet. The rows are written from the top down while
 * exact sums build up, the totals go in the row after the last line, and the heading cells are
 * filled at the end, before the book is closed.
 */
#include "fees/feeshistory.h"

#include "core/exactnumber.h"
#include "fees/feestexts.h"
#include "platform/xlsxworkbook.h"

namespace qalvor::fees {

void writeHistory(const QString &path, const HistoryHeading &heading, const QList<AccountLine> &lines)
{
    XlsxWorkbook book(path);
    book.setRightToLeft();
    // The grid's columns month, due, paid, remaining, receipt, date go to F, E, D, C, B, A; the amounts
    // are number cells, so that the spreadsheet adds them up.
    const auto writeRow = [&book](int row, const QStringList &cells, bool amounts) {
        for (int j = 0; j < cells.size(); ++j) {
            // Cells 1 to 3 are due, paid and remaining; 6 - j sends them to columns 5, 4 and 3,
            // the ones the totals use.
            if (amounts && j >= 1 && j <= 3)
                book.writeFigure(row, 6 - j, cells[j]);
            else
                book.writeText(row, 6 - j, cells[j]);
        }
    };
    writeRow(7, {texts::kMonthHeader, texts::kDueHeader, texts::kPaidHeader, texts::kRemainingHeader,
                 texts::kReceiptHeader, texts::kDateHeader},
             false);
    ExactNumber due;
    ExactNumber paid;
    ExactNumber remaining;
    int row = 8;
    for (const AccountLine &line : lines) {
        writeRow(row++, {line.moi, line.mon, line.pay, line.res, line.rec, shownDate(line.dat)}, true);
        due = due + ExactNumber::readLeading(line.mon);
        paid = paid + ExactNumber::readLeading(line.pay);
        remaining = remaining + ExactNumber::readLeading(line.res);
    }
    // Three lines fill rows 8 to 10 and put the totals in row 11; with no lines they stand in row
    // 8, as zeros.
    book.writeText(row, 6, texts::kTotalCaption);
    book.writeNumber(row, 5, due);
    book.writeNumber(row, 4, paid);
    book.writeNumber(row, 3, remaining);
    book.writeText(3, 4, heading.institution);
    book.writeText(3, 1, heading.year);
    book.writeText(5, 4, heading.name);
    book.writeText(5, 1, heading.cla);
    book.setColumnWidth(1, 6, 14);
    book.close();
}

} // namespace qalvor::fees
