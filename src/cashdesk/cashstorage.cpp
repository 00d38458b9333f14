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
    const QString target = (row.inCards ? QStringLiteral("cards.") : QStringLiteral("main.")) + row.table;
    db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
               .arg(target, columns.join(u','), QStringLiteral("?,").repeated(columns.size()).chopped(1)),
           values);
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

void removeOperationRows(const Database &db, qint64 aut)
{
    QSqlQuery receipts = db.run(QStringLiteral("SELECT rec FROM Trecus WHERE aut = ?"), {aut});
    QStringList numbers;
    while (receipts.next())
        numbers << receipts.value(0).toString();
    for (const QString &rec : std::as_const(numbers)) {
        db.run(QStringLiteral("DELETE FROM Tcompteetudiants WHERE rec = ?"), {rec});
        db.run(QStringLiteral("DELETE FROM cards.Trecus WHERE rec = ?"), {rec});
    }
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

bool monthSettled(const Database &db, const QString &mtr, const QString &month)
{
    return db.value(QStringLiteral("SELECT count(*) FROM Tpayfonctionnaires WHERE mtr = ? AND moi = ?"), {mtr, month})
               .toLongLong()
        > 0;
}

QList<MovementLine> movementLines(const Database &db, const QDate &from, const QDate &to)
{
    // Only the columns the movement shows or sums: the driver's cost grows with every column read.
    // The year's table is read in its own order, since a plain scan costs less than sorting a whole
    // year reached through the date index.
    QList<MovementLine> lines;
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, mem, mon, cod, dec, cas, dat, heu, ger, com FROM Tcaisse NOT INDEXED "
                                            "WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
                             {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    while (query.next()) {
        lines.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toString(), query.value(4).toString(), query.value(5).toString(),
                      query.value(6).toString(), query.value(7).toString(), query.value(8).toString(),
                      query.value(9).toString()});
    }
    return lines;
}

QList<QPair<QString, QString>> cashBefore(const Database &db, const QDate &from)
{
    return pairs(db.run(QStringLiteral("SELECT cas, mon FROM Tcaisse WHERE dat < ?"), {from.toString(Qt::ISODate)}));
}

void stageMovementPrint(const Database &db, const QList<MovementPrintRow> &rows, const MovementPrintTotals &totals)
{
    db.run(QStringLiteral("DELETE FROM cards.Tcaisses"));
    for (const MovementPrintRow &row : rows) {
        db.run(QStringLiteral("INSERT INTO cards.Tcaisses (dec, mon, dat, heu, ger, crp, cra, moe, mos, dif, dat1, dat2) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {row.dec, row.mon, row.dat, row.heu, row.ger, totals.previous, totals.closing, totals.in, totals.out,
                totals.net, totals.from.toString(Qt::ISODate), totals.to.toString(Qt::ISODate)});
    }
}

} // namespace qalvor::cashdesk
