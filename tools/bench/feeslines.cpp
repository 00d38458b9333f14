#include "feeslines.h"

#include "benchstorage.h"
#include "schoolgenerator.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "fees/accountstorage.h"
#include "fees/owingstorage.h"
#include "fees/receiptlist.h"

#include <stdexcept>

namespace qalvor::bench {
namespace {

const QString kClass = QStringLiteral("قسم 1");
const QString kMonth = QStringLiteral("اكتوبر");

} // namespace

std::vector<TimedAction> feesReadingActions(AppContext &context, floor::PlainConnection &plain)
{
    // The first student with a receipt, typed without the zeros of his serial.
    const QString serial = context.year()
                               .cont1()
                               .value(QStringLiteral("SELECT CAST(ser AS INTEGER) FROM Trecus ORDER BY aut LIMIT 1"))
                               .toString();
    if (serial.isEmpty())
        throw std::runtime_error("fees: the school has no receipt");
    const QString from = yearStart().toString(Qt::ISODate);
    const QString to = schoolToday().toString(Qt::ISODate);
    return {
        {"find a student by serial and show his account",
         [&context, serial] {
             const Database &db = context.year().withCards();
             const auto student = fees::studentBySerial(db, serial);
             if (!student)
                 throw std::runtime_error("fees: student not found");
             fees::accountOf(db, serial, student->cla);
             fees::receiptsOf(db, serial);
             fees::lastRemark(db, serial);
         },
         [&plain, serial] { plain.studentAccount(serial.toLongLong()); }, "< 30 ms"},
        {"the receipts of the whole year",
         [&context] { fees::receiptsOfPeriod(context.year().cont1(), yearStart(), schoolToday()); },
         [&plain, from, to] { plain.receiptsOfPeriod(from, to); }, "< 200 ms"},
        {"the students of a class owing a month",
         [&context] { fees::owingOf(context.year().cont1(), kClass, kMonth); },
         [&plain] { plain.owingOf(kClass, kMonth); }, "< 50 ms"},
    };
}

} // namespace qalvor::bench
