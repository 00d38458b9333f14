#include "years/backupcheckstorage.h"

#include "core/database.h"

#include <QSqlQuery>

namespace qalvor::years {
namespace {

// The check's single row "ok"; it stops at its first finding.
bool checkPasses(const Database &db, const QString &pragma)
{
    QSqlQuery query = db.run(QStringLiteral("PRAGMA %1(1)").arg(pragma));
    return query.next() && query.value(0).toString() == QLatin1String("ok") && !query.next();
}

} // namespace

bool passesQuickCheck(const Database &db)
{
    return checkPasses(db, QStringLiteral("quick_check"));
}

} // namespace qalvor::years
