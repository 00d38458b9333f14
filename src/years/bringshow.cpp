/*
 * Runs a caller's read on a year while a WorkingYearSwitch makes it the working year, and turns a
 * database error into a message and false.
 */
#include "years/bringshow.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/prompter.h"
#include "years/yearstexts.h"
#include "years/yearswitch.h"

namespace qalvor::years {

bool readYear(AppContext &context, const QString &year, const std::function<void(const Database &db)> &read)
{
    try {
        // Declared inside the try, so a failed switch is caught too, and the switch has ended
        // before the message is shown.
        WorkingYearSwitch to(context, year);
        read(to.db());
        return true;
    } catch (const DatabaseError &error) {
        qWarning("bring: reading %s: %s", qPrintable(year), error.what());
        context.prompter().error(userMessage(error, texts::kSourceUnreadable.arg(leftToRight(year))));
        return false;
    }
}

bool showBothYears(AppContext &context, const QString &source, const QString &target,
                   const std::function<void(const Database &db, bool isSource)> &read)
{
    if (!readyToShow(context, source))
        return false;
    // A source year that fails skips the receiving year, so the office gets one message, not two.
    return readYear(context, source, [&read](const Database &db) { read(db, true); })
        && readYear(context, target, [&read](const Database &db) { read(db, false); });
}

} // namespace qalvor::years
