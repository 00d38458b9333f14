#pragma once

#include "teachers/teacherstorage.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <utility>

namespace qalvor {
class AppContext;
}

// Bringing classes and teachers from an archived year into the year in use.
namespace qalvor::years {

class PickList;

// The class names of the source year and of the receiving year, each in the grids' ascending order.
std::optional<std::pair<QStringList, QStringList>> showClasses(AppContext &context, const QString &source,
                                                               const QString &target);
// The teachers of both years, active and deleted, by serial in the grids' ascending order.
using Teachers = QList<teachers::storage::TeacherRow>;
std::optional<std::pair<Teachers, Teachers>> showTeachers(AppContext &context, const QString &source,
                                                         const QString &target);
// A teacher's cells in the grids: serial, name, phone, subject, address.
QStringList teacherCells(const teachers::storage::TeacherRow &teacher);

// After the office confirms, brings the waiting rows of the list (a class name in cell 0; a teacher's
// cells) into the working year in one transaction: each class as a new active class numbered by its own
// automatic number; each teacher as an active teacher under his serial, joining today, the serial
// counter untouched. The rows brought are held rows then, and the office is told how many. Refused,
// with its message and nothing written: while an archived year is viewed, with no source year, with an
// empty list, and after the question when the user no longer holds the archives right. A failed write
// brings nothing and is told.
void bringClasses(AppContext &context, const QString &source, PickList &list);
void bringTeachers(AppContext &context, const QString &source, PickList &list);

} // namespace qalvor::years
