#pragma once

#include "students/coefficienttable.h"
#include "students/marksrule.h"

#include <QList>
#include <QString>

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
// The same rows handed one by one to visit, in one record reused from row to row, so that a pass over a
// large year keeps none of them; visit must not write while the rows are being read.
void forEachMarksRow(const Database &db, const QString &className, const std::function<void(const MarksRecord &)> &visit);

// What a mark entry writes into a marks row; the identity fields go only into a new row.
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
void insertMarksRow(const Database &db, const MarksRowWrite &row);
// Rewrites subject, coefficient, marks and figures of a stored row; its identity stays.
void updateMarksRow(const Database &db, qint64 rowid, const MarksRowWrite &row);
// Refiles the marks rows of a class and number (compared by value) under another class, number and
// class number.
void moveMarks(const Database &db, const QString &fromCla, long long fromNum, const QString &toCla,
               const QString &toNum, qint64 toClassNumber);
// Refiles the marks rows of a class and number (compared by value) under another number of the class.
void renumberMarks(const Database &db, const QString &cla, long long fromNum, const QString &toNum);

// Bulk rewrite of the figures of marks rows.
class MarksFiguresWriter {
public:
    explicit MarksFiguresWriter(const Database &db);
    ~MarksFiguresWriter();
    // Queues the row's new figures; flush() writes every queued row with one statement.
    void write(qint64 rowid, const QString &cof, const QString &md, const QString &mm, const QString &tot);
    void flush();

private:
    struct Prepared;
    std::unique_ptr<Prepared> m_prepared;
};

} // namespace qalvor::students
