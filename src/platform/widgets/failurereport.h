#pragma once

#include <exception>

class QString;

namespace qalvor {

class Prompter;

// How every page tells the office that the storage failed: an error message in plain words, with
// the driver's details in the log only.
void reportFailure(Prompter &prompter, const QString &text, const std::exception &error);

} // namespace qalvor
