#pragma once

#include "core/amountgroups.h"

#include <QDate>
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
// The rows dated from `from` to `to`, both days included, grouped by amount (the kind is empty).
QList<AmountGroup> teacherPayGroups(const Database &db, const QDate &from, const QDate &to);

} // namespace qalvor::teacherpay
