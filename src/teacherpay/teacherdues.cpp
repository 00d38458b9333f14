/*
 * Works out what the school owes one teacher for the year, and finds that teacher by serial or
 * phone. duesOf goes through the teacher's register lines once, adding hourly and monthly pay
 * straight to their totals and gathering percentage lines into one row per class and month. Only
 * when such rows exist are the class remainders computed and copied into the rows by position, so
 * both lists must keep the same order. cellsOf and monthTotal work on finished rows and read no
 * database.
 */
#include "teacherpay/teacherdues.h"

#include "core/yeardatabase.h"

#include "teacherpay/classremainder.h"
#include "teacherpay/remainderreads.h"
#include "teachers/registerstorage.h"
#include "teachers/teacherrecords.h"
#include "teachers/teacherstorage.h"

#include <QHash>
#include <QPair>
#include <QStringList>

namespace qalvor::teacherpay {
namespace {

namespace registers = teachers::registers::storage;

// A stored amount that is not a number counts as nothing.
ExactNumber amount(const QString &text)
{
    return ExactNumber::read(text).value_or(ExactNumber());
}

FoundTeacher foundOf(const teachers::storage::TeacherRow &row)
{
    return {row.ser, row.nom, row.tel};
}

// The class remainders of the teacher's classes and months. The payments and lines of all his
// classes are read at once, each gathered through its index: a class and month he does not teach in
// is read with the others but asked of no row.
QList<classremainder::Row> remaindersOf(const Database &db, const QList<PercentageRow> &rows, const ExactNumber &percent)
{
    // One key per row, in row order, because duesOf pairs the computed remainders with its rows by
    // index. The classes and months only narrow the reads, so each is listed once: rows (A, 1),
    // (A, 2) and (B, 1) give three keys, two classes and two months.
    QList<classremainder::Key> keys;
    QStringList classes;
    QList<int> months;
    for (const PercentageRow &row : rows) {
        keys << classremainder::Key{row.cla, row.month};
        if (!classes.contains(row.cla))
            classes << row.cla;
        if (!months.contains(row.month))
            months << row.month;
    }
    return classremainder::compute(keys, {}, percent, classremainder::readPayments(db, classes, months),
                                   classremainder::readRegisterLines(db, classes, months));
}

} // namespace

std::optional<FoundTeacher> teacherBySerial(YearDatabase &year, const QString &typed)
{
    const auto row = teachers::openTeacher(year, typed);
    return row ? std::optional(foundOf(*row)) : std::nullopt;
}

std::optional<FoundTeacher> teacherByPhone(YearDatabase &year, const QString &phone)
{
    const auto row = teachers::storage::firstActiveByPhone(year.cont1(), phone);
    return row ? std::optional(foundOf(*row)) : std::nullopt;
}

Dues duesOf(YearDatabase &year, const QString &ser, const ExactNumber &percent)
{
    const Database &db = year.cont1();
    Dues dues;
    // Two lines of one class and month make one row with both their hours.
    QHash<QPair<QString, int>, qsizetype> rowOf;
    for (const registers::LineRow &line : registers::linesOf(db, ser)) {
        const ExactNumber linePay = amount(line.tot) + amount(line.prm) + amount(line.rtr);
        // The cas decides where a line counts. A percentage line gives only its hours, not
        // linePay, and a line with a cas other than these three adds nothing to the dues.
        if (line.cas == QLatin1String("h")) {
            dues.hourly = dues.hourly + linePay;
        } else if (line.cas == QLatin1String("m")) {
            dues.monthly = dues.monthly + linePay;
        } else if (line.cas == QLatin1String("p")) {
            const QPair<QString, int> key{line.cla, int(line.mois)};
            const auto found = rowOf.constFind(key);
            if (found == rowOf.cend()) {
                // The size before the append is the index the new row is about to get, so this
                // insert must come first. An index also stays right when the list grows and moves
                // its rows, which a kept reference would not.
                rowOf.insert(key, dues.rows.size());
                PercentageRow row;
                row.month = int(line.mois);
                row.cla = line.cla;
                row.teacherHours = amount(line.nbr);
                dues.rows << row;
            } else {
                PercentageRow &row = dues.rows[found.value()];
                // Lines of 3 and 2 hours for one class and month end as a single row with 5 hours.
                row.teacherHours = row.teacherHours + amount(line.nbr);
            }
        }
    }
    // With no percentage lines the percentage stays zero. Stopping here also keeps empty class and
    // month lists from reaching the reads, which would take them as every class and every month.
    if (dues.rows.isEmpty())
        return dues;

    const QList<classremainder::Row> remainders = remaindersOf(db, dues.rows, percent);
    for (qsizetype i = 0; i < dues.rows.size(); ++i) {
        PercentageRow &row = dues.rows[i];
        // Relies on one remainder per key, in key order; a missing one would leave this index out
        // of range.
        const classremainder::Row &remainder = remainders.at(i);
        row.students = remainder.students;
        row.teachers = remainder.teachers;
        row.remainder = remainder.remainder;
        row.institution = remainder.institution;
        row.pool = remainder.percentageTeachers;
        row.classHours = remainder.percentageHours;
        row.hourShare = classremainder::hourShare(row.pool, row.classHours);
        // The due is worked out from the pool and both hour counts, not from the hour share just
        // stored, which is there to be shown.
        row.due = classremainder::teacherDue(row.pool, row.classHours, row.teacherHours);
        dues.percentage = dues.percentage + row.due;
    }
    return dues;
}

QStringList cellsOf(const PercentageRow &row)
{
    // The order matters: writePercentagePrint appends these cells after four values of its own,
    // and they fill the print table's columns from moi to dus.
    return {QString::number(row.month), row.cla,           row.students.toText(),   row.teachers.toText(),
            row.remainder.toText(),     row.institution.toText(), row.pool.toText(), row.classHours.toText(),
            row.hourShare.toText(),     row.teacherHours.toText(), row.due.toText()};
}

ExactNumber monthTotal(const QList<PercentageRow> &rows, const QString &month)
{
    ExactNumber total;
    for (const PercentageRow &row : rows) {
        // Months are compared as text, so "1" finds month 1, while "01" or an empty text finds no
        // row and the total stays zero.
        if (QString::number(row.month) == month)
            total = total + row.due;
    }
    return total;
}

} // namespace qalvor::teacherpay
