/*
 * Updates one report-card row, found by num, with a statement whose column list grows with the
 * optional fields. Column names and values are appended in step, because binding goes by position.
 */
#include "students/annualcardstorage.h"

#include "core/database.h"

#include <QStringList>
#include <QVariantList>

namespace qalvor::students {

void writeAnnualCard(const Database &db, const AnnualCardWrite &row)
{
    QStringList columns{QStringLiteral("moy"), QStringLiteral("mena"), QStringLiteral("menf"), QStringLiteral("dat"),
                        QStringLiteral("ran"), QStringLiteral("numm"), QStringLiteral("eco"), QStringLiteral("ann")};
    QVariantList values{row.moy, row.mena, row.menf, row.dat, row.ran, row.numm, row.eco, row.ann};
    if (row.abs) {
        columns << QStringLiteral("Abs");
        values << *row.abs;
    }
    // ser goes out only together with nom; set alone it is ignored.
    if (row.nom) {
        columns << QStringLiteral("nom") << QStringLiteral("ser");
        values << *row.nom << row.ser;
    }
    // A null QString would be bound as SQL NULL, so unset fields become empty text. num is added
    // after this loop, being the key and not a column to clear.
    for (QVariant &value : values) {
        if (value.toString().isNull())
            value = QStringLiteral("");
    }
    values << row.num;
    db.run(QStringLiteral("UPDATE cards.Tbulletin SET ") + columns.join(QStringLiteral(" = ?, "))
               + QStringLiteral(" = ? WHERE num = ?"),
           values);
}

} // namespace qalvor::students

namespace qalvor::students {
QString annualCardTable()
{
    return QStringLiteral("Tbulletin");
}
} // namespace qalvor::students
