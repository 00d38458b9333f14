#pragma once

#include "students/classlistprint.h"

namespace qalvor {
class Database;
}

// The class list's print table of the cards database (cards.Tetudiants, not the year's students).
namespace qalvor::students {

// Replaces every row of the print table by the given rows, in their order, all of the class `cla`,
// in one transaction: afterwards the table holds exactly the rows of this print. `db` has the cards
// database attached as "cards". Throws DatabaseError, leaving the table as it was.
void refillClassListPrint(const Database &db, const QString &cla, const ClassListPrintRows &rows);
// The print table's name within the cards database, as the report reads it.
QString classListPrintTable();

} // namespace qalvor::students
