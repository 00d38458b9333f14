#include "statementlines.h"

#include "benchstorage.h"
#include "schoolgenerator.h"

#include "accounting/accountledger.h"
#include "accounting/journallinesmodel.h"
#include "accounting/statements.h"
#include "core/appcontext.h"
#include "core/yeardatabase.h"

namespace qalvor::bench {
namespace {

using plain::Value;

// Rows a grid shows on the office's screen.
constexpr int kScreenRows = 40;

void readJournal(const plain::Connection &db, const QString &from, const QString &to)
{
    db.readAll(QStringLiteral("SELECT rowid, ord, dem, com, cre, deb, dat FROM Tjournal NOT INDEXED "
                              "WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
               {from, to});
}

void readIncome(const plain::Connection &db, const QString &from, const QString &to)
{
    db.readAll(QStringLiteral("SELECT rec, mon, mois, dat FROM Trecus WHERE dat >= ? AND dat <= ? ORDER BY aut, rowid"), {from, to});
    db.readAll(QStringLiteral("SELECT * FROM Tpresences WHERE cas IS NOT 'p' AND dat >= ? AND dat <= ? ORDER BY mois"), {from, to});
    db.readAll(QStringLiteral("SELECT aut, dec, mon, dat FROM Tdepenses WHERE dat >= ? AND dat <= ? ORDER BY rowid"), {from, to});
    db.readAll(QStringLiteral("SELECT pay FROM Tcompteetudiants WHERE moi = ? AND dat >= ? AND dat <= ?"),
               {QStringLiteral("التسجيل"), from, to});
    db.readAll(QStringLiteral("SELECT aut, nom, pou, tel FROM Tpartenaires"));
}

void readSheet(const plain::Connection &db, const QString &from, const QString &to)
{
    for (const char *sql : {"SELECT Mod, mon, count(*) FROM Tbank WHERE dat >= ? AND dat <= ? GROUP BY Mod, mon",
                            "SELECT cas, mon, count(*) FROM Tcaisse WHERE dat >= ? AND dat <= ? GROUP BY cas, mon",
                            "SELECT Mod, mon, count(*) FROM Tpaypartenaires WHERE dat >= ? AND dat <= ? GROUP BY Mod, mon",
                            "SELECT cas, mon, count(*) FROM Tpayfonctionnaires WHERE dat >= ? AND dat <= ? GROUP BY cas, mon",
                            "SELECT '', mon, count(*) FROM Tpayprofesseurs WHERE dat >= ? AND dat <= ? GROUP BY mon"})
        db.readAll(QLatin1String(sql), {from, to});
}

} // namespace

std::vector<TimedAction> statementActions(AppContext &context, floor::PlainConnection &plain)
{
    using namespace accounting;
    const QDate start = yearStart();
    const Period year{start, start.addYears(1).addDays(-1)};
    const QString from = year.from.toString(Qt::ISODate);
    const QString to = year.to.toString(Qt::ISODate);
    const QString percent = QStringLiteral("30");
    const auto db = [&context]() -> const Database & { return context.year().cont1(); };
    return {
        {"statements: the journal of the year listed",
         [&context, year] {
             JournalLinesModel lines(context.year(), nullptr);
             lines.setListing(journalListing(context.year(), year));
             for (int row = 0; row < kScreenRows; ++row)
                 lines.text(row, JournalLinesModel::Text);
         },
         [&plain, from, to] { readJournal(plain.connection(), from, to); }, Goal{200, 0}},
        {"statements: the trial balance", [db, year] { trialBalance(db(), year); },
         [&plain, from, to] { readJournal(plain.connection(), from, to); }, Goal{300, 0}},
        {"statements: the ledger of the cash box", [&context, year] { accountLedger(context.year(), QStringLiteral("الصندوق"), year); },
         [&plain, from, to] { readJournal(plain.connection(), from, to); }, Goal{300, 0}},
        {"statements: the income statement", [db, year, percent] { incomeStatement(db(), percent, year); },
         [&plain, from, to] { readIncome(plain.connection(), from, to); }, Goal{300, 0}},
        {"statements: the balance sheet", [db, year] { balanceSheet(db(), year, {}); },
         [&plain, from, to] { readSheet(plain.connection(), from, to); }, Goal{300, 0}},
        {"statements: the whole show", [&context, year, percent] { statementsOf(context.year(), percent, year); },
         [&plain, from, to] {
             readJournal(plain.connection(), from, to);
             readIncome(plain.connection(), from, to);
             readSheet(plain.connection(), from, to);
         },
         Goal{1000, 0}},
    };
}

} // namespace qalvor::bench
