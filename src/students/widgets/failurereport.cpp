/*
 * Splits a storage failure in two: error.what() goes to the log, the caller's text to the user.
 */
#include "students/widgets/failurereport.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/prompter.h"

namespace qalvor::students {

void reportFailure(AppContext &context, const QString &text, const DatabaseError &error)
{
    qWarning("students page: %s", error.what());
    context.prompter().error(text);
}

} // namespace qalvor::students
