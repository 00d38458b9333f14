#pragma once

#include "core/filesteps.h"

#include <QString>

#include <memory>

namespace qalvor {
class AppContext;
class Database;
class DatabaseError;
} // namespace qalvor

// What the archives page's operations share: their way into the year list, the check of the user's
// right, and the wording of a refusal with its reason.
namespace qalvor::years {

// Why the year list could not be read, for the user.
QString yearListProblem(const DatabaseError &error);
// The year list, open; when it cannot be read the office is told and nothing is returned.
std::unique_ptr<Database> openYearListOrTell(AppContext &context);

// Whether the logged-in user still holds the archives right, read again from the working year's
// users: a right taken away while the page was open no longer lets the user erase or replace files.
// When not, the office is told.
bool archivesRightHeldOrTell(AppContext &context);

// While an archived year is viewed, the office is told that this cannot be done; true then.
bool archiveModeRefused(AppContext &context);

// A message and, on its own line, the reason a step gave.
QString withReason(const QString &text, const filesteps::Result &result);
QString withReason(const QString &text, const QString &reason);

} // namespace qalvor::years
