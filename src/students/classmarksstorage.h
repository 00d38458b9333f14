#pragma once

#include <QList>
#include <QString>

namespace qalvor {
class Database;
}

// The stored side of the class ranking and of the subject results sheet, in the attached cards
// database ("cards").
namespace qalvor::students {

struct RankedCard {
    qint64 num = 0; // the report-card row
    QString mtr;    // number in class
    QString nom;
    QString moy;    // the general average as stored
    QString ran;    // the rank given
};
// The report-card rows of the class (exact name), in reading order.
QList<RankedCard> classReportCards(const Database &db, const QString &className);
void writeRank(const Database &db, qint64 num, const QString &ran);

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
