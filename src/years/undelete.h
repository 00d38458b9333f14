#pragma once

#include "students/studentstorage.h"
#include "teachers/teacherstorage.h"

#include <QList>

#include <optional>

namespace qalvor {
class AppContext;
}

// Restoring the working year's deleted students and teachers.
namespace qalvor::years {

// The deleted students in the grids' ascending order of class, and the deleted teachers (act "0") in
// that order of phone. Refused, with its message, while an archived year is viewed; nothing then or
// when the year cannot be read (the office is told).
std::optional<QList<students::storage::StudentRow>> listDeletedStudents(AppContext &context);
std::optional<QList<teachers::storage::TeacherRow>> listDeletedTeachers(AppContext &context);

// The chosen student's row, photograph included; nothing when it is gone.
std::optional<students::storage::StudentRow> deletedStudent(AppContext &context, qint64 aut);

// After the office confirms, gives the deleted student `aut` the number one above the highest live
// number of his class (1 when there is none), and to the marks, absences and identity rows filed
// under his deleted number, in one transaction; nothing else of him changes. No
// choice, and after the question a user who no longer holds the archives right, are refused with their
// message; a row that is gone or no longer deleted is left as it is. True when restored.
bool undeleteStudent(AppContext &context, std::optional<qint64> aut);
// After the office confirms, makes the deleted teacher `aut` active again; the same rules.
bool undeleteTeacher(AppContext &context, std::optional<qint64> aut);

} // namespace qalvor::years
