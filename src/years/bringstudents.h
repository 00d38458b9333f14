#pragma once

#include "students/studentstorage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalvor {
class AppContext;
}

// Bringing students from a class of an archived year into a class of the year in use.
namespace qalvor::years {

class PickList;

using Students = QList<students::storage::ListedStudent>;

// A class's live students (numbers below 1,000,000) in the grids' ascending order of number: of the
// source year, and of the receiving year. Nothing when no source year is chosen or a year cannot be
// read (the office is told). The working year is back at the end.
std::optional<Students> sourceClassStudents(AppContext &context, const QString &source, const QString &cla);
std::optional<Students> targetClassStudents(AppContext &context, const QString &source, const QString &target,
                                            const QString &cla);

// A student's cells in the students' grids: key, number, name, serial; the serial is the key of
// picking.
constexpr int kStudentNumberCell = 1;
constexpr int kStudentSerialCell = 3;
QStringList studentCells(const students::storage::ListedStudent &student);
// Picks a source student into the receiving class's list, as a line that waits ("*" for its number).
// Refused, with its message, while no receiving class is chosen; nothing when his serial is listed.
void pickStudent(AppContext &context, const QString &targetClass, PickList &list,
                 const students::storage::ListedStudent &student);

// After the office confirms, brings the waiting students into the receiving class, in one
// transaction: each a new active student of the receiving year with the next number of the class
// (computed afresh for each), his serial, name, sex, phone, address and photograph byte for byte,
// enrolled today; nothing else of his past year, and the serial counter untouched. A waiting student
// whose serial a stored student of the receiving year holds (deleted students included) stops the
// bring there: the office is told in which class he is, and the students above him are brought. The
// lines brought show their numbers; the office is told how many. Refused, with its message and
// nothing written: with no source year, an empty list, and after the question when the user no longer
// holds the archives right. A failed write brings nothing and is told. The working year is back at the
// end.
void bringStudents(AppContext &context, const QString &source, const QString &target, const QString &targetClass,
                   PickList &list);

} // namespace qalvor::years
