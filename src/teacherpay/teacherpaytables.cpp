/*
 * Adds, deletes and counts pay slip rows in Tpayprofesseurs with bound parameters; a row is stored
 * under the aut given by the caller and is later deleted by it.
 */
#include "teacherpay/teacherpaytables.h"

#include "core/database.h"

namespace qalvor::teacherpay {

void addTeacherPay(const Database &db, const TeacherPayRow &row)
{
    db.run(QStringLiteral("INSERT INTO Tpayprofesseurs (aut, ser, nom, mon, dat, heu, ger) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {row.aut, row.ser, row.nom, row.mon, row.dat, row.heu, row.ger});
}

void removeTeacherPay(const Database &db, qint64 aut)
{
    db.run(QStringLiteral("DELETE FROM Tpayprofesseurs WHERE aut = ?"), {aut});
}

QList<AmountGroup> teacherPayGroups(const Database &db, const QDate &from, const QDate &to)
{
    // The bounds are bound as ISO text such as 2024-03-05, where text order is date order. This
    // holds only while dat is stored in that same form.
    return amountGroups(db,
                        QStringLiteral("SELECT '', mon, count(*) FROM Tpayprofesseurs WHERE dat >= ? AND dat <= ? "
                                       "GROUP BY mon"),
                        {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
}

} // namespace qalvor::teacherpay
