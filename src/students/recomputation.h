#pragma once

#include <QString>

#include <functional>

namespace qalvor {
class Database;
}

// Brings the stored figures into line with the marks rule and the stored coefficient table: every marks
// row gets its tests average, subject average and total again (with the subject's current
// coefficient), and every report-card row its blocks from the class's current subjects, its general
// average and its appreciation. Rows whose figures do not change are not written, so a second run
// writes nothing.
namespace qalvor::students {

// Called with (0, N) when the report cards begin and (c, N) after the c-th of N.
using RecomputationProgress = std::function<void(int done, int total)>;

struct RecomputationCount {
    int marksRows = 0;        // marks rows rewritten
    int reportCards = 0;      // report-card rows seen
    int reportCardsChanged = 0;
};

// The whole year, or one class when a name is given. Runs inside one transaction (a savepoint when the
// caller holds one); the cards database must be attached. Throws DatabaseError, having written nothing.
RecomputationCount recomputeAverages(const Database &db, const QString &className = QString(),
                                     const RecomputationProgress &progress = {});

// The texts of the progress strip.
QString recomputationCountText(int total);
QString recomputationEndText(int total);

} // namespace qalvor::students
