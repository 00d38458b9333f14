/*
 * Keeps the cash lines of Tcaisse, passes the settings counters through to the settings storage
 * and fills the print staging table. Reads over a period go through BulkReader and hand each row
 * to a callback, so no list of the period is built. Reads and staging by number go through
 * aunParts, which cuts the numbers into statements that are run in turn. Dates are bound as ISO
 * texts, whose text order is day order. Only the staging opens its own transaction; the other
 * writes run in whatever the caller holds.
 */
#include "ledger/cashlinestorage.h"

#include "core/bulkreader.h"
#include "core/database.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

#include <algorithm>

namespace qalvor::ledger {
namespace {

// lineOf reads these columns by position, so both must change together.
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
// From this many consecutive aun on, a range reads them: a long list of bound values costs more to
// parse than the rows cost to copy.
constexpr qsizetype kAunsInARange = 32;

QString aunList(qsizetype count)
{
    // A count of 3 gives "?,?,?": the repeated text less its last comma. The count must be at
    // least 1, which endList ensures by skipping an empty list.
    return QStringLiteral("?,").repeated(count).chopped(1);
}

// A condition on aun and its bound values.
struct AunPart {
    // Its placeholders take the entries of values in order.
    QString condition;
    QVariantList values;
};

// The conditions that together take these aun, each on aun above those of the one before, so that
// statements run in turn give their rows in table order.
QList<AunPart> aunParts(QList<qint64> auns)
{
    std::sort(auns.begin(), auns.end());
    // A repeated number would break a run of consecutive ones, and could stage its row twice if
    // the copies fell into two statements.
    auns.erase(std::unique(auns.begin(), auns.end()), auns.end());
    QList<AunPart> parts;
    QVariantList listed;
    const auto endList = [&] {
        if (listed.isEmpty())
            return;
        parts.append({QStringLiteral("aun IN (%1)").arg(aunList(listed.size())), listed});
        listed.clear();
    };
    // Each turn takes one run of consecutive numbers. For 5, 10 to 49 and 60, the 5 is listed, the
    // run of 40 becomes a range, and 60 starts a new list: IN (5), BETWEEN 10 AND 49, IN (60).
    for (qsizetype first = 0; first < auns.size();) {
        qsizetype end = first + 1;
        while (end < auns.size() && auns.at(end) == auns.at(end - 1) + 1)
            ++end;
        if (end - first >= kAunsInARange) {
            // The smaller numbers gathered so far must go out before the range, or the parts would
            // no longer ascend.
            endList();
            parts.append({QStringLiteral("aun BETWEEN ? AND ?"), {auns.at(first), auns.at(end - 1)}});
        } else {
            for (qsizetype i = first; i < end; ++i) {
                listed << auns.at(i);
                // A short run may be split between two lists here; the order still holds, as the
                // next list starts with the next number.
                if (listed.size() == kAunsPerStatement)
                    endList();
            }
        }
        first = end;
    }
    endList();
    return parts;
}

} // namespace

Counters readCounters(const Database &db)
{
    const SettingsRow row = readSettings(db);
    // Filled by position, so this order must stay that of the fields of Counters.
    return {row.cca, row.ord, row.rec, row.dat, row.dtf, row.ann};
}

void writeCounters(const Database &db, const QString &cca, long long ord, long long rec)
{
    writeCashCounters(db, cca, ord, rec);
}

qint64 addCashLine(const Database &db, const CashLine &line)
{
    const qint64 aun = db.insert(
        QStringLiteral("INSERT INTO Tcaisse (cod, dec, mem, mon, cas, dat, heu, ger, com, act) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {line.cod, line.dec, line.mem, line.mon, line.cas, line.dat, line.heu, line.ger, line.com, line.act});
    // The number exists only once the row is inserted, hence a second statement. The aun and aut
    // carried by the line passed in are ignored.
    db.run(QStringLiteral("UPDATE Tcaisse SET aut = aun WHERE aun = ?"), {aun});
    return aun;
}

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

void visitMovementLines(const Database &db, const QDate &from, const QDate &to, const QStringList &accounts,
                        const QString &cashIn, const MovementVisit &visit)
{
    // The account and direction come out of SQL as one small number, so that three cells a line are
    // read. The year's table is read in its own order, since a plain scan costs less than sorting a
    // whole year reached through the date index.
    QString account = QStringLiteral("CASE com");
    QVariantList values;
    // Two accounts give "CASE com WHEN ? THEN 0 WHEN ? THEN 1 ELSE 2 END". At least one account is
    // needed, since a CASE without a WHEN is not valid SQL.
    for (qsizetype i = 0; i < accounts.size(); ++i) {
        account += QStringLiteral(" WHEN ? THEN %1").arg(i);
        values << accounts.at(i);
    }
    account += QStringLiteral(" ELSE %1 END").arg(accounts.size());
    // Bound in the order the placeholders stand in the statement: account names, cashIn, then the
    // two dates.
    values << cashIn << from.toString(Qt::ISODate) << to.toString(Qt::ISODate);
    BulkReader rows(db,
                    QStringLiteral("SELECT aun, (") + account
                        + QStringLiteral(") * 2 + (cas IS ?), mon FROM Tcaisse NOT INDEXED "
                                         "WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
                    values);
    QString mon;
    while (rows.next()) {
        // An in-line of the account at place 1 comes as 1 * 2 + 1 = 3, which gives back 3 / 2 = 1
        // and the odd remainder for in. IS keeps the key a number even where cas is NULL.
        const qint64 key = rows.integer(1);
        rows.readText(2, mon);
        visit(rows.integer(0), int(key / 2), key % 2 == 1, mon);
    }
}

void visitCashBefore(const Database &db, const QDate &from, const QString &cashIn,
                     const std::function<void(bool in, const QString &mon)> &visit)
{
    // No order is asked for, so the visitor must not depend on one. The day `from` itself is left
    // out.
    BulkReader rows(db, QStringLiteral("SELECT cas IS ?, mon FROM Tcaisse WHERE dat < ?"), {cashIn, from.toString(Qt::ISODate)});
    QString mon;
    while (rows.next()) {
        rows.readText(1, mon);
        visit(rows.integer(0) == 1, mon);
    }
}

QList<AmountGroup> cashGroups(const Database &db, const QDate &from, const QDate &to)
{
    return amountGroups(db, QStringLiteral("SELECT cas, mon, count(*) FROM Tcaisse WHERE dat >= ? AND dat <= ? GROUP BY cas, mon"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

QList<MovementLine> movementLinesByAun(const Database &db, const QList<qint64> &auns)
{
    QList<MovementLine> lines;
    // The parts ascend and each is sorted by aun, so appending them needs no final sort. An empty
    // list of numbers runs no statement.
    for (const AunPart &part : aunParts(auns)) {
        QSqlQuery query = db.run(QStringLiteral("SELECT aun, aut, mem, mon, cod, dec, cas, dat, heu, ger, com FROM Tcaisse "
                                                "WHERE ")
                                     + part.condition + QStringLiteral(" ORDER BY aun"),
                                 part.values);
        while (query.next()) {
            // Filled by position: the SELECT follows the field order of MovementLine, which
            // differs from that of kLineColumns.
            lines.append({query.value(0).toLongLong(), query.value(1).toLongLong(), query.value(2).toString(),
                          query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                          query.value(6).toString(), query.value(7).toString(), query.value(8).toString(),
                          query.value(9).toString(), query.value(10).toString()});
        }
    }
    return lines;
}

void stageMovementPrint(YearDatabase &year, const QList<qint64> &auns, const MovementPrintTotals &totals)
{
    // One connection must reach both the year's Tcaisse and the cards schema, as the INSERT below
    // reads one and writes the other.
    const Database &db = year.withCards();
    Transaction transaction(db);
    // Runs even when no line is listed, so an earlier print's rows do not remain.
    db.run(QStringLiteral("DELETE FROM cards.Tcaisses"));
    // In the order of the columns crp to dat2. These placeholders stand in the SELECT list, ahead
    // of those of the condition, so the figures are bound before part.values.
    const QVariantList figures = {totals.previous, totals.closing,
                                  totals.in,       totals.out,
                                  totals.net,      totals.from.toString(Qt::ISODate),
                                  totals.to.toString(Qt::ISODate)};
    for (const AunPart &part : aunParts(auns)) {
        // The line's mem goes into the staging column dec; the line's own dec is not staged.
        db.run(QStringLiteral("INSERT INTO cards.Tcaisses (dec, mon, dat, heu, ger, crp, cra, moe, mos, dif, dat1, dat2) "
                              "SELECT mem, mon, dat, heu, ger, ?, ?, ?, ?, ?, ?, ? FROM Tcaisse WHERE ")
                   + part.condition + QStringLiteral(" ORDER BY aun"),
               figures + part.values);
    }
    transaction.commit();
}

} // namespace qalvor::ledger
