/*
 * Pairs each accounting statement with plain SQLite reads of the same period, so that its time can
 * be held against the cost of fetching the rows alone. The actions go through the accounting
 * functions and, where the page shows grids, also through the grid models for one screen of rows.
 * The floors run fixed queries on a separate plain connection and compute nothing from them. Dates
 * are turned into ISO text once, before the actions are built, and shared by the floors.
 */
#include "statementlines.h"

#include "benchstorage.h"
#include "schoolgenerator.h"

#include "accounting/accountledger.h"
#include "accounting/detailrowsmodel.h"
#include "accounting/journallinesmodel.h"
#include "accounting/statements.h"
#include "core/appcontext.h"
#include "core/yeardatabase.h"

namespace qalvor::bench {
namespace {

using namespace accounting;
using plain::Value;

// Rows a grid shows on the office's screen.
constexpr int kScreenRows = 40;

// The period's journal lines in stored order with their key as a number: the account and amounts, as
// the journal and the trial balance read them.
void readJournal(const plain::Connection &db, const QString &from, const QString &to)
{
    // NOT INDEXED keeps SQLite from using an index on the date, so the table is walked in rowid
    // order and needs no sort. ISO dates compare as text in calendar order, and both ends of the
    // period are included.
    db.readKeyed(QStringLiteral("SELECT rowid, com, cre, deb FROM Tjournal NOT INDEXED WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
                 {from, to});
}

// The period's journal lines in stored order as an account's ledger pairs them: the operation number
// as a number, the side, account, amounts and date.
void readJournalPaired(const plain::Connection &db, const QString &from, const QString &to)
{
    db.readKeyed(QStringLiteral("SELECT ord, dem, com, cre, deb, dat FROM Tjournal NOT INDEXED "
                                "WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
                 {from, to});
}

void readIncome(const plain::Connection &db, const QString &from, const QString &to)
{
    db.readAll(QStringLiteral("SELECT rowid, mon FROM Trecus WHERE dat >= ? AND dat <= ? ORDER BY aut, rowid"), {from, to});
    // IS NOT also keeps rows whose cas is null, which a plain <> would drop.
    db.readAll(QStringLiteral("SELECT aut, tot, prm, rtr FROM Tpresences WHERE cas IS NOT 'p' AND dat >= ? AND dat <= ? "
                              "ORDER BY mois, rowid"),
               {from, to});
    db.readAll(QStringLiteral("SELECT rowid, mon FROM Tdepenses WHERE dat >= ? AND dat <= ? ORDER BY rowid"), {from, to});
    db.readAll(QStringLiteral("SELECT pay FROM Tcompteetudiants WHERE moi = ? AND dat >= ? AND dat <= ?"),
               {QStringLiteral("التسجيل"), from, to});
    // The partners are read whole, with no period.
    db.readAll(QStringLiteral("SELECT aut, nom, pou, tel FROM Tpartenaires"));
}

void readSheet(const plain::Connection &db, const QString &from, const QString &to)
{
    // Rows of the same kind and amount are folded into one with their number, so far fewer rows
    // leave SQLite: three rows of 150 come back as one row with 150 and 3. Nothing is summed here.
    for (const char *sql : {"SELECT Mod, mon, count(*) FROM Tbank WHERE dat >= ? AND dat <= ? GROUP BY Mod, mon",
                            "SELECT cas, mon, count(*) FROM Tcaisse WHERE dat >= ? AND dat <= ? GROUP BY cas, mon",
                            "SELECT Mod, mon, count(*) FROM Tpaypartenaires WHERE dat >= ? AND dat <= ? GROUP BY Mod, mon",
                            "SELECT cas, mon, count(*) FROM Tpayfonctionnaires WHERE dat >= ? AND dat <= ? GROUP BY cas, mon",
                            "SELECT '', mon, count(*) FROM Tpayprofesseurs WHERE dat >= ? AND dat <= ? GROUP BY mon"})
        db.readAll(QLatin1String(sql), {from, to});
}

// The first screen of the journal grid and of the income statement's detail grids, as the page shows
// them once the statements are computed.
void showFirstScreens(const JournalListing &journal, const IncomeStatement &income, YearDatabase &workingYear)
{
    // Listing alone would leave out the cost of producing the cells, so the text of each row on
    // the screen is asked for and dropped. A caller that shows only one of the two statements
    // passes the other empty.
    JournalLinesModel lines(workingYear, nullptr);
    lines.setListing(journal);
    for (int row = 0; row < kScreenRows; ++row)
        lines.text(row, JournalLinesModel::Text);
    // The pairs refer to the key lists inside income instead of copying them, so the copies do not
    // add to the time; income outlives the loop.
    const std::pair<const QList<qint64> &, DetailRowsModel::Rows> grids[] = {
        {income.receipts, receiptRows}, {income.dues, dueRows}, {income.expenses, expenseRows}};
    for (const auto &[keys, rowsOf] : grids) {
        DetailRowsModel rows(workingYear, rowsOf, {{}, {}, {}}, nullptr);
        rows.setKeys(keys);
        for (int row = 0; row < kScreenRows; ++row)
            rows.text(row, 0);
    }
}

} // namespace

// The returned actions hold references to context and plain, so both must outlive the list. Dates,
// percent and period are captured by value.
std::vector<TimedAction> statementActions(AppContext &context, floor::PlainConnection &plain)
{
    const QDate start = yearStart();
    // The last day is the one before the next year's first: a start on 1 September ends on 31
    // August.
    const Period year{start, start.addYears(1).addDays(-1)};
    const QString from = year.from.toString(Qt::ISODate);
    const QString to = year.to.toString(Qt::ISODate);
    // The same figure as kInstitutionPercent, which the school is saved with.
    const ExactNumber percent(30);
    // Asks the context for the connection at each run instead of holding on to one taken while the
    // list was built.
    const auto db = [&context]() -> const Database & { return context.year().cont1(); };
    return {
        {"statements: the journal of the year listed",
         [&context, year] { showFirstScreens(journalListing(context.year(), year), {}, context.year()); },
         [&plain, from, to] { readJournal(plain.connection(), from, to); }, Goal{200, 0}},
        {"statements: the trial balance", [db, year] { trialBalance(db(), year); },
         [&plain, from, to] { readJournal(plain.connection(), from, to); }, Goal{300, 0}},
        {"statements: the ledger of the cash box",
         [&context, year] {
             // Both sides' rows, closing rows included, as the grids' models take them.
             const AccountLedger ledger = accountLedger(context.year(), QStringLiteral("الصندوق"), year);
             ledger.debitGrid();
             ledger.creditGrid();
         },
         [&plain, from, to] { readJournalPaired(plain.connection(), from, to); }, Goal{300, 0}},
        {"statements: the income statement", [&context, db, year, percent] { showFirstScreens({}, incomeStatement(db(), percent, year), context.year()); },
         [&plain, from, to] { readIncome(plain.connection(), from, to); }, Goal{300, 0}},
        {"statements: the balance sheet", [db, year] { balanceSheet(db(), year, {}); },
         [&plain, from, to] { readSheet(plain.connection(), from, to); }, Goal{300, 0}},
        {"statements: the whole show",
         [&context, year, percent] {
             // One call computes all the statements, and the journal grid is filled from the
             // listing inside the trial balance.
             const Statements shown = statementsOf(context.year(), percent, year);
             showFirstScreens(shown.trialBalance.journal, shown.income, context.year());
         },
         [&plain, from, to] {
             // The journal is read once, although both the listing and the trial balance rest on
             // it, because the action too gets them from one computation.
             readJournal(plain.connection(), from, to);
             readIncome(plain.connection(), from, to);
             readSheet(plain.connection(), from, to);
         },
         Goal{1000, 0}},
    };
}

} // namespace qalvor::bench
