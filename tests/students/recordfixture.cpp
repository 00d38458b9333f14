/*
 * Fills a fresh school year with rows by plain SQL and reads tables back as text lines that a test
 * can compare whole. Students, marks and absences go into the year's own tables, identity rows and
 * report cards into the attached cards database. The writing methods can be const because they
 * change the database behind the reference and no field of the struct.
 */
#include "recordfixture.h"

#include "classes/classstorage.h"
#include "core/database.h"
#include "core/yeardatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::test::recordfixture {

QStringList rowsOf(const Database &db, const QString &select)
{
    QStringList out;
    QSqlQuery query = db.run(select);
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i)
            cells << query.value(i).toString();
        out << cells.join(u'|');
    }
    // The queries carry no ORDER BY, so sorting makes the result independent of storage order. It
    // is a text sort: "10|x" comes before "2|x".
    out.sort();
    return out;
}

// db refers to a database reached through context, and context comes from folder, so the header
// must keep these three fields in that order.
Year::Year()
    : db(context->year().withCards())
{
    classA = classes::insertClass(db, "A");
    classB = classes::insertClass(db, "B");
    classes::setClassState(db, classes::insertClass(db, "C"), "0");
}

qint64 Year::student(const Student &s) const
{
    // The returned key is the row's aut, by which tests find the student again after the number or
    // name has changed.
    return db.insert("INSERT INTO Tetudiants (cla, num, nom, pho, sex, tel, adr, ser, dat, act) "
                     "VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?)",
                     {s.cla, s.num, s.nom, s.pho, s.sex, s.tel, s.ser, s.dat, s.act});
}

void Year::identity(const QString &ser, const QString &cla, const QString &num) const
{
    db.run("INSERT INTO cards.Tnni (ser, nni, liu, dat, cla, num, nom, ncla) VALUES (?, '77', 'Oran', '1.1.2005', ?, ?, "
           "'x', 0)",
           {ser, cla, num});
}

void Year::mark(const QString &cla, const QString &num, const QString &mat) const
{
    db.run("INSERT INTO Tnotes (cla, num, mat, de1) VALUES (?, ?, ?, '15')", {cla, num, mat});
}

void Year::absence(const QString &cla, const QString &num) const
{
    db.run("INSERT INTO Tabsences (cla, num, dat, hr1, hr2, nbr) VALUES (?, ?, '2012-10-02', '08', '10', '2')",
           {cla, num});
}

void Year::reportCard(const QString &cla, const QString &mtr, const QString &ser) const
{
    db.run("INSERT INTO cards.Tbulletin (numm, cla, mtr, ser) VALUES (0, ?, ?, ?)", {cla, mtr, ser});
}

void Year::setNextDeleted(long long nes) const
{
    // Without a WHERE clause this sets nes in every row of Tseries.
    db.run("UPDATE Tseries SET nes = ?", {nes});
}

QStringList Year::marks() const
{
    return rowsOf(db, "SELECT cla, num, mat FROM Tnotes");
}

QStringList Year::absences() const
{
    return rowsOf(db, "SELECT cla, num FROM Tabsences");
}

QStringList Year::reportCards() const
{
    return rowsOf(db, "SELECT cla, mtr, numm, ser FROM cards.Tbulletin");
}

QStringList Year::identities() const
{
    return rowsOf(db, "SELECT ser, cla, num, ncla FROM cards.Tnni");
}

QStringList Year::everything() const
{
    QStringList all;
    // Each table name goes in ahead of its rows, so equal rows in two tables cannot be mistaken
    // for each other.
    for (const QString table : {"Tetudiants", "Tnotes", "Tabsences", "Tseries", "cards.Tbulletin", "cards.Tnni"})
        all << table << rowsOf(db, "SELECT * FROM " + table);
    return all;
}

} // namespace qalvor::test::recordfixture
