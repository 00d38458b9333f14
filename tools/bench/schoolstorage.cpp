/*
 * Fills the generator's tables by direct inserts instead of going through the pages' logic. The
 * two bulk writers each open a transaction, prepare a statement once and run it for every row, so
 * a list of any length costs one commit. Values are bound by position, so the order in which a row
 * is put together must match its column list.
 */
#include "schoolstorage.h"

#include "core/database.h"

namespace qalvor::bench::storage {

void skipDiskSync(const Database &db)
{
    db.run(QStringLiteral("PRAGMA main.synchronous=OFF"));
    db.run(QStringLiteral("PRAGMA cards.synchronous=OFF"));
}

void addCode(const Database &db, int code, const QString &text, const QString &category, const QString &bankType)
{
    db.run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas, der) VALUES (?, ?, ?, ?)"), {code, text, category, bankType});
}

void addMarks(const Database &db, const QList<MarksRow> &rows, const QList<CardRow> &cards)
{
    Transaction transaction(db);
    Statement marks(db, QStringLiteral("INSERT INTO Tnotes (cla, num, mat, de1, de2, de3, de4, de5, de6, de7, de8, de9, "
                                       "de10, md, ex1, ex2, ex3, nom, ser, cof) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                       "?, ?, ?, ?, ?, ?, ?, ?)"));
    for (const MarksRow &row : rows) {
        // Three keys, ten tests, the average, three exams and three closing fields make the twenty
        // placeholders; a list of another length would shift the values after it.
        QVariantList values{row.cla, row.num, row.mat};
        for (const QString &mark : row.tests)
            values << mark;
        values << row.md;
        for (const QString &mark : row.exams)
            values << mark;
        values << row.nom << row.ser << row.cof;
        marks.run(values);
    }
    Statement card(db, QStringLiteral("INSERT INTO cards.Tbulletin (numm, cla, mtr, nom, ser) VALUES (?, ?, ?, ?, ?)"));
    for (const CardRow &row : cards)
        card.run({row.numm, row.cla, row.mtr, row.nom, row.ser});
    transaction.commit();
}

void addAbsences(const Database &db, const QList<AbsenceRow> &rows)
{
    Transaction transaction(db);
    Statement insert(db, QStringLiteral("INSERT INTO Tabsences (cla, num, nom, dat, hr1, hr2, nbr, mat, rem) "
                                        "VALUES (?, ?, ?, ?, ?, ?, 1, ?, '')"));
    for (const AbsenceRow &row : rows)
        insert.run({row.cla, row.num, row.nom, row.dat, row.hr1, row.hr2, row.mat});
    transaction.commit();
}

long long countRows(const Database &db, const QString &table)
{
    // A table name cannot be a bound parameter, so it is joined into the SQL text.
    return db.value(QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

} // namespace qalvor::bench::storage
