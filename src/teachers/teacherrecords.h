#pragma once

#include "teachers/teacherstorage.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// The teachers' records: opening a teacher by serial, the list of active teachers, the serial the
// next teacher receives, and adding, rewriting and deleting a teacher, each write one transaction.
// Database failures throw DatabaseError with nothing written.
namespace qalvor::teachers {

// What a record panel holds at a save.
struct TeacherForm {
    QString name;
    QString phone;
    QString subject;
    QString address;
    QDate joined;
};

// The box that takes the focus when a check refuses the form.
enum class FormField { None, Name, Phone };

struct Refusal {
    QString message;
    FormField focus = FormField::None;
};

// The form with every text trimmed of surrounding blanks.
TeacherForm trimmed(TeacherForm form);
// The checks of a save, in their order (the phone before the name); the first that fails.
std::optional<Refusal> checkForm(const TeacherForm &form);

// The active teacher a typed serial opens: the first in table order whose serial is the typed text or
// has its numeric value ("12", "012" and "0000012" open 0000012).
std::optional<storage::TeacherRow> openTeacher(YearDatabase &year, const QString &typed);
// The active teachers in serial order, numbers compared as numbers.
QList<storage::TeacherRow> teacherList(YearDatabase &year);

// The serial the next new teacher receives, or why none can be given.
struct NextSerial {
    std::optional<QString> serial;
    QString refusal;
};
NextSerial nextSerial(YearDatabase &year);

enum class AddOutcome { Done, SerialUnavailable };
// Stores a checked form as a new active teacher under the serial the panel showed and raises the
// counter, in one transaction; nothing is stored unless the counter still gives that serial and no
// stored teacher holds it.
AddOutcome addTeacher(YearDatabase &year, const TeacherForm &form, const QString &serial);
// Rewrites the opened teacher's record (found by its key and serial; the serial never changes); false,
// with nothing written, when the teacher's row is gone.
bool saveRecord(YearDatabase &year, qint64 aut, const QString &serial, const TeacherForm &form);
// Marks the teacher deleted; his register lines and payments stay. False when his row is gone.
bool deleteTeacher(YearDatabase &year, qint64 aut);

} // namespace qalvor::teachers
