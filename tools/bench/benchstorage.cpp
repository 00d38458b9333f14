/*
 * Runs school-data reads and writes as bare SQL over one connection, with the year's file as the
 * main database and the cards file attached as cards. The constructor calls reopen(), which must
 * have succeeded before another method touches m_db. Rows are read and dropped unless a later
 * statement in the same method needs them as parameters. Methods that write put their changes
 * between one BEGIN and one COMMIT, so a call pays for a single commit. The helpers at the top
 * build the long column lists that the recomputation and the report cards share.
 */
#include "benchstorage.h"

#include "core/schema.h"

#include <QStringList>

#include <stdexcept>
#include <utility>

namespace qalvor::bench::floor {
namespace {

using plain::Value;

// Both bounds are included: prefix "ex" with 1 and 3 gives "ex1,ex2,ex3". When first is above last
// the result is an empty string.
QString repeated(const char *prefix, int first, int last)
{
    QStringList columns;
    for (int n = first; n <= last; ++n)
        columns << QString::fromLatin1(prefix) + QString::number(n);
    return columns.join(u',');
}

// The figures of a report card: twenty subject blocks, then the general average and appreciations.
QString cardFigureColumns()
{
    QStringList columns;
    // Twenty blocks of seven names make 140 columns, and the three added after the loop bring the
    // list to 143. The order runs block by block: mat1, cof1, md1 up to mm1, then mat2.
    for (int k = 1; k <= 20; ++k) {
        for (const char *prefix : {"mat", "cof", "md", "e1", "e2", "e3", "mm"})
            columns << QString::fromLatin1(prefix) + QString::number(k);
    }
    columns << QStringLiteral("moy") << QStringLiteral("mena") << QStringLiteral("menf");
    return columns.join(u',');
}

QString coefficientColumns()
{
    // The first element already holds sixteen names joined by commas, cof0 to cof15, so the final
    // join only has to add the twelve tex columns behind it, 28 in all.
    QStringList columns{repeated("cof", 0, 15)};
    for (const int i : {9, 12, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26})
        columns << QStringLiteral("tex%1").arg(i);
    return columns.join(u',');
}

} // namespace

// The statements of a student's opening: the student by serial value, his identity, his marks, his
// class's subjects and the coefficients.
struct PlainConnection::StudentStatements {
    explicit StudentStatements(const plain::Connection &db)
        : student(db, QStringLiteral("SELECT cla, num, ser, aut, nom, sex, tel, adr, dat, act, pho FROM Tetudiants "
                                     "WHERE CAST(ser AS INTEGER) = ? ORDER BY rowid LIMIT 1"))
        , identity(db, QStringLiteral("SELECT liu, dat FROM cards.Tnni WHERE ser = ? AND CAST(num AS INTEGER) < 1000000 "
                                      "ORDER BY aut LIMIT 1"))
        , marks(db, QStringLiteral("SELECT * FROM Tnotes WHERE cla = ? AND num = ?"))
        , subjects(db, QStringLiteral("SELECT * FROM Tmatiers WHERE cla = ?"))
        , coefficients(db, QStringLiteral("SELECT * FROM Tcoffdevoirs"))
    {
    }
    // These statements belong to the connection they were made on and must be destroyed before it,
    // which is why reopen() drops them first.
    plain::Statement student;
    plain::Statement identity;
    plain::Statement marks;
    plain::Statement subjects;
    plain::Statement coefficients;
};

PlainConnection::PlainConnection(const QString &yearFile, const QString &cardsFile)
    : m_yearFile(yearFile)
    , m_cardsFile(cardsFile)
{
    reopen();
}

PlainConnection::~PlainConnection() = default;

void PlainConnection::reopen()
{
    // The kept statements go before their connection. The old connection is then closed before the
    // new one is made; assigning directly to m_db would build the new one while the old was still
    // open, and the two would overlap.
    m_student.reset();
    m_db.reset();
    m_db = std::make_unique<plain::Connection>(m_yearFile);
    // SQLite does not store the synchronous setting in the file, so it has to be given again on
    // every new connection.
    m_db->exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA");
    // The path is bound as a parameter, so quotes in a folder name need no escaping. ATTACH has to
    // stay outside a transaction.
    m_db->readAll(QStringLiteral("ATTACH DATABASE ? AS cards"), {m_cardsFile});
    // Each attached database has its own synchronous level, and the setting above was made before
    // cards existed on this connection.
    m_db->exec("PRAGMA cards.synchronous=EXTRA");
}

void PlainConnection::openYear()
{
    m_db->readAll(QStringLiteral("SELECT * FROM Tseries"));
    m_db->readAll(QStringLiteral("SELECT cla FROM Tclasses ORDER BY cla"));
}

void PlainConnection::countYear()
{
    // One statement adds up a scalar subquery per table: for tables A and B it reads SELECT
    // (SELECT count(*) FROM A) + (SELECT count(*) FROM B). Table names are placed in the text
    // because SQLite cannot bind an identifier.
    QStringList parts;
    for (const schema::Table &table : schema::yearTables())
        parts << QStringLiteral("(SELECT count(*) FROM %1)").arg(QString::fromLatin1(table.name));
    m_db->readAll(QStringLiteral("SELECT ") + parts.join(QStringLiteral(" + ")));
}

void PlainConnection::classRoster(const QString &cla)
{
    m_db->readAll(QStringLiteral("SELECT aut, num, nom, ser, tel, adr FROM Tetudiants WHERE cla = ? ORDER BY aut"), {cla});
}

void PlainConnection::openStudent(long long serial)
{
    // Only the first call after a reopen() pays for preparing the five statements; later calls
    // just run them again.
    if (!m_student)
        m_student = std::make_unique<StudentStatements>(*m_db);
    StudentStatements &s = *m_student;
    // The class, number and serial the other reads need.
    const QStringList key = s.student.firstCells({serial}, 3);
    // Without a matching row there are no cells to use as keys, and the at() calls below need all
    // three.
    if (key.size() < 3)
        throw std::runtime_error("plain SQLite: no student");
    // The student is found by the number his serial casts to, but Tnni is searched with the text
    // as stored: 123 finds a row holding '00123', and '00123' is what gets passed on.
    s.identity.run({key.at(2)});
    s.marks.run({key.at(0), key.at(1)});
    s.subjects.run({key.at(0)});
    s.coefficients.run({});
}

void PlainConnection::syncedCommit(bool withCards)
{
    // A row added and taken away again in each file written: rewriting a row with the values it holds
    // would write no page at all, and a commit of one file costs fewer syncs than a commit of two.
    m_db->exec("BEGIN; INSERT INTO Tseries (rsv) VALUES (''); DELETE FROM Tseries WHERE rowid = last_insert_rowid()");
    // last_insert_rowid() belongs to the whole connection, not to one file, so each DELETE must
    // directly follow its own INSERT. With both files changed, the COMMIT below covers the two
    // together.
    if (withCards)
        m_db->exec("INSERT INTO cards.Tcarts (cla) VALUES (''); DELETE FROM cards.Tcarts WHERE rowid = last_insert_rowid()");
    m_db->exec("COMMIT");
}

void PlainConnection::recomputeAfterChange(int marksRows, int reportCards)
{
    const QString marks = QStringLiteral("rowid, cla, num, mat, ") + repeated("de", 1, 10) + u',' + repeated("ex", 1, 3)
        + QStringLiteral(", cof, md, mm, tot");
    m_db->exec("BEGIN; UPDATE Tcoffdevoirs SET cof1 = cof1");
    m_db->readAll(QStringLiteral("SELECT %1 FROM Tcoffdevoirs ORDER BY rowid LIMIT 1").arg(coefficientColumns()));
    m_db->readAll(QStringLiteral("SELECT aut, cla, mat, cof, nbr, nme FROM Tmatiers ORDER BY aut, rowid"));
    m_db->readAll(QStringLiteral("SELECT %1 FROM Tnotes ORDER BY rowid").arg(marks));
    m_db->readAll(QStringLiteral("SELECT num, cla, mtr, %1 FROM cards.Tbulletin ORDER BY num").arg(cardFigureColumns()));
    plain::Statement markWrite(*m_db, QStringLiteral("UPDATE Tnotes SET md = ?, mm = ?, tot = ? WHERE rowid = ?"));
    // Rows are addressed by rowid from 1 up to marksRows. A rowid that holds no row updates
    // nothing, so the number of rows written equals the argument only while the ids have no gaps.
    // The card loop below follows the same rule.
    for (int row = 1; row <= marksRows; ++row)
        markWrite.run({"12.5", "13", "26", row});
    plain::Statement cardWrite(*m_db, QStringLiteral("UPDATE cards.Tbulletin SET md1 = ?, mm1 = ?, moy = ? WHERE rowid = ?"));
    for (int row = 1; row <= reportCards; ++row)
        cardWrite.run({"12.5", "13", "12.75", row});
    m_db->exec("COMMIT");
}

void PlainConnection::classList(const QString &cla)
{
    // Both files have a table named Tetudiants. SQLite looks up an unqualified name in the main
    // database before the attached ones, so the SELECT reads the year while the cards. prefix
    // sends the DELETE and INSERT to the staging copy. Dropping the prefix would empty the year's
    // students.
    m_db->exec("BEGIN; DELETE FROM cards.Tetudiants");
    m_db->readAll(QStringLiteral("INSERT INTO cards.Tetudiants (cla, num, nom, ser, tel, adr) "
                                 "SELECT cla, num, nom, ser, tel, adr FROM Tetudiants WHERE cla = ? ORDER BY aut"),
                  {cla});
    m_db->exec("COMMIT");
    m_db->readAll(QStringLiteral("SELECT * FROM cards.Tetudiants"));
}

void PlainConnection::classCards(const QString &cla, const QString &today)
{
    m_db->readAll(QStringLiteral("SELECT %1 FROM Tcoffdevoirs ORDER BY rowid LIMIT 1").arg(coefficientColumns()));
    // An unknown class gives an empty string here instead of an error, and the method carries on
    // with it.
    const QString classNumber =
        m_db->column(QStringLiteral("SELECT num FROM Tclasses WHERE cla = ? ORDER BY aut LIMIT 1"), {cla}).value(0);
    m_db->exec("BEGIN");
    const QStringList cards =
        m_db->column(QStringLiteral("SELECT num, cla, mtr, %1 FROM cards.Tbulletin WHERE cla = ? ORDER BY num").arg(cardFigureColumns()),
                     {cla});
    // Numbers and cards are paired by index, so both queries must keep the same WHERE and ORDER
    // BY, and both run inside the one transaction.
    const QStringList numbers = m_db->column(QStringLiteral("SELECT mtr FROM cards.Tbulletin WHERE cla = ? ORDER BY num"), {cla});
    plain::Statement absences(*m_db, QStringLiteral("SELECT nbr FROM Tabsences WHERE cla = ? AND num = ?"));
    plain::Statement write(*m_db, QStringLiteral("UPDATE cards.Tbulletin SET moy = moy, mena = mena, menf = menf, dat = ?, "
                                                 "ran = '', numm = ?, eco = 'eco', ann = 'ann', Abs = '0' WHERE num = ?"));
    for (int i = 0; i < cards.size(); ++i) {
        absences.run({cla, numbers.value(i)});
        write.run({today, classNumber, cards.at(i)});
    }
    m_db->readAll(QStringLiteral("SELECT num, mtr, nom, moy FROM cards.Tbulletin WHERE cla = ? ORDER BY num"), {cla});
    // A second pass writes ran as the position in num order: three cards get '1', '2' and '3'.
    // Each card is therefore updated twice before the commit.
    plain::Statement rank(*m_db, QStringLiteral("UPDATE cards.Tbulletin SET ran = ? WHERE num = ?"));
    for (int i = 0; i < cards.size(); ++i)
        rank.run({QString::number(i + 1), cards.at(i)});
    m_db->exec("COMMIT");
    // The cards are found by numm, which the first loop has just filled with classNumber, so this
    // read has to come after the updates.
    m_db->readAll(QStringLiteral("SELECT * FROM cards.Tbulletin WHERE numm = ? ORDER BY rowid"), {classNumber});
}

// The second column packs two facts into one number: the position of com times two, plus one when
// cas equals cashIn. A line with com 'c' and a matching cas gives 2 * 2 + 1 = 5, and an unlisted
// com gives 14 or 15. IS yields 0 or 1 even for a null cas, where = would make the whole sum null.
// NOT INDEXED keeps the scan on the table itself, already in rowid order.
void PlainConnection::yearMovement(const QString &from, const QString &to, const QString &cashIn)
{
    // The period's lines as the sums need them (aun, account and direction, amount), the lines before it,
    // then one block of whole lines for the grid's first screen.
    const QStringList auns = m_db->column(
        QStringLiteral("SELECT aun, (CASE com WHEN 'a' THEN 0 WHEN 'b' THEN 1 WHEN 'c' THEN 2 WHEN 'd' THEN 3 WHEN 'e' THEN 4 "
                       "WHEN 'f' THEN 5 WHEN 'g' THEN 6 ELSE 7 END) * 2 + (cas IS ?), mon FROM Tcaisse NOT INDEXED "
                       "WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
        {cashIn, from, to});
    m_db->readAll(QStringLiteral("SELECT cas IS ?, mon FROM Tcaisse WHERE dat < ?"), {cashIn, from});
    QList<Value> first;
    for (const QString &aun : auns.mid(0, 200))
        first << Value(aun);
    // A period without lines has no first screen to fetch. Otherwise the IN list gets one
    // placeholder per value, at most 200: three values give "?,?,?," and chopped(1) removes the
    // last comma.
    if (!first.isEmpty()) {
        m_db->readAll(QStringLiteral("SELECT aun, aut, mem, mon, cod, dec, cas, dat, heu, ger, com FROM Tcaisse WHERE aun IN (%1)")
                          .arg(QStringLiteral("?,").repeated(int(first.size())).chopped(1)),
                      first);
    }
}

void PlainConnection::movementPrint(const QString &from, const QString &to, int firstRows)
{
    // The period is bound twice below, first as the constants stored in dat1 and dat2 of each
    // copied row, then as the inclusive limits on dat. Rows go in by aun, so reading them back by
    // rowid returns them in that order.
    m_db->exec("BEGIN; DELETE FROM cards.Tcaisses");
    m_db->readAll(QStringLiteral("INSERT INTO cards.Tcaisses (dec, mon, dat, heu, ger, crp, cra, moe, mos, dif, dat1, dat2) "
                                 "SELECT mem, mon, dat, heu, ger, '0', '0', '0', '0', '0', ?, ? FROM Tcaisse NOT INDEXED "
                                 "WHERE dat >= ? AND dat <= ? ORDER BY aun"),
                  {from, to, from, to});
    m_db->exec("COMMIT");
    m_db->readAll(QStringLiteral("SELECT rowid, * FROM cards.Tcaisses ORDER BY rowid LIMIT ?"), {firstRows});
}

void PlainConnection::openTeacher(long long serial)
{
    // The cast lets a serial typed without leading zeros match. The stored text comes back as the
    // first column and is the key used for Tpresences.
    const QStringList ser = m_db->column(QStringLiteral("SELECT ser, aut, nom, tel, mat, dat, adr, act FROM Tprofesseurs "
                                                        "WHERE act = '1' AND CAST(ser AS INTEGER) = ? ORDER BY rowid LIMIT 1"),
                                         {serial});
    if (ser.isEmpty())
        throw std::runtime_error("plain SQLite: no teacher");
    m_db->readAll(QStringLiteral("SELECT * FROM Tpresences WHERE ser = ? ORDER BY mois, rowid"), {ser.first()});
}

void PlainConnection::registerPeriod(const QString &ser, const QString &kind, const QString &from, const QString &to)
{
    m_db->readAll(QStringLiteral("SELECT * FROM Tpresences WHERE ser = ? AND cas = ? AND dat >= ? AND dat <= ? ORDER BY mois, rowid"),
                  {ser, kind, from, to});
}

} // namespace qalvor::bench::floor
