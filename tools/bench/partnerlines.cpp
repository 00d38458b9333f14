/*
 * Fills the school with partners and cash movements, then pairs the partner computations with
 * plain SQLite floors. The data is written while the list is built, so none of that work falls
 * inside a timed action, but every call adds another set of partners. The floors of the monthly
 * and yearly accounts reuse the class revenue reads, one month at a time, while the statement's
 * floor reads one partner and his movements.
 */
#include "partnerlines.h"

#include "benchstorage.h"
#include "classrevenuelines.h"
#include "schoolgenerator.h"

#include "administration/partnerstorage.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "ledger/ledgertexts.h"
#include "partnercash/partnercashstorage.h"
#include "partners/partnerstatement.h"
#include "partners/profitaccount.h"

namespace qalvor::bench {
namespace {

constexpr int kPartners = 5;
// With 5 partners this makes 10,000 movements in all.
constexpr int kMovementsEach = 2000;
constexpr int kOctober = 10;

// Partners with movements spread over the school year, the cash box paying and being paid in turn.
qint64 addPartners(const Database &db)
{
    // One transaction covers every partner and movement, so the set is committed once at the end
    // and not row by row.
    Transaction transaction(db);
    const QDate start = yearStart();
    qint64 first = 0;
    // Raised before each use and never restarted between partners, so the movements take 9,000,001
    // to 9,010,000 without a repeat. Rows already holding numbers in that range would clash with
    // them.
    qint64 aut = 9'000'000;
    for (int p = 0; p < kPartners; ++p) {
        const qint64 mtr = administration::addPartner(db, QStringLiteral("شريك %1").arg(p + 1), QStringLiteral("20"),
                                                      QStringLiteral("0550000000"));
        if (p == 0)
            first = mtr;
        for (int m = 0; m < kMovementsEach; ++m) {
            // Even movements are paid by the partner and odd ones by the cash box.
            const QString payer = m % 2 ? ledger::texts::kPayerCash : ledger::texts::kPayerPartner;
            // Amounts run from 100 to 999 and days from 0 to 364 after the start: movement 1000
            // has amount 200 and falls on day 270. Each partner goes through the year more than
            // five times.
            partnercash::addPartnerPay(db, {++aut, QString::number(mtr), QStringLiteral("شريك"),
                                            QString::number(100 + m % 900), payer,
                                            start.addDays(m % 365).toString(Qt::ISODate), QStringLiteral("10:00")});
        }
    }
    transaction.commit();
    return first;
}

} // namespace

std::vector<TimedAction> partnerActions(AppContext &context, floor::PlainConnection &plain)
{
    const ExactNumber percent(30);
    const QDate start = yearStart();
    const partners::SchoolYears years{start.year(), start.year() + 1};
    const accounting::Period year{start, start.addYears(1).addDays(-1)};
    // Calendar month numbers in school order, October first.
    const QList<int> everyMonth{10, 11, 12, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const auto db = [&context]() -> const Database & { return context.year().cont1(); };
    // Must come before the actions are built, since the statement and its floor capture this
    // number.
    const qint64 partner = addPartners(db());
    // Captures the partner and the period by value, as it runs after this function has returned.
    const auto statementFloor = [&plain, partner, year] {
        plain.connection().readAll(QStringLiteral("SELECT mtr, nom, pou, tel, act FROM Tpartenaires WHERE mtr = ? "
                                                  "ORDER BY rowid LIMIT 1"),
                                   {partner});
        // BETWEEN includes both ends, so movements on the first and last day of the year are read.
        plain.connection().readAll(QStringLiteral("SELECT aut, mtr, nom, mon, Mod, dat, heu FROM Tpaypartenaires "
                                                  "WHERE mtr = ? AND dat BETWEEN ? AND ? ORDER BY rowid"),
                                   {partner, year.from.toString(Qt::ISODate), year.to.toString(Qt::ISODate)});
    };
    return {
        {"partners: the monthly profit account",
         [&context, percent, years] { partners::monthAccount(context.year(), percent, kOctober, years); },
         [&plain, years] {
             // The floor works out the month's dates itself from the two calendar years.
             const accounting::Period month = accounting::schoolMonthPeriod(kOctober, years.firstYear, years.secondYear);
             readMonthOfEveryClass(plain, kOctober, month.from, month.to);
         },
         Goal{100, 0}},
        {"partners: the yearly account of 12 months",
         [&context, percent, years, everyMonth] { partners::yearAccount(context.year(), percent, everyMonth, years); },
         [&plain, years, everyMonth] {
             // Twelve separate monthly reads, so the yearly floor grows with the number of months
             // as the monthly one repeated.
             for (const int m : everyMonth) {
                 const accounting::Period month = accounting::schoolMonthPeriod(m, years.firstYear, years.secondYear);
                 readMonthOfEveryClass(plain, m, month.from, month.to);
             }
         },
         Goal{300, 0}},
        {"partners: a partner's statement over the year",
         [&context, partner, year] { partners::partnerStatement(context.year(), partner, year, 100000); }, statementFloor, Goal{50, 0}},
    };
}

} // namespace qalvor::bench
