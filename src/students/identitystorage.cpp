/*
 * Keeps the identity rows of the cards database, found by serial or listed by class. Whether a row
 * is live depends on its number alone: fileIdentities gives it a deleted number, which takes it
 * out of the queries that carry kLive, and restoreIdentities gives it a normal one again. The
 * functions open no transaction, so a caller can join them with its changes to the student's own
 * row.
 */
#include "students/identitystorage.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/yeardatabase.h"
#include "students/studentstorage.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::students::storage {
namespace {

// A row of a live student: one filed away under a deleted number is not.
const QString kLive = QStringLiteral(" AND CAST(num AS INTEGER) < %1").arg(kFirstDeletedNumber);

// Saving and reading share this order, so with several live rows for a serial both settle on the
// same one.
QString readingOrder()
{
    return schema::readingOrder(schema::Kind::Cards, QStringLiteral("Tnni"));
}

std::optional<qint64> firstLiveIdentity(const Database &db, const QString &ser)
{
    const auto row = db.firstRow(QStringLiteral("SELECT aut FROM cards.Tnni WHERE ser = ?") + kLive + readingOrder()
                                     + QStringLiteral(" LIMIT 1"),
                                 {ser});
    return row ? std::optional<qint64>(row->value(0).toLongLong()) : std::nullopt;
}

} // namespace

void insertIdentity(const Database &db, const QString &ser, const IdentityFields &fields)
{
    db.run(QStringLiteral("INSERT INTO cards.Tnni (ser, nni, liu, dat, cla, num, dti, nom, sex, tel, ncla) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {ser, fields.nni, fields.liu, fields.dat, fields.cla, fields.num, fields.dti, fields.nom, fields.sex,
            fields.tel, fields.ncla});
}

void saveIdentity(const Database &db, const QString &ser, const IdentityFields &fields)
{
    // A serial whose rows are all filed under deleted numbers counts as having none, and gets a
    // new row.
    const auto aut = firstLiveIdentity(db, ser);
    if (!aut) {
        insertIdentity(db, ser, fields);
        return;
    }
    // The key aut limits the change to the row found above; further rows of the same serial stay
    // as they are.
    db.run(QStringLiteral("UPDATE cards.Tnni SET nni = ?, liu = ?, dat = ?, cla = ?, num = ?, dti = ?, nom = ?, "
                          "sex = ?, tel = ?, ncla = ? WHERE aut = ?"),
           {fields.nni, fields.liu, fields.dat, fields.cla, fields.num, fields.dti, fields.nom, fields.sex, fields.tel,
            fields.ncla, *aut});
}

void fileIdentities(const Database &db, const QString &ser, long long deletedNumber)
{
    // The live condition spares rows filed earlier, which keep the deleted number they already
    // have.
    db.run(QStringLiteral("UPDATE cards.Tnni SET num = ? WHERE ser = ?") + kLive,
           {QString::number(deletedNumber), ser});
}

void restoreIdentities(const Database &db, const QString &ser, long long deletedNumber, const QString &number)
{
    // The number is stored as text, so it is cast to compare with the integer. Matching the
    // deleted number as well as the serial leaves rows filed under another number alone.
    db.run(QStringLiteral("UPDATE cards.Tnni SET num = ? WHERE ser = ? AND CAST(num AS INTEGER) = ?"),
           {number, ser, deletedNumber});
}

std::optional<IdentityRow> identityBySerial(const Database &db, const QString &ser)
{
    const auto row = db.firstRow(QStringLiteral("SELECT liu, dat FROM cards.Tnni WHERE ser = ?") + kLive + readingOrder()
                                     + QStringLiteral(" LIMIT 1"),
                                 {ser});
    // No live row gives nullopt, whereas a row with blank fields gives an IdentityRow of empty
    // strings.
    if (!row)
        return std::nullopt;
    return IdentityRow{row->value(0).toString(), row->value(1).toString()};
}

QList<IdentityListRow> identityListOf(YearDatabase &year, const QString &cla)
{
    QList<IdentityListRow> rows;
    // The class is compared as exact text, and rows filed under a deleted number are left out.
    QSqlQuery query = year.withCards().run(
        QStringLiteral("SELECT num, nom, nni, dat, liu, tel FROM cards.Tnni WHERE cla = ?") + kLive
            + QStringLiteral(" ORDER BY aut"),
        {cla});
    while (query.next()) {
        rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toString(), query.value(5).toString()});
    }
    return rows;
}

} // namespace qalvor::students::storage
