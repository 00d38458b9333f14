#pragma once

#include <QString>

#include <optional>

namespace qalvor {
class AppContext;
}

// The year's decision of every student of the school, from his general average and the two marks
// typed on the annual report tab: "ناجح" at or above the pass mark, else "مطرود" at or below the
// expulsion mark, else "راسب"; an average never set (or no number) is "راسب".
namespace qalvor::administration {

struct DecisionRefusal {
    enum class Field { None, PassMark, ExpelMark };
    QString message;
    Field focus;
};

// Writes the decision of every report-card row of the school in one transaction. A user who no longer
// holds the administration right (read again from the year's users) and a mark that is not a number
// are refused with nothing written. Throws DatabaseError with nothing written.
std::optional<DecisionRefusal> writeAnnualDecisions(AppContext &context, const QString &passMark, const QString &expelMark);

} // namespace qalvor::administration
