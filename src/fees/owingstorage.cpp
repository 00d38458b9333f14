/*
 * Splits a class into its students and those still owing a month, and stages such a list for
 * printing. owingOf reads and hands back both lists; stageOwingPrint takes the owing list from its
 * caller and stores it in the cards database, without working it out again.
 */
#include "fees/owingstorage.h"

#include "core/database.h"
#include "fees/accountstorage.h"
#include "core/gridsort.h"
#include "core/yeardatabase.h"
#include "students/studentstorage.h"

#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace qalvor::fees {
namespace {

void sortByNumber(QList<ClassStudent> &students)
{
    // A stable sort keeps students with equal numbers in the order they were read.
    std::stable_sort(students.begin(), students.end(),
                     [](const ClassStudent &a, const ClassStudent &b) { return gridsort::lessThan(a.num, b.num); });
}

} // namespace

OwingLists owingOf(YearDatabase &year, const QString &cla, const QString &month)
{
    const Database &db = year.cont1();
    OwingLists lists;
    for (const auto &s : students::storage::liveStudentsOf(db, cla))
        lists.students.append({s.aut, s.num, s.nom, s.ser, s.tel, s.adr});
    sortByNumber(lists.students);

    // The match is on num within the class, not on the serial. The students are already sorted, so
    // the owing list comes out in the same order.
    const QSet<QString> paid = numbersWithMonth(db, cla, month);
    for (const ClassStudent &student : lists.students) {
        if (!paid.contains(student.num))
            lists.owing.append(student);
    }
    return lists;
}

void stageOwingPrint(YearDatabase &year, const QString &cla, const QString &month, const QList<ClassStudent> &owing)
{
    const Database &db = year.withCards();
    Transaction transaction(db);
    // The old list goes first, so the table holds one class and month at a time; an empty owing
    // list leaves it empty. Deletion and inserts share the transaction and take effect together at
    // commit.
    db.run(QStringLiteral("DELETE FROM cards.Tetudpaspaye"));
    Statement insert(db, QStringLiteral("INSERT INTO cards.Tetudpaspaye (cla, moi, num, nom, ser, tel, adr) "
                                        "VALUES (?, ?, ?, ?, ?, ?, ?)"));
    for (const ClassStudent &student : owing)
        insert.run({cla, month, student.num, student.nom, student.ser, student.tel, student.adr});
    transaction.commit();
}

} // namespace qalvor::fees
