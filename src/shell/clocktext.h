#pragma once

#include <QString>

class QDateTime;

namespace qalvor::shell {

// The status bar's date and time: weekday, day, month name and year, then " : " and the 24-hour
// time, e.g. "الاحد 5 مايو 2013 : 14:03:09".
QString clockText(const QDateTime &moment);

} // namespace qalvor::shell
