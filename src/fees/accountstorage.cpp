#include "fees/accountstorage.h"

#include "core/database.h"
#include "core/exactnumber.h"
#include "core/numberreading.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::fees {
namespace {

// The rows whose serial may match: equal texts, or equal values through the index on the value. The
// caller keeps those that serialMatches() accepts, since a stored "12abc" has the value 12 in SQL.
struct SerialCondition {
    QString sql;
    QVariantList values;
};

SerialCondition serialCondition(const QString &typed, const QString &column = QStringLiteral("ser"))
{
    if (const auto value = serialValue(typed))
        return {QStringLiteral("(%1 = ? OR CAST(%1 AS INTEGER) = ?)").arg(column), {typed, *value}};
    return {QStringLiteral("%1 = ?").arg(column), {typed}};
}

const QString kLineColumns = QStringLiteral("aut, ser, cla, fra, man, cas, rec, moi, mon, pay, res, dat");

AccountLine lineFrom(const QSqlQuery &query)
{
    AccountLine line;
    line.aut = query.value(0).toLongLong();
    QString *const fields[] = {&line.ser, &line.cla, &line.fra, &line.man, &line.cas, &line.rec,
                               &line.moi, &line.mon, &line.pay, &line.res, &line.dat};
    for (int i = 0; i < 11; ++i)
        *fields[i] = query.value(i + 1).toString();
    return line;
}

QList<AccountLine> linesWhere(const Database &db, const QString &typed, const QString &extra, const QVariantList &extraValues)
{
    const SerialCondition serial = serialCondition(typed);
    QSqlQuery query = db.run(QStringLiteral("SELECT ") + kLineColumns + QStringLiteral(" FROM Tcompteetudiants WHERE ")
                                 + serial.sql + extra + QStringLiteral(" ORDER BY aut"),
                             serial.values + extraValues);
    QList<AccountLine> lines;
    while (query.next()) {
        AccountLine line = lineFrom(query);
        if (serialMatches(line.ser, typed))
            lines.append(std::move(line));
    }
    return lines;
}

} // namespace

std::optional<qint64> serialValue(const QString &serial)
{
    const QString trimmed = serial.trimmed();
    if (trimmed.isEmpty())
        return 0;
    const auto number = readNumber(trimmed);
    if (!number)
        return std::nullopt;
    const ExactNumber exact(*number);
    if (!exact.isWhole())
        return std::nullopt;
    return exact.wholePart();
}

bool serialMatches(const QString &stored, const QString &typed)
{
    if (stored == typed)
        return true;
    const auto typedValue = serialValue(typed);
    return typedValue && serialValue(stored) == typedValue;
}

std::optional<FoundStudent> studentBySerial(const Database &db, const QString &typed)
{
    const SerialCondition serial = serialCondition(typed);
    QSqlQuery query = db.run(QStringLiteral("SELECT ser, cla, num, nom, tel FROM Tetudiants WHERE ") + serial.sql
                                 + QStringLiteral(" AND CAST(num AS INTEGER) < 1000000 AND CAST(act AS INTEGER) = 1 "
                                                  "ORDER BY rowid"),
                             serial.values);
    while (query.next()) {
        FoundStudent student{query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                             query.value(3).toString(), query.value(4).toString()};
        if (serialMatches(student.ser, typed))
            return student;
    }
    return std::nullopt;
}

QList<PhoneHit> studentsByPhone(const Database &db, const QString &phone)
{
    QSqlQuery query = db.run(QStringLiteral("SELECT num, nom, ser, cla FROM Tetudiants WHERE tel = ? "
                                            "AND CAST(num AS INTEGER) < 1000000 ORDER BY rowid"),
                             {phone});
    QList<PhoneHit> hits;
    while (query.next())
        hits.append({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                     query.value(3).toString(), QString()});
    for (PhoneHit &hit : hits) {
        // The state of the last line whose serial has the same value as the student's.
        const auto value = serialValue(hit.ser);
        if (!value)
            continue;
        QSqlQuery lines = db.run(QStringLiteral("SELECT ser, cas FROM Tcompteetudiants WHERE CAST(ser AS INTEGER) = ? "
                                                "ORDER BY aut DESC"),
                                 {*value});
        while (lines.next()) {
            if (serialValue(lines.value(0).toString()) == value) {
                hit.state = lines.value(1).toString();
                break;
            }
        }
    }
    return hits;
}

Account accountOf(const Database &db, const QString &typedSerial, const QString &cla)
{
    Account account;
    account.lines = linesWhere(db, typedSerial, QString(), {});
    if (const auto fees = db.firstRow(QStringLiteral("SELECT fra, man FROM Tcompteetudiants WHERE cla = ? "
                                                     "ORDER BY aut DESC LIMIT 1"),
                                      {cla}))
        account.classFees = std::make_pair(fees->value(0).toString(), fees->value(1).toString());
    return account;
}

QList<AccountLine> receiptLinesOf(const Database &db, const QString &typedSerial, const QString &rec)
{
    return linesWhere(db, typedSerial, QStringLiteral(" AND rec = ?"), {rec});
}

StudentReceipts receiptsOf(const Database &db, const QString &typedSerial)
{
    const SerialCondition serial = serialCondition(typedSerial);
    QSqlQuery query = db.run(QStringLiteral("SELECT ser, rec FROM Trecus WHERE ") + serial.sql
                                 + QStringLiteral(" ORDER BY aut, rowid"),
                             serial.values);
    StudentReceipts receipts;
    ExactNumber largest;
    while (query.next()) {
        if (!serialMatches(query.value(0).toString(), typedSerial))
            continue;
        const QString rec = query.value(1).toString();
        receipts.numbers << rec;
        const ExactNumber value = ExactNumber::readLeading(rec);
        if (value > largest)
            largest = value;
    }
    if (!receipts.numbers.isEmpty())
        receipts.largest = largest.toText();
    return receipts;
}

QString lastRemark(const Database &db, const QString &typedSerial)
{
    const SerialCondition serial = serialCondition(typedSerial);
    QSqlQuery query = db.run(QStringLiteral("SELECT ser, obs FROM cards.Trecus WHERE ") + serial.sql
                                 + QStringLiteral(" ORDER BY rowid DESC"),
                             serial.values);
    while (query.next()) {
        if (serialMatches(query.value(0).toString(), typedSerial))
            return query.value(1).toString();
    }
    return QString();
}

} // namespace qalvor::fees
