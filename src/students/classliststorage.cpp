#include "students/classliststorage.h"

#include "core/database.h"

namespace qalvor::students {
namespace {

// An empty cell is stored as the empty text, as the grid shows it.
QString stored(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

void refillClassListPrint(const Database &db, const QString &cla, const ClassListPrintRows &rows)
{
    Transaction transaction(db);
    db.run(QStringLiteral("DELETE FROM cards.Tetudiants"));
    for (const ClassListPrintRow &row : rows)
        db.run(QStringLiteral("INSERT INTO cards.Tetudiants (cla, num, nom, ser, tel, adr) VALUES (?, ?, ?, ?, ?, ?)"),
               {stored(cla), stored(row.num), stored(row.nom), stored(row.ser), stored(row.tel), stored(row.adr)});
    transaction.commit();
}

QString classListPrintTable()
{
    // Written qualified, as in the statements above: the year database has a table of that name too.
    return QStringLiteral("cards.Tetudiants").section(u'.', 1);
}

} // namespace qalvor::students
