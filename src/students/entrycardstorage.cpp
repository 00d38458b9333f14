/*
 * Writes the print tables of the entry cards through the connection it is given. No transaction is
 * opened here, so the caller must open one around each call and commit it.
 */
#include "students/entrycardstorage.h"

#include "core/cardsheetstorage.h"
#include "core/database.h"

namespace qalvor::students::cards::storage {

void replaceCard(const Database &db, const CardFields &card)
{
    // The old row goes first so that the new one stands alone; the caller's transaction brings it
    // back if the insert fails.
    db.run(QStringLiteral("DELETE FROM cards.Tcarts"));
    // The values are bound by position, and nni goes into the column adr.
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
