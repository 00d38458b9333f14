#pragma once

#include "students/studentimport.h"

namespace qalvor {
class XlsxSheet;
class XlsxWorkbook;
}

// The import workbook "NomEtudiants.xlsx": headings in row 2, columns B to F; from row 3 on one
// student per row: class, number in class, full name, phone, serial. Column I marks the rows of the
// list (see listLength).
namespace qalvor::students::studentimport {

inline const QString kWorkbookFile = QStringLiteral("NomEtudiants.xlsx");

enum class PrepareOutcome {
    Written,  // a fresh, empty import workbook lies at the path
    Kept,     // the workbook holds the office's typing below the headings: it stays as it is
    KeptOpen, // the spreadsheet program holds the workbook: it stays as it is, earlier rows included
    Refused,  // the path is a link, cannot be replaced or written, or is held open without a file
};

// Puts an empty import workbook at the path where there is none, or where the one there holds
// nothing below its headings. A workbook holding anything typed from row 3 on, or one that cannot be
// read (it may hold a list all the same), is kept as the office left it, and so is one the spreadsheet
// program holds.
PrepareOutcome prepareImportWorkbook(const QString &path);
// What the empty import workbook holds: the headings, the column widths and their format.
void writeImportLayout(XlsxWorkbook &book);

// The number of student rows. The list ends just before the first row, from row 3, whose column I
// reads 0; column I left empty reads 1 when the row holds anything in columns B to F and 0
// otherwise, and a value that is no number reads as the row before it (0 before row 3). Rows up to
// 65534 are looked at; a list that does not end there counts 0.
int listLength(const XlsxSheet &sheet);

struct ImportSheet {
    QStringList headings; // row 2, columns B to F
    QList<ImportRow> rows;
};
ImportSheet importSheetOf(const XlsxSheet &sheet);
// Reads the workbook as last saved; throws SpreadsheetError when it is missing, damaged or too large.
ImportSheet readImportSheet(const QString &path);

} // namespace qalvor::students::studentimport
