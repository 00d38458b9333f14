#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The payment sheet handed to a spreadsheet: the full sheet with its registration and month columns,
// or the summary without them.
namespace qalvor::accounting {

enum class SheetKind { Full, Summary };

// The output's file name in the data folder, in composed (NFC) form.
QString sheetFileName(SheetKind kind);

// Writes the sheet's rows (headings first, totals last) to the workbook at `path`: grid row r goes to
// sheet row r + 3, the class name to its title cell. Throws SpreadsheetError when it cannot be written.
void writePaymentSheet(const QString &path, SheetKind kind, const QString &className, const QList<QStringList> &rows);

// Replaces the output in `dataFolder` unless a spreadsheet program holds it. Gives the file's path, or
// an empty text when it could not be replaced or written.
QString exportPaymentSheet(const QString &dataFolder, SheetKind kind, const QString &className,
                           const QList<QStringList> &rows);

} // namespace qalvor::accounting
