#pragma once

#include "students/enrolment.h"

#include <QList>

// What the students page reads and writes of Tetudiants;
// the student import of the classes page writes its rows through here too.
namespace qalvor::students::storage {

struct ClassCounts {
    qint64 highestNumber = 0;
    int students = 0;
    int boys = 0;
};
// Over the class's live students (numbers below 1,000,000, read as numbers).
ClassCounts liveCounts(const Database &db, const QString &cla, const QString &boy);
// Whether a live student of the class has this number, compared by value.
bool numberTaken(const Database &db, const QString &cla, qint64 number);

// The serial counter of the settings row, read as a number; none when there is no row.
std::optional<qint64> serialCounter(const Database &db);
// Throws DatabaseError when there is no settings row.
void setSerialCounter(const Database &db, qint64 counter);
// Whether a stored student, deleted or not, holds the serial of this value ("123" and "0000123" are one).
bool serialTaken(const Database &db, qint64 serial);

struct NewStudent {
    EnrolmentForm form;
    QString serial;
    QByteArray photo;
    qint64 classNumber = 0;
};
void insertStudent(const Database &db, const NewStudent &student);

// One student of a class list.
struct ListedStudent {
    qint64 aut = 0;
    QString num;
    QString nom;
    QString ser;
    QString tel;
    QString adr;
};
// The class's live students (exact class name), in table order.
QList<ListedStudent> liveStudentsOf(const Database &db, const QString &cla);

// The serial of every stored student, deleted students included; rows without one are left out.
QStringList storedSerials(const Database &db);
// Whether a stored student, deleted or not, has exactly this class, number in class and name.
bool studentStored(const Database &db, const QString &cla, const QString &num, const QString &name);
// A row of an imported sheet; its texts are stored as they were read, an empty cell as the empty text.
struct ImportedStudent {
    QString className;
    QString number;
    QString name;
    QString phone;
    QString serial;
    QDate enrolled;
};
void insertImportedStudent(const Database &db, const ImportedStudent &student);

// Gives every student row of the class, deleted students included, the class's state.
void setClassStudentsState(const Database &db, const QString &className, const QString &act);

} // namespace qalvor::students::storage
