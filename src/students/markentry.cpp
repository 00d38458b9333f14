/*
 * Carries one typed mark from the click on the grid to the database. checkMarkCell decides whether
 * a click may ask for a mark; applyMarkEntry judges the answer with checkMarkAnswer, then opens a
 * transaction and passes the accepted text to store. There the student's marks are loaded afresh,
 * the new one is put in, the figures are computed again, and the report-card row and the marks row
 * are written. Only a Stored result is committed, so the two rows change together.
 */
#include "students/markentry.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/exactnumber.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "students/absencestorage.h"
#include "students/markstexts.h"
#include "students/reportcardrow.h"

namespace qalvor::students {
namespace {

// False only in a build that plants a fault for the crash test to catch (the card left stale).
#ifdef QALVOR_PLANTED_STALE_REPORT_CARD
constexpr bool kCardFollowsMarks = false;
#else
constexpr bool kCardFollowsMarks = true;
#endif

// Blanks, an optional sign, then a digit or a point followed by a digit.
bool startsLikeANumber(const QString &text)
{
    // Each step checks the length first, so an empty text or a lone sign ends in false. " -.5x"
    // passes the blank, the sign and the point and is true at the 5; "abs" is false at its first
    // letter.
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    if (i < text.size() && text.at(i) == u'.')
        ++i;
    return i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9';
}

// Has no range check of its own: applyMarkEntry must have let the column through isMarkColumn. The
// test on kFirstExam alone then tells exams from tests.
void setCell(MarksRow &row, int column, const QString &text)
{
    if (column >= markscolumn::kFirstExam)
        row.marks.exams.at(column - markscolumn::kFirstExam) = text;
    else
        row.marks.tests.at(column - markscolumn::kFirstTest) = text;
}

MarkEntryResult refused(const QString &message)
{
    return {MarkEntryResult::Outcome::Refused, message, {}};
}

MarkEntryResult store(AppContext &context, const Database &db, const MarkEntry &entry)
{
    const OpenedStudent &student = entry.student;
    const StudentMarks stored = loadStudentMarks(db, student.className, student.number);
    // The subject is found by its text, since a row number from the grid could point at another
    // subject once the class's list has changed.
    const qsizetype index = [&] {
        for (qsizetype i = 0; i < stored.subjects.size(); ++i) {
            if (stored.subjects.at(i).mat == entry.subject)
                return i;
        }
        return qsizetype(-1);
    }();
    // The grid no longer shows the class's subjects: it must be filled again.
    if (index < 0)
        return refused(markstexts::kShowResultsFirst);
    // rows, stored.subjects and stored.records are read with the same index, so their order must
    // stay the same. The new mark goes in before computeMarks, or the figures written below would
    // be those of the old mark.
    QList<MarksRow> rows = marksRowsOf(stored);
    setCell(rows[index], entry.column, entry.answer);
    const std::optional<CoefficientTable> table = storedCoefficientTable(db);
    const GeneralFigures general = computeMarks(rows, table.value_or(CoefficientTable{}));
    const std::optional<QString> classNumber = classNumberOf(db, student.className);

    ReportCardWrite card;
    card.cla = student.className;
    card.mtr = student.number;
    card.nom = student.name;
    card.ser = student.serial;
    card.numm = classNumber.value_or(QString());
    card.eco = context.session().panel(Session::Institution);
    card.ann = context.session().panel(Session::Year);
    card.dat = context.today();
    card.abs = absenceTotal(absences::storage::absenceHours(db, student.className, student.number));
    card.obs18 = student.nationalNumber;
    card.obs19 = student.remark;
    card.figures = reportCardFigures(rows, general);
    ReportCardWriter cards(db, ReportCardWriter::Fields::Whole);
    // Looked up once, before the writes, and used twice: a card found here is updated at once, a
    // missing one is added after the marks row.
    const auto existing = reportCardOf(db, student.className, student.number);
    if (existing && kCardFollowsMarks) {
        cards.update(existing->num, card);
        cards.flush();
    }

    const MarksRow &row = rows.at(index);
    const SubjectOfClass &subject = stored.subjects.at(index);
    const MarksRowWrite marks{student.className, student.number, student.name,      student.serial,
                              subject.nbr,       subject.nme,    subject.mat,       subject.cof,
                              row.marks,         row.testsAverage, row.subjectAverage, row.total};
    MarksRowWriter marksRow(db, MarksRowWriter::Fields::Entry);
    if (const auto &record = stored.records.at(index)) {
        marksRow.update(record->rowid, marks);
        marksRow.flush();
    } else {
        marksRow.add(marks);
    }

    if (!existing)
        cards.add(card);

    // The marks as they now stand, from what was just written: reading them back would give the same.
    MarksView view;
    view.classNumber = classNumber;
    // last() needs a list with an entry; the index found above guarantees one.
    view.subjectCount = stored.subjects.last().nbr;
    view.classNumberOfSubjects = stored.subjects.last().nme;
    view.table = table;
    view.rows = rows;
    view.general = general;
    view.remark = student.remark.isNull() ? QStringLiteral("") : student.remark;
    return {MarkEntryResult::Outcome::Stored, {}, view};
}

} // namespace

// The first check that fails sets the message, and only a missing serial moves the focus. Rows
// count from 1, so a click on the header, row 0, is ignored without a message, like one on a
// column that takes no mark.
MarkCellCheck checkMarkCell(const MarkCellClick &click)
{
    using Action = MarkCellCheck::Action;
    if (click.serialBox.isEmpty())
        return {Action::Refuse, markstexts::kNoSerial, true};
    if (click.openedClass.isEmpty())
        return {Action::Refuse, markstexts::kNoStudentOpened, false};
    if (click.subjectRows < 1) {
        return {Action::Refuse, click.gridFilled ? markstexts::kClassWithoutSubjects : markstexts::kShowResultsFirst,
                false};
    }
    if (click.row < 1 || click.row > click.subjectRows || !isMarkColumn(click.column))
        return {Action::Ignore, {}, false};
    return {Action::Ask, {}, false};
}

bool isMarkColumn(int column)
{
    using namespace markscolumn;
    return (column >= kFirstTest && column < kFirstTest + kTestCount)
        || (column >= kFirstExam && column < kFirstExam + kExamCount);
}

QString markPromptTitle(int column, const QString &subject)
{
    return marksHeaders().value(column) + QStringLiteral("  ") + subject;
}

AnswerCheck checkMarkAnswer(const QString &answer)
{
    using Kind = AnswerCheck::Kind;
    // Only a text of no characters at all stops here; a single blank goes on and can replace a
    // mark.
    if (answer.isEmpty())
        return {Kind::Empty, {}};
    if (const auto value = ExactNumber::read(answer)) {
        // A signed zero is no mark under the marks rule, where only "0" counts: refused like any sign
        // below zero rather than stored as a zero that never counts.
        if (value->isNegative() || answer.trimmed().startsWith(u'-'))
            return {Kind::Refused, markstexts::kMarkBelowZero};
        if (*value > ExactNumber(20))
            return {Kind::Refused, markstexts::kMarkAbove20};
        // "00" or "0.0" is a zero the office typed: stored as "0", it counts like one.
        return {Kind::Accepted, {}, value->isZero() ? QStringLiteral("0") : answer};
    }
    // Reached when the reader found no number: refusing the text here keeps a mistyped mark from
    // being stored as a word that counts for nothing.
    if (startsLikeANumber(answer))
        return {Kind::Refused, markstexts::kMarkNotANumber};
    return {Kind::Accepted, {}, answer};
}

MarkEntryResult applyMarkEntry(AppContext &context, const MarkEntry &entry)
{
    if (entry.student.className.isEmpty())
        return refused(markstexts::kNoStudentOpened);
    if (!isMarkColumn(entry.column))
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
        // A copy, since the stored text may differ from the typed one: "00" goes in as "0".
        MarkEntry accepted = entry;
        accepted.answer = answer.stored;
        const MarkEntryResult result = store(context, db, accepted);
        // store refuses before its first write, when the subject is gone, so leaving without a
        // commit is enough.
        if (result.outcome == MarkEntryResult::Outcome::Stored)
            transaction.commit();
        return result;
    } catch (const DatabaseError &error) {
        qWarning("mark entry not stored: %s", error.what());
        return {MarkEntryResult::Outcome::Failed, userMessage(error, sharedtexts::kWriteFailed), {}};
    }
}

} // namespace qalvor::students
