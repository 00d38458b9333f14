#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalvor {
class Database;
}

// The class table Tclasses: one row per class, read in ascending name order.
namespace qalvor::classes {

struct ClassRow {
    qint64 key = 0;    // aut
    QString name;      // cla
    qint64 number = 0; // num
    QString state;     // act: "1" active
};

// Every class, active and disabled, in the table's reading order (name, binary collation).
QList<ClassRow> allClasses(const Database &db);
// Names of the active classes (act exactly "1"), in the same order.
QStringList activeClassNames(const Database &db);

std::optional<ClassRow> classByKey(const Database &db, qint64 aut);
std::optional<ClassRow> classByName(const Database &db, const QString &name);
// Whether a class other than the one with the given key bears the name.
bool classNameTakenByOther(const Database &db, const QString &name, qint64 aut);

// Adds an active class whose number is its own automatic number; gives that number.
qint64 insertClass(const Database &db, const QString &name);
void setClassName(const Database &db, qint64 aut, const QString &name);
void setClassState(const Database &db, qint64 aut, const QString &act);

} // namespace qalvor::classes
