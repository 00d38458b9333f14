#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
}

// What the general search reads of the student table. It writes nothing.
namespace qalvor::students::search {

// The fields a search box searches.
enum class Field { Name, Number, Serial, Phone };

// One listed student, in the result grid's columns.
struct Result {
    QString num;
    QString cla;
    QString nom;
    QString ser;
};

// The student shown on the detail card.
struct Detail {
    QString cla;
    QString num;
    QString nom;
    QString ser;
    QString tel;
    QByteArray photo; // picture bytes, or "01" for none
};

// Live students of active classes whose field's text is like the pattern (LIKE with "\" as escape).
QList<Result> studentsWhereFieldLike(const Database &db, Field field, const QString &pattern);
// Live students of active classes enrolled on the day (ISO date).
QList<Result> studentsEnrolledOn(const Database &db, const QString &isoDate);
// The first student, in reading order, with exactly this class and number in class.
std::optional<Detail> studentByClassAndNumber(const Database &db, const QString &cla, const QString &num);

} // namespace qalvor::students::search
