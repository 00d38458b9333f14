#pragma once

namespace qalvor {

class Database;

// The coefficient tables of a year database: Tcoffdevoirs (the year's) and Tcoffdevoirs1 (the copy a
// new year starts from).
enum class Coefficients { Current, Template };

// Adds the default row: test weights 1/1/1/1 and six appreciation ranges chained from 20 down.
void addDefaultCoefficients(const Database &db, Coefficients which);

} // namespace qalvor
