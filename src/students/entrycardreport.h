#pragma once

#include "platform/reportregistry.h"

// The printed entry cards: "cartes", one card from the print table Tcarts, and "cartess", ten cards
// on one A4 page from Tcartes, with cut lines between them. Each card carries the institution, the
// school year, the photograph, the name, class, number and the serial as text and as a Code 128
// barcode. The photographs come with the rows as image bytes: one for the card, ten for the sheet in
// the order of its places.
namespace qalvor::students::cards {

reports::Definition cardReport();
reports::Definition sheetReport();

reports::Document cardLayout(const QString &name, const reports::ReportInput &input);
reports::Document sheetLayout(const QString &name, const reports::ReportInput &input);

} // namespace qalvor::students::cards
