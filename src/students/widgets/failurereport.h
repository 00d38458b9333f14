#pragma once

class QString;

namespace qalvor {
class AppContext;
class DatabaseError;
}

namespace qalvor::students {

// Tells the office that the storage failed, in plain words; the driver's details go to the log.
void reportFailure(AppContext &context, const QString &text, const DatabaseError &error);

} // namespace qalvor::students
