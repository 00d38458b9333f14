#pragma once

#include "students/marksrule.h"
#include "students/marksstorage.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qalvor {
class AppContext;
class YearDatabase;
}

// The marks of one subject for a whole class: the grid of the class tab (one row per student, in
// number order, with the subject's ten tests, three exams and three figures), which clicks ask for a
// mark, and the writes of an accepted mark.
namespace qalvor::students {

namespace classcolumn {
constexpr int kNumber = 0;
constexpr int kName = 1;
constexpr int kCoefficient = 2;
constexpr int kFirstTest = 3;
constexpr int kTestsAverage = 13;
constexpr int kFirstExam = 14;
constexpr int kSubjectAverage = 17;
constexpr int kTotal = 18;
constexpr int kSerial = 19; // hidden
constexpr int kCount = 20;
} // namespace classcolumn

// The header texts of the 20 columns (the serial's is empty).
QStringList classMarksHeaders();

struct ClassMarksRow {
    QString num;
    QString nom;
    QString ser;
    SubjectMarks marks; // its coefficient is the subject's
    QString testsAverage;
    QString subjectAverage;
    QString total;

    QString cell(int column) const;
    bool operator==(const ClassMarksRow &) const = default;
};

// The subjects of the class in their report card order, as the subject picker offers them.
QList<SubjectOfClass> subjectsOfClassInOrder(YearDatabase &year, const QString &className);
// Every live student of the class, ordered by number in class (numbers by value), with his stored
// marks in the subject as they stand; a student without a marks row has empty marks and figures.
QList<ClassMarksRow> loadClassMarks(YearDatabase &year, const QString &className, const QString &subject,
                                    const QString &coefficient);

// Grid rows sorted ascending on the number or the name column; two numbers compare by value.
void sortClassMarks(QList<ClassMarksRow> &rows, int column);

// A click on the grid, before any input box.
struct ClassMarkClick {
    QString className;
    QString subject;
    bool listed = false; // the grid was filled by showing the results
    int students = 0;    // student rows shown
    int row = 0;         // 0 for the header
    int column = 0;
};
struct ClassMarkCheck {
    enum class Action { Refuse, Sort, Ignore, Ask };
    Action action = Action::Ignore;
    QString message; // with Refuse
};
ClassMarkCheck checkClassMarkClick(const ClassMarkClick &click);
bool isClassMarkColumn(int column);
// The input box's title: the column's header, two blanks, the student's name.
QString classMarkPromptTitle(int column, const QString &name);

struct ClassMarkEntry {
    QString className;
    QString subject;
    ClassMarksRow row; // the clicked row as the grid shows it
    int column = 0;
    QString answer;    // empty when cancelled
};
struct ClassMarkResult {
    enum class Outcome { Stored, Unchanged, Refused, Failed };
    Outcome outcome = Outcome::Unchanged;
    QString message;   // shown with the error icon when not empty
    ClassMarksRow row; // the student's marks as stored, after a stored mark
};
// Stores the answer in the student's marks row, recomputed from the stored row (marks stored since
// the grid was filled stay), and writes the identity of his report-card row and the subject's block at
// the subject's place in the class, in one transaction. A new report card carries every subject of the
// class; on a stored one the other blocks, the averages, appreciations, rank, absences and remarks stay.
ClassMarkResult applyClassMarkEntry(AppContext &context, const ClassMarkEntry &entry);

} // namespace qalvor::students
