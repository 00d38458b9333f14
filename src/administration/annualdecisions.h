#pragma once

#include <QString>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// The year's decision of every student of the school, from his general average and the two marks
// typed on the annual report tab: "ناجح" at or above the pass mark, else "مطرود" at or below the
// expulsion mark, else "راسب"; an average never set (or no number) is "راسب".
namespace qalvor::administration {

struct DecisionRefusal {
    enum class Field { PassMark, ExpelMark };
    QString message;
    Field focus;
};

// Writes the decision of every report-card row of the school in one transaction. A mark that is not a
// number is refused with nothing written. Throws DatabaseError with nothing written.
std::optional<DecisionRefusal> writeAnnualDecisions(YearDatabase &year, const QString &passMark, const QString &expelMark);

} // namespace qalvor::administration
