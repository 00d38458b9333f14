#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

namespace qalvor {
class Database;
}

// The rows of the cash desk's bookings: the settings counters, the cash lines Tcaisse, the journal
// Tjournal and the page rows every operation carries with its line's aut.
namespace qalvor::cashdesk {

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

struct JournalLine {
    long long ord = 0;
    QString dem;
    QString com;
    QString cre;
    QString deb;
    QString dec;
    QString dat;
    QString heu;
    QString ger;
};

// A row of a page table: the year database's table, or the cards database's when inCards.
struct PageRow {
    QString table;
    bool inCards = false;
    // The booking adds the operation's aut to the row.
    bool carriesAut = false;
    QList<QPair<QString, QVariant>> values;
};

Counters readCounters(const Database &db);
// cca, ord and rec of the settings row, saved together.
void writeCounters(const Database &db, const QString &cca, long long ord, long long rec);

// Adds the line and gives its automatic number, which is also written into its aut.
qint64 addCashLine(const Database &db, const CashLine &line);
void addJournalLine(const Database &db, const JournalLine &line);
QList<JournalLine> journalOf(const Database &db, long long ord);
// Throws DatabaseError for a table or column that no schema holds.
void addPageRow(const Database &db, const PageRow &row);

// The first line, in table order, whose aut is that number.
std::optional<CashLine> cashLineByAut(const Database &db, qint64 aut);
void removeCashLine(const Database &db, qint64 aun);

// The page rows of one operation, as a reversal needs them.
struct OperationRows {
    std::optional<QPair<QString, QString>> bank;       // Tbank: Mod, mon
    QString bankAct;
    std::optional<QPair<QString, QString>> expense;    // Tdepenses: dec, mon
    std::optional<QString> staffCase;                  // Tpayfonctionnaires: cas
    std::optional<QString> receipt;                    // Trecus: rec
    std::optional<QString> partnerMode;                // Tpaypartenaires: Mod
};
OperationRows operationRows(const Database &db, qint64 aut);
// Removes every page row carrying aut, the student account rows and the print rows of its receipt.
void removeOperationRows(const Database &db, qint64 aut);

bool receiptTaken(const Database &db, const QString &rec);
// Mod and mon of every bank row.
QList<QPair<QString, QString>> bankMovements(const Database &db);
// cas and mon of every pay row of a staff member.
QList<QPair<QString, QString>> staffPayments(const Database &db, const QString &mtr);
bool monthSettled(const Database &db, const QString &mtr, const QString &month);
struct StaffPayRow {
    qint64 aut = 0;
    QString dat;
    QString mon;
    QString cas;
    QString moi;
};
// The pay rows of a staff member in the order they were booked.
QList<StaffPayRow> staffPayRows(const Database &db, qint64 mtr);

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
// still stored (its statement, amount, date, time and operator), in table order.
void stageMovementPrint(const Database &db, const QList<qint64> &auns, const MovementPrintTotals &totals);

} // namespace qalvor::cashdesk
