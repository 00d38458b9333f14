/*
 * Holds the SQL the import uses on Tetudiants: reading the stored serials, looking for an
 * identical student and adding one. Imported texts pass through storedText for the lookup as for
 * the insert, so a later import compares like with like.
 */
#include "classes/studentimportstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::classes::studentimport {
namespace {

// Typed texts are stored as texts, an empty cell as the empty text.
QString storedText(const QString &text)
{
    // Qt binds a null QString as SQL NULL, and "cla = NULL" is true for no row, so a null text
    // would escape the lookup in studentStored.
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

QStringList storedSerials(const Database &db)
{
    QStringList serials;
    QSqlQuery query = db.run(QStringLiteral("SELECT ser FROM Tetudiants WHERE ser IS NOT NULL"));
    while (query.next())
        serials << query.value(0).toString();
    return serials;
}

bool studentStored(const Database &db, const QString &cla, const QString &num, const QString &nom)
{
    return db.firstRow(QStringLiteral("SELECT 1 FROM Tetudiants WHERE cla = ? AND num = ? AND nom = ? LIMIT 1"),
                       {storedText(cla), storedText(num), storedText(nom)})
        .has_value();
}

void insertImportedStudent(const Database &db, const ImportRow &row, const QDate &enrolled)
{
    db.run(QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, pho, sex, tel, adr, ser, dat, act) "
                          "VALUES (?, ?, ?, '01', '', ?, '', ?, ?, '1')"),
           {storedText(row.cla), storedText(row.num), storedText(row.nom), storedText(row.tel), storedText(row.ser),
            enrolled.toString(Qt::ISODate)});
}

} // namespace qalvor::classes::studentimport
