/*
 * Turns a teacher's stored register rows into lines sorted by kind, and into the cells and headers
 * of each kind's grid. registersOf and periodOf pass each storage row through lineOf and pick up
 * the last rate or amount in the same loop, because newestFirst then reorders the lines. cellsOf
 * and headersOf are two lists matched only by position, so a column added to one kind must go into
 * both at the same place.
 */
#include "teachers/registerview.h"

#include "core/exactnumber.h"
#include "core/yeardatabase.h"
#include "teachers/registerstorage.h"
#include "teachers/teachertexts.h"

#include <algorithm>

namespace qalvor::teachers::registers {
namespace {

// The date is parsed once here and the raw text is kept beside it, so shownDate can still show a
// text that does not parse.
Line lineOf(const storage::LineRow &row)
{
    return {row.aut, QDate::fromString(row.dat, Qt::ISODate), row.dat, row.cla, row.he1, row.he2,
            row.nbr, row.mon, row.moi, row.prm, row.rtr};
}

// Compares the code with what kindCode gives for each kind, so the letters are spelled in one
// place. An unknown code gives no kind.
std::optional<Kind> kindOfCode(const QString &code)
{
    for (const Kind kind : {Kind::Percentage, Kind::Monthly, Kind::Hourly}) {
        if (code == kindCode(kind))
            return kind;
    }
    return std::nullopt;
}

// The grids list the most recently added line first.
void newestFirst(QList<Line> &lines)
{
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.aut > b.aut; });
}

} // namespace

QString kindCode(Kind kind)
{
    switch (kind) {
    case Kind::Percentage:
        return QStringLiteral("p");
    case Kind::Monthly:
        return QStringLiteral("m");
    case Kind::Hourly:
        break;
    }
    return QStringLiteral("h");
}

QString shownDate(const Line &line)
{
    return line.date.isValid() ? line.date.toString(QStringLiteral("dd/MM/yyyy")) : line.dateText;
}

QString hourlyTotal(const Line &line)
{
    // Multiplies the two texts as exact numbers: nbr "2" and mon "150" give "300".
    return (ExactNumber::readLeading(line.nbr) * ExactNumber::readLeading(line.mon)).toText();
}

QStringList cellsOf(Kind kind, const Line &line)
{
    const QString key = QString::number(line.aut);
    switch (kind) {
    case Kind::Hourly:
        return {key, shownDate(line), line.cla, line.he1, line.he2, line.nbr, line.mon, hourlyTotal(line), line.prm,
                line.rtr};
    case Kind::Monthly:
        return {key, shownDate(line), line.cla, line.moi, line.mon, line.prm, line.rtr};
    case Kind::Percentage:
        break;
    }
    // The percentage grid has nbr where the monthly grid has mon; the other columns are the same.
    return {key, shownDate(line), line.cla, line.moi, line.nbr, line.prm, line.rtr};
}

QStringList headersOf(Kind kind)
{
    using namespace texts;
    switch (kind) {
    case Kind::Hourly:
        return {QString(),     kDateHeader,   kClassHeader,  kFromHeader, kToHeader,
                kHoursHeader,  kAmountHeader, kTotalHeader,  kBonusHeader, kArrearsHeader};
    case Kind::Monthly:
        return {QString(), kDateHeader, kClassHeader, kMonthHeader, kAmountHeader, kBonusHeader, kArrearsHeader};
    case Kind::Percentage:
        break;
    }
    return {QString(), kDateHeader, kClassHeader, kMonthHeader, kTeachingHoursHeader, kBonusHeader, kArrearsHeader};
}

Registers registersOf(YearDatabase &year, const QString &serial)
{
    Registers registers;
    for (const storage::LineRow &row : storage::linesOf(year.cont1(), serial)) {
        const std::optional<Kind> kind = kindOfCode(row.cas);
        // A row of unknown kind is dropped before it can touch the lists or lastKind.
        if (!kind)
            continue;
        // The kind's value is the index into lines[3], so the enum must stay numbered 0 to 2.
        registers.lines[int(*kind)] << lineOf(row);
        registers.lastKind = kind;
        if (*kind == Kind::Hourly)
            registers.lastRate = row.mon;
        else if (*kind == Kind::Monthly)
            registers.lastAmount = row.mon;
        else
            registers.percentageMet = true;
    }
    // Sorting must not feed the last values: if rows are read with aut 7 and then 5, the last
    // value comes from 5 although 7 is listed first.
    for (QList<Line> &lines : registers.lines)
        newestFirst(lines);
    return registers;
}

QString periodRefusal(const QDate &from, const QDate &to)
{
    // The same day at both ends is not reversed, so it gives the empty text.
    return to < from ? texts::kPeriodReversed : QString();
}

Period periodOf(YearDatabase &year, const QString &serial, Kind kind, const QDate &from, const QDate &to)
{
    Period period;
    for (const storage::LineRow &row : storage::linesInPeriod(year.cont1(), serial, kindCode(kind), from, to)) {
        period.lines << lineOf(row);
        // Overwritten at each row, so the value of the last row read remains; a percentage period
        // leaves it unset.
        if (kind != Kind::Percentage)
            period.lastValue = row.mon;
    }
    newestFirst(period.lines);
    return period;
}

} // namespace qalvor::teachers::registers
