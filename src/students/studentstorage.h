#pragma once

#include "students/enrolment.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// What is read and written of the year's students, Tetudiants: the students page (enrolment, class
// lists, the student record, the general search, entry cards) and the student import of the classes
// page. Numbers in class are compared by value.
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
// Every student of the class, deleted ones included, in table order: number in class and name.
QList<std::pair<QString, QString>> studentsOfClass(const Database &db, const QString &cla);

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

// The student record.
// A number in class of this value or more marks a deleted student.
constexpr long long kFirstDeletedNumber = 1'000'000;

struct StudentRow {
    qint64 aut = 0;
    QString cla;
    QString num;
    QString nom;
    QString sex;
    QString tel;
    QString adr;
    QString ser;
    QString dat;
    QString act;
    QByteArray pho;
};

// The fields a record save writes.
struct StudentFields {
    QString cla;
    QString num;
    QString nom;
    QString sex;
    QString tel;
    QString nni;
    QString liu;
    QString birth;
    QString enrolled; // ISO date
    qint64 classNumber = 0;
    QByteArray photo; // picture bytes, or "01" for none
};

// Live students of active classes whose serial is the typed text or reads as the given number, in
// reading order.
QList<StudentRow> liveStudentsNearSerial(const Database &db, const QString &typed, qint64 value);
std::optional<StudentRow> studentByKey(const Database &db, qint64 aut);
// Live students, of any class, whose phone is exactly this text, in reading order.
QList<StudentRow> liveStudentsByPhone(const Database &db, const QString &tel);

// The highest number in class of the live students of the class, disabled or not; 0 when none.
long long highestLiveNumber(const Database &db, const QString &cla);
// Whether a student other than the given one has the class and the number in class.
bool numberTakenByOther(const Database &db, const QString &cla, long long number, qint64 aut);

void updateStudent(const Database &db, qint64 aut, const StudentFields &fields);

// The first student, in reading order, whose serial is exactly this text; photograph included.
std::optional<StudentRow> firstStudentWithSerial(const Database &db, const QString &ser);
// Every stored serial, deleted students included, with the class of its row, in reading order.
struct SerialHolder {
    QString ser;
    QString cla;
};
QList<SerialHolder> serialHolders(const Database &db);
// The deleted students (numbers of 1,000,000 and more), in reading order; photographs left out.
QList<StudentRow> deletedStudents(const Database &db);

// The larger of the settings row's next deleted number, the first deleted number and one above the
// highest deleted number stored. Throws DatabaseError when there is no settings row.
long long nextDeletedNumber(const Database &db);
void setNextDeletedNumber(const Database &db, long long next);
void setStudentNumber(const Database &db, qint64 aut, const QString &num);

// The general search; it writes nothing.
// The fields a search box searches.
enum class SearchField { Name, Number, Serial, Phone };

// One listed student, in the result grid's columns.
struct SearchResult {
    QString num;
    QString cla;
    QString nom;
    QString ser;
};

// The student shown on the detail card.
struct SearchDetail {
    QString cla;
    QString num;
    QString nom;
    QString ser;
    QString tel;
    QByteArray photo; // picture bytes, or "01" for none
};

// Live students of active classes whose field's text is like the pattern (LIKE with "\" as escape).
QList<SearchResult> studentsWhereFieldLike(const Database &db, SearchField field, const QString &pattern);
// Live students of active classes enrolled on the day (ISO date).
QList<SearchResult> studentsEnrolledOn(const Database &db, const QString &isoDate);
// The first student, in reading order, with exactly this class and number in class.
std::optional<SearchDetail> studentByClassAndNumber(YearDatabase &year, const QString &cla, const QString &num);

} // namespace qalvor::students::storage
