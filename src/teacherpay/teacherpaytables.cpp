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

} // namespace qalvor::teacherpay
