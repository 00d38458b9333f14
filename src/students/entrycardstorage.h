#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace qalvor {
class Database;
}

// What the entry cards write into the cards database's print tables Tcarts
// (one card) and Tcartes (the ten-card sheet). The connection must have the cards database attached
// for the writes.
namespace qalvor::students::cards::storage {

// One card's fields as the panel shows them.
struct CardFields {
    QString cla;
    QString num;
    QDate enrolled;
    QString nom;
    QString tel;
    QString nni;
    QString ser;
    QString institution;
    QString year;
};
// Tcarts then holds this row alone.
void replaceCard(const Database &db, const CardFields &card);

// One place of the sheet: class, number, name, serial.
struct SheetPlace {
    QString cla;
    QString num;
    QString nom;
    QString ser;
};
// Rewrites every field of the single card sheet row, adding the row when the table has none.
void writeSheet(const Database &db, const QString &institution, const QString &year, const QList<SheetPlace> &places);

} // namespace qalvor::students::cards::storage
