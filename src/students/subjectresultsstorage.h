#pragma once

#include <QList>
#include <QString>

namespace qalvor {
class Database;
}

// The stored side of the subject results sheet, its staging table in the attached cards database
// ("cards").
namespace qalvor::students {

// One row of the results sheet, every value the text the grid shows.
struct SubjectResultsRow {
    QString num;
    QString nom;
    QString cof;
    QStringList tests; // 10
    QString mdv;
    QStringList exams; // 3
    QString mmt;
    QString tot;
};
// Empties the sheet's staging table and writes the rows in order, all or nothing.
void refillSubjectResults(const Database &db, const QString &cla, const QString &mat, const QString &pro,
                          const QList<SubjectResultsRow> &rows);

} // namespace qalvor::students
