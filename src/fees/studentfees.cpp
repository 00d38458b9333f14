/*
 * Joins several reads of one student's fees into a single result, each function fetching its
 * database from the year once and passing it to the queries it needs.
 */
#include "fees/studentfees.h"

#include "core/yeardatabase.h"

namespace qalvor::fees {

StudentFees studentFeesOf(YearDatabase &year, const QString &typedSerial, const QString &cla)
{
    const Database &db = year.withCards();
    return {accountOf(db, typedSerial, cla), receiptsOf(db, typedSerial), lastRemark(db, typedSerial)};
}

ReceiptLines receiptAndClassFees(YearDatabase &year, const QString &typedSerial, const QString &rec, const QString &cla)
{
    const Database &db = year.cont1();
    return {receiptLinesOf(db, typedSerial, rec), accountOf(db, typedSerial, cla).classFees};
}

} // namespace qalvor::fees
