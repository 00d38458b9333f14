#include "students/identitystorage.h"

#include "core/database.h"
#include "core/schema.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::students::storage {

void insertIdentity(const Database &db, const QString &ser, const IdentityFields &fields)
{
    db.run(QStringLiteral("INSERT INTO cards.Tnni (ser, nni, liu, dat, cla, num, dti, nom, sex, tel, ncla) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {ser, fields.nni, fields.liu, fields.dat, fields.cla, fields.num, fields.dti, fields.nom, fields.sex,
            fields.tel, fields.ncla});
}

void updateIdentity(const Database &db, const QString &ser, const IdentityFields &fields)
{
    db.run(QStringLiteral("UPDATE cards.Tnni SET nni = ?, liu = ?, dat = ?, cla = ?, num = ?, dti = ?, nom = ?, "
                          "sex = ?, tel = ?, ncla = ? WHERE aut = (SELECT aut FROM cards.Tnni WHERE ser = ?")
               + schema::readingOrder(schema::Kind::Cards, QStringLiteral("Tnni")) + QStringLiteral(" LIMIT 1)"),
           {fields.nni, fields.liu, fields.dat, fields.cla, fields.num, fields.dti, fields.nom, fields.sex, fields.tel,
            fields.ncla, ser});
}

void removeIdentities(const Database &db, const QString &ser)
{
    db.run(QStringLiteral("DELETE FROM cards.Tnni WHERE ser = ?"), {ser});
}

std::optional<IdentityRow> identityBySerial(const Database &db, const QString &ser)
{
    const auto row = db.firstRow(QStringLiteral("SELECT liu, dat FROM cards.Tnni WHERE ser = ?")
                                     + schema::readingOrder(schema::Kind::Cards, QStringLiteral("Tnni"))
                                     + QStringLiteral(" LIMIT 1"),
                                 {ser});
    if (!row)
        return std::nullopt;
    return IdentityRow{row->value(0).toString(), row->value(1).toString()};
}

QList<IdentityListRow> identityListOf(YearDatabase &year, const QString &cla)
{
    QList<IdentityListRow> rows;
    QSqlQuery query = year.withCards().run(
        QStringLiteral("SELECT num, nom, nni, dat, liu, tel FROM cards.Tnni WHERE cla = ? ORDER BY aut"), {cla});
    while (query.next()) {
        rows.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), query.value(4).toString(), query.value(5).toString()});
    }
    return rows;
}

} // namespace qalvor::students::storage
