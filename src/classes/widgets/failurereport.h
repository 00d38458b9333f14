#pragma once

class QString;

namespace qalvor {
class AppContext;
class DatabaseError;
}

// How the classes page tells the office that the storage failed: an error message in plain words,
// with the driver's details in the log.
namespace qalvor::classes {

// Shows the database layer's own words when it has them (a busy file, a text it cannot store, a
// refused commit), else the page's text.
void reportFailure(AppContext &context, const QString &text, const DatabaseError &error);
// The working year's cards database cannot be opened, so nothing was changed.
void reportCardsUnavailable(AppContext &context);

} // namespace qalvor::classes
