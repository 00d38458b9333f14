/*
 * Turns the stored general averages into decision words and writes them back as one set. The
 * user's right is checked first, then the pass mark, then the expulsion mark, and the transaction
 * opens only after all three hold. The averages are read inside that transaction and the decisions
 * collected in full before the write.
 */
#include "administration/annualdecisions.h"

#include "administration/administrationtexts.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/numberreading.h"
#include "core/rightcheck.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "students/reportcardstorage.h"

namespace qalvor::administration {
namespace {

QString decide(const std::optional<DecimalNumber> &average, const DecimalNumber &pass, const DecimalNumber &expel)
{
    if (!average)
        return texts::kFailed;
    // Passing is tested first and so wins when the marks overlap: with pass 10 and expulsion 12,
    // an average of 11 passes. With pass 10 and expulsion 7, 7 is expelled and 8 fails.
    if (compareValues(*average, pass) >= 0)
        return texts::kPassed;
    if (compareValues(*average, expel) <= 0)
        return texts::kExpelled;
    return texts::kFailed;
}

} // namespace

std::optional<DecisionRefusal> writeAnnualDecisions(AppContext &context, const QString &passMark, const QString &expelMark)
{
    if (!rightHeld(context, Session::RightAdministration))
        return DecisionRefusal{sharedtexts::kDenied, DecisionRefusal::Field::None};
    const Database &db = context.year().withCards();
    const auto pass = readNumber(passMark);
    if (!pass)
        return DecisionRefusal{texts::kEnterPassMark, DecisionRefusal::Field::PassMark};
    const auto expel = readNumber(expelMark);
    if (!expel)
        return DecisionRefusal{texts::kEnterExpelMark, DecisionRefusal::Field::ExpelMark};
    Transaction transaction(db);
    std::vector<std::pair<qint64, QString>> decisions;
    for (const students::GeneralAverage &row : students::generalAverages(db))
        decisions.emplace_back(row.num, decide(readNumber(row.moy), *pass, *expel));
    students::writeDecisions(db, decisions);
    transaction.commit();
    return std::nullopt;
}

} // namespace qalvor::administration
