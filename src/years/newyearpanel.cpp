/*
 * Works out, without writing anything, what the panel proposes and asks before a new year is
 * opened. openBalancesWarning turns the sheet's figures into one question; expectedNextYear,
 * proposedStart and lastDayOf supply the proposals; choiceRefusal and otherYearQuestion judge the
 * confirmed choice. The functions keep no state and show nothing themselves: each works on its
 * arguments alone and hands its result back to the caller.
 */
#include "years/newyearpanel.h"

#include "core/displaytext.h"
#include "core/money.h"
#include "core/settingsstorage.h"
#include "core/yearliststorage.h"
#include "ledger/amounts.h"
#include "years/newyeartexts.h"

namespace qalvor::years {
namespace {

using namespace newyeartexts;

const QString kNoExpectedYear = QStringLiteral("2030-2031");

Money figure(const QString &text)
{
    return ledger::storedAmount(text.trimmed());
}

} // namespace

QString openBalancesWarning(const OpenBalances &figures)
{
    // The figures are parsed only to be compared and netted; the teachers' lines below show the
    // sheet's own text, not the parsed amount.
    const Money t1 = figure(figures.teachersDues);
    const Money t2 = figure(figures.teachersDebts);
    const Money p = figure(figures.profit);
    const Money d = figure(figures.partnersDebit);
    const Money c = figure(figures.partnersCredit);
    const Money zero;

    QString teachers;
    if (t1 > zero)
        teachers = kTeachersDues + figures.teachersDues + kToPay;
    // When both teachers' figures are above zero, the debts line replaces the dues line.
    if (t2 > zero)
        teachers = kTeachersDebts + figures.teachersDebts + kToSettle;

    // The partners' balance against the profit, case by case; a later case replaces an earlier one.
    Money n;
    bool owedByPartners = false;
    // Keeps the size of x in n and its direction in owedByPartners. With profit 30 and debit 100,
    // x is 30 - 100 = -70, so n is 70 and the partners owe it; with profit 100 and debit 30, the
    // same 70 is due to them.
    const auto settle = [&](Money x, bool positiveOwedByPartners) {
        n = x > zero ? x : -x;
        owedByPartners = (x > zero) == positiveOwedByPartners;
    };
    // A loss adds to what the partners owe: profit -30 and debit 100 give 130. With neither a
    // debit nor a credit above zero no case applies, so a profit or loss alone raises no partners'
    // line.
    if (p <= zero && d > zero)
        settle(d - p, true);
    if (p >= zero && d > zero)
        settle(p - d, false);
    if (p <= zero && c > zero)
        settle(-p - c, true);
    if (p >= zero && c > zero)
        settle(p + c, false);

    if (t1 + t2 + n <= zero)
        return QString();
    const QChar lf(10);
    QString text = kWarningIntro + lf;
    if (t1 + t2 > zero)
        text += lf + teachers + lf;
    if (n > zero)
        text += lf + (owedByPartners ? kPartnersDebts + n.toText() + kToSettle : kPartnersDues + n.toText() + kToPay) + lf;
    return text + lf + kWarningClose;
}

QString expectedNextYear(const QList<CalendarYear> &calendar, const QString &pastYear)
{
    // One pass is enough only when the calendar lists the past year before its successor, since
    // firstYear is compared once pastSecond is known. A past year ending in 2026 is followed by
    // the row that starts in 2026; if several match, the last one wins.
    QString expected = kNoExpectedYear;
    std::optional<int> pastSecond;
    for (const CalendarYear &row : calendar) {
        if (row.name == pastYear)
            pastSecond = row.secondYear;
        if (pastSecond && row.firstYear == *pastSecond)
            expected = row.name;
    }
    return expected;
}

QDate proposedStart(const QDate &start, int firstCalendarYear)
{
    const QDate moved(firstCalendarYear, start.month(), start.day());
    // Only 29 February can become invalid by a change of year, so one day less always mends it.
    return moved.isValid() ? moved : QDate(firstCalendarYear, start.month(), start.day() - 1);
}

QDate lastDayOf(const QDate &firstDay)
{
    // Both ends count, which makes 365 days: 1 September 2025 ends on 31 August 2026, but 1
    // September 2027 ends on 30 August 2028 because of the leap day.
    return firstDay.addDays(364);
}

std::optional<QString> choiceRefusal(const NewYearChoice &choice, const std::optional<CalendarYear> &chosen,
                                     const std::optional<QList<YearListRow>> &yearList)
{
    if (choice.newYear.isEmpty())
        return kEnterNewYear;
    if (choice.newYear == choice.pastYear)
        return kSameYear;
    const QDate lastDay = lastDayOf(choice.firstDay);
    // Only the calendar year of the start is compared: 2025-2026 accepts any first day in 2025 or
    // 2026. A new year without a calendar row falls to the second test and gets the "too late"
    // message.
    const int y = choice.firstDay.year();
    if (chosen && chosen->firstYear > y)
        return kStartBefore + leftToRight(choice.newYear);
    if (!chosen || chosen->secondYear < y)
        return kStartAfter + leftToRight(choice.newYear);
    if (!lastDay.isValid() || choice.firstDay > lastDay)
        return kStartAfterEnd;
    // An unreadable year list cannot show the name free.
    if (!yearList)
        return kNewYearLive;
    // A row with the same name but another erased mark does not block: the name of an erased year
    // can be used again.
    for (const YearListRow &row : *yearList) {
        if (row.year == choice.newYear && row.erased == QLatin1String("0"))
            return kNewYearLive;
    }
    return std::nullopt;
}

QString otherYearQuestion(const NewYearChoice &choice)
{
    return kOtherYear1 + leftToRight(choice.pastYear) + kOtherYear2 + leftToRight(choice.newYear) + kOtherYear3
        + leftToRight(choice.expectedYear) + kOtherYear4;
}

} // namespace qalvor::years
