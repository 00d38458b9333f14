#pragma once

#include "core/amountgroups.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// The cash lines Tcaisse (whose aun every page row of the operation carries as aut), the settings
// counters of the bookings and the movement print staging Tcaisses.
namespace qalvor::ledger {

struct Counters {
    QString cca;
    long long ord = 0;
    long long rec = 0;
    QString dat;
    QString dtf;
    QString ann;
};

struct CashLine {
    qint64 aun = 0;
    qint64 aut = 0;
    QString cod;
    QString dec;
    QString mem;
    QString mon;
    QString cas;
    QString dat;
    QString heu;
    QString ger;
    QString com;
    QString act;
};

Counters readCounters(const Database &db);
// cca, ord and rec of the settings row, saved together.
void writeCounters(const Database &db, const QString &cca, long long ord, long long rec);

// Adds the line and gives its automatic number, which is also written into its aut.
qint64 addCashLine(const Database &db, const CashLine &line);

// The first line, in table order, whose aut is that number.
std::optional<CashLine> cashLineByAut(const Database &db, qint64 aut);
void removeCashLine(const Database &db, qint64 aun);

// A line as the movement lists it.
struct MovementLine {
    qint64 aun = 0;
    qint64 aut = 0;
    QString mem;
    QString mon;
    QString cod;
    QString dec;
    QString cas;
    QString dat;
    QString heu;
    QString ger;
    QString com;
};
// Visits the lines dated from `from` to `to`, in table order, with only what the sums need: the line's
// aun, the place of its com in `accounts` (accounts.size() for any other), whether its cas is `cashIn`
// and its stored amount. A year holds a hundred thousand lines: reading three cells of each keeps the
// whole year's totals quick.
using MovementVisit = std::function<void(qint64 aun, int account, bool in, const QString &mon)>;
void visitMovementLines(const Database &db, const QDate &from, const QDate &to, const QStringList &accounts,
                        const QString &cashIn, const MovementVisit &visit);
// Visits whether each line dated before `from` is an in-line, and its stored amount.
void visitCashBefore(const Database &db, const QDate &from, const QString &cashIn,
                     const std::function<void(bool in, const QString &mon)> &visit);
// The lines dated from `from` to `to`, both days included, grouped by cas (in or out) and amount.
QList<AmountGroup> cashGroups(const Database &db, const QDate &from, const QDate &to);
// The lines with these aun, in table order; a line deleted since is not there.
QList<MovementLine> movementLinesByAun(const Database &db, const QList<qint64> &auns);

// The period's figures as printed on every row of the movement.
struct MovementPrintTotals {
    QString previous;
    QString closing;
    QString in;
    QString out;
    QString net;
    QDate from;
    QDate to;
};
// Empties the staging table Tcaisses of the cards database and fills it with one row per listed line
// still stored (its statement, amount, date, time and operator), in table order: all of it or nothing.
void stageMovementPrint(YearDatabase &year, const QList<qint64> &auns, const MovementPrintTotals &totals);

} // namespace qalvor::ledger
