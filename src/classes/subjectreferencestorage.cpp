#include "classes/subjectreferencestorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QString>
#include <QStringList>

namespace qalvor::classes {
namespace {

// The fields of report-card block k: subject, coefficient, tests average, the three exams, average.
QStringList blockFields(int k)
{
    const QString n = QString::number(k);
    return {QStringLiteral("mat") + n, QStringLiteral("cof") + n, QStringLiteral("md") + n, QStringLiteral("e1") + n,
            QStringLiteral("e2") + n, QStringLiteral("e3") + n, QStringLiteral("mm") + n};
}

} // namespace

void renameSubjectReferences(const Database &db, const QString &className, const QString &oldName,
                             const QString &newName)
{
    for (const schema::Reference &reference : schema::references(schema::Names::Subject)) {
        // On each row only the first column holding the old name takes the new one (the report
        // card's blocks hold each subject once). From the last column to the first: each step looks
        // only at the columns before it, still as they were.
        for (qsizetype k = reference.columns.size() - 1; k >= 0; --k) {
            QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?")
                              .arg(schema::qualifiedName(reference), reference.columns.at(k), reference.classColumn);
            QVariantList values{newName, className, oldName};
            for (qsizetype before = 0; before < k; ++before) {
                sql += QStringLiteral(" AND %1 IS NOT ?").arg(reference.columns.at(before));
                values.append(oldName);
            }
            db.run(sql, values);
        }
    }
}

void closeReportCardGap(const Database &db, const QString &className, int position)
{
    if (position < 1 || position > kMaxSubjects)
        return;
    QStringList assignments;
    for (int k = position; k < kMaxSubjects; ++k) {
        const QStringList to = blockFields(k);
        const QStringList from = blockFields(k + 1);
        for (int f = 0; f < to.size(); ++f)
            assignments << to.at(f) + QStringLiteral(" = ") + from.at(f);
    }
    for (const QString &field : blockFields(kMaxSubjects))
        assignments << field + QStringLiteral(" = NULL");
    // Every assignment reads the row as it was before the statement, so the blocks move as a whole.
    db.run(QStringLiteral("UPDATE cards.Tbulletin SET ") + assignments.join(QStringLiteral(", "))
               + QStringLiteral(" WHERE cla = ?"),
           {className});
}

} // namespace qalvor::classes
