#include "students/entrycardstorage.h"

#include "core/cardsheetstorage.h"
#include "core/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace qalvor::students::cards::storage {

std::optional<CardStudent> studentByKey(const Database &db, qint64 aut)
{
    const auto row =
        db.firstRow(QStringLiteral("SELECT cla, num, nom, ser, sex, pho FROM Tetudiants WHERE aut = ? LIMIT 1"), {aut});
    if (!row)
        return std::nullopt;
    return CardStudent{row->value(0).toString(), row->value(1).toString(), row->value(2).toString(),
                       row->value(3).toString(), row->value(4).toString(), row->value(5).toByteArray()};
}

void replaceCard(const Database &db, const CardFields &card)
{
    db.run(QStringLiteral("DELETE FROM cards.Tcarts"));
    db.run(QStringLiteral("INSERT INTO cards.Tcarts (cla, num, dat, nom, tel, adr, ser, eta, ann) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {card.cla, card.num, card.enrolled.toString(Qt::ISODate), card.nom, card.tel, card.nni, card.ser,
            card.institution, card.year});
}

void writeSheet(const Database &db, const QString &institution, const QString &year, const QList<SheetPlace> &places)
{
    QList<CardSheetPlace> sheet;
    for (const SheetPlace &place : places)
        sheet.append({place.cla, place.num, place.nom, place.ser});
    writeCardSheet(db, QStringLiteral("cards"), institution, year, sheet);
}

} // namespace qalvor::students::cards::storage
