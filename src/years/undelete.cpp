/*
 * Lists the working year's deleted students and teachers and brings a chosen one back. Both lists
 * go through listDeleted, which refuses in archive mode, reads and sorts; both restores go through
 * undelete, which asks, checks the right and runs the given step in one transaction. A student
 * comes back by taking a new live number, which his dependent rows must take too, while a teacher
 * needs only markRestored. Database errors are caught here and become an empty or false result.
 */
#include "years/undelete.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/gridsort.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "students/absencestorage.h"
#include "students/identitystorage.h"
#include "students/marksstorage.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"

#include <algorithm>
#include <functional>

namespace qalvor::years {
namespace {

namespace students = qalvor::students::storage;
namespace teachers = qalvor::teachers::storage;

// Row is the storage row type, read fetches the rows and sortKey names the text member to order
// by, so students and teachers share the same refusal, error message and sort.
template <class Row>
std::optional<QList<Row>> listDeleted(AppContext &context, const std::function<QList<Row>(const Database &)> &read,
                                      QString Row::*sortKey)
{
    // An empty optional means refused or unreadable, and the user has been told; an empty list
    // means that nothing is deleted.
    if (archiveModeRefused(context))
        return std::nullopt;
    QList<Row> rows;
    try {
        rows = read(context.year().cont1());
    } catch (const DatabaseError &error) {
        qWarning("deleted rows: %s", error.what());
        context.prompter().error(userMessage(error, texts::kSourceUnreadable.arg(leftToRight(context.session().workingYear()))));
        return std::nullopt;
    }
    // Being stable, the sort leaves rows with equal keys, such as students of one class, in the
    // order in which they were read.
    std::stable_sort(rows.begin(), rows.end(),
                     [sortKey](const Row &a, const Row &b) { return gridsort::lessThan(a.*sortKey, b.*sortKey); });
    return rows;
}

// Which files a restore writes: the year alone, or the cards database with it.
enum class Files { Year, WithCards };

// The restore's frame: the choice, the question, one transaction; `restore` says whether it wrote.
bool undelete(AppContext &context, std::optional<qint64> aut, const QString &choose, const QString &question,
              Files files, const std::function<bool(const Database &db, qint64 aut)> &restore)
{
    Prompter &prompter = context.prompter();
    if (!aut) {
        prompter.error(choose);
        return false;
    }
    // The question defaults to No, and a No ends here without the right being checked. The right
    // is checked after the answer, so it is judged as it stands just before the write.
    if (!prompter.askYesNo(question, Prompter::Icon::Information, Prompter::Answer::No) || !archivesRightHeldOrTell(context))
        return false;
    try {
        // Attached before the transaction: SQLite attaches no file inside one.
        const Database &db = files == Files::WithCards ? context.year().withCards() : context.year().cont1();
        Transaction transaction(db);
        // A false from restore leaves before the commit and without a message: the row is gone or
        // no longer deleted.
        if (!restore(db, *aut))
            return false;
        // Reached only when every step of restore has gone through; an exception from any of them
        // skips the commit, so a number is never changed without its dependent rows.
        transaction.commit();
        return true;
    } catch (const DatabaseError &error) {
        qWarning("undelete: %s", error.what());
        prompter.error(userMessage(error, texts::kBringFailed));
        return false;
    }
}

} // namespace

std::optional<QList<students::StudentRow>> listDeletedStudents(AppContext &context)
{
    return listDeleted<students::StudentRow>(context, students::deletedStudents, &students::StudentRow::cla);
}

std::optional<QList<teachers::TeacherRow>> listDeletedTeachers(AppContext &context)
{
    return listDeleted<teachers::TeacherRow>(context, teachers::deletedTeachers, &teachers::TeacherRow::tel);
}

std::optional<students::StudentRow> deletedStudent(AppContext &context, qint64 aut)
{
    try {
        return students::studentByKey(context.year().cont1(), aut);
    } catch (const DatabaseError &error) {
        // Only logged, with no message: the caller gets the same empty result as for a row that is
        // gone.
        qWarning("deleted student: %s", error.what());
        return std::nullopt;
    }
}

bool undeleteStudent(AppContext &context, std::optional<qint64> aut)
{
    return undelete(context, aut, texts::kChooseDeletedStudent, texts::kConfirmUndeleteStudent, Files::WithCards,
                    [](const Database &db, qint64 key) {
                        const auto row = students::studentByKey(db, key);
                        // The number itself marks deletion: from kFirstDeletedNumber up the
                        // student is deleted, below it he is live. This test keeps a second
                        // restore from renumbering a student who is already back.
                        if (!row || row->num.toLongLong() < students::kFirstDeletedNumber)
                            return false;
                        // Taken from the row as read before the update, because the dependent rows
                        // can only be found by this old number.
                        const long long deleted = row->num.toLongLong();
                        // With 24 as the class's highest live number he gets 25; gaps lower down
                        // are not filled. It is read inside the transaction, just before the
                        // number is set.
                        const QString number = QString::number(students::highestLiveNumber(db, row->cla) + 1);
                        students::setStudentNumber(db, key, number);
                        // His marks, absences and identity were filed under his deleted number: they come
                        // back with him.
                        qalvor::students::renumberMarks(db, row->cla, deleted, number);
                        qalvor::students::absences::storage::renumberAbsences(db, row->cla, deleted, number);
                        // Identity rows are looked up by ser, so a student without one has none to
                        // move.
                        if (!row->ser.isEmpty())
                            students::restoreIdentities(db, row->ser, deleted, number);
                        return true;
                    });
}

bool undeleteTeacher(AppContext &context, std::optional<qint64> aut)
{
    // Files::Year is enough because only the teacher's own row is marked; markRestored itself
    // reports whether it wrote.
    return undelete(context, aut, texts::kChooseDeletedTeacher, texts::kConfirmUndeleteTeacher, Files::Year,
                    teachers::markRestored);
}

} // namespace qalvor::years
