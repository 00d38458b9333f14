/*
 * Writes a class's student rows to an xlsx workbook that carries six columns and hides those the
 * chosen list does not need. writeClassList rules out an empty list and an unusable target path,
 * then opens the book, has writeLayout place title, headings and widths, and fills in the class
 * name and students before closing it. Both functions address cells through the same row constants
 * and Column values, which keeps headings and data aligned.
 */
#include "students/classlistsheet.h"

#include "platform/outputfile.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxworkbook.h"

namespace qalvor::students::classlist {
namespace {

constexpr int kClassRow = 3;
constexpr int kHeadingRow = 4;
constexpr int kFirstStudentRow = 5;

// Sheet columns count from 1, so Phone is A and Number is F, while headings() and the widths list
// count from 0 and are read at column - 1. Reordering these values means reordering both lists.
enum Column { Phone = 1, BirthPlace, BirthDate, NationalNumber, Name, Number };

const QString kClassCaption = QStringLiteral("القسم");

QString title(ListKind kind)
{
    return kind == ListKind::Phones ? QStringLiteral("قائمة التلاميذ مع رقم هاتف الوكيل")
                                    : QStringLiteral("قائمة التلاميذ مع الرقم الوطني");
}

// Headings of columns A to F.
const QStringList &headings()
{
    static const QStringList texts{QStringLiteral("هاتف الوكيل"),  QStringLiteral("محل الميلاد"),
                                   QStringLiteral("تاريخ الميلاد"), QStringLiteral("الرقم الوطني"),
                                   QStringLiteral("الاسم"),         QStringLiteral("الرقم")};
    return texts;
}

// The phone list shows number, name and phone; the identity list everything but the phone. A column
// left out is hidden, its cells still written.
bool shown(ListKind kind, int column)
{
    if (kind == ListKind::Phones)
        return column == Phone || column == Name || column == Number;
    return column != Phone;
}

void writeLayout(XlsxWorkbook &book, ListKind kind)
{
    const CellFormat heading{.bold = true, .border = true, .horizontal = CellFormat::Horizontal::Centre};
    book.mergeText(1, Phone, 1, Number, title(kind),
                   {.bold = true, .fontSize = 14, .horizontal = CellFormat::Horizontal::Centre});
    book.writeText(kClassRow, Number, kClassCaption, {.bold = true});
    const QList<double> widths{14, 16, 14, 18, 30, 8};
    for (int column = Phone; column <= Number; ++column) {
        // Width 0 is what hides a column: BirthPlace, column 2, gets 0 in the phone list and
        // widths.at(1), which is 16, in the identity list.
        book.setColumnWidth(column, column, shown(kind, column) ? widths.at(column - 1) : 0);
        book.writeText(kHeadingRow, column, headings().at(column - 1), heading);
    }
}

} // namespace

QString fileName(ListKind kind)
{
    return kind == ListKind::Phones ? QStringLiteral("TEL.xlsx") : QStringLiteral("NNI.xlsx");
}

SheetOutcome writeClassList(const QString &path, ListKind kind, const QString &cla,
                            const QList<storage::IdentityListRow> &rows)
{
    // Tested before prepare is called, so an empty list returns without involving the target path.
    if (rows.isEmpty())
        return SheetOutcome::NoData;
    if (const outputfile::Status status = outputfile::prepare(path); status != outputfile::Status::Ready)
        return status == outputfile::Status::HeldOpen ? SheetOutcome::Refused : SheetOutcome::NotWritten;
    try {
        XlsxWorkbook book(path);
        writeLayout(book, kind);
        book.writeText(kClassRow, Name, cla);
        const CellFormat cell{.border = true};
        int sheetRow = kFirstStudentRow;
        for (const auto &row : rows) {
            book.writeText(sheetRow, Phone, row.tel, cell);
            book.writeText(sheetRow, BirthPlace, row.birthPlace, cell);
            book.writeText(sheetRow, BirthDate, row.birthDate, cell);
            book.writeText(sheetRow, NationalNumber, row.nni, cell);
            book.writeText(sheetRow, Name, row.nom, cell);
            book.writeText(sheetRow, Number, row.num, cell);
            ++sheetRow;
        }
        // Closed inside the try block so that a SpreadsheetError raised while finishing the file
        // also gives NotWritten; Done is reached only once close has returned.
        book.close();
    } catch (const SpreadsheetError &error) {
        qWarning("class list export: %s", error.what());
        return SheetOutcome::NotWritten;
    }
    return SheetOutcome::Done;
}

} // namespace qalvor::students::classlist
