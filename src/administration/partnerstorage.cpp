/*
 * Reads and writes the partner rows of Tpartenaires through Database. The rows are addressed by
 * two keys: the register functions use the row key aut, while the cards and the statement lock use
 * the partner number mtr. addPartner ties the two together by giving a new row its own aut as mtr.
 * The statement lock lives in the same row as two columns, act for the flag and mot for the
 * password's stored form.
 */
#include "administration/partnerstorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QSqlQuery>

namespace qalvor::administration {

QList<PartnerRecord> listPartners(const Database &db)
{
    QList<PartnerRecord> partners;
    // The values are read by position, so the column order here must match both the indexes below
    // and the field order of PartnerRecord.
    QSqlQuery query = db.run(QStringLiteral("SELECT aut, nom, pou, tel FROM Tpartenaires")
                             + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tpartenaires")));
    while (query.next()) {
        partners.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString()});
    }
    return partners;
}

qint64 addPartner(const Database &db, const QString &nom, const QString &pou, const QString &tel)
{
    // act starts at '0', which cardOf and statementLock read as not protected.
    const qint64 aut = db.insert(QStringLiteral("INSERT INTO Tpartenaires (nom, pou, tel, act) VALUES (?, ?, ?, '0')"),
                                 {nom, pou, tel});
    // The key exists only once the row is inserted, so the number needs a second statement: a row
    // stored with aut 12 gets mtr 12, and partnerCard then finds it by 12.
    db.run(QStringLiteral("UPDATE Tpartenaires SET mtr = aut WHERE aut = ?"), {aut});
    return aut;
}

bool updatePartner(const Database &db, qint64 aut, const QString &nom, const QString &pou, const QString &tel)
{
    // The answer comes from the count of changed rows: an unknown key changes 0 rows and gives
    // false. The number, flag and password are not touched.
    return db.run(QStringLiteral("UPDATE Tpartenaires SET nom = ?, pou = ?, tel = ? WHERE aut = ?"), {nom, pou, tel, aut})
               .numRowsAffected()
        > 0;
}

namespace {

const QString kCardColumns = QStringLiteral("SELECT mtr, nom, pou, tel, act FROM Tpartenaires");

// Reads the row the query stands on, so next() must have succeeded first. The columns follow
// kCardColumns by position. act is trimmed before the comparison: " 1 " means protected, while
// "0", blank or null means not.
PartnerCard cardOf(const QSqlQuery &query)
{
    return {query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(), query.value(3).toString(),
            query.value(4).toString().trimmed() == QLatin1String("1")};
}

} // namespace

QList<PartnerCard> partnerCards(const Database &db)
{
    QList<PartnerCard> cards;
    QSqlQuery query = db.run(kCardColumns + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tpartenaires")));
    while (query.next())
        cards.append(cardOf(query));
    return cards;
}

std::optional<PartnerCard> partnerCard(const Database &db, qint64 mtr)
{
    // Several rows may share a number. The ordering stands before LIMIT 1, so the first in reading
    // order is taken rather than an arbitrary one.
    QSqlQuery query = db.run(kCardColumns + QStringLiteral(" WHERE mtr = ?")
                                 + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tpartenaires"))
                                 + QStringLiteral(" LIMIT 1"),
                             {mtr});
    if (!query.next())
        return std::nullopt;
    return cardOf(query);
}

std::optional<StatementLock> statementLock(const Database &db, qint64 mtr)
{
    // Same ordering and limit as partnerCard, so both answer from the same row when a number
    // occurs twice.
    QSqlQuery query = db.run(QStringLiteral("SELECT act, mot FROM Tpartenaires WHERE mtr = ?")
                                 + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tpartenaires"))
                                 + QStringLiteral(" LIMIT 1"),
                             {mtr});
    if (!query.next())
        return std::nullopt;
    return StatementLock{query.value(0).toString().trimmed() == QLatin1String("1"), query.value(1).toString()};
}

void writeStatementLock(const Database &db, qint64 mtr, bool protectedStatement, const std::optional<QString> &hash)
{
    const QString act = protectedStatement ? QStringLiteral("1") : QStringLiteral("0");
    // Without a hash mot is left alone, so the flag can be switched off and on again without
    // losing the password. An empty hash that is present is still written.
    if (hash)
        db.run(QStringLiteral("UPDATE Tpartenaires SET act = ?, mot = ? WHERE mtr = ?"), {act, *hash, mtr});
    else
        db.run(QStringLiteral("UPDATE Tpartenaires SET act = ? WHERE mtr = ?"), {act, mtr});
}

} // namespace qalvor::administration
