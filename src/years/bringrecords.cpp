/*
 * Reads the classes or teachers of two years for display, and copies the rows waiting in a pick
 * list into the working year. The show functions pass a read-and-sort step to showBothYears; the
 * bring functions pass their words and an insert step to bringWaiting. The inserts take their
 * values from the list's cells alone, so the source year is not read again.
 */
#include "years/bringrecords.h"

#include "classes/classstorage.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/gridsort.h"
#include "core/prompter.h"
#include "core/yeardatabase.h"
#include "years/bringshow.h"
#include "years/picklist.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"

#include <algorithm>

namespace qalvor::years {
namespace {

using teachers::storage::TeacherRow;

// Holds references, so the strings must live until bringWaiting returns.
struct BringTexts {
    const QString &noRows;
    const QString &question;
    const QString &broughtSuffix;
    const QString &noneBrought;
};

// The frame every confirm shares: its refusals, the question, one transaction over the waiting rows,
// and the count.
void bringWaiting(AppContext &context, const QString &source, PickList &list, const BringTexts &words,
                  const std::function<void(const Database &db, const QStringList &cells)> &write)
{
    Prompter &prompter = context.prompter();
    if (archiveModeRefused(context))
        return;
    if (source.isEmpty()) {
        prompter.error(texts::kChooseSourceYear);
        return;
    }
    if (list.rows().isEmpty()) {
        prompter.error(words.noRows);
        return;
    }
    // The archives right is checked only after a Yes, so a right lost while the question was open
    // still stops the writing.
    if (!prompter.askYesNo(words.question, Prompter::Icon::Information, Prompter::Answer::No)
        || !archivesRightHeldOrTell(context))
        return;
    // These are indexes into list.rows(), used for the writes and again for the marks, so the list
    // must not change in between. A list whose rows were all brought earlier passes the empty
    // check above and stops here.
    const QList<int> waiting = list.pendingRows();
    if (waiting.isEmpty()) {
        prompter.information(words.noneBrought);
        return;
    }
    try {
        const Database &db = context.year().cont1();
        Transaction transaction(db);
        for (const int row : waiting)
            write(db, list.rows().at(row).cells);
        transaction.commit();
    } catch (const DatabaseError &error) {
        qWarning("bring: %s", error.what());
        prompter.error(userMessage(error, texts::kBringFailed));
        return;
    }
    // Rows are marked only after the commit: a failed write has already returned, and its rows
    // still wait for another try.
    for (const int row : waiting)
        list.markBrought(row);
    prompter.information(texts::kBroughtPrefix + QString::number(waiting.size()) + words.broughtSuffix);
}

} // namespace

std::optional<std::pair<QStringList, QStringList>> showClasses(AppContext &context, const QString &source,
                                                               const QString &target)
{
    return showBothYears<QStringList>(context, source, target, [](const Database &db) {
        QStringList names;
        for (const classes::ClassRow &row : classes::allClasses(db))
            names << row.name;
        std::stable_sort(names.begin(), names.end(), gridsort::lessThan);
        return names;
    });
}

std::optional<std::pair<Teachers, Teachers>> showTeachers(AppContext &context, const QString &source,
                                                         const QString &target)
{
    return showBothYears<Teachers>(context, source, target, [](const Database &db) {
        Teachers rows = teachers::storage::allTeachers(db);
        std::stable_sort(rows.begin(), rows.end(),
                         [](const TeacherRow &a, const TeacherRow &b) { return gridsort::lessThan(a.ser, b.ser); });
        return rows;
    });
}

QStringList teacherCells(const TeacherRow &teacher)
{
    // bringTeachers reads these cells by position, so a change of order here must be made there
    // too.
    return {teacher.ser, teacher.nom, teacher.tel, teacher.mat, teacher.adr};
}

void bringClasses(AppContext &context, const QString &source, PickList &list)
{
    bringWaiting(context, source, list,
                 {texts::kNoClasses, texts::kConfirmBringClasses, texts::kClassesBrought, texts::kNoClassBrought},
                 [](const Database &db, const QStringList &cells) { classes::insertClass(db, cells.value(0)); });
}

void bringTeachers(AppContext &context, const QString &source, PickList &list)
{
    // Taken once, before the question, so the teachers of one bring share a joining date even if
    // midnight passes meanwhile.
    const QDate today = context.today();
    bringWaiting(context, source, list,
                 {texts::kNoTeachers, texts::kConfirmBringTeachers, texts::kTeachersBrought, texts::kNoTeacherBrought},
                 [today](const Database &db, const QStringList &cells) {
                     // The date goes in before the last cell: cells {12, A, B, C, D} become serial
                     // 12 with {A, B, C, today, D}.
                     teachers::storage::insertTeacher(
                         db, cells.value(0), {cells.value(1), cells.value(2), cells.value(3), today, cells.value(4)});
                 });
}

} // namespace qalvor::years
