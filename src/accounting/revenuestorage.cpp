/*
 * Reads the amounts of payments and expenses as texts and leaves the adding up to the caller. The
 * text in the column moi parts the registration lines from the month payments: one query leaves
 * them out, the other asks for them alone. Optional conditions are appended to the SQL together
 * with their values, because the placeholders are matched by position.
 */
#include "accounting/revenuestorage.h"

#include "core/bulkreader.h"
#include "core/database.h"

#include <QStringList>
#include <QVariantList>

namespace qalvor::accounting::storage {
namespace {

const QString kRegistration = QStringLiteral("التسجيل");

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// Equal amounts are kept as separate entries, so two payments of 500 still add up to 1000.
QList<QString> firstColumn(const Database &db, const QString &sql, const QVariantList &values)
{
    BulkReader rows(db, sql, values);
    QList<QString> texts;
    while (rows.next())
        texts << rows.text(0);
    return texts;
}

} // namespace

QList<PaymentLine> monthPayments(const Database &db, const QString &cla, const QList<int> &months)
{
    // Every class's payments are read in one pass over the table; the class index would only add a
    // lookup per row.
    QString sql = QStringLiteral("SELECT cla, mois, pay, COUNT(*) FROM Tcompteetudiants%1 WHERE moi IS NOT ?")
                      .arg(cla.isEmpty() ? QStringLiteral(" NOT INDEXED") : QString());
    // Answers the `IS NOT ?` above; unlike <>, that test also keeps a line whose moi is NULL.
    QVariantList values{kRegistration};
    if (!cla.isEmpty()) {
        sql += QStringLiteral(" AND cla = ?");
        values << cla;
    }
    if (!months.isEmpty()) {
        // One placeholder per month: for 9 and 10 the text is "IN (?,?)" and the values 9 and 10
        // follow.
        sql += QStringLiteral(" AND mois IN (%1)").arg(QStringList(months.size(), QStringLiteral("?")).join(u','));
        for (const int month : months)
            values << month;
    }
    // Three payments of 500 in one class and month come back as one line with a count of 3.
    BulkReader rows(db, sql + QStringLiteral(" GROUP BY cla, mois, pay"), values);
    QList<PaymentLine> lines;
    while (rows.next()) {
        PaymentLine line;
        rows.readText(0, line.cla);
        line.mois = rows.integer(1);
        rows.readText(2, line.pay);
        line.count = rows.integer(3);
        lines << line;
    }
    return lines;
}

QList<QString> registrationAmounts(const Database &db, const QDate &from, const QDate &to, const QString &cla,
                                   std::optional<int> month)
{
    QString sql = QStringLiteral("SELECT pay FROM Tcompteetudiants WHERE moi = ? AND dat >= ? AND dat <= ?");
    QVariantList values{kRegistration, isoDate(from), isoDate(to)};
    if (!cla.isEmpty()) {
        sql += QStringLiteral(" AND cla = ?");
        values << cla;
    }
    // Tests whether a month was given, not its value, so a month 0 would filter too.
    if (month) {
        sql += QStringLiteral(" AND mois = ?");
        values << *month;
    }
    return firstColumn(db, sql, values);
}

QList<QString> expenseAmounts(const Database &db, const QDate &from, const QDate &to)
{
    return firstColumn(db, QStringLiteral("SELECT mon FROM Tdepenses WHERE dat >= ? AND dat <= ?"),
                       {isoDate(from), isoDate(to)});
}

} // namespace qalvor::accounting::storage
