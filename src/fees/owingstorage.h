#pragma once

#include <QList>
#include <QString>

namespace qalvor {
class YearDatabase;
}

// The students of a class who have no account line for a school month, and their print.
namespace qalvor::fees {

struct ClassStudent {
    qint64 aut = 0;
    QString num;
    QString nom;
    QString ser;
    QString tel;
    QString adr;
};

struct OwingLists {
    QList<ClassStudent> students; // the class, by number in class
    QList<ClassStudent> owing;    // those without a line for the month, by number in class
};

// Any line of the class and month with the student's number in class counts as paid, whatever its
// amounts. Deleted students are in neither list.
OwingLists owingOf(YearDatabase &year, const QString &cla, const QString &month);

// The printed list of the owing students: the staging table holds this list alone, in its order.
void stageOwingPrint(YearDatabase &year, const QString &cla, const QString &month, const QList<ClassStudent> &owing);

} // namespace qalvor::fees
