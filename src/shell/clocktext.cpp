/*
 * Builds the status bar's clock line from fixed Arabic name tables, so day and month names do not
 * follow the system's language.
 */
#include "shell/clocktext.h"

#include <QDateTime>

namespace qalvor::shell {
namespace {

// Sunday first, as the office counts the week.
QString weekdayName(int sundayBased)
{
    // Indexed from 0 while the argument runs from 1 to 7, so 1 reads the first name.
    static const char *const names[] = {"الاحد", "الاثنين", "الثلاثاء", "الاربعاء", "الخميس", "الجمعة", "السبت"};
    return QString::fromUtf8(names[sundayBased - 1]);
}

QString monthName(int month)
{
    static const char *const names[] = {"يناير", "فبراير", "مارس",   "ابريل",  "مايو",   "يونيو",
                                        "يوليو", "اغسطس",  "سبتمبر", "اكتوبر", "نوفمبر", "ديسمبر"};
    return QString::fromUtf8(names[month - 1]);
}

} // namespace

QString clockText(const QDateTime &moment)
{
    // The weekday below is shifted by remainder: Sunday gives 7 % 7 + 1 = 1, Saturday 6 % 7 + 1 =
    // 7.
    const QDate date = moment.date();
    // Qt counts Monday as 1 and Sunday as 7.
    const int sundayBased = date.dayOfWeek() % 7 + 1;
    return weekdayName(sundayBased) + u' ' + QString::number(date.day()) + u' ' + monthName(date.month()) + u' '
        + QString::number(date.year()).rightJustified(4, u'0') + QStringLiteral(" : ")
        + moment.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace qalvor::shell
