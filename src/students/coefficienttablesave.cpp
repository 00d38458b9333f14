/*
 * Loads the coefficient table for its panel and saves it together with the averages that depend on
 * it. A save checks the boxes before touching the database, then writes and recomputes in one
 * transaction.
 */
#include "students/coefficienttablesave.h"

#include "core/database.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "students/marksstorage.h"

namespace qalvor::students {

std::optional<CoefficientTable> loadCoefficientTable(YearDatabase &year)
{
    return storedCoefficientTable(year.cont1());
}

std::optional<CoefficientTable> loadDefaultCoefficientTable(YearDatabase &year)
{
    return defaultCoefficientTable(year.cont1());
}

CoefficientSave saveCoefficientTable(YearDatabase &year, CoefficientTable &boxes,
                                     const RecomputationProgress &progress)
{
    CoefficientSave result;
    // This call changes the caller's boxes even when it refuses them, so the panel should be
    // refreshed from them either way.
    result.message = checkCoefficientTable(boxes);
    if (!result.message.isEmpty())
        return result;
    try {
        // Attached before the transaction: a file cannot be attached inside one.
        const Database &db = year.withCards();
        Transaction transaction(db);
        writeCoefficientTable(db, boxes);
        // Runs after the table is written so that it uses the new weights; the empty class name
        // covers all classes.
        result.count = recomputeAverages(db, QString(), progress);
        transaction.commit();
        result.saved = true;
    } catch (const DatabaseError &error) {
        qWarning("coefficient table not saved: %s", error.what());
        result.message = userMessage(error, sharedtexts::kWriteFailed);
    }
    return result;
}

} // namespace qalvor::students
