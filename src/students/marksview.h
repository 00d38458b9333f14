#pragma once

#include "students/coefficienttable.h"
#include "students/marksrule.h"
#include "students/marksstorage.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qalvor {
class Database;
class YearDatabase;
}

// A student's marks as the marks tab shows them: every subject of the class in report-card order with
// its ten tests, three exams, averages and total, then the general average and its appreciation.
namespace qalvor::students {

// Columns of the marks grid; column 0 stays hidden and empty.
namespace markscolumn {
constexpr int kSubject = 1;
constexpr int kCoefficient = 2;
constexpr int kFirstTest = 3;
constexpr int kTestsAverage = 13;
constexpr int kFirstExam = 14;
constexpr int kSubjectAverage = 17;
constexpr int kTotal = 18;
constexpr int kCount = 19;
} // namespace markscolumn

// The header texts of the 19 columns (column 0 empty).
QStringList marksHeaders();

struct MarksRow {
    QString subject;
    SubjectMarks marks; // its coefficient is the subject's current coefficient
    QString testsAverage;
    QString subjectAverage;
    QString total;

    // The text of a grid column.
    QString cell(int column) const;
};

struct MarksView {
    std::optional<QString> classNumber;           // the class's number; none when no class bears the name
    std::optional<QString> subjectCount;          // the class's number of subjects, from its subject rows
    std::optional<QString> classNumberOfSubjects; // the class number its subject rows carry
    std::optional<CoefficientTable> table;        // the stored table; none when the year has no row
    QList<MarksRow> rows;
    GeneralFigures general;
    std::optional<QString> remark; // the report card's remark; none without a report card
};

// The subjects of a student's class and, for each, the first stored marks row of the student.
struct StudentMarks {
    QList<SubjectOfClass> subjects;
    QList<std::optional<MarksRecord>> records;
};
StudentMarks loadStudentMarks(const Database &db, const QString &className, const QString &number);

// The grid rows of stored marks, figures not yet computed.
QList<MarksRow> marksRowsOf(const StudentMarks &marks);
// Computes every row's tests average, subject average and total, and gives the general figures.
GeneralFigures computeMarks(QList<MarksRow> &rows, const CoefficientTable &table);

// Everything the marks tab shows for the student (class name, number in class); the remark needs the
// cards database, without which it is left out. Throws DatabaseError when the year cannot be read.
MarksView showMarks(YearDatabase &year, const QString &className, const QString &number);
// The same on a connection; the remark is read when the cards database is attached.
MarksView marksViewOf(const Database &db, const QString &className, const QString &number);

} // namespace qalvor::students
