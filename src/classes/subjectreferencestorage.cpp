#include "classes/subjectreferencestorage.h"

#include "core/database.h"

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
    db.run(QStringLiteral("UPDATE Tnotes SET mat = ? WHERE cla = ? AND mat = ?"), {newName, className, oldName});
    // From the last block to the first: each step looks only at the blocks before it, still as they
    // were, so on each card only the first block holding the old name takes the new one.
    for (int k = kMaxSubjects; k >= 1; --k) {
        QString sql = QStringLiteral("UPDATE cards.Tbulletin SET mat%1 = ? WHERE cla = ? AND mat%1 = ?").arg(k);
        QVariantList values{newName, className, oldName};
        for (int before = 1; before < k; ++before) {
            sql += QStringLiteral(" AND mat%1 IS NOT ?").arg(before);
            values.append(oldName);
        }
        db.run(sql, values);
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
