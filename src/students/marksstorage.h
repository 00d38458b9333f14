#pragma once

#include "students/coefficienttable.h"
#include "students/marksrule.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace qalvor {
class Database;
}

// The stored side of marks: the coefficient table (Tcoffdevoirs and its defaults Tcoffdevoirs1), the
// marks rows (Tnotes), and what they read from the classes and subjects. A stored Null reads as an
// empty text.
namespace qalvor::students {

std::optional<CoefficientTable> storedCoefficientTable(const Database &db);
std::optional<CoefficientTable> defaultCoefficientTable(const Database &db);
// Writes the table into the first row of Tcoffdevoirs, or adds that row when the year has none.
void writeCoefficientTable(const Database &db, const CoefficientTable &table);

// The class number (Tclasses.num) of the first class of that name.
std::optional<QString> classNumberOf(const Database &db, const QString &className);

struct SubjectOfClass {
    QString cla;
    QString mat;
    QString cof;
    QString nbr; // the class's number of subjects
    QString nme; // the class number the subject rows carry
};
// The subjects of one class, or of every class when the name is null, in report-card order.
QList<SubjectOfClass> subjectsInOrder(const Database &db, const QString &className = QString());

// One marks row: a student's marks in one subject.
struct MarksRecord {
    qint64 rowid = 0;
    QString cla;
    QString num;
    QString mat;
    SubjectMarks marks; // tests, exams and the row's own coefficient
    QString md;
    QString mm;
    QString tot;
};
// A student's marks rows in reading order.
QList<MarksRecord> marksOfStudent(const Database &db, const QString &className, const QString &number);
// The marks rows of one class, or of the whole year when the name is null, in reading order.
QList<MarksRecord> marksRows(const Database &db, const QString &className = QString());

// What the recomputation of averages reads of a marks row: no tests, since it keeps the stored tests
// average.
struct MarksFigures {
    qint64 rowid = 0;
    QString cla;
    QString num;
    QString mat;
    std::array<QString, kExamCount> exams;
    QString cof;
    QString md;
    QString mm;
    QString tot;
};
// The marks rows of one class, or of the whole year when the name is null, in reading order, handed
// one by one in one record reused from row to row, so that a pass over a large year keeps none of
// them; visit must not write while the rows are being read.
void forEachMarksFigures(const Database &db, const QString &className,
                         const std::function<void(const MarksFigures &)> &visit);

// A marks row as its writer stores it; the identity fields go only into a new row.
struct MarksRowWrite {
    QString cla;
    QString num;
    QString nom;
    QString ser;
    QString nbr;
    QString nme;
    QString mat;
    QString cof;
    SubjectMarks marks;
    QString md;
    QString mm;
    QString tot;
};

// The one writer of marks rows: the mark entries of the marks tab and of the class grid and the
// recomputation of averages store them through it, inside their caller's transaction.
class MarksRowWriter {
public:
    enum class Fields {
        Entry,   // a typed mark: subject, coefficient, tests, exams, tests average, subject average, total
        Figures, // a recomputation: coefficient, subject average, total
    };
    MarksRowWriter(const Database &db, Fields fields);
    ~MarksRowWriter();
    // Adds the row with every field, at once.
    void add(const MarksRowWrite &row);
    // Queues the writer's fields of a stored row; flush() writes every queued row with one statement.
    void update(qint64 rowid, const MarksRowWrite &row);
    void flush();

private:
    struct Queue;
    std::unique_ptr<Queue> m_queue;
};

// Refiles the marks rows of a class and number (compared by value) under another class, number and
// class number.
void moveMarks(const Database &db, const QString &fromCla, long long fromNum, const QString &toCla,
               const QString &toNum, qint64 toClassNumber);
// Refiles the marks rows of a class and number (compared by value) under another number of the class.
void renumberMarks(const Database &db, const QString &cla, long long fromNum, const QString &toNum);

} // namespace qalvor::students
