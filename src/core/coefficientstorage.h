#pragma once

#include <QString>

#include <array>
#include <optional>

namespace qalvor {

class Database;

// The coefficient tables of a year database: Tcoffdevoirs (the year's) and Tcoffdevoirs1 (the copy a
// new year starts from).
enum class Coefficients { Current, Template };

// Adds the default row: test weights 1/1/1/1 and six appreciation ranges chained from 20 down.
void addDefaultCoefficients(const Database &db, Coefficients which);

// The 28 boxes of a coefficient table as stored: cof0..cof15, then the six Arabic and the six French
// appreciations.
using CoefficientBoxes = std::array<QString, 28>;
// The table's first row, if it has one.
std::optional<CoefficientBoxes> coefficientBoxes(const Database &db, Coefficients which);
// Writes the year's table: its first row, or a new row when it has none.
void writeCurrentCoefficients(const Database &db, const CoefficientBoxes &boxes);
// Copies the first row of the year's table of another schema of the connection (the past year of a
// new year), every column by position; throws DatabaseError when it has no row.
void copyCurrentCoefficients(const Database &db, const QString &fromSchema);

} // namespace qalvor
