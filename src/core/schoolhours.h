#pragma once

#include <QStringList>

#include <optional>

// The hours of the day that the absence and attendance registers are kept in.
namespace qalvor::schoolhours {

// The hours of the hour lists, in their order: "08" to "23", then "00", which stands for midnight at
// the end of the day.
const QStringList &hourTexts();
// The value of an hour of the lists, "00" counting as 24; none for any other text.
std::optional<int> hourValue(const QString &hour);

} // namespace qalvor::schoolhours
