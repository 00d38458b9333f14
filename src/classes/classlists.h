#pragma once

#include "classes/classstorage.h"
#include "classes/subjectstorage.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// What the pages read of the classes and their subjects, from the working year.
namespace qalvor::classes {

// Every class, active or not, in the table's order.
QList<ClassRow> storedClasses(YearDatabase &year);
// The names the class pickers offer: the active classes.
QStringList classChoices(YearDatabase &year);
std::optional<ClassRow> classNamed(YearDatabase &year, const QString &name);
QList<SubjectRow> classSubjects(YearDatabase &year, const QString &className);

} // namespace qalvor::classes
