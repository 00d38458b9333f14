#pragma once

#include "students/coefficienttable.h"
#include "students/recomputation.h"

#include <QString>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// Loading the coefficient table into its panel and saving it back, with every stored average
// recomputed from the saved table.
namespace qalvor::students {

// The year's table; none when the year holds no row. Throws DatabaseError.
std::optional<CoefficientTable> loadCoefficientTable(YearDatabase &year);
// The default table of the year template; none when it holds no row. Throws DatabaseError.
std::optional<CoefficientTable> loadDefaultCoefficientTable(YearDatabase &year);

struct CoefficientSave {
    bool saved = false;
    QString message; // the refusal or failure shown with the error icon; empty once saved
    RecomputationCount count;
};
// Checks the boxes (chaining the bounds and emptying a refused lower bound, as the panel then shows
// them), writes the table (adding the year's row when it has none) and recomputes every marks row
// and report card with it, all in one transaction.
CoefficientSave saveCoefficientTable(YearDatabase &year, CoefficientTable &boxes,
                                     const RecomputationProgress &progress = {});

} // namespace qalvor::students
