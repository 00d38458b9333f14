/*
 * Replaces the content of the staging table cards.Tnotesmat with the rows of one printed subject,
 * repeating class, subject and teacher on each. Column names and values are built separately and
 * must keep the same order.
 */
#include "students/subjectresultsstorage.h"

#include "core/database.h"

#include <QSqlQuery>
#include <QStringList>

namespace qalvor::students {
namespace {

// An empty cell is stored as the empty text, as the grid shows it.
QVariant stored(const QString &text)
{
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

} // namespace

void refillSubjectResults(const Database &db, const QString &cla, const QString &mat, const QString &pro,
                          const QList<SubjectResultsRow> &rows)
{
    QStringList columns{QStringLiteral("cla"), QStringLiteral("mat"), QStringLiteral("pro"), QStringLiteral("num"),
                        QStringLiteral("nom"), QStringLiteral("cof")};
    for (int i = 1; i <= 10; ++i)
        columns << QStringLiteral("dv%1").arg(i);
    columns << QStringLiteral("mdv") << QStringLiteral("ex1") << QStringLiteral("ex2") << QStringLiteral("ex3")
            << QStringLiteral("mmt") << QStringLiteral("tot");
    // One placeholder per column: 22 question marks, with the final comma chopped off.
    const QString insert = QStringLiteral("INSERT INTO cards.Tnotesmat (%1) VALUES (%2)")
                               .arg(columns.join(u','), QStringLiteral("?,").repeated(columns.size()).chopped(1));
    // Deleting and refilling share one transaction, so the new rows replace the old ones together
    // at the commit.
    Transaction transaction(db);
    db.run(QStringLiteral("DELETE FROM cards.Tnotesmat"));
    for (const SubjectResultsRow &row : rows) {
        QVariantList values{stored(cla), stored(mat), stored(pro), stored(row.num), stored(row.nom), stored(row.cof)};
        // value() gives an empty text past the end of the list, so a row with fewer than ten tests
        // still fills its columns.
        for (int i = 0; i < 10; ++i)
            values << stored(row.tests.value(i));
        values << stored(row.mdv);
        for (int i = 0; i < 3; ++i)
            values << stored(row.exams.value(i));
        values << stored(row.mmt) << stored(row.tot);
        db.run(insert, values);
    }
    transaction.commit();
}

} // namespace qalvor::students
