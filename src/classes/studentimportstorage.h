#pragma once

#include "classes/studentimport.h"

// What the student import reads and writes of Tetudiants.
namespace qalvor::classes::studentimport {

// The serial of every stored student, deleted students included; rows without one are left out.
QStringList storedSerials(const Database &db);
// Whether a stored student, deleted or not, has exactly this class, number in class and name.
bool studentStored(const Database &db, const QString &cla, const QString &num, const QString &nom);
void insertImportedStudent(const Database &db, const ImportRow &row, const QDate &enrolled);

} // namespace qalvor::classes::studentimport
