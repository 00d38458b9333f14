#pragma once

#include "teachers/registerview.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class Database;
}

// The print tables of the teachers page in the cards database: the teacher list (cards.Tprofesseurs,
// apart from the year's teachers) and the three registers (cards.Tpresencesh, Tpresencesm,
// Tpresencesp). Each refill replaces every row of its table in one transaction; `db` has the cards
// database attached as "cards". Throws DatabaseError, leaving the table as it was.
namespace qalvor::teachers::print::storage {

struct ListRow {
    QString ser;
    QString nom;
    QString tel;
    QString mat;
    QString dat; // ISO date
    QString adr;
};
void refillTeacherList(const Database &db, const QList<ListRow> &rows);

// What every row of a printed register carries besides its line.
struct RegisterHead {
    QString nom;
    QString ser;
    QDate from;
    QDate to;
    QString total;
};
// One printed line, as the register's grid showed it.
struct RegisterRow {
    QDate dat;
    QString cla;
    QString de;  // from hour
    QString a;   // to hour
    QString moi; // month name
    QString nbr;
    QString mon;
    QString tot;
    QString prm;
    QString rtr;
};
void refillRegister(const Database &db, registers::Kind kind, const RegisterHead &head, const QList<RegisterRow> &rows);

// The print tables' names, as the reports read them.
QString listTable();
QString registerTable(registers::Kind kind);

} // namespace qalvor::teachers::print::storage
