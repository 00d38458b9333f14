#include "students/absencesheet.h"

#include "platform/outputfile.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxworkbook.h"

namespace qalvor::students::absences {
namespace {

constexpr int kHeaderRow = 7;
constexpr int kColumns = 6;

const QString kTitle = QStringLiteral("سجل غيابات التلميذ");
const QString kInstitutionCaption = QStringLiteral("المؤسسة");
const QString kYearCaption = QStringLiteral("السنة الدراسية");
const QString kNameCaption = QStringLiteral("التلميذ");
const QString kClassCaption = QStringLiteral("القسم");

int sheetColumn(int registerColumn)
{
    return 7 - registerColumn;
}

// The fixed part: a title, the captions to the right of the four values and a framed table. The
// sheet reads from the right because its columns run from the remark in A to the date in F.
void writeLayout(XlsxWorkbook &book)
{
    const CellFormat caption{.bold = true};
    book.mergeText(1, 1, 1, kColumns, kTitle,
                   {.bold = true, .fontSize = 14, .horizontal = CellFormat::Horizontal::Centre});
    book.writeText(3, 5, kInstitutionCaption, caption);
    book.writeText(3, 2, kYearCaption, caption);
    book.writeText(5, 5, kNameCaption, caption);
    book.writeText(5, 2, kClassCaption, caption);
    book.setColumnWidth(sheetColumn(6), sheetColumn(6), 30);
    book.setColumnWidth(sheetColumn(5), sheetColumn(5), 18);
    book.setColumnWidth(sheetColumn(4), sheetColumn(2), 10);
    book.setColumnWidth(sheetColumn(1), sheetColumn(1), 14);
}

} // namespace

SheetOutcome writeAbsenceSheet(const QString &path, const AbsenceSheet &sheet)
{
    if (sheet.rows.isEmpty())
        return SheetOutcome::NoData;
    if (const outputfile::Status status = outputfile::prepare(path); status != outputfile::Status::Ready)
        return status == outputfile::Status::HeldOpen ? SheetOutcome::Refused : SheetOutcome::NotWritten;
    try {
        XlsxWorkbook book(path);
        writeLayout(book);
        const CellFormat header{.bold = true, .border = true, .horizontal = CellFormat::Horizontal::Centre};
        const CellFormat cell{.border = true};
        QList<QStringList> table{sheet.header};
        table += sheet.rows;
        constexpr int kHoursColumn = 4;
        for (int row = 0; row < table.size(); ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                const QString text = table.at(row).value(column - 1);
                if (row > 0 && column == kHoursColumn)
                    book.writeFigure(kHeaderRow + row, sheetColumn(column), text, cell);
                else
                    book.writeText(kHeaderRow + row, sheetColumn(column), text, row == 0 ? header : cell);
            }
        }
        book.writeText(3, 4, sheet.institution);
        book.writeText(3, 1, sheet.year);
        book.writeText(5, 4, sheet.name);
        book.writeText(5, 1, sheet.cla);
        book.close();
    } catch (const SpreadsheetError &error) {
        qWarning("absence export: %s", error.what());
        return SheetOutcome::NotWritten;
    }
    return SheetOutcome::Done;
}

} // namespace qalvor::students::absences
