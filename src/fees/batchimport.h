#pragma once

#include "fees/feesaccount.h"

#include <QDate>

// The reading half of the batch account tool: the payments import table, the pending lines it gives a
// student, the serials of a walk, and the totals a rebuilt print row carries.
namespace qalvor::fees {

// One row of the payments import table: the serial and the amounts paid for the registration and for
// October to June, as texts.
struct ImportRow {
    QString ser;
    QString registration;
    QStringList months; // October to June, nine amounts
};

// The first sheet of an .xlsx whose first row names the columns ser, fra, Oct, nov, dec, jan, fev,
// mar, avr, mai and jun (in any order, letter case aside). Throws SpreadsheetError, also when a
// column is missing.
QList<ImportRow> readImportTable(const QString &path);

// The pending lines of the rows whose serial begins with the same number as the typed one: for each
// row October, the registration, then November to June, each amount above 0 giving one line due at
// the fee of its box.
QList<PendingLine> importedLines(const QList<ImportRow> &rows, const QString &typedSerial, const QString &registrationFee,
                                 const QString &monthlyFee, const QDate &paymentDate);

// Whether a walk tries this serial: serials are compared as numbers, so that a walk always ends at
// the last serial, whatever zeros or blanks surround it, and tries nothing from above it.
bool walkTries(const QString &serial, const QString &last);

// The next serial after the number the text begins with ("" gives "1").
QString nextSerial(const QString &typed);

// Paid, remaining and the month labels joined with " + " of a receipt's lines.
PendingTotals receiptLabels(const QList<AccountLine> &lines);

} // namespace qalvor::fees
