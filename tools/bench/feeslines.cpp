/*
 * Pairs three fee operations with plain SQLite reads of the rows they are about: one student's
 * account, the receipts of a year and a class's owing list. The inputs are fixed while the list is
 * built, with the serial taken from the school's own account lines. The actions check that
 * something was found, so an empty result stops the run with an exception instead of passing as a
 * very fast one. Both the context and the plain connection are held by reference and must outlive
 * the list.
 */
#include "feeslines.h"

#include "benchstorage.h"
#include "schoolgenerator.h"

#include "core/appcontext.h"
#include "core/schema.h"
#include "core/yeardatabase.h"
#include "fees/accountstorage.h"
#include "fees/owingstorage.h"

#include <stdexcept>

namespace qalvor::bench {
namespace {

// Throws with the "fees: " prefix when the condition fails, which ends the measurement at that
// point.
void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("fees: ") + what);
}

// Rows whose serial is the typed text or has its value, as the tab asks them.
const QString kSerialMatch = QStringLiteral("(ser = ? OR CAST(ser AS INTEGER) = ?)");

} // namespace

std::vector<TimedAction> feesActions(AppContext &context, floor::PlainConnection &plain)
{
    using namespace fees;
    // The first student who paid, his serial typed without its leading zeros.
    const QStringList payer = plain.connection().column(QStringLiteral("SELECT ser FROM Tcompteetudiants ORDER BY aut LIMIT 1"));
    require(!payer.isEmpty(), "the school has no account line");
    // A stored serial "0042" becomes 42 and is typed as "42", so the text comparison misses it and
    // the whole-number comparison has to find it. The search therefore takes the harder of the two
    // ways whenever the serial has leading zeros.
    const qint64 value = payer.first().toLongLong();
    const QString typed = QString::number(value);
    const QString cla = QStringLiteral("قسم 1");
    const QString month = QStringLiteral("اكتوبر");
    const QDate from = yearStart();
    // The last day of the school year, itself included by the <= of the receipts query.
    const QDate to = from.addYears(1).addDays(-1);
    return {
        {"fees: find a student by serial with his account",
         [&context, typed] {
             // One connection serves the account, the receipts and the remark, as they are asked
             // for the same student one after the other.
             const Database &db = context.year().withCards();
             const auto found = studentBySerial(context.year(), typed);
             require(found.has_value(), "student not found");
             // The class comes from the student just found, so this call must follow the search
             // and its check.
             accountOf(db, typed, found->cla);
             receiptsOf(db, typed);
             lastRemark(db, typed);
         },
         [&plain, typed, value] {
             const plain::Connection &db = plain.connection();
             // Only the first column is returned, so cla must stay first in the SELECT: the fee
             // query below binds it. Each kSerialMatch takes two values, the typed text and then
             // the number.
             const QStringList found = db.column(
                 QStringLiteral("SELECT cla, aut, num, nom, sex, tel, adr, ser, dat, act, pho FROM Tetudiants "
                                "WHERE CAST(num AS INTEGER) < 1000000 AND CAST(act AS INTEGER) = 1 AND ")
                     + kSerialMatch + QStringLiteral(" ORDER BY rowid"),
                 {typed, value});
             require(!found.isEmpty(), "plain: student not found");
             db.readAll(QStringLiteral("SELECT aut, ser, cla, fra, man, cas, rec, moi, mon, pay, res, dat FROM Tcompteetudiants "
                                       "WHERE ")
                            + kSerialMatch + QStringLiteral(" ORDER BY aut"),
                        {typed, value});
             // The highest aut gives the class's latest account line, the only one whose fees are
             // read.
             db.readAll(QStringLiteral("SELECT fra, man FROM Tcompteetudiants WHERE cla = ? ORDER BY aut DESC LIMIT 1"),
                        {found.first()});
             db.readAll(QStringLiteral("SELECT ser, rec FROM Trecus WHERE ") + kSerialMatch + QStringLiteral(" ORDER BY aut, rowid"),
                        {typed, value});
             // This table is in the database attached under the name cards, so the plain
             // connection must have it attached before the floor runs.
             db.readAll(QStringLiteral("SELECT ser, obs FROM cards.Trecus WHERE ") + kSerialMatch + QStringLiteral(" ORDER BY rowid DESC"),
                        {typed, value});
         },
         Goal{30, 0}},
        {"fees: the receipts of the whole year",
         [&context, from, to] { require(!receiptsOfPeriod(context.year(), from, to).complete.isEmpty(), "no receipt"); },
         [&plain, from, to] {
             // Dates are bound as ISO text, whose alphabetical order is also date order.
             plain.connection().readAll(QStringLiteral("SELECT aut, rec, mon, ser, dat, cas FROM Trecus WHERE dat >= ? AND dat <= ? "
                                                       "ORDER BY aut, rowid"),
                                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
         },
         Goal{200, 0}},
        {"fees: a class's owing list for a month",
         [&context, cla, month] { require(!owingOf(context.year(), cla, month).students.isEmpty(), "empty class"); },
         [&plain, cla, month] {
             const plain::Connection &db = plain.connection();
             // Rows numbered 1000000 or above are left out, the same limit the serial search above
             // applies.
             db.readAll(QStringLiteral("SELECT aut, num, nom, ser, tel, adr FROM Tetudiants WHERE cla = ? AND CAST(num AS INTEGER) < ?")
                            + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tetudiants")),
                        {cla, 1000000});
             // DISTINCT gives each student number once, however many account lines it has for the
             // month.
             db.readAll(QStringLiteral("SELECT DISTINCT num FROM Tcompteetudiants WHERE cla = ? AND moi = ?"), {cla, month});
         },
         Goal{50, 0}},
    };
}

} // namespace qalvor::bench
