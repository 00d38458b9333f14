#include "classes/subjectreferencestorage.h"

#include "core/database.h"
#include "core/schema.h"

#include <QString>

namespace qalvor::classes {

void renameSubjectReferences(const Database &db, const QString &className, const QString &oldName,
                             const QString &newName)
{
    for (const schema::Reference &reference : schema::references(schema::Names::Subject)) {
        // On each row only the first column holding the old name takes the new one (the report
        // card's blocks hold each subject once). From the last column to the first: each step looks
        // only at the columns before it, still as they were.
        for (qsizetype k = reference.columns.size() - 1; k >= 0; --k) {
            QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %2 = ?")
                              .arg(schema::qualifiedName(reference), reference.columns.at(k), reference.classColumn);
            QVariantList values{newName, className, oldName};
            for (qsizetype before = 0; before < k; ++before) {
                sql += QStringLiteral(" AND %1 IS NOT ?").arg(reference.columns.at(before));
                values.append(oldName);
            }
            db.run(sql, values);
        }
    }
}

} // namespace qalvor::classes
