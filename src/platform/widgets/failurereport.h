#pragma once

#include <exception>

class QString;

namespace qalvor {

class Prompter;

// How every page tells the office that the storage failed: an error message in plain words, with
// the driver's details in the log only. A database failure shows the database layer's own words when
// it has them (a busy file, a text it cannot store, a refused commit), else the page's text.
void reportFailure(Prompter &prompter, const QString &text, const std::exception &error);

} // namespace qalvor
