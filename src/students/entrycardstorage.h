#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class Database;
}

// What the entry cards read of Tetudiants and write into the cards database's print tables Tcarts
// (one card) and Tcartes (the ten-card sheet). The connection must have the cards database attached
// for the writes.
namespace qalvor::students::cards::storage {

// A stored student as a card shows him.
struct CardStudent {
    QString cla;
    QString num;
    QString nom;
    QString ser;
    QString sex;
    QByteArray pho; // picture bytes, or "01" for none
};
std::optional<CardStudent> studentByKey(const Database &db, qint64 aut);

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
