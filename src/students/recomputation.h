#pragma once

#include <QString>

#include <functional>

namespace qalvor {
class Database;
}

// Brings the stored averages into line with the weights of the stored coefficient table. The marks
// pass gives every marks row with a part present its subject average and total again, from its stored
// tests average (never recomputed from the tests) and exams; a row with no part of a weight above 0 is
// left as it is. The card pass writes each of those subject averages into the first block of the
// student's report card that carries the subject, and the general average over the blocks it wrote,
// weighted by their coefficients; everything else on the card keeps its value, and a card that
// received nothing keeps its general average. Rows that do not change are not written, so a second
// run writes nothing.
namespace qalvor::students {

// Called with (0, N) when the report cards begin and (c, N) after the c-th of N.
using RecomputationProgress = std::function<void(int done, int total)>;

struct RecomputationCount {
    int marksRows = 0;        // marks rows rewritten
    int reportCards = 0;      // report-card rows seen
    int reportCardsChanged = 0;
};

// The whole year, or one class when a name is given: the class's marks rows and report-card blocks
// then first take the current coefficient of their subject, as a change on the classes page asks.
// Runs inside one transaction (a savepoint when the caller holds one); the cards database must be
// attached. Throws DatabaseError, having written nothing.
RecomputationCount recomputeAverages(const Database &db, const QString &className = QString(),
                                     const RecomputationProgress &progress = {});

// The texts of the progress strip.
QString recomputationCountText(int total);
QString recomputationEndText(int total);

} // namespace qalvor::students
