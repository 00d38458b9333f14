/*
 * Forwards each read of classes and subjects to the storage functions on the year's cont1()
 * database, so callers pass a YearDatabase and need not pick the database.
 */
#include "classes/classlists.h"

#include "core/yeardatabase.h"

namespace qalvor::classes {

QList<ClassRow> storedClasses(YearDatabase &year)
{
    return allClasses(year.cont1());
}

QStringList classChoices(YearDatabase &year)
{
    return activeClassNames(year.cont1());
}

std::optional<ClassRow> classNamed(YearDatabase &year, const QString &name)
{
    return classByName(year.cont1(), name);
}

QList<SubjectRow> classSubjects(YearDatabase &year, const QString &className)
{
    return subjectsOfClass(year.cont1(), className);
}

} // namespace qalvor::classes
