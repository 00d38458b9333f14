/*
 * Writes, looks up and removes the rows a fee payment leaves in three tables. A receipt is booked
 * under the aut of its cash line, while its account lines and print row are tied to it by the
 * receipt number rec, so removal has to go from aut to rec first. No transaction is begun here: a
 * caller that needs several of these writes kept together must open one.
 */
#include "fees/feestables.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace qalvor::fees {
namespace {

// An invalid QVariant is bound as NULL, so an empty text ends up as NULL in the account lines and
// print rows; addReceipt binds its texts without this step.
QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

void addReceipt(const Database &db, const ReceiptRow &row)
{
    // main and cards both have a table Trecus, and the prefix picks the one meant.
    db.run(QStringLiteral("INSERT INTO main.Trecus (aut, rec, ser, cla, num, nom, mon, mois, dat, cas) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {row.aut, row.rec, row.ser, row.cla, row.num, row.nom, row.mon, row.mois, row.dat, row.cas});
}

void addStudentAccountRow(const Database &db, const StudentAccountRow &row)
{
    db.run(QStringLiteral("INSERT INTO Tcompteetudiants (ser, cla, num, nom, fra, man, cas, rec, moi, mon, pay, res, mois, dat) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {orNull(row.ser), orNull(row.cla), orNull(row.num), orNull(row.nom), orNull(row.fra), orNull(row.man),
            orNull(row.cas), orNull(row.rec), orNull(row.moi), orNull(row.mon), orNull(row.pay), orNull(row.res),
            orNull(row.mois), orNull(row.dat)});
}

void addReceiptPrintRow(const Database &db, const ReceiptPrintRow &row)
{
    db.run(QStringLiteral("INSERT INTO cards.Trecus (rec, ser, cla, num, nom, mon, mois, dat, cas, ann, eco, res, tel, obs) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {orNull(row.rec), orNull(row.ser), orNull(row.cla), orNull(row.num), orNull(row.nom), orNull(row.mon),
            orNull(row.mois), orNull(row.dat), orNull(row.cas), orNull(row.ann), orNull(row.eco), orNull(row.res),
            orNull(row.tel), orNull(row.obs)});
}

bool receiptTaken(const Database &db, const QString &rec)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM main.Trecus WHERE rec = ? LIMIT 1"), {rec}).has_value();
}

QString receiptOfOperation(const Database &db, qint64 aut)
{
    // aut is the same in the rows found, so rowid decides: the lowest one gives the number.
    const auto row = db.firstRow(QStringLiteral("SELECT rec FROM main.Trecus WHERE aut = ? ORDER BY aut, rowid LIMIT 1"), {aut});
    return row ? row->value(0).toString() : QString();
}

void removeReceiptRows(const Database &db, qint64 aut)
{
    // The numbers are collected before anything is deleted, because these rows hold the link from
    // aut to rec; for the same reason they go last.
    QSqlQuery receipts = db.run(QStringLiteral("SELECT rec FROM main.Trecus WHERE aut = ?"), {aut});
    QStringList numbers;
    while (receipts.next())
        numbers << receipts.value(0).toString();
    for (const QString &rec : std::as_const(numbers)) {
        db.run(QStringLiteral("DELETE FROM Tcompteetudiants WHERE rec = ?"), {rec});
        db.run(QStringLiteral("DELETE FROM cards.Trecus WHERE rec = ?"), {rec});
    }
    db.run(QStringLiteral("DELETE FROM main.Trecus WHERE aut = ?"), {aut});
}

} // namespace qalvor::fees
