/*
 * Holds the SQL for cash lines, journal lines, page rows and counters, on a connection where the
 * year's tables are in main and the print and card tables in the attached cards database. It opens
 * no transaction, so callers that need several writes to stand or fall together must open one.
 * Values are bound, and the names put into a statement's text are fixed here or checked against
 * the schema. The rows of one operation are tied by aut, which addCashLine() sets equal to the
 * line's aun. The later functions serve the movement of a period: two hand over lines one by one,
 * and two work on chosen lines in batches.
 */
#include "cashdesk/cashstorage.h"

#include "core/database.h"
#include "core/settingsstorage.h"
#include "core/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace qalvor::cashdesk {
namespace {

// lineOf() reads by position, so a change in this order must be made there too.
const QString kLineColumns = QStringLiteral("aun, aut, cod, dec, mem, mon, cas, dat, heu, ger, com, act");

CashLine lineOf(const QSqlQuery &query)
{
    CashLine line;
    line.aun = query.value(0).toLongLong();
    line.aut = query.value(1).toLongLong();
    line.cod = query.value(2).toString();
    line.dec = query.value(3).toString();
    line.mem = query.value(4).toString();
    line.mon = query.value(5).toString();
    line.cas = query.value(6).toString();
    line.dat = query.value(7).toString();
    line.heu = query.value(8).toString();
    line.ger = query.value(9).toString();
    line.com = query.value(10).toString();
    line.act = query.value(11).toString();
    return line;
}

// Bound values per statement when a list of lines is read or staged by aun.
constexpr qsizetype kAunsPerStatement = 500;

// Three values give "?,?,?": the pair is repeated and the last comma cut off. The count must be at
// least 1, which holds in the loops below because they run only while lines remain.
QString aunList(qsizetype count)
{
    return QStringLiteral("?,").repeated(count).chopped(1);
}

// Reads the first two columns as text and runs the query to its end.
QList<QPair<QString, QString>> pairs(QSqlQuery query)
{
    QList<QPair<QString, QString>> rows;
    while (query.next())
        rows.append({query.value(0).toString(), query.value(1).toString()});
    return rows;
}

} // namespace

Counters readCounters(const Database &db)
{
    const SettingsRow row = readSettings(db);
    return {row.cca, row.ord, row.rec, row.dat, row.dtf, row.ann};
}

void writeCounters(const Database &db, const QString &cca, long long ord, long long rec)
{
    writeCashCounters(db, cca, ord, rec);
}

// The key is known only after the insert, so a second statement copies it into aut. The returned
// number therefore serves both as the line's key and as the link for its page rows.
qint64 addCashLine(const Database &db, const CashLine &line)
{
    const qint64 aun = db.insert(
        QStringLiteral("INSERT INTO Tcaisse (cod, dec, mem, mon, cas, dat, heu, ger, com, act) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {line.cod, line.dec, line.mem, line.mon, line.cas, line.dat, line.heu, line.ger, line.com, line.act});
    db.run(QStringLiteral("UPDATE Tcaisse SET aut = aun WHERE aun = ?"), {aun});
    return aun;
}

void addJournalLine(const Database &db, const JournalLine &line)
{
    db.run(QStringLiteral("INSERT INTO Tjournal (ord, dem, com, cre, deb, dec, dat, heu, ger) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {line.ord, line.dem, line.com, line.cre, line.deb, line.dec, line.dat, line.heu, line.ger});
}

// The rowid order matters: bookingRefusal() expects the debit line first and the credit line
// second.
QList<JournalLine> journalOf(const Database &db, long long ord)
{
    QList<JournalLine> lines;
    QSqlQuery query = db.run(
        QStringLiteral("SELECT ord, dem, com, cre, deb, dec, dat, heu, ger FROM Tjournal WHERE ord = ? ORDER BY rowid"), {ord});
    while (query.next()) {
        lines.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                      query.value(6).toString(), query.value(7).toString(), query.value(8).toString()});
    }
    return lines;
}

void addPageRow(const Database &db, const PageRow &row)
{
    // Table and column names come from the program, never from the office; they are still checked
    // against the schema, so that only known names ever reach a statement.
    const schema::Table *table = schema::findTable(row.inCards ? schema::Kind::Cards : schema::Kind::Year, row.table);
    // A row without values is refused as well, since it would give an insert with no columns. The
    // exception makes the whole booking roll back.
    if (!table || row.values.isEmpty())
        throw DatabaseError(QStringLiteral("unknown page table: ") + row.table);
    QStringList columns;
    QVariantList values;
    for (const auto &[name, value] : row.values) {
        const bool known = std::any_of(table->columns.begin(), table->columns.end(),
                                       [&name](const schema::Column &c) { return name == QLatin1String(c.name); });
        if (!known)
            throw DatabaseError(QStringLiteral("unknown column %1 of %2").arg(name, row.table));
        columns << name;
        values << value;
    }
    // The prefix is needed because a table name such as Trecus exists in both databases, and
    // without it the name would mean the year's table.
    const QString target = (row.inCards ? QStringLiteral("cards.") : QStringLiteral("main.")) + row.table;
    // Names and values were collected in the same loop, so the placeholders match by position: two
    // columns give (a,b) and (?,?).
    db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(target, columns.join(u','), QStringLiteral("?,").repeated(columns.size()).chopped(1)),
           values);
}

// If several lines share the aut, the one with the lowest rowid is taken; without a line the
// result is empty.
std::optional<CashLine> cashLineByAut(const Database &db, qint64 aut)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kLineColumns
                                 + QStringLiteral(" FROM Tcaisse WHERE aut = ? ORDER BY rowid LIMIT 1"),
                             {aut});
    if (!query.next())
        return std::nullopt;
    return lineOf(query);
}

