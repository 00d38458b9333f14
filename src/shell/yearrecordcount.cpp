/*
 * Counts the rows of a fixed list of tables with a single SQL statement. Each table adds one
 * subquery, and the database does the adding, so only one number comes back.
 */
#include "shell/yearrecordcount.h"

#include "core/database.h"

#include <QStringList>

namespace qalvor {
namespace {

// The shared tables in the opener's order, without Tfonctionnaires and Tpayfonctionnaires.
const QStringList &countedTables()
{
    // Built on the first call and shared by later ones. The order does not affect the sum, but a
    // name listed twice would be counted twice. The names go into the SQL unquoted, so they must
    // stay plain identifiers.
    static const QStringList tables = {
        QStringLiteral("Tclasses"),        QStringLiteral("Tmatiers"),         QStringLiteral("Templois"),
        QStringLiteral("Tetudiants"),      QStringLiteral("Tseries"),          QStringLiteral("Tnotes"),
        QStringLiteral("Tcoffdevoirs"),    QStringLiteral("Tcoffdevoirs1"),    QStringLiteral("Tabsences"),
        QStringLiteral("Tprofesseurs"),    QStringLiteral("Tpresences"),       QStringLiteral("Tcodes"),
        QStringLiteral("Tcompteetudiants"), QStringLiteral("Trecus"),          QStringLiteral("Tcaisse"),
        QStringLiteral("Tjournal"),        QStringLiteral("Tpayprofesseurs"),  QStringLiteral("Tdepenses"),
        QStringLiteral("Tpartenaires"),    QStringLiteral("Tpaypartenaires"),  QStringLiteral("Tbank"),
        QStringLiteral("Tcontrolerecu"),   QStringLiteral("Tannees"),          QStringLiteral("Tutilisateurs"),
    };
    return tables;
}

} // namespace

qint64 countYearRecords(const Database &db)
{
    // Two tables would give "SELECT (SELECT count(*) FROM Tclasses) + (SELECT count(*) FROM
    // Tmatiers)". An empty table adds 0, not null, so it cannot blank the sum.
    QStringList parts;
    for (const QString &table : countedTables())
        parts << QStringLiteral("(SELECT count(*) FROM ") + table + u')';
    return db.value(QStringLiteral("SELECT ") + parts.join(QStringLiteral(" + "))).toLongLong();
}

} // namespace qalvor
