#pragma once

#include "core/sharedtexts.h"
#include "core/yearliststorage.h"

#include <QStringList>

#include <optional>

namespace qalvor {
class AppContext;
} // namespace qalvor

namespace qalvor::shell {

// Kinds of the working year shown in status-bar panel 10.
using sharedtexts::kYearKindArchive;
using sharedtexts::kYearKindInUse;

// The years the start panel offers and the one in use.
struct YearChoice {
    QStringList years; // live years, in stored order
    QString inUse;     // empty when no live year is marked in use
};

// Erased years are left out; among the live years marked in use the last one wins.
YearChoice chooseYear(const QList<YearListRow> &rows);

// Kind of a year by the first row of that name; nothing when the list does not name it.
std::optional<QString> yearKind(const QList<YearListRow> &rows, const QString &year);

// The start panel's reading of the year list. `problem` says, for the user, why no year can be
// worked on; the panel then offers only its exit.
struct YearListReading {
    bool opened = false;
    QList<YearListRow> rows;
    YearChoice choice;
    QString problem;
};
YearListReading readYearChoice(const QString &folder);

// The start panel's count: the working year becomes `year`, its database is opened through the shared
// opener and its records counted, unless `counted` already holds them. `problem` is set, for the user,
// when the database cannot be read.
struct YearCount {
    qint64 total = 0;
    QString problem;
};
YearCount countWorkingYear(AppContext &context, const QString &year, std::optional<qint64> counted = std::nullopt);

// The same count read on a connection of its own, so that it may run away from the window's thread
// while the panel waits: the count kept at the last count when the file has not changed since, else
// counted and kept. Nothing when the file cannot be read or is due an upgrade, which the shared opener
// runs first (the count then follows it through countWorkingYear).
std::optional<qint64> countYearFileAsItStands(const QString &yearFile);

// At the program's end, the open year's count kept for the next start; counted again only when the
// year changed since its count was kept. A count that cannot be kept only costs the next start a count.
void keepCountForNextStart(AppContext &context);

} // namespace qalvor::shell
