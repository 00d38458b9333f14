#pragma once

#include <QString>

#include <functional>

namespace qalvor {
class Database;
}

namespace qalvor::classes {

// What a change of classes or subjects asks of the students' records, given by the students area
// (which lies above this one): each runs inside the caller's transaction and throws DatabaseError.
struct StudentUpkeep {
    // A class switched on or off takes its students with it.
    std::function<void(const Database &db, const QString &className, const QString &act)> classStateChanged;
    // A coefficient change: the class's marks rows and report cards take the new coefficient.
    std::function<void(const Database &db, const QString &className)> coefficientChanged;
    // A deleted subject's place on the class's report cards closes.
    std::function<void(const Database &db, const QString &className, int position)> subjectRemoved;
};

} // namespace qalvor::classes
