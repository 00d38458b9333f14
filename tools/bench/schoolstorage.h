#pragma once

#include <QString>
#include <QStringList>

namespace qalvor {
class Database;
}

// The bulk writes of the school generator, where a row-by-row path through the pages' logic would
// take minutes, and the counts it reports.
namespace qalvor::bench::storage {

// Commits without waiting for the disk: only for building a school from scratch.
void skipDiskSync(const Database &db);
void addCode(const Database &db, int code, const QString &text, const QString &category, const QString &bankType = QString());

struct MarksRow {
    QString cla;
    QString num;
    QString mat;
    QStringList tests; // ten
    QString md;        // the tests average, as every mark entry stores it with the tests
    QStringList exams; // three
    QString nom;
    QString ser;
    QString cof;
};
struct CardRow {
    int numm = 0;
    QString cla;
    QString mtr;
    QString nom;
    QString ser;
};
struct AbsenceRow {
    QString cla;
    QString num;
    QString nom;
    QString dat;
    QString hr1;
    QString hr2;
    QString mat;
};
// Each in one transaction.
void addMarks(const Database &db, const QList<MarksRow> &rows, const QList<CardRow> &cards);
void addAbsences(const Database &db, const QList<AbsenceRow> &rows);

long long countRows(const Database &db, const QString &table);

} // namespace qalvor::bench::storage
