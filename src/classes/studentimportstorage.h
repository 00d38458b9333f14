#pragma once

#include "classes/studentimport.h"

// What the student import reads and writes of Tetudiants and Tseries.
namespace qalvor::classes::studentimport {

// The serial of every stored student, deleted students included; rows without one are left out.
QStringList storedSerials(const Database &db);
// Whether a stored student, deleted or not, has exactly this class, number in class and name.
bool studentStored(const Database &db, const QString &cla, const QString &num, const QString &nom);
void insertImportedStudent(const Database &db, const ImportRow &row, const QDate &enrolled);
// Writes the next-serial counter of the settings row; throws DatabaseError when there is no row.
void setNextStudentSerial(const Database &db, long long next);

} // namespace qalvor::classes::studentimport
