/*
 * Prepares the workbook in which a list of students is typed, and reads such a list back.
 * prepareImportWorkbook writes a fresh layout unless the file at the path holds typed rows or
 * cannot be opened for writing. readImportSheet takes the first sheet, lets listLength find where
 * the list ends and turns the rows before that into ImportRow values. Writing and reading share
 * the row and column constants, so a change to them also affects workbooks already filled in.
 */
#include "students/importworkbook.h"

#include "classes/classestexts.h"
#include "core/exactnumber.h"
#include "platform/outputfile.h"
#include "platform/spreadsheeterror.h"
#include "platform/xlsxreader.h"
#include "platform/xlsxworkbook.h"

#include <QFileInfo>

namespace qalvor::students::studentimport {
namespace {

constexpr int kHeadingRow = 2;
constexpr int kFirstStudentRow = 3;
constexpr int kLastStudentRow = 65534;
constexpr int kFirstColumn = 2; // B
// Lies outside the typed columns B to F; listLength reads it to find the end of the list.
constexpr int kMarkerColumn = 9; // I

// Widths of columns B to F, in characters.
const double kWidths[ColumnCount] = {16, 12, 36, 16, 18};

bool holdsEntries(const XlsxSheet &sheet, int row)
{
    for (int column = 0; column < ColumnCount; ++column)
        if (!sheet.text(row, kFirstColumn + column).isEmpty())
            return true;
    return false;
}

// Anything in the rows below the headings, or a file that cannot be read: a list the office may
// still want. A missing or empty file holds nothing.
bool holdsTyping(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists() || file.size() == 0)
        return false;
    try {
        // Headings alone end at row 2 and count as no typing, so such a file is written anew.
        return XlsxSheet::readFirstSheet(path).lastRow() >= kFirstStudentRow;
    } catch (const SpreadsheetError &error) {
        qWarning("import workbook kept unread: %s", error.what());
        return true;
    }
}

QStringList rowTexts(const XlsxSheet &sheet, int row)
{
    QStringList texts;
    for (int column = 0; column < ColumnCount; ++column)
        texts << sheet.text(row, kFirstColumn + column);
    return texts;
}

} // namespace

void writeImportLayout(XlsxWorkbook &book)
{
    book.setRightToLeft();
    const CellFormat heading{.bold = true,
                             .fontSize = 12,
                             .fill = QColor(198, 224, 180),
                             .border = true,
                             .horizontal = CellFormat::Horizontal::Centre,
                             .vertical = CellFormat::Vertical::Centre};
    for (int column = 0; column < ColumnCount; ++column) {
        // Numbers in class, phones and serials are typed into these columns: keep them as text, zeros
        // included.
        book.setColumnWidth(kFirstColumn + column, kFirstColumn + column, kWidths[column],
                            CellFormat{.typedAsText = true});
        book.writeText(kHeadingRow, kFirstColumn + column, classes::texts::kImportHeadings[column], heading);
    }
    // The headings stay in view while the rows from the first student on scroll.
    book.freezePanes(kFirstStudentRow, 1);
}

PrepareOutcome prepareImportWorkbook(const QString &path)
{
    switch (outputfile::prepare(path)) {
    case outputfile::Status::Ready:
        break;
    case outputfile::Status::HeldOpen:
        // The office may be typing in it: keep it.
        return QFileInfo(path).isFile() ? PrepareOutcome::KeptOpen : PrepareOutcome::Refused;
    case outputfile::Status::Link:
    case outputfile::Status::NotAFile:
        return PrepareOutcome::Refused;
    }
    // Has to come before the workbook is written, since a list already typed there would be lost.
    if (holdsTyping(path))
        return PrepareOutcome::Kept;
    try {
        XlsxWorkbook book(path);
        writeImportLayout(book);
        // Closed inside the try, so that an error raised while finishing the file is reported as
        // Refused and not as Written.
        book.close();
    } catch (const SpreadsheetError &error) {
        qWarning("import workbook: %s", error.what());
        return PrepareOutcome::Refused;
    }
    return PrepareOutcome::Written;
}

// Counts the rows before the first one whose value is zero. A numeric marker is the row's value;
// without a marker it is 1 if B to F hold an entry and 0 if not; a marker that is no number
// repeats the value of the row above. With rows 3 and 4 filled, row 5 blank and no markers, the
// result is 5 - 3 = 2.
int listLength(const XlsxSheet &sheet)
{
    // Starting at zero means that a marker on the first student row that is not a number ends the
    // list at length 0.
    ExactNumber previous(0);
    for (int row = kFirstStudentRow; row <= kLastStudentRow; ++row) {
        const QString marker = sheet.text(row, kMarkerColumn);
        ExactNumber value = previous;
        if (marker.isEmpty())
            value = ExactNumber(holdsEntries(sheet, row) ? 1 : 0);
        else if (const auto number = ExactNumber::read(marker))
            value = *number;
        if (value.isZero())
            return row - kFirstStudentRow;
        previous = value;
    }
    // Reached when no row up to the last gives zero; no students are then read.
    return 0;
}

ImportSheet importSheetOf(const XlsxSheet &sheet)
{
    // The headings are returned even when the list is empty.
    ImportSheet result{rowTexts(sheet, kHeadingRow), {}};
    const int count = listLength(sheet);
    // A count of 2 reads rows 3 and 4. A blank row with a nonzero marker lies within the count and
    // is passed on too.
    for (int row = kFirstStudentRow; row < kFirstStudentRow + count; ++row)
        result.rows.append(ImportRow::fromCells(rowTexts(sheet, row)));
    return result;
}

ImportSheet readImportSheet(const QString &path)
{
    return importSheetOf(XlsxSheet::readFirstSheet(path));
}

} // namespace qalvor::students::studentimport
