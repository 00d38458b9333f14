#pragma once

#include <QString>

namespace qalvor {
class Database;
}

// The teachers' pay slips Tpayprofesseurs, each carrying its cash line's aut.
namespace qalvor::teacherpay {

struct TeacherPayRow {
    qint64 aut = 0;
    QString ser;
    QString nom;
    QString mon;
    QString dat;
    QString heu;
    QString ger;
};

void addTeacherPay(const Database &db, const TeacherPayRow &row);
void removeTeacherPay(const Database &db, qint64 aut);

} // namespace qalvor::teacherpay
