/*
 * Checks one register entry, turns it into the line to store, and writes or deletes lines through
 * the storage functions. A save looks at the boxes alone first, then opens a transaction, compares
 * the dates with the school year, checks the hours, builds the line, looks for a taken hour or
 * month, and writes last. The first refusal ends the work. Both the save and the deletion commit
 * as their final step, so a return before it leaves the transaction uncommitted.
 */
#include "teachers/registerentry.h"

#include "core/database.h"
#include "core/exactnumber.h"
#include "core/schoolhours.h"
#include "core/schoolmonths.h"
#include "core/settingsstorage.h"
#include "core/typedamount.h"
#include "core/yeardatabase.h"
#include "teachers/teachertexts.h"

namespace qalvor::teachers::registers {
namespace {

// The checks on the boxes alone, in their order.
Outcome checkBoxes(Kind kind, const Teacher &teacher, const Entry &entry)
{
    // The first check that fails decides the message, so their order settles what the user reads
    // when several boxes are empty.
    if (teacher.serial.isEmpty())
        return Outcome::NoTeacher;
    if (kind == Kind::Hourly) {
        if (entry.from.isEmpty())
            return Outcome::NoFrom;
        if (entry.to.isEmpty())
            return Outcome::NoTo;
    } else if (!schoolmonths::numberOf(entry.month)) {
        return Outcome::NoMonth;
    }
    if (entry.cla.isEmpty())
        return Outcome::NoClass;
    // The teaching hours of a percentage line are no amount of money.
    const auto beyond = [](const QString &text) { return typedAmountFault(text) == AmountFault::Beyond; };
    if (entry.value.isEmpty())
        return Outcome::NoValue;
    if (kind != Kind::Percentage && beyond(entry.value))
        return Outcome::ValueBeyond;
    if (entry.bonus.isEmpty())
        return Outcome::NoBonus;
    if (beyond(entry.bonus))
        return Outcome::BonusBeyond;
    if (entry.arrears.isEmpty())
        return Outcome::NoArrears;
    if (beyond(entry.arrears))
        return Outcome::ArrearsBeyond;
    return Outcome::Done;
}

// The start of the school year; a year without one has not begun.
std::optional<QDate> yearStart(const Database &db)
{
    // Text that is no ISO date, an empty setting included, gives an invalid QDate and so no start;
    // saveLine and deleteLines then refuse just as they do before the first day.
    const QDate start = QDate::fromString(readSettings(db).dat, Qt::ISODate);
    return start.isValid() ? std::optional<QDate>(start) : std::nullopt;
}

// The line a save writes, whichever way it writes it.
storage::LineValues valuesOf(Kind kind, const Teacher &teacher, const Entry &entry)
{
    storage::LineValues values;
    values.ser = teacher.serial;
    values.nom = teacher.name;
    values.cas = kindCode(kind);
    values.cla = entry.cla;
    values.dat = entry.date;
    values.prm = entry.bonus;
    values.rtr = entry.arrears;
    const ExactNumber typed = ExactNumber::readLeading(entry.value);
    switch (kind) {
    case Kind::Hourly: {
        // saveLine has already refused hours that lessonHours rejects, so the fallback 0 is not
        // reached from there.
        const int hours = lessonHours(entry.from, entry.to).value_or(0);
        values.he1 = entry.from;
        values.he2 = entry.to;
        values.nbr = QString::number(hours);
        values.mon = entry.value;
        // The total is the rate times the hours: 150 typed for a lesson of 2 hours gives 300. The
        // rate itself is kept as typed in mon.
        values.tot = (typed * hours).toText();
        values.mois = entry.date.month();
        break;
    }
    case Kind::Monthly:
        values.nbr = QStringLiteral("1");
        values.mon = entry.value;
        values.tot = typed.toText();
        values.moi = entry.month;
        // checkBoxes let through only a month name that has a number, so the fallback 0 is not
        // reached from saveLine.
        values.mois = schoolmonths::numberOf(entry.month).value_or(0);
        break;
    case Kind::Percentage:
        // The typed value is a number of hours here, so it goes to nbr; mon stays unset and tot is
        // 0.
        values.nbr = typed.toText();
        values.tot = QStringLiteral("0");
        values.moi = entry.month;
        values.mois = schoolmonths::numberOf(entry.month).value_or(0);
        break;
    }
    return values;
}

// The clash of an hourly line, or the month already taken by a monthly or percentage line.
Outcome checkTaken(const Database &db, Kind kind, const storage::LineValues &line, std::optional<qint64> chosen)
{
    // Each clash value returns from the switch, so an hourly line does not go on to the month
    // check. The chosen line is passed along to be left out, otherwise saving it again unchanged
    // would clash with itself.
    if (kind == Kind::Hourly) {
        switch (storage::firstClash(db, {line.ser, line.cla, line.dat, line.he1, line.he2}, chosen)) {
        case storage::Clash::None:
            return Outcome::Done;
        case storage::Clash::SameTeacher:
            return Outcome::TeacherHourTaken;
        case storage::Clash::SameClass:
            return Outcome::ClassHourTaken;
        }
    }
    return storage::monthTaken(db, line.ser, line.cas, line.cla, line.moi, chosen) ? Outcome::MonthTaken : Outcome::Done;
}

// The new value of the selected field for every selected line; nothing else of them changes.
void applyToAll(const Database &db, Kind kind, const storage::LineValues &line, const Selection &selection)
{
    const ExactNumber typed = ExactNumber::readLeading(line.mon);
    // The keys are gathered in a list before the first change, so rewriting the very field that
    // the selection compares cannot drop lines from the loop.
    for (const storage::Selected &selected : storage::selectedLines(db, line.ser, line.cas, selection)) {
        storage::FieldChanges changes;
        switch (selection.column) {
        case Column::Date:
            changes.dat = line.dat;
            // An hourly line's month is its date's; the other kinds keep the month they were entered for.
            if (kind == Kind::Hourly)
                changes.mois = line.mois;
            break;
        case Column::Class:
            changes.cla = line.cla;
            break;
        case Column::Amount:
            changes.mon = line.mon;
            // Each hourly line keeps its own hours: a new rate of 200 gives 400 on a line of 2
            // hours and 600 on one of 3. A monthly line's total is the amount itself.
            changes.tot = kind == Kind::Hourly ? (typed * ExactNumber::readLeading(selected.nbr)).toText() : line.tot;
            break;
        case Column::Hours:
            changes.nbr = line.nbr;
            break;
        }
        storage::changeLine(db, selected.aut, line.ser, line.cas, changes);
    }
}

} // namespace

QString messageFor(Kind kind, Outcome outcome)
{
    using namespace texts;
    switch (outcome) {
    case Outcome::Done:
    case Outcome::Gone:
        return {};
    case Outcome::NoTeacher:
        return kOpenTeacherFirst;
    case Outcome::NoFrom:
        return kChooseFrom;
    case Outcome::NoTo:
        return kChooseTo;
    case Outcome::NoMonth:
        return kChooseMonth;
    case Outcome::NoClass:
        return kChooseClass;
    case Outcome::NoValue:
        return kind == Kind::Percentage ? kEnterTeachingHours : kEnterAmount;
    case Outcome::NoBonus:
        return kEnterBonus;
    case Outcome::NoArrears:
        return kEnterArrears;
    case Outcome::ValueBeyond:
    case Outcome::BonusBeyond:
    case Outcome::ArrearsBeyond:
        return amountBeyondLimit();
    case Outcome::BeforeYearStart:
        return kBeforeYearStart;
    case Outcome::AfterToday:
        return kAfterToday;
    case Outcome::EndBeforeStart:
        return kEndBeforeStart;
    case Outcome::TeacherHourTaken:
        return kTeacherHourTaken;
    case Outcome::ClassHourTaken:
        return kClassHourTaken;
    case Outcome::MonthTaken:
        return kind == Kind::Percentage ? kTeachingHoursTaken : kMonthTaken;
    case Outcome::NoneChosen:
        return kClickRowToDelete;
    case Outcome::TodayBeforeStart:
        return kTodayBeforeYearStart;
    }
    return {};
}

std::optional<int> lessonHours(const QString &from, const QString &to)
{
    const std::optional<int> start = schoolhours::hourValue(from);
    const std::optional<int> end = schoolhours::hourValue(to);
    // Equal hours are refused as well, so a result is at least 1. With "00" counting as 24, a
    // lesson from 22 to "00" lasts 2 hours.
    if (!start || !end || *start >= *end)
        return std::nullopt;
    return *end - *start;
}

Outcome saveLine(YearDatabase &year, Kind kind, const Teacher &teacher, const EditState &state, const Entry &entry,
                 const QDate &today)
{
    const Database &db = year.cont1();
    if (const Outcome refused = checkBoxes(kind, teacher, entry); refused != Outcome::Done)
        return refused;
    // Opened before the year start is read, so that the checks against stored lines and the write
    // belong to the same transaction.
    Transaction transaction(db);
    const std::optional<QDate> start = yearStart(db);
    if (!start || entry.date < *start)
        return Outcome::BeforeYearStart;
    if (entry.date > today)
        return Outcome::AfterToday;
    // Has to come before valuesOf, which would otherwise turn unusable hours into a line of 0
    // hours and a total of 0.
    if (kind == Kind::Hourly && !lessonHours(entry.from, entry.to))
        return Outcome::EndBeforeStart;
    const storage::LineValues line = valuesOf(kind, teacher, entry);
    // A selection counts only together with a chosen line; without one the entry is added as a new
    // line.
    const bool allSelected = state.chosen && state.applyToAll;
    if (!allSelected) {
        if (const Outcome taken = checkTaken(db, kind, line, state.chosen); taken != Outcome::Done)
            return taken;
    }
    if (allSelected)
        applyToAll(db, kind, line, *state.applyToAll);
    else if (!state.chosen)
        storage::insertLine(db, line);
    else if (!storage::rewriteLine(db, *state.chosen, line.ser, line.cas, line))
        return Outcome::Gone;
    transaction.commit();
    return Outcome::Done;
}

Outcome deleteLines(YearDatabase &year, Kind kind, const Teacher &teacher, const EditState &state, const QDate &today)
{
    const Database &db = year.cont1();
    // Needed in apply-to-all mode too: a selection without a chosen line deletes nothing.
    if (!state.chosen)
        return Outcome::NoneChosen;
    Transaction transaction(db);
    const std::optional<QDate> start = yearStart(db);
    // The machine's date is compared here, not the date of the line to be deleted.
    if (!start || today < *start)
        return Outcome::TodayBeforeStart;
    if (state.applyToAll)
        storage::deleteSelected(db, teacher.serial, kindCode(kind), *state.applyToAll);
    else if (!storage::deleteLine(db, *state.chosen, teacher.serial, kindCode(kind)))
        return Outcome::Gone;
    transaction.commit();
    return Outcome::Done;
}

} // namespace qalvor::teachers::registers
