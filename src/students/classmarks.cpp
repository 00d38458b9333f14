/*
 * Fills the marks grid of one subject for a class, decides what a click on it does, and stores an
 * accepted mark. loadClassMarks builds the rows and checkClassMarkClick classifies a click; the
 * answer then goes to applyClassMarkEntry, which validates it and calls store inside a
 * transaction. store rereads the student's marks, recomputes the figures and updates both the
 * marks row and the report card, so the two commit together. The classcolumn numbers tie headers,
 * cells, clicks and writes to the same layout.
 */
#include "students/classmarks.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/exactnumber.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "students/classmarkstexts.h"
#include "students/markentry.h"
#include "students/marksstorage.h"
#include "students/markstexts.h"
#include "students/marksview.h"
#include "students/reportcardrow.h"
#include "students/studentstorage.h"

#include <algorithm>

namespace qalvor::students {
namespace {

using namespace classcolumn;

// Numbers by value when both cells are numbers, otherwise as texts.
bool cellBefore(const QString &a, const QString &b)
{
    // By value "9" comes before "10"; compared as texts, "10" would come first.
    const auto x = ExactNumber::read(a);
    const auto y = ExactNumber::read(b);
    if (x && y)
        return *x < *y;
    return a < b;
}

// Expects a column that isClassMarkColumn accepts: 3 to 12 map to tests 0 to 9, and 14 to 16 to
// exams 0 to 2. Column 13, the tests average, would give test index 10, past the last test, so
// applyClassMarkEntry filters the column beforehand.
void setMark(SubjectMarks &marks, int column, const QString &text)
{
    if (column >= kFirstExam)
        marks.exams.at(column - kFirstExam) = text;
    else
        marks.tests.at(column - kFirstTest) = text;
}

void setFigures(ClassMarksRow &row, const PartWeights &weights)
{
    const SubjectFigures figures = computeSubject(row.marks, weights);
    row.testsAverage = figures.testsAverage;
    row.subjectAverage = figures.subjectAverage;
    row.total = figures.total;
}

ClassMarkResult refused(const QString &message)
{
    return {ClassMarkResult::Outcome::Refused, message, {}};
}

ClassMarkResult store(AppContext &context, const Database &db, const ClassMarkEntry &entry)
{
    const QList<SubjectOfClass> subjects = subjectsInOrder(db, entry.className);
    const auto subject = std::find_if(subjects.cbegin(), subjects.cend(),
                                      [&](const SubjectOfClass &s) { return s.mat == entry.subject; });
    // The class no longer has the subject: the grid must be filled again.
    if (subject == subjects.cend())
        return refused(markstexts::kShowResultsFirst);
    const ClassMarksRow &shown = entry.row;
    const CoefficientTable table = storedCoefficientTable(db).value_or(CoefficientTable{});

    // Recomputed from the stored row, so a mark stored since the grid was filled is kept.
    ClassMarksRow row{shown.num, shown.nom, shown.ser, {}, {}, {}, {}};
    // Stays empty when the student has no marks row in this subject. It then selects add instead
    // of update below, and the new row starts from empty marks.
    std::optional<qint64> rowid;
    for (const MarksRecord &record : marksOfStudent(db, entry.className, shown.num)) {
        if (record.mat == entry.subject) {
            row.marks = record.marks;
            rowid = record.rowid;
            break;
        }
    }
    // The coefficient comes from the class's subject as stored now, not from the grid or the old
    // marks row. It must be set, like the new mark, before setFigures computes from row.marks.
    row.marks.coefficient = subject->cof;
    setMark(row.marks, entry.column, entry.answer);
    setFigures(row, weightsOf(table));
    const MarksRowWrite marks{entry.className, shown.num,   shown.nom,       shown.ser,       subject->nbr,
                              subject->nme,    subject->mat, subject->cof,   row.marks,       row.testsAverage,
                              row.subjectAverage, row.total};
    MarksRowWriter marksRow(db, MarksRowWriter::Fields::Entry);
    if (rowid) {
        marksRow.update(*rowid, marks);
        marksRow.flush();
    } else {
        marksRow.add(marks);
    }

    // The subject's block at its place among the class's subjects; the other blocks stay as stored.
    ReportCardWrite card;
    card.cla = entry.className;
    card.mtr = shown.num;
    card.nom = shown.nom;
    card.ser = shown.ser;
    card.numm = classNumberOf(db, entry.className).value_or(QString());
    card.eco = context.session().panel(Session::Institution);
    card.ann = context.session().panel(Session::Year);
    card.dat = context.today();
    const auto existing = reportCardOf(db, entry.className, shown.num);
    if (existing) {
        // Starting from the stored figures preserves the other subjects' blocks, since only the
        // block at this subject's position is replaced below.
        card.figures = existing->figures;
    } else {
        // A new card carries every subject of the class at its place, with its coefficient.
        for (qsizetype k = 0; k < subjects.size() && k < kBlockCount; ++k) {
            card.figures.blocks.at(k).at(0) = subjects.at(k).mat;
            card.figures.blocks.at(k).at(1) = subjects.at(k).cof;
        }
    }
    // The index in the class's subject order is also the block index: the third subject has
    // position 2 and fills blocks.at(2). A subject at kBlockCount or beyond has no block; its
    // marks row is still stored and the card is still written without its figures.
    const qsizetype position = subject - subjects.cbegin();
    if (position < kBlockCount) {
        card.figures.blocks.at(position) = reportCardBlock(subject->mat, subject->cof, row.testsAverage,
                                                           row.marks.exams, row.subjectAverage);
    }
    ReportCardWriter cards(db, ReportCardWriter::Fields::Identity);
    if (existing) {
        cards.update(existing->num, card);
        cards.flush();
    } else {
        cards.add(card);
    }
    return {ClassMarkResult::Outcome::Stored, {}, row};
}

} // namespace

QStringList classMarksHeaders()
{
    // The order must follow the classcolumn numbers, because classMarkPromptTitle looks a header
    // up by column: 3 texts, 10 tests, 1 average, 3 exams, then 3 more make 20.
    QStringList headers{classmarkstexts::kNumberHeader, classmarkstexts::kNameHeader, markstexts::kCoefficientHeader};
    for (int i = 1; i <= kTestCount; ++i)
        headers << markstexts::kTestStem + QString::number(i);
    headers << markstexts::kTestsAverageHeader;
    for (int i = 1; i <= kExamCount; ++i)
        headers << markstexts::kExamStem + QString::number(i);
    headers << markstexts::kSubjectAverageHeader << markstexts::kTotalHeader << QString();
    return headers;
}

QString ClassMarksRow::cell(int column) const
{
    // The two mark ranges are handled before the switch, so column 5 gives tests.at(2) and column
    // 14 gives exams.at(0). A column outside the grid gives an empty text.
    if (column >= kFirstTest && column < kFirstTest + kTestCount)
        return marks.tests.at(column - kFirstTest);
    if (column >= kFirstExam && column < kFirstExam + kExamCount)
        return marks.exams.at(column - kFirstExam);
    switch (column) {
    case kNumber: return num;
    case kName: return nom;
    case kCoefficient: return marks.coefficient;
    case kTestsAverage: return testsAverage;
    case kSubjectAverage: return subjectAverage;
    case kTotal: return total;
    case kSerial: return ser;
    default: return {};
    }
}

QList<SubjectOfClass> subjectsOfClassInOrder(YearDatabase &year, const QString &className)
{
    return subjectsInOrder(year.cont1(), className);
}

QList<ClassMarksRow> loadClassMarks(YearDatabase &year, const QString &className, const QString &subject,
                                    const QString &coefficient)
{
    const Database &db = year.cont1();
    QList<ClassMarksRow> rows;
    for (const storage::ListedStudent &student : storage::liveStudentsOf(db, className)) {
        ClassMarksRow row{student.num, student.nom, student.ser, {}, {}, {}, {}};
        row.marks.coefficient = coefficient;
        rows.append(row);
    }
    // Sorting can come before the marks are filled in, because the number is already set and
    // records are matched by student number, not by position.
    sortClassMarks(rows, kNumber);
    for (const MarksRecord &record : marksRows(db, className)) {
        if (record.mat != subject)
            continue;
        // Numbers are matched as exact texts. A record whose student is not among the live ones
        // finds no row and is dropped. The coefficient is left as the caller passed it, even if
        // the record holds another.
        for (ClassMarksRow &row : rows) {
            if (row.num == record.num) {
                row.marks.tests = record.marks.tests;
                row.marks.exams = record.marks.exams;
                row.testsAverage = record.md;
                row.subjectAverage = record.mm;
                row.total = record.tot;
                break;
            }
        }
    }
    return rows;
}

void sortClassMarks(QList<ClassMarksRow> &rows, int column)
{
    // The stable sort keeps the previous order among equal cells, so students with the same name
    // stay in number order if the grid was sorted by number before.
    std::stable_sort(rows.begin(), rows.end(), [column](const ClassMarksRow &a, const ClassMarksRow &b) {
        return cellBefore(a.cell(column), b.cell(column));
    });
}

// The order of the tests decides the outcome. Missing choices are refused before anything else,
// and the number and name columns sort whichever row is clicked, as they are tested before the
// row. With students listed, row 2 column 5 asks for a mark, while row 0 column 5 and row 2 column
// 13 are ignored.
ClassMarkCheck checkClassMarkClick(const ClassMarkClick &click)
{
    using Action = ClassMarkCheck::Action;
    if (click.className.isEmpty())
        return {Action::Refuse, classmarkstexts::kEnterNoClass};
    if (click.subject.isEmpty())
        return {Action::Refuse, classmarkstexts::kEnterNoSubject};
    if (click.students < 1)
        return {Action::Refuse, click.listed ? classmarkstexts::kClassWithoutStudents : markstexts::kShowResultsFirst};
    if (click.column == kNumber || click.column == kName)
        return {Action::Sort, {}};
    if (click.row < 1 || !isClassMarkColumn(click.column))
        return {Action::Ignore, {}};
    return {Action::Ask, {}};
}

bool isClassMarkColumn(int column)
{
    return (column >= kFirstTest && column < kFirstTest + kTestCount)
        || (column >= kFirstExam && column < kFirstExam + kExamCount);
}

QString classMarkPromptTitle(int column, const QString &name)
{
    // value() gives an empty text for a column out of range, where at() would require a valid
    // index.
    return classMarksHeaders().value(column) + QStringLiteral("  ") + name;
}

ClassMarkResult applyClassMarkEntry(AppContext &context, const ClassMarkEntry &entry)
{
    if (entry.className.isEmpty())
        return refused(classmarkstexts::kEnterNoClass);
    if (entry.subject.isEmpty())
        return refused(classmarkstexts::kEnterNoSubject);
    // The default result has the outcome Unchanged and no message, so a column that takes no mark,
    // like an empty answer below, ends quietly without a write.
    if (!isClassMarkColumn(entry.column))
        return {};
    const AnswerCheck answer = checkMarkAnswer(entry.answer);
    if (answer.kind == AnswerCheck::Kind::Empty)
        return {};
    if (answer.kind == AnswerCheck::Kind::Refused)
        return refused(answer.message);
    try {
        // Attached before the transaction: a file cannot be attached inside one.
        const Database &db = context.year().withCards();
        Transaction transaction(db);
        ClassMarkEntry accepted = entry;
        // From here on the checked form of the answer is used, not the text as typed.
        accepted.answer = answer.stored;
        const ClassMarkResult result = store(context, db, accepted);
        // store can still refuse when the class no longer has the subject. The transaction then
        // ends without a commit, and the refusal is returned with its message.
        if (result.outcome == ClassMarkResult::Outcome::Stored)
            transaction.commit();
        return result;
    } catch (const DatabaseError &error) {
        qWarning("class mark not stored: %s", error.what());
        return {ClassMarkResult::Outcome::Failed, userMessage(error, sharedtexts::kWriteFailed), {}};
    }
}

} // namespace qalvor::students
