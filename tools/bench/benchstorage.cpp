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

// Reads every value of every row, as a computation over the rows does.
void readAll(QSqlQuery query)
{
    const int columns = query.record().count();
    while (query.next()) {
        for (int i = 0; i < columns; ++i)
            query.value(i);
    }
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
    readAll(exec(m_name, QStringLiteral("SELECT %1 FROM Tcoffdevoirs ORDER BY rowid LIMIT 1").arg(coefficients.join(u','))));
    readAll(exec(m_name, QStringLiteral("SELECT aut, cla, mat, cof, nbr, nme FROM Tmatiers ORDER BY aut, rowid")));
    readAll(exec(m_name, QStringLiteral("SELECT %1 FROM Tnotes ORDER BY rowid").arg(marks.join(u','))));
    readAll(exec(m_name, QStringLiteral("SELECT %1 FROM cards.Tbulletin ORDER BY num").arg(cards.join(u','))));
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

void PlainConnection::yearMovement(const QString &from, const QString &to)
{
    drain(exec(m_name, QStringLiteral("SELECT * FROM Tcaisse WHERE dat BETWEEN ? AND ? ORDER BY aun"), {from, to}));
    drain(exec(m_name, QStringLiteral("SELECT cas, sum(mon) FROM Tcaisse WHERE dat < ? GROUP BY cas"), {from}));
}

} // namespace qalvor::bench::floor
