#include "core/cardsheetstorage.h"

#include "core/database.h"
#include "core/schema.h"

namespace qalvor {

void addEmptyCardSheet(const Database &db)
{
    const schema::Table *cards = schema::findTable(schema::Kind::Cards, QStringLiteral("Tcartes"));
    db.run(QStringLiteral("INSERT INTO Tcartes (%1) VALUES (%2)")
               .arg(schema::columnList(*cards), QStringLiteral("'',").repeated(int(cards->columns.size())).chopped(1)));
}

} // namespace qalvor
