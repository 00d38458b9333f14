/*
 * Carries a class's new name into the columns that the schema lists as references to a class.
 */
#include "classes/classreferencestorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QString>

namespace qalvor::classes {

void renameClassReferences(const Database &db, const QString &oldName, const QString &newName)
{
    for (const schema::Reference &reference : schema::references(schema::Names::Class)) {
        for (const QString &column : reference.columns) {
            // The new name is bound first, for SET, and the old one second, for WHERE.
            db.run(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(schema::qualifiedName(reference), column),
                   {newName, oldName});
        }
    }
}

} // namespace qalvor::classes
