#include "classes/classreferencestorage.h"

#include "core/database.h"

#include <QString>

namespace qalvor::classes {
namespace {

constexpr const char *kTablesNamingAClass[] = {
    "Tetudiants", "Tmatiers", "Tnotes", "Templois", "Tabsences", "Tpresences", "Tcompteetudiants", "Trecus",
    "cards.Tbulletin", "cards.Tnni",
};

} // namespace

void renameClassReferences(const Database &db, const QString &oldName, const QString &newName)
{
    for (const char *table : kTablesNamingAClass) {
        db.run(QStringLiteral("UPDATE %1 SET cla = ? WHERE cla = ?").arg(QLatin1String(table)),
               {newName, oldName});
    }
}

void setStudentsState(const Database &db, const QString &className, const QString &act)
{
    db.run(QStringLiteral("UPDATE Tetudiants SET act = ? WHERE cla = ?"), {act, className});
}

} // namespace qalvor::classes