void removeCashLine(const Database &db, qint64 aun)
{
    db.run(QStringLiteral("DELETE FROM Tcaisse WHERE aun = ?"), {aun});
}

// Each field stays unset when its table has no row for the aut, and takenBack() relies on that to
// tell one kind of operation from another. Where a table holds several rows for the operation,
// only the first is read.
OperationRows operationRows(const Database &db, qint64 aut)
{
    OperationRows rows;
    if (const auto r = db.firstRow(QStringLiteral("SELECT Mod, mon, act FROM Tbank WHERE aut = ? ORDER BY rowid LIMIT 1"), {aut})) {
        rows.bank = QPair<QString, QString>(r->value(0).toString(), r->value(1).toString());
        rows.bankAct = r->value(2).toString();
    }
    if (const auto r = db.firstRow(QStringLiteral("SELECT dec, mon FROM Tdepenses WHERE aut = ? ORDER BY rowid LIMIT 1"), {aut}))
        rows.expense = QPair<QString, QString>(r->value(0).toString(), r->value(1).toString());
    if (const auto r = db.firstRow(QStringLiteral("SELECT cas FROM Tpayfonctionnaires WHERE aut = ? ORDER BY aut, rowid LIMIT 1"), {aut}))
        rows.staffCase = r->value(0).toString();
    if (const auto r = db.firstRow(QStringLiteral("SELECT rec FROM Trecus WHERE aut = ? ORDER BY aut, rowid LIMIT 1"), {aut}))
        rows.receipt = r->value(0).toString();
    if (const auto r = db.firstRow(QStringLiteral("SELECT Mod FROM Tpaypartenaires WHERE aut = ? ORDER BY rowid LIMIT 1"), {aut}))
        rows.partnerMode = r->value(0).toString();
    return rows;
}

// Clears the operation from the page tables in both databases. The cash line and the journal are
// not touched here.
void removeOperationRows(const Database &db, qint64 aut)
{
    // The receipt numbers must be read before Trecus is cleared, because the student account rows
    // and the cards copy are deleted by rec and not by aut. They are gathered in a list first, so
    // that the reading is finished when the deletes begin.
    QSqlQuery receipts = db.run(QStringLiteral("SELECT rec FROM Trecus WHERE aut = ?"), {aut});
    QStringList numbers;
    while (receipts.next())
        numbers << receipts.value(0).toString();
    for (const QString &rec : std::as_const(numbers)) {
        db.run(QStringLiteral("DELETE FROM Tcompteetudiants WHERE rec = ?"), {rec});
        db.run(QStringLiteral("DELETE FROM cards.Trecus WHERE rec = ?"), {rec});
    }
    // An operation has rows in only some of these tables; a delete that matches nothing does no
    // harm, so no test of the operation's kind is needed.
    for (const char *table : {"Trecus", "Tpayprofesseurs", "Tdepenses", "Tpaypartenaires", "Tbank", "Tpayfonctionnaires"})
        db.run(QStringLiteral("DELETE FROM %1 WHERE aut = ?").arg(QLatin1String(table)), {aut});
}

bool receiptTaken(const Database &db, const QString &rec)
{
    return db.value(QStringLiteral("SELECT count(*) FROM Trecus WHERE rec = ?"), {rec}).toLongLong() > 0;
}

QList<QPair<QString, QString>> bankMovements(const Database &db)
{
    return pairs(db.run(QStringLiteral("SELECT Mod, mon FROM Tbank")));
}

QList<QPair<QString, QString>> staffPayments(const Database &db, const QString &mtr)
{
    return pairs(db.run(QStringLiteral("SELECT cas, mon FROM Tpayfonctionnaires WHERE mtr = ?"), {mtr}));
}

// A row of this person for the month is enough, whatever its cas says.
bool monthSettled(const Database &db, const QString &mtr, const QString &month)
{
    return db.value(QStringLiteral("SELECT count(*) FROM Tpayfonctionnaires WHERE mtr = ? AND moi = ?"), {mtr, month})
               .toLongLong()
        > 0;
}

QList<StaffPayRow> staffPayRows(const Database &db, qint64 mtr)
{
    QList<StaffPayRow> rows;
    QSqlQuery query = db.run(
        QStringLiteral("SELECT aut, dat, mon, cas, moi FROM Tpayfonctionnaires WHERE mtr = ? ORDER BY aut, rowid"), {mtr});
    while (query.next()) {
        rows.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toString()});
    }
    return rows;
}

