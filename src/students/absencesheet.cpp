/*
 * Writes a student's absence register to a spreadsheet file. Nothing touches the path until there
 * are rows to write and the path has been prepared. The fixed layout goes in first, then the
 * framed table, then the four values beside their captions. A spreadsheet error at any of these
 * steps is logged and becomes NotWritten.
 */
#include "students/absencesheet.h"

#include "platform/outputfile.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxworkbook.h"

namespace qalvor::students::absences {
namespace {

// The captions and values use sheet rows 1, 3 and 5, so the table must start below row 5.
constexpr int kHeaderRow = 7;
constexpr int kColumns = 6;
// Serves both the choice of numeric cells and, in writeLayout, the end of the range of narrow
// columns; moving it changes both.
constexpr int kHoursColumn = 4;
// The captions and the values beside them, read from the right: caption, value, caption, value.
constexpr int kFirstCaptionColumn = 2;
constexpr int kFirstValueColumn = 3;
constexpr int kSecondCaptionColumn = 5;
constexpr int kSecondValueColumn = 6;

const QString kTitle = QStringLiteral("سجل غيابات التلميذ");
const QString kInstitutionCaption = QStringLiteral("المؤسسة");
const QString kYearCaption = QStringLiteral("السنة الدراسية");
// Reads "the pupil", unlike the tab's own name caption, which reads "the name".
const QString kNameCaption = QStringLiteral("التلميذ");
const QString kClassCaption = QStringLiteral("القسم");

// The fixed part: a title, the captions before the four values and a framed table.
void writeLayout(XlsxWorkbook &book)
{
    book.setRightToLeft();
    const CellFormat caption{.bold = true};
    book.mergeText(1, 1, 1, kColumns, kTitle,
                   {.bold = true, .fontSize = 14, .horizontal = CellFormat::Horizontal::Centre});
    book.writeText(3, kFirstCaptionColumn, kInstitutionCaption, caption);
    book.writeText(3, kSecondCaptionColumn, kYearCaption, caption);
    book.writeText(5, kFirstCaptionColumn, kNameCaption, caption);
    book.writeText(5, kSecondCaptionColumn, kClassCaption, caption);
    book.setColumnWidth(1, 1, 14);
    book.setColumnWidth(2, kHoursColumn, 10);
    book.setColumnWidth(5, 5, 18);
    book.setColumnWidth(6, 6, 30);
}

} // namespace

SheetOutcome writeAbsenceSheet(const QString &path, const AbsenceSheet &sheet)
{
    if (sheet.rows.isEmpty())
        return SheetOutcome::NoData;
    // A file held open has its own outcome, apart from other failures, so the caller can tell the
    // two cases apart.
    if (const outputfile::Status status = outputfile::prepare(path); status != outputfile::Status::Ready)
        return status == outputfile::Status::HeldOpen ? SheetOutcome::Refused : SheetOutcome::NotWritten;
    try {
        XlsxWorkbook book(path);
        writeLayout(book);
        const CellFormat header{.bold = true, .border = true, .horizontal = CellFormat::Horizontal::Centre};
        const CellFormat cell{.border = true};
        // The header becomes row 0 of the table, so one loop writes it all: index 0 lands on sheet
        // row 7 and the first absence on row 8.
        QList<QStringList> table{sheet.header};
        table += sheet.rows;
        for (int row = 0; row < table.size(); ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                // value() gives an empty text past the end of a short row, where at() would be out
                // of range.
                const QString text = table.at(row).value(column - 1);
                // The header above the hours is a word, so row 0 is written as text in this column
                // too.
                if (row > 0 && column == kHoursColumn)
                    book.writeFigure(kHeaderRow + row, column, text, cell);
                else
                    book.writeText(kHeaderRow + row, column, text, row == 0 ? header : cell);
            }
        }
        book.writeText(3, kFirstValueColumn, sheet.institution);
        book.writeText(3, kSecondValueColumn, sheet.year);
        book.writeText(5, kFirstValueColumn, sheet.name);
        book.writeText(5, kSecondValueColumn, sheet.cla);
        // Closing stays inside the try block, so a spreadsheet error raised here also ends as
        // NotWritten and Done is returned only after it.
        book.close();
    } catch (const SpreadsheetError &error) {
        qWarning("absence export: %s", error.what());
        return SheetOutcome::NotWritten;
    }
    return SheetOutcome::Done;
}

} // namespace qalvor::students::absences
