#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace qalvor {
class AppContext;
class Database;
} // namespace qalvor

namespace qalvor::years {

// The show of a bring tab: after the checks of readyToShow, reads the source year with `read` while
// it is the working year, then the receiving year the same way; the working year is back at the end,
// whatever happened. Nothing when refused or when a year cannot be read (the office is told).
bool showBothYears(AppContext &context, const QString &source, const QString &target,
                   const std::function<void(const Database &db, bool isSource)> &read);

template <class T>
std::optional<std::pair<T, T>> showBothYears(AppContext &context, const QString &source, const QString &target,
                                             const std::function<T(const Database &db)> &read)
{
    std::pair<T, T> shown;
    const bool ok = showBothYears(context, source, target, [&](const Database &db, bool isSource) {
        (isSource ? shown.first : shown.second) = read(db);
    });
    return ok ? std::optional(std::move(shown)) : std::nullopt;
}

// Reads a year while it is the working year, the working year back at the end; false when it cannot be
// read (the office is told).
bool readYear(AppContext &context, const QString &year, const std::function<void(const Database &db)> &read);

} // namespace qalvor::years