// Hands over each line of the period, both end dates included, in table order. The account is
// given as an index into the list, and a line of an unlisted or missing account gets the index
// just past the end: with seven accounts, 0 to 6 are listed and 7 is the rest.
void visitMovementLines(const Database &db, const QDate &from, const QDate &to, const QStringList &accounts,
                        const QString &cashIn, const MovementVisit &visit)
{
    // The account and direction come out of SQL as one small number, so that the driver hands over three
    // cells a line. The year's table is read in its own order, since a plain scan costs less than sorting
    // a whole year reached through the date index.
    QString account = QStringLiteral("CASE com");
    // Values are bound in the order in which the placeholders appear in the statement: the
    // accounts, then the incoming mark, then the two dates.
    QVariantList values;
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        account += QStringLiteral(" WHEN ? THEN %1").arg(i);
        values << accounts.at(i);
    }
    account += QStringLiteral(" ELSE %1 END").arg(accounts.size());
    values << cashIn << from.toString(Qt::ISODate) << to.toString(Qt::ISODate);
    // IS gives 0 or 1 even when cas is null, where an equals sign would give null and spoil the
    // whole key. The dates are compared as text, which follows the calendar because ISO dates run
    // from year to day.
    QSqlQuery query = db.run(QStringLiteral("SELECT aun, (") + account
                                 + QStringLiteral(") * 2 + (cas IS ?), mon FROM Tcaisse NOT INDEXED "
                                                  "WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
                             values);
    while (query.next()) {
        // Undoes the packing: an incoming line of account 3 arrives as 3 * 2 + 1 = 7, and 7 / 2
        // gives 3 with a remainder of 1; an outgoing one arrives as 6.
        const int key = query.value(1).toInt();
        visit(query.value(0).toLongLong(), key / 2, key % 2 == 1, query.value(2).toString());
    }
}

// The first day itself is left out, so a line is counted either here or by visitMovementLines()
// for the same start, not in both. No order is promised, which is enough for adding up.
void visitCashBefore(const Database &db, const QDate &from, const QString &cashIn,
                     const std::function<void(bool in, const QString &mon)> &visit)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT cas IS ?, mon FROM Tcaisse WHERE dat < ?"),
                             {cashIn, from.toString(Qt::ISODate)});
    while (query.next())
        visit(query.value(0).toInt() == 1, query.value(1).toString());
}

// Lines are sorted only within each batch, so the keys must come in ascending order for the whole
// result to be in order. A key whose line has been deleted gives no entry, so the result can be
// shorter than the list and should not be matched to it by position.
QList<MovementLine> movementLinesByAun(const Database &db, const QList<qint64> &auns)
{
    QList<MovementLine> lines;
    // With 1200 keys the batches hold 500, 500 and 200; an empty list runs no statement.
    for (qsizetype first = 0; first < auns.size(); first += kAunsPerStatement) {
        const QList<qint64> part = auns.mid(first, kAunsPerStatement);
        const QVariantList values(part.begin(), part.end());
        QSqlQuery query = db.run(QStringLiteral("SELECT aun, aut, mem, mon, cod, dec, cas, dat, heu, ger, com FROM Tcaisse "
                                                "WHERE aun IN (%1) ORDER BY aun")
                                     .arg(aunList(part.size())),
                                 values);
        while (query.next()) {
            lines.append({query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toString(),
                          query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                          query.value(6).toString(), query.value(7).toString(), query.value(8).toString(),
                          query.value(9).toString(), query.value(10).toString()});
        }
    }
    return lines;
}

// Replaces the whole print table, so the rows of an earlier print do not mix with these. An empty
// list leaves the table empty, and the totals are then not stored either.
void stageMovementPrint(const Database &db, const QList<qint64> &auns, const MovementPrintTotals &totals)
{
    db.run(QStringLiteral("DELETE FROM cards.Tcaisses"));
    // These seven figures are repeated on every printed row. Their order must follow crp, cra,
    // moe, mos, dif, dat1, dat2 in the insert below.
    const QVariantList figures = {totals.previous, totals.closing,
                                  totals.in,       totals.out,
                                  totals.net,      totals.from.toString(Qt::ISODate),
                                  totals.to.toString(Qt::ISODate)};
    // The listed lines are in table order, so staging them part after part keeps that order.
    for (qsizetype first = 0; first < auns.size(); first += kAunsPerStatement) {
        const QList<qint64> part = auns.mid(first, kAunsPerStatement);
        QVariantList values = figures;
        // The keys come after the figures because the placeholders of the select list stand before
        // those of the condition; a full batch binds 7 + 500 = 507 values.
        values.append(QVariantList(part.begin(), part.end()));
        db.run(QStringLiteral("INSERT INTO cards.Tcaisses (dec, mon, dat, heu, ger, crp, cra, moe, mos, dif, dat1, dat2) "
                              "SELECT mem, mon, dat, heu, ger, ?, ?, ?, ?, ?, ?, ? FROM Tcaisse WHERE aun IN (%1) ORDER BY aun")
                   .arg(aunList(part.size())),
               values);
    }
}

} // namespace qalvor::cashdesk
