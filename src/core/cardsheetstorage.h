#pragma once

#include <QList>
#include <QString>

namespace qalvor {

class Database;

// The card sheet Tcartes of a cards database: a single row, every place empty, that printing updates.
void addEmptyCardSheet(const Database &db);

// The name of the card sheet table, for the report printed from it.
QString cardSheetTable();

// One place of the ten-card sheet.
struct CardSheetPlace {
    QString className;
    QString number;
    QString name;
    QString serial;
};
// Rewrites the single row of the card sheet in the attached cards database `schema`, every place from
// `places` (places beyond them empty), adding the row when the table has none.
void writeCardSheet(const Database &db, const QString &schema, const QString &institution, const QString &year,
                    const QList<CardSheetPlace> &places);

} // namespace qalvor
