#include "benchstorage.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QUuid>

#include <stdexcept>

namespace qalvor::bench::floor {
namespace {

QSqlQuery exec(const QString &name, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery query(QSqlDatabase::database(name, false));
    query.setForwardOnly(true);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw std::runtime_error(("plain SQLite: " + sql + ": " + query.lastError().text()).toStdString());
    return query;
}

// Reads every row, as a page filling its grid does.
void drain(QSqlQuery query)
{
    while (query.next())
        query.value(0);
}

// Reads every field of every row as text, as a report reads its rows.
void drainAll(QSqlQuery query)
{
    const int columns = query.record().count();
    while (query.next()) {
        for (int column = 0; column < columns; ++column)
            query.value(column).toString();
    }
}

// A statement prepared once and run for many rows.
class Prepared {
public:
    Prepared(const QString &name, const QString &sql)
        : m_query(QSqlDatabase::database(name, false))
        , m_sql(sql)
    {
        m_query.setForwardOnly(true);
        if (!m_query.prepare(sql))
            throw std::runtime_error(("plain SQLite: " + sql + ": " + m_query.lastError().text()).toStdString());
    }
    QSqlQuery &run(const QVariantList &values)
    {
        for (int i = 0; i < values.size(); ++i)
            m_query.bindValue(i, values.at(i));
        if (!m_query.exec())
            throw std::runtime_error(("plain SQLite: " + m_sql + ": " + m_query.lastError().text()).toStdString());
        return m_query;
    }

private:
    QSqlQuery m_query;
    QString m_sql;
};

// The figures of a report card: twenty subject blocks, then the general average and appreciations.
QString cardFigureColumns()
{
    QStringList columns;
    for (int k = 1; k <= 20; ++k) {
        for (const char *prefix : {"mat", "cof", "md", "e1", "e2", "e3", "mm"})
            columns << QString::fromLatin1(prefix) + QString::number(k);
    }
    columns << QStringLiteral("moy") << QStringLiteral("mena") << QStringLiteral("menf");
    return columns.join(u',');
}

} // namespace

PlainConnection::PlainConnection(const QString &yearFile, const QString &cardsFile)
    : m_name(QUuid::createUuid().toString())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(yearFile);
    if (!db.open())
        throw std::runtime_error("plain SQLite: cannot open the year");
    exec(m_name, QStringLiteral("PRAGMA synchronous=FULL"));
    exec(m_name, QStringLiteral("ATTACH DATABASE ? AS cards"), {cardsFile});
}

