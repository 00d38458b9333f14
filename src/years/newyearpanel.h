#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
struct CalendarYear;
struct YearListRow;
} // namespace qalvor

// What the new-year panel of the balance sheet decides before anything is written: the warning about
// balances still open, the expected next year, the proposed dates and the checks of the confirmation.
namespace qalvor::years {

// The balance sheet's figures the warning reads, each as the sheet shows it; a text that is not a
// number counts as 0.
struct OpenBalances {
    QString teachersDues;   // still owed to the teachers
    QString teachersDebts;  // owed by the teachers
    QString profit;         // negative for a loss
    QString partnersDebit;  // owed by the partners
    QString partnersCredit; // owed to the partners
};
// The question to ask before the panel opens; empty when no balance is open.
QString openBalancesWarning(const OpenBalances &figures);

// The year the calendar gives after the past year; "2030-2031" when it gives none.
QString expectedNextYear(const QList<CalendarYear> &calendar, const QString &pastYear);
// The start date moved to the chosen year's first calendar year, keeping day and month (28 February
// for a 29th in a year without it).
QDate proposedStart(const QDate &start, int firstCalendarYear);
// A school year ends 364 days after its first day.
QDate lastDayOf(const QDate &firstDay);

struct NewYearChoice {
    QString pastYear;     // the working year when the panel opened
    QString newYear;      // chosen from the calendar
    QString expectedYear; // as the panel proposed it
    QDate firstDay;
};
// The first check the choice fails, as its message; nothing when it passes. `chosen` is the new
// year's calendar row; `yearList` the year list's rows, none when it could not be read.
std::optional<QString> choiceRefusal(const NewYearChoice &choice, const std::optional<CalendarYear> &chosen,
                                     const std::optional<QList<YearListRow>> &yearList);
// The question asked when the new year is not the expected one.
QString otherYearQuestion(const NewYearChoice &choice);

} // namespace qalvor::years
