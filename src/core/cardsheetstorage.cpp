/*
 * Builds SQL for the table Tcartes from its column names: one function seeds a row of empty texts,
 * another overwrites the lowest-rowid row through a schema alias, inserting that row first when
 * there is none.
 */
#include "core/cardsheetstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

namespace qalvor {

void addEmptyCardSheet(const Database &db)
{
    const schema::Table *cards = schema::findTable(schema::Kind::Cards, QStringLiteral("Tcartes"));
    // One quoted empty text per column, the last comma chopped: three columns would give '','',''.
    db.run(QStringLiteral("INSERT INTO Tcartes (%1) VALUES (%2)")
               .arg(schema::columnList(*cards), QStringLiteral("'',").repeated(int(cards->columns.size())).chopped(1)));
}

QString cardSheetTable()
{
    return QStringLiteral("Tcartes");
}

void writeCardSheet(const Database &db, const QString &schema, const QString &institution, const QString &year,
                    const QList<CardSheetPlace> &places)
{
    QStringList assignments{QStringLiteral("eco = ?"), QStringLiteral("ann = ?")};
    QVariantList values{institution, year};
    // Marks bind by position, so names and values are appended in the same order; two places give
    // cla1 to ser2 and ten values with eco and ann.
    for (int k = 1; k <= places.size(); ++k) {
        const CardSheetPlace &place = places.at(k - 1);
        for (const char *field : {"cla", "mtr", "nom", "ser"})
            assignments << QStringLiteral("%1%2 = ?").arg(QLatin1String(field)).arg(k);
        values << place.className << place.number << place.name << place.serial;
    }
    const QString table = schema + QStringLiteral(".Tcartes");
    // An UPDATE that matches no row succeeds and stores nothing, so a row must exist first.
    if (!db.firstRow(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" LIMIT 1")))
        db.run(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (eco) VALUES ('')"));
    db.run(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "))
               + QStringLiteral(" WHERE rowid = (SELECT rowid FROM ") + table + QStringLiteral(" ORDER BY rowid LIMIT 1)"),
           values);
}

} // namespace qalvor