PlainConnection::~PlainConnection()
{
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

void PlainConnection::openYear()
{
    drain(exec(m_name, QStringLiteral("SELECT * FROM Tseries")));
    drain(exec(m_name, QStringLiteral("SELECT cla FROM Tclasses ORDER BY cla")));
}

void PlainConnection::classRoster(const QString &cla)
{
    drain(exec(m_name, QStringLiteral("SELECT aut, num, nom, ser, tel, adr FROM Tetudiants WHERE cla = ? ORDER BY aut"), {cla}));
}

void PlainConnection::studentMarks(const QString &cla, const QString &num)
{
    drain(exec(m_name, QStringLiteral("SELECT * FROM Tnotes WHERE cla = ? AND num = ?"), {cla, num}));
    drain(exec(m_name, QStringLiteral("SELECT * FROM Tmatiers WHERE cla = ?"), {cla}));
    drain(exec(m_name, QStringLiteral("SELECT * FROM Tcoffdevoirs")));
}

void PlainConnection::studentAccount(long long serial)
{
    drain(exec(m_name, QStringLiteral("SELECT * FROM Tetudiants WHERE CAST(ser AS INTEGER) = ? LIMIT 1"), {serial}));
    drainAll(exec(m_name, QStringLiteral("SELECT * FROM Tcompteetudiants WHERE CAST(ser AS INTEGER) = ? ORDER BY aut"), {serial}));
    drain(exec(m_name, QStringLiteral("SELECT rec FROM Trecus WHERE CAST(ser AS INTEGER) = ?"), {serial}));
    drain(exec(m_name, QStringLiteral("SELECT obs FROM cards.Trecus WHERE CAST(ser AS INTEGER) = ?"), {serial}));
}

void PlainConnection::receiptsOfPeriod(const QString &from, const QString &to)
{
    drainAll(exec(m_name, QStringLiteral("SELECT aut, rec, mon, ser, dat, cas FROM Trecus WHERE dat >= ? AND dat <= ?"), {from, to}));
}

void PlainConnection::owingOf(const QString &cla, const QString &month)
{
    drainAll(exec(m_name, QStringLiteral("SELECT aut, num, nom, ser, tel, adr FROM Tetudiants WHERE cla = ?"), {cla}));
    drain(exec(m_name, QStringLiteral("SELECT DISTINCT num FROM Tcompteetudiants WHERE cla = ? AND moi = ?"), {cla, month}));
}

void PlainConnection::syncedCommit(bool withCards)
{
    // A row added and taken away again in each file written: rewriting a row with the values it holds
    // would write no page at all, and a commit of one file costs fewer syncs than a commit of two.
    exec(m_name, QStringLiteral("BEGIN"));
    exec(m_name, QStringLiteral("INSERT INTO Tseries (rsv) VALUES ('')"));
    exec(m_name, QStringLiteral("DELETE FROM Tseries WHERE rowid = last_insert_rowid()"));
    if (withCards) {
        exec(m_name, QStringLiteral("INSERT INTO cards.Tcarts (cla) VALUES ('')"));
        exec(m_name, QStringLiteral("DELETE FROM cards.Tcarts WHERE rowid = last_insert_rowid()"));
    }
    exec(m_name, QStringLiteral("COMMIT"));
}

void PlainConnection::recomputeAll()
{
    // The recomputation's reads, every value of every column it reads, with its statements' shapes:
    // the coefficient table, the subjects, the marks rows and the report-card rows. It writes only
    // the rows whose figures changed, which in a repeated run are none: neither does this.
    QStringList coefficients;
    for (int i = 0; i <= 15; ++i)
        coefficients << QStringLiteral("cof%1").arg(i);
    for (const int i : {9, 12, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26})
        coefficients << QStringLiteral("tex%1").arg(i);
    QStringList marks{QStringLiteral("rowid"), QStringLiteral("cla"), QStringLiteral("num"), QStringLiteral("mat")};
    for (int i = 1; i <= 10; ++i)
        marks << QStringLiteral("de%1").arg(i);
    for (int i = 1; i <= 3; ++i)
        marks << QStringLiteral("ex%1").arg(i);
    marks << QStringLiteral("cof") << QStringLiteral("md") << QStringLiteral("mm") << QStringLiteral("tot");
    QStringList cards{QStringLiteral("num"), QStringLiteral("cla"), QStringLiteral("mtr")};
    for (int k = 1; k <= 20; ++k) {
        for (const char *prefix : {"mat", "cof", "md", "e1", "e2", "e3", "mm"})
            cards << QString::fromLatin1(prefix) + QString::number(k);
    }
    cards << QStringLiteral("moy") << QStringLiteral("mena") << QStringLiteral("menf");

    exec(m_name, QStringLiteral("BEGIN"));
    drainAll(exec(m_name, QStringLiteral("SELECT %1 FROM Tcoffdevoirs ORDER BY rowid LIMIT 1").arg(coefficients.join(u','))));
    drainAll(exec(m_name, QStringLiteral("SELECT aut, cla, mat, cof, nbr, nme FROM Tmatiers ORDER BY aut, rowid")));
    drainAll(exec(m_name, QStringLiteral("SELECT %1 FROM Tnotes ORDER BY rowid").arg(marks.join(u','))));
    drainAll(exec(m_name, QStringLiteral("SELECT %1 FROM cards.Tbulletin ORDER BY num").arg(cards.join(u','))));
    exec(m_name, QStringLiteral("COMMIT"));
}

void PlainConnection::classList(const QString &cla)
{
    exec(m_name, QStringLiteral("BEGIN"));
    exec(m_name, QStringLiteral("DELETE FROM cards.Tetudiants"));
    exec(m_name, QStringLiteral("INSERT INTO cards.Tetudiants (cla, num, nom, ser, tel, adr) "
                                "SELECT cla, num, nom, ser, tel, adr FROM Tetudiants WHERE cla = ? ORDER BY aut"),
         {cla});
    exec(m_name, QStringLiteral("COMMIT"));
    drain(exec(m_name, QStringLiteral("SELECT * FROM cards.Tetudiants")));
}

void PlainConnection::classCards(const QString &cla, const QString &today)
{
    QStringList coefficients;
    for (int i = 0; i <= 15; ++i)
        coefficients << QStringLiteral("cof%1").arg(i);
    for (int i : {9, 12, 15, 18, 19, 20, 21, 22, 23, 24, 25, 26})
        coefficients << QStringLiteral("tex%1").arg(i);
    drainAll(exec(m_name, QStringLiteral("SELECT %1 FROM Tcoffdevoirs ORDER BY rowid LIMIT 1").arg(coefficients.join(u','))));
    QSqlQuery number = exec(m_name, QStringLiteral("SELECT num FROM Tclasses WHERE cla = ? ORDER BY aut LIMIT 1"), {cla});
    const QVariant classNumber = number.next() ? number.value(0) : QVariant();

    exec(m_name, QStringLiteral("BEGIN"));
    struct Card {
        QVariant num, mtr, moy, mena, menf;
    };
    QList<Card> cards;
    QSqlQuery read = exec(m_name, QStringLiteral("SELECT num, cla, mtr, %1 FROM cards.Tbulletin WHERE cla = ? ORDER BY num")
                                      .arg(cardFigureColumns()),
                          {cla});
    const int columns = read.record().count();
    while (read.next()) {
        for (int column = 0; column < columns; ++column)
            read.value(column).toString();
        cards.append({read.value(0), read.value(2), read.value(columns - 3), read.value(columns - 2), read.value(columns - 1)});
    }
    Prepared absences(m_name, QStringLiteral("SELECT nbr FROM Tabsences WHERE cla = ? AND num = ?"));
    Prepared write(m_name, QStringLiteral("UPDATE cards.Tbulletin SET moy = ?, mena = ?, menf = ?, dat = ?, ran = ?, "
                                          "numm = ?, eco = ?, ann = ?, Abs = ? WHERE num = ?"));
    for (const Card &card : std::as_const(cards)) {
        QSqlQuery &hours = absences.run({cla, card.mtr});
        while (hours.next())
            hours.value(0).toString();
        write.run({card.moy, card.mena, card.menf, today, QString(), classNumber, QStringLiteral("eco"),
                   QStringLiteral("ann"), QStringLiteral("0"), card.num});
    }
    drainAll(exec(m_name, QStringLiteral("SELECT num, mtr, nom, moy FROM cards.Tbulletin WHERE cla = ? ORDER BY num"), {cla}));
    Prepared rank(m_name, QStringLiteral("UPDATE cards.Tbulletin SET ran = ? WHERE num = ?"));
    for (int i = 0; i < cards.size(); ++i)
        rank.run({QString::number(i + 1), cards.at(i).num});
    exec(m_name, QStringLiteral("COMMIT"));
    drainAll(exec(m_name, QStringLiteral("SELECT * FROM cards.Tbulletin WHERE numm = ? ORDER BY rowid"), {classNumber}));
}

void PlainConnection::yearMovement(const QString &from, const QString &to, const QString &cashIn)
{
    // The period's lines as the sums need them (aun, account and direction, amount), the lines before it,
    // then one block of whole lines for the grid's first screen.
    QSqlQuery lines = exec(m_name, QStringLiteral("SELECT aun, (CASE com WHEN 'a' THEN 0 WHEN 'b' THEN 1 WHEN 'c' THEN 2 "
                                                  "WHEN 'd' THEN 3 WHEN 'e' THEN 4 WHEN 'f' THEN 5 WHEN 'g' THEN 6 ELSE 7 END)"
                                                  " * 2 + (cas IS ?), mon FROM Tcaisse NOT INDEXED WHERE dat >= ? AND dat <= ? ORDER BY rowid"),
                           {cashIn, from, to});
    QVariantList firstAuns;
    while (lines.next()) {
        if (firstAuns.size() < 200)
            firstAuns << lines.value(0);
        lines.value(1);
        lines.value(2);
    }
    drain(exec(m_name, QStringLiteral("SELECT cas IS ?, mon FROM Tcaisse WHERE dat < ?"), {cashIn, from}));
    drain(exec(m_name, QStringLiteral("SELECT aun, aut, mem, mon, cod, dec, cas, dat, heu, ger, com FROM Tcaisse WHERE aun IN (%1)")
                           .arg(QStringLiteral("?,").repeated(firstAuns.size()).chopped(1)),
               firstAuns));
}

void PlainConnection::openTeacher(long long serial)
{
    QSqlQuery teacher = exec(m_name, QStringLiteral("SELECT aut, ser, nom, tel, mat, dat, adr, act FROM Tprofesseurs "
                                                    "WHERE act = '1' AND CAST(ser AS INTEGER) = ? ORDER BY rowid LIMIT 1"),
                             {serial});
    if (!teacher.next())
        throw std::runtime_error("plain SQLite: no teacher");
    const QString ser = teacher.value(1).toString();
    drainAll(exec(m_name, QStringLiteral("SELECT * FROM Tpresences WHERE ser = ? ORDER BY mois, rowid"), {ser}));
}

void PlainConnection::registerPeriod(const QString &ser, const QString &kind, const QString &from, const QString &to)
{
    drainAll(exec(m_name, QStringLiteral("SELECT * FROM Tpresences WHERE ser = ? AND cas = ? AND dat >= ? AND dat <= ? "
                                         "ORDER BY mois, rowid"),
                  {ser, kind, from, to}));
}

} // namespace qalvor::bench::floor
