/*
 * Builds what the marks tab shows for one student, in three steps: load the class's subjects with
 * the student's stored rows, turn them into grid rows, then compute the figures. The averages and
 * totals come from the marks rule each time; those stored in the marks rows are not shown. A
 * missing coefficient table, marks row or cards database leaves its part empty or at defaults
 * instead of stopping the view.
 */
#include "students/marksview.h"

#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/markstexts.h"
#include "students/reportcardstorage.h"

#include <QHash>

namespace qalvor::students {

// The order must match the markscolumn constants: 3 leading columns, 10 tests, the tests average,
// 3 exams, the subject average and the total make kCount, 19.
QStringList marksHeaders()
{
    QStringList headers{QString(), markstexts::kSubjectHeader, markstexts::kCoefficientHeader};
    for (int i = 1; i <= kTestCount; ++i)
        headers << markstexts::kTestStem + QString::number(i);
    headers << markstexts::kTestsAverageHeader;
    for (int i = 1; i <= kExamCount; ++i)
        headers << markstexts::kExamStem + QString::number(i);
    headers << markstexts::kSubjectAverageHeader << markstexts::kTotalHeader;
    return headers;
}

// Tests and exams are found by their offset in the range: column 5 is the third test, column 14
// the first exam. Column 0 and columns outside the grid give an empty text.
QString MarksRow::cell(int column) const
{
    using namespace markscolumn;
    if (column >= kFirstTest && column < kFirstTest + kTestCount)
        return marks.tests.at(column - kFirstTest);
    if (column >= kFirstExam && column < kFirstExam + kExamCount)
        return marks.exams.at(column - kFirstExam);
    switch (column) {
    case kSubject:
        return subject;
    case kCoefficient:
        return marks.coefficient;
    case kTestsAverage:
        return testsAverage;
    case kSubjectAverage:
        return subjectAverage;
    case kTotal:
        return total;
    default:
        return {};
    }
}

StudentMarks loadStudentMarks(const Database &db, const QString &className, const QString &number)
{
    StudentMarks result;
    result.subjects = subjectsInOrder(db, className);
    QHash<QString, MarksRecord> firstOfSubject;
    for (const MarksRecord &record : marksOfStudent(db, className, number)) {
        // Rows arrive in rowid order, so when a subject has several rows the one with the lowest
        // rowid is kept.
        if (!firstOfSubject.contains(record.mat))
            firstOfSubject.insert(record.mat, record);
    }
    for (const SubjectOfClass &subject : result.subjects) {
        const auto found = firstOfSubject.constFind(subject.mat);
        // A subject without marks still gets an entry, because marksRowsOf pairs subjects and
        // records by index.
        result.records.append(found == firstOfSubject.cend() ? std::nullopt : std::optional<MarksRecord>(*found));
    }
    return result;
}

QList<MarksRow> marksRowsOf(const StudentMarks &marks)
{
    QList<MarksRow> rows;
    for (qsizetype i = 0; i < marks.subjects.size(); ++i) {
        MarksRow row;
        row.subject = marks.subjects.at(i).mat;
        if (const auto &record = marks.records.at(i))
            row.marks = record->marks;
        // Set after the marks are copied, so the subject's current coefficient replaces the one
        // stored in the row.
        row.marks.coefficient = marks.subjects.at(i).cof;
        rows.append(row);
    }
    return rows;
}

GeneralFigures computeMarks(QList<MarksRow> &rows, const CoefficientTable &table)
{
    const PartWeights weights = weightsOf(table);
    QList<SubjectFigures> figures;
    for (MarksRow &row : rows) {
        const SubjectFigures subject = computeSubject(row.marks, weights);
        row.testsAverage = subject.testsAverage;
        row.subjectAverage = subject.subjectAverage;
        row.total = subject.total;
        figures.append(subject);
    }
    return computeGeneral(figures, table);
}

MarksView marksViewOf(const Database &db, const QString &className, const QString &number)
{
    MarksView view;
    view.classNumber = classNumberOf(db, className);
    view.table = storedCoefficientTable(db);
    const StudentMarks marks = loadStudentMarks(db, className, number);
    if (!marks.subjects.isEmpty()) {
        // Both values are read from the last subject row; they stay unset when the class has no
        // subjects.
        view.subjectCount = marks.subjects.last().nbr;
        view.classNumberOfSubjects = marks.subjects.last().nme;
    }
    view.rows = marksRowsOf(marks);
    view.general = computeMarks(view.rows, view.table.value_or(CoefficientTable{}));
    if (db.isAttached(QStringLiteral("cards")))
        view.remark = reportCardRemark(db, className, number);
    return view;
}

MarksView showMarks(YearDatabase &year, const QString &className, const QString &number)
{
    // Without the cards database the marks still show; only the remark is missing.
    try {
        // Must come before marksViewOf, which looks for the attached "cards" database. Errors from
        // the marks themselves arise outside this try and reach the caller.
        year.withCards();
    } catch (const DatabaseError &error) {
        qWarning("report cards unavailable: %s", error.what());
    }
    return marksViewOf(year.cont1(), className, number);
}

} // namespace qalvor::students
