/*
 * Plays a school year through the program's own booking functions on a generated school, then
 * opens the following year and brings classes, teachers and students into it. One Player carries
 * the context, the seeded draw, the booker and the counts through the steps of the play. Fees are
 * paid first so that the cash box has money for what follows, and receipts are deleted before the
 * rest are judged. A refused operation is counted and the play goes on, while a failed one throws.
 * The next year is opened from a fresh context over the same folder.
 */
#include "yearplay.h"

#include "schoolstorage.h"

#include "administration/staffpay.h"
#include "administration/staffregister.h"
#include "administration/staffstorage.h"
#include "accounting/receiptchecks.h"
#include "accounting/accountingtexts.h"
#include "bank/bankdesk.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/schoolhours.h"
#include "core/session.h"
#include "core/schoolmonths.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "expenses/expenseledger.h"
#include "fees/feebooking.h"
#include "fees/feestexts.h"
#include "fees/pendingpayments.h"
#include "ledger/cashlinestorage.h"
#include "ledger/codestorage.h"
#include "ledger/ledgertexts.h"
#include "partnercash/partneraccount.h"
#include "shell/closingbalances.h"
#include "students/absences.h"
#include "students/markentry.h"
#include "students/studentstorage.h"
#include "teacherpay/classremainder.h"
#include "teacherpay/teacherpayments.h"
#include "teachers/teacherstorage.h"
#include "years/bringrecords.h"
#include "years/bringstudents.h"
#include "years/picklist.h"

#include <random>
#include <stdexcept>

namespace qalvor::schoolyear {
namespace {

using ledger::Outcome;
using Status = ledger::Outcome::Status;

// Ends the play by an exception. The text is an ordinary argument, so callers build it even when
// the condition holds, and it must not read a value that exists only on failure.
void require(bool ok, const QString &what)
{
    if (!ok)
        throw std::runtime_error("school year: " + what.toStdString());
}

// Turns an index from zero into a name numbered from one: 0 gives the class numbered 1.
// listStudents finds students by this name, so it has to match the names the generated school
// holds.
QString className(int c)
{
    return QStringLiteral("قسم %1").arg(c + 1);
}

const QString kInstitution = QStringLiteral("مدرسة المستقبل");

// A stored operation a later deletion or check may take up.
struct Booked {
    // Taken from the booking's outcome and handed back to the function that deletes or reverses
    // it.
    qint64 aut = 0;
    QString shown;    // the serial or name the deletion quotes
    // Left empty for teacher payments and partner movements; only checkReceipts reads it.
    QString receipt;  // a receipt's number
    bool paidIn = false; // a partner's movement into the cash box
};

// One played year: the context over the folder, the seeded draw and what was stored.
struct Player {
    // A reference: the context has to outlive the player, as it does in playSchoolYear.
    AppContext &context;
    std::mt19937 random;
    Played played;
    // Made once when the play starts, so every step books with the same user and the same time,
    // whatever date the operation itself bears.
    ledger::Booker booker;
    QList<students::storage::ListedStudent> students;
    QList<QString> studentClasses; // each student's class, by the same index

    const Database &db() const { return context.year().withCards(); }
    // Gives 0 to below - 1. A zero or negative bound gives 0 without advancing the sequence, so a
    // caller indexing a list with it must first know the list is not empty. The engine's output is
    // fixed by the standard and the remainder is plain arithmetic, so a seed gives the same draws
    // with any standard library.
    int draw(int below) { return below <= 0 ? 0 : static_cast<int>(random() % static_cast<unsigned>(below)); }
    // The i-th of n operations of a kind, spread from the first day of the year to today.
    static QDate dated(int i, int n)
    {
        // Multiplying before dividing keeps the integer division from giving 0 for every i below
        // n. With 240 days and n = 12, i = 3 gives day 60 and i = 11 gives day 220, so the last
        // operation falls before today. The qMax keeps n = 0 from dividing by zero.
        const qint64 days = bench::yearStart().daysTo(bench::schoolToday());
        return bench::yearStart().addDays(days * i / qMax(1, n));
    }
    // Both ends are included: amount(50, 500) draws among 451 values, 50 to 500, and gives them as
    // the text a form takes.
    QString amount(int from, int to) { return QString::number(from + draw(to - from + 1)); }
    // Tells a refusal the office could meet from a failure, which stops the play.
    bool stored(const Outcome &outcome, const char *what)
    {
        require(outcome.status != Status::Failed, QString::fromLatin1(what) + ": " + outcome.message);
        // Any other status that is not done is a refusal: it is counted, and the caller leaves its
        // own count and list alone.
        if (!outcome.done())
            ++played.refused;
        return outcome.done();
    }
};

// Stores the code 61 that payStaff later writes in its payment forms, so it runs before any staff
// payment.
void addCodes(const Database &db)
{
    using namespace ledger::texts;
    ledger::storeCode(db, std::nullopt, {0, 61, QStringLiteral("أجور العمال"), kStaff, QString()});
}

// Fills the two lists in step, one class name for each student, so that one drawn index serves
// both. Nothing may be added to or taken from one list alone.
void listStudents(Player &p, int classes)
{
    for (int c = 0; c < classes; ++c) {
        for (const auto &student : students::storage::liveStudentsOf(p.db(), className(c))) {
            p.students << student;
            p.studentClasses << className(c);
        }
    }
    // The steps that follow draw an index over this list without testing it, and index 0 of an
    // empty list would be out of range.
    require(!p.students.isEmpty(), QStringLiteral("no student"));
}

// The payment corner: a student's serial typed, a few months taken from the grid with an amount up
// to what each still owes, saved under the receipt number the counter proposes.
QList<Booked> payFees(Player &p, int count, const Fees &proposed)
{
    QList<Booked> receipts;
    for (int i = 0; i < count; ++i) {
        const int who = p.draw(p.students.size());
        const auto &student = p.students.at(who);
        const QDate date = Player::dated(i, count);
        const auto found = fees::studentBySerial(p.context.year(), student.ser);
        require(found.has_value(), QStringLiteral("student not found by serial ") + student.ser);
        // Read anew for each receipt, so what earlier turns of the loop stored for this student
        // counts among his earlier payments.
        const fees::Account account = fees::accountOf(p.db(), student.ser, found->cla);
        const QList<fees::FeeLine> grid = fees::monthsGrid(fees::texts::kComplete, proposed.registration, proposed.monthly, date);
        QList<fees::PendingLine> lines;
        // One to three picks: the draw is made once, when the loop starts. The picks are
        // independent, so the same line of the grid can come up twice in one receipt.
        for (int k = 1 + p.draw(3); k > 0; --k) {
            const fees::FeeLine &fee = grid.at(p.draw(grid.size()));
            const fees::EarlierPayments earlier = fees::earlierPayments(account.lines, fee.label);
            // About one answer in three is an amount from 100 to 1000, the others the line's whole
            // fee. An answer that lineForAnswer turns down gives no line and is passed over.
            const QString answer = p.draw(3) == 0 ? p.amount(100, 1000) : fee.fee;
            const fees::AddOutcome added = fees::lineForAnswer(fee, earlier, answer);
            if (added.line)
                fees::enterLine(lines, *added.line);
        }
        // No pick gave a line, so there is nothing to save. The count is therefore a number of
        // attempts, and fewer receipts may come out of it without any refusal being counted.
        if (lines.isEmpty())
            continue;
        fees::ReceiptDraft draft;
        draft.code = QStringLiteral("11");
        draft.typedSerial = student.ser;
        draft.student = found;
        draft.state = fees::texts::kComplete;
        draft.registrationFee = proposed.registration;
        draft.monthlyFee = proposed.monthly;
        draft.date = date;
        draft.lines = lines;
        // The counter is read just before each save, as the last receipt may have moved it: a
        // counter at 41 proposes 42.
        draft.receipt = QString::number(ledger::readCounters(p.db()).rec + 1);
        draft.year = pastYear();
        draft.institution = kInstitution;
        const Outcome outcome = fees::saveReceipt(p.context.year(), draft, p.booker);
        if (p.stored(outcome, "receipt")) {
            ++p.played.done.feeReceipts;
            // The number kept is the one the save reports, not the one the draft proposed, since
            // checkReceipts looks the receipt up by it.
            receipts.append({outcome.aut, student.ser, outcome.receipt});
        }
    }
    return receipts;
}

// The expenses tab and the bank tab through the year, once the fees have filled the cash box: mostly
// deposits, a withdrawal in four and a capital contribution in fifty.
void spendAndBank(Player &p, int expenses, int bankOperations)
{
    for (int i = 0; i < expenses; ++i) {
        const expenses::ExpenseForm form{QStringLiteral("31"), QStringLiteral("مصروف %1").arg(i + 1), p.amount(50, 500),
                                         Player::dated(i, expenses)};
        if (p.stored(expenses::recordExpense(p.context.year(), form, p.booker), "expense"))
            ++p.played.done.expenses;
    }
    for (int i = 0; i < bankOperations; ++i) {
        // Kind 2 is the capital contribution, 0 the withdrawal and 1 the deposit. Multiples of 50
        // are even and so never leave 3 when divided by 4: the two tests cannot meet. Twelve
        // operations give one contribution (i = 0), three withdrawals (3, 7 and 11) and eight
        // deposits.
        const int kind = i % 50 == 0 ? 2 : (i % 4 == 3 ? 0 : 1);
        // The code and the operation's text both come from the kind, 51 to 53 beside entries 0 to
        // 2 of kBankOperations, so the order of that list matters here.
        const bank::BankEntry entry{QString::number(51 + kind), QStringLiteral("عملية بنكية %1").arg(i + 1), p.amount(10, 50),
                                    ledger::texts::kBankOperations.at(kind), Player::dated(i, bankOperations)};
        if (p.stored(bank::saveBankOperation(p.context.year(), entry, p.booker), "bank operation"))
            ++p.played.done.bankOperations;
    }
}

// Takes receipts out of the caller's own list, so that checkReceipts, which gets the same list
// later, does not look for a deleted one. A refused deletion puts its receipt back, where it may
// be drawn again; the count limits the attempts, not the deletions.
void deleteReceipts(Player &p, QList<Booked> &receipts, int count)
{
    for (int i = 0; i < count && !receipts.isEmpty(); ++i) {
        const Booked receipt = receipts.takeAt(p.draw(receipts.size()));
        if (p.stored(fees::deleteReceipt(p.context.year(), {receipt.aut, receipt.shown, true}, p.booker), "receipt deletion"))
            ++p.played.done.receiptDeletions;
        else
            receipts.append(receipt);
    }
}

// The marks tab: a typed mark in a test or exam cell of an opened student, which rewrites his report
// card row too.
void typeMarks(Player &p, int count, int subjects)
{
    using namespace students::markscolumn;
    for (int i = 0; i < count; ++i) {
        const int who = p.draw(p.students.size());
        const auto &s = p.students.at(who);
        // One entry in four goes to one of three exam columns, the others to one of ten test
        // columns.
        const int column = p.draw(4) == 0 ? kFirstExam + p.draw(3) : kFirstTest + p.draw(10);
        // The mark runs from 0 to 20 by halves: a draw of 33 gives 16.5 and the highest draw, 40,
        // gives 20.
        const students::MarkEntry entry{{p.studentClasses.at(who), s.num, s.nom, s.ser, QString(), QString()},
                                        QStringLiteral("مادة %1").arg(1 + p.draw(subjects)), column,
                                        QString::number(p.draw(41) / 2.0)};
        const auto result = students::applyMarkEntry(p.context, entry);
        // Typing the mark a cell already holds is a normal result of random draws, so Unchanged
        // passes; any other result stops the play.
        require(result.outcome == students::MarkEntryResult::Outcome::Stored
                    || result.outcome == students::MarkEntryResult::Outcome::Unchanged,
                QStringLiteral("mark refused: ") + result.message);
        // Counts the marks typed, including those that left the cell unchanged.
        ++p.played.done.markEntries;
    }
}

void noteAbsences(Player &p, int count, int subjects)
{
    using namespace students::absences;
    for (int i = 0; i < count; ++i) {
        const int who = p.draw(p.students.size());
        const auto &s = p.students.at(who);
        // The start is index 0, 2, 4 or 6 and the end two places further, so hourTexts needs at
        // least nine entries: a draw of 3 takes entries 6 and 8.
        const int from = 2 * p.draw(4);
        const AbsenceEntry entry{Player::dated(i, count), hourTexts().at(from), hourTexts().at(from + 2),
                                 QStringLiteral("مادة %1").arg(1 + p.draw(subjects)), QString()};
        const SaveOutcome outcome = saveAbsence(p.context.year(), {p.studentClasses.at(who), s.num, s.nom}, std::nullopt, entry);
        // Draws can give a student hours that are already saved. That answer counts as a refusal
        // below; any other failure stops the play with its message.
        require(outcome == SaveOutcome::Done || outcome == SaveOutcome::SameHoursSaved, messageFor(outcome));
        if (outcome == SaveOutcome::Done)
            ++p.played.done.absenceEntries;
        else
            ++p.played.refused;
    }
}

void payTeachers(Player &p, int count, int reversals)
{
    const auto teachers = teachers::storage::activeTeachers(p.db());
    // An empty list is accepted only when no payment is asked for, as the loop draws from it
    // without testing.
    require(!teachers.isEmpty() || count == 0, QStringLiteral("no teacher"));
    QList<Booked> payments;
    for (int i = 0; i < count; ++i) {
        const auto &t = teachers.at(p.draw(teachers.size()));
        const teacherpay::PayForm form{QStringLiteral("21"), t.ser, t.ser, t.nom, p.amount(200, 2000), Player::dated(i, count)};
        const Outcome outcome = teacherpay::payTeacher(p.context.year(), form, p.booker);
        if (p.stored(outcome, "teacher payment")) {
            ++p.played.done.teacherPayments;
            payments.append({outcome.aut, t.ser, QString()});
        }
    }
    // Reversals start once all payments are booked. Each payment leaves the list when drawn, so it
    // is tried once at most, and a refused reversal is not put back.
    for (int i = 0; i < reversals && !payments.isEmpty(); ++i) {
        const Booked payment = payments.takeAt(p.draw(payments.size()));
        if (p.stored(teacherpay::reversePayment(p.context.year(), payment.aut, payment.shown, p.booker), "teacher payment reversal"))
            ++p.played.done.teacherReversals;
    }
}

// The partners the school was built with: the cash box pays them and they pay in.
void movePartners(Player &p, int count, int reversals)
{
    const auto contacts = partnercash::partnerContacts(p.context.year());
    require(!contacts.isEmpty() || count == 0, QStringLiteral("no partner"));
    QList<Booked> movements;
    for (int i = 0; i < count; ++i) {
        const auto &partner = contacts.at(p.draw(contacts.size()));
        // One movement in three is paid in by the partner. The direction is kept with the movement
        // because its reversal depends on it.
        const bool paidIn = p.draw(3) == 0;
        const partnercash::PartnerForm form{partner.mtr, partner.nom, QStringLiteral("41"), p.amount(100, 1500),
                                            paidIn ? ledger::texts::kPayerPartner : ledger::texts::kPayerCash,
                                            Player::dated(i, count)};
        const Outcome outcome = partnercash::recordMovement(p.context.year(), form, p.booker);
        if (p.stored(outcome, "partner movement")) {
            ++p.played.done.partnerMovements;
            movements.append({outcome.aut, partner.nom, QString(), paidIn});
        }
    }
    for (int i = 0; i < reversals && !movements.isEmpty(); ++i) {
        const Booked movement = movements.takeAt(p.draw(movements.size()));
        // The reversal has to name the same direction as the movement it undoes, which is why
        // Booked remembers paidIn.
        const auto source = movement.paidIn ? ledger::ReversalSource::PartnerPaidIn : ledger::ReversalSource::PartnerPaid;
        if (p.stored(partnercash::deleteMovement(p.context.year(), source, movement.aut, movement.shown, p.booker), "partner reversal"))
            ++p.played.done.partnerReversals;
    }
}

// Staff members are paid through the year and settle a month's salary every other payment.
void payStaff(Player &p, int members, int payments)
{
    using namespace ledger::texts;
    for (int i = 0; i < members; ++i) {
        // The index is padded to eight digits after the 05, so each member gets a distinct number:
        // index 3 gives 0500000003.
        const administration::StaffForm form{QStringLiteral("عامل %1").arg(i + 1), QStringLiteral("05%1").arg(i, 8, 10, QLatin1Char('0')),
                                             QStringLiteral("حارس"), std::nullopt};
        const auto refusal = administration::saveStaff(p.context.year(), form);
        // The message is built before the condition is tested, so the refusal is read only when
        // there is one.
        require(!refusal, QStringLiteral("staff member refused: ") + (refusal ? refusal->message : QString()));
        ++p.played.done.staff;
    }
    const auto staff = administration::listStaff(p.context.year());
    require(!staff.isEmpty() || payments == 0, QStringLiteral("no staff member"));
    // Also the index of the next month to settle. It moves only when a settlement is stored, so
    // each member's months are taken in order and a refused month is tried again.
    QMap<qint64, int> settled; // months settled by member
    const auto &months = schoolmonths::months();
    for (int i = 0; i < payments; ++i) {
        const auto &member = staff.at(p.draw(staff.size()));
        const QDate date = Player::dated(i, payments);
        administration::StaffPayForm form{QString::number(member.mtr), member.nom, kStaffPayment, QString(), false,
                                          p.amount(300, 900), QStringLiteral("61"), date};
        if (p.stored(administration::bookStaffPay(p.context.year(), form, p.booker), "staff payment"))
            ++p.played.done.staffPayments;
        // Only the odd turns go on to a settlement, and only while the member has a month left;
        // without the second test, months.at() would run past the end of the list.
        if (i % 2 == 0 || settled.value(member.mtr) >= months.size())
            continue;
        // Read after the payment above, so that the balance includes it.
        const administration::StaffHistory history = administration::staffHistory(p.context.year(), member.mtr);
        // A settlement needs a negative balance, since its amount is that balance with the sign
        // turned. At zero or above there is nothing to settle.
        if (!history.balance().isNegative())
            continue;
        // The payment's form is used again with these fields changed; the member, his name and the
        // date stay those of the payment.
        form.operation = kStaffSettlement;
        form.month = months.at(settled.value(member.mtr)).name;
        form.monthShown = true;
        // A balance of -650 is typed as 650, the whole sum outstanding on the account at this
        // point.
        form.amount = (-history.balance()).toText();
        form.code = QStringLiteral("31");
        if (p.stored(administration::bookStaffPay(p.context.year(), form, p.booker), "salary settlement")) {
            ++p.played.settlements;
            settled[member.mtr] += 1;
        }
    }
}

void takeBackExpensesAndBank(Player &p, int expenses, int bankOperations)
{
    // Read from the year's books and not remembered from spendAndBank, with the list taken once.
    // Lines leave this copy as they are drawn, so none is tried twice.
    QList<expenses::ExpenseLine> lines = expenses::listExpenses(p.context.year()).lines;
    for (int i = 0; i < expenses && !lines.isEmpty(); ++i) {
        const auto line = lines.takeAt(p.draw(lines.size()));
        if (p.stored(expenses::deleteExpense(p.context.year(), line.aut, line.dec, p.booker), "expense deletion"))
            ++p.played.done.expenseReversals;
    }
    const bank::BankHistory history = bank::bankHistory(p.context.year());
    // Withdrawals and deposits are drawn from one list, so the larger group is drawn more often.
    // Each row keeps its grid because the deletion asks for it along with the operation.
    QList<std::pair<bank::BankGrid, qint64>> rows;
    for (const auto &row : history.withdrawals)
        rows.append({bank::BankGrid::Withdrawals, row.aut});
    for (const auto &row : history.deposits)
        rows.append({bank::BankGrid::Deposits, row.aut});
    for (int i = 0; i < bankOperations && !rows.isEmpty(); ++i) {
        const auto [grid, aut] = rows.takeAt(p.draw(rows.size()));
        if (p.stored(bank::deleteBankOperation(p.context.year(), grid, aut, p.booker), "bank deletion"))
            ++p.played.done.bankReversals;
    }
}

// The receipt checks: a paper receipt looked up and judged sound or not.
void checkReceipts(Player &p, const QList<Booked> &receipts, int count)
{
    for (int i = 0; i < count && !receipts.isEmpty(); ++i) {
        // The receipt stays in the list, so it can be drawn and judged again; the count of
        // verdicts is not a count of distinct receipts.
        const QString rec = receipts.at(p.draw(receipts.size())).receipt;
        const auto stored = accounting::lookUpReceipt(p.context.year(), rec);
        // Every receipt still listed must be in the books, since deleteReceipts removed those it
        // deleted. One that cannot be found means the two no longer match, and the play stops.
        require(stored.has_value(), QStringLiteral("receipt not found: ") + rec);
        // The month and date come from the stored receipt, as a person copying them from the paper
        // would give them. One verdict in five is unsound.
        accounting::recordVerdict(p.context.year(), rec, stored->mon, fees::shownDate(stored->dat),
                                  p.draw(5) == 0 ? accounting::texts::kReceiptUnsound : accounting::texts::kReceiptSound);
        ++p.played.done.verdicts;
    }
}

// The archives page: every class, then every active teacher, then each class's students, picked into
// the receiving lists and brought.
void bringEverything(AppContext &context, Brought &brought)
{
    // Each stage follows the same path: show the past year's rows, pick them into a list, bring
    // the list, then require that no row is left pending. That last test is how a row that was not
    // brought is noticed.
    const QString past = pastYear();
    const QString next = nextYear();
    const auto classes = years::showClasses(context, past, next);
    require(classes.has_value(), QStringLiteral("the classes cannot be shown"));
    years::PickList classList(0);
    // Counts only the rows the list accepted, so a class it turns down is not reported as brought.
    for (const QString &cla : classes->first)
        brought.classes += classList.pick({cla}) ? 1 : 0;
    years::bringClasses(context, past, classList);
    require(classList.pendingRows().isEmpty(), QStringLiteral("the classes were not brought"));

    const auto teachers = years::showTeachers(context, past, next);
    require(teachers.has_value(), QStringLiteral("the teachers cannot be shown"));
    years::PickList teacherList(0);
    for (const auto &teacher : teachers->first) {
        // Only teachers whose act is "1" are picked; the others stay in the past year.
        if (teacher.act == QLatin1String("1"))
            brought.teachers += teacherList.pick(years::teacherCells(teacher)) ? 1 : 0;
    }
    years::bringTeachers(context, past, teacherList);
    require(teacherList.pendingRows().isEmpty(), QStringLiteral("the teachers were not brought"));

    // Students come after the classes, one class at a time, each with a fresh list.
    for (const QString &cla : classes->first) {
        const auto students = years::sourceClassStudents(context, past, cla);
        require(students.has_value(), QStringLiteral("the students cannot be shown"));
        years::PickList studentList(years::kStudentSerialCell);
        for (const auto &student : *students)
            years::pickStudent(context, cla, studentList, student);
        // Counted before the bringing, because the list has to be empty after it. The pending rows
        // are the measure here, as the result of pickStudent is not used.
        brought.students += static_cast<int>(studentList.pendingRows().size());
        years::bringStudents(context, past, next, cla, studentList);
        require(studentList.pendingRows().isEmpty(), QStringLiteral("the students were not brought"));
    }
}

// The school's own bookings are left to the tabs, which the plan plays.
bench::SchoolSize withoutBookings(bench::SchoolSize school)
{
    school.receipts = 0;
    school.expenses = 0;
    school.bankOperations = 0;
    school.partnerMovements = 0;
    return school;
}

} // namespace

// The operation counts are given by position, so adding or moving a member of Operations changes
// what each number means. The last braces leave the fees at their defaults.
YearPlan smallYear()
{
    bench::SchoolSize school = bench::smallSchool();
    school.classes = 3;
    school.studentsPerClass = 10;
    // Teachers of every kind: by the hour, by the month and by percentage.
    school.teachers = 8;
    school.registerLines = 80;
    // In the order of Operations: receipts, expenses, bank, receipt deletions, marks, absences,
    // teacher payments and reversals, partner movements and reversals, staff, staff payments, expense
    // and bank reversals, verdicts.
    return {withoutBookings(school), {80, 30, 12, 8, 20, 15, 25, 4, 12, 2, 2, 12, 3, 2, 15}, {}};
}

YearPlan largeYear()
{
    const bench::SchoolSize school = bench::largeSchool();
    // withoutBookings clears a copy, so the school's own counts of expenses, bank operations and
    // partner movements can still be read for the operations below.
    return {withoutBookings(school),
            {20000, school.expenses, school.bankOperations, 500, 500, 500, 2000, 100, school.partnerMovements, 20, 10, 400,
             100, 50, 2000},
            {}};
}

YearPlan scaled(YearPlan plan, double factor)
{
    // Rounds to the nearest whole number, halves upwards, for counts of zero or more. At a factor
    // of 0.1, 12 gives 1 and 4 gives 0, so a small factor can drop a kind of operation altogether.
    const auto times = [factor](int count) { return static_cast<int>(count * factor + 0.5); };
    plan.school = bench::scaled(plan.school, factor);
    Operations &o = plan.operations;
    // The number of staff members is not in this list and stays as planned at any factor; only
    // their payments are scaled. A new kind of operation has to be added here to follow the
    // factor.
    for (int *count : {&o.feeReceipts, &o.expenses, &o.bankOperations, &o.receiptDeletions, &o.markEntries, &o.absenceEntries,
                       &o.teacherPayments, &o.teacherReversals, &o.partnerMovements, &o.partnerReversals, &o.staffPayments,
                       &o.expenseReversals, &o.bankReversals, &o.verdicts})
        *count = times(*count);
    return plan;
}

QString pastYear()
{
    return yearfiles::schoolYearOf(bench::schoolToday());
}

QString nextYear()
{
    return yearfiles::schoolYearOf(bench::schoolToday().addYears(1));
}

// The day before the next year starts, so the two periods neither overlap nor leave a gap: a year
// begun on 1 October ends on 30 September.
QDate pastYearEnd()
{
    return bench::yearStart().addYears(1).addDays(-1);
}

QDate nextYearStart()
{
    return bench::yearStart().addYears(1);
}

// The two calendar years come from the start date, so the second is the one in which the school
// year ends.
YearView pastYearView()
{
    return {{bench::yearStart(), pastYearEnd()}, classremainder::institutionPercent(bench::kInstitutionPercent),
            bench::yearStart().year(), bench::yearStart().year() + 1};
}

YearView nextYearView()
{
    const QDate start = nextYearStart();
    return {{start, start.addYears(1).addDays(-1)}, classremainder::institutionPercent(bench::kInstitutionPercent),
            start.year(), start.year() + 1};
}

Played playSchoolYear(const QString &folder, const YearPlan &plan, unsigned seed)
{
    // The school has to exist in the folder before a context is made over it. The play's own draw
    // takes the next seed, seed + 1.
    bench::generateSchool(folder, plan.school, seed);
    const auto context = bench::schoolContext(folder);
    Player p{*context, std::mt19937(seed + 1), {}, {bench::kSchoolUser, context->now()}, {}, {}};
    bench::storage::skipDiskSync(p.db());
    addCodes(p.db());
    listStudents(p, plan.school.classes);
    const Operations &o = plan.operations;
    // The receipts payFees gives are kept for the deletions and verdicts further down. Each step
    // draws from the same sequence, so adding, removing or moving one changes what the later steps
    // draw.
    QList<Booked> receipts = payFees(p, o.feeReceipts, plan.fees);
    spendAndBank(p, o.expenses, o.bankOperations);
    typeMarks(p, o.markEntries, plan.school.subjects);
    noteAbsences(p, o.absenceEntries, plan.school.subjects);
    payTeachers(p, o.teacherPayments, o.teacherReversals);
    movePartners(p, o.partnerMovements, o.partnerReversals);
    payStaff(p, o.staff, o.staffPayments);
    deleteReceipts(p, receipts, o.receiptDeletions);
    takeBackExpensesAndBank(p, o.expenseReversals, o.bankReversals);
    // Has to follow deleteReceipts: a receipt deleted after being listed here could no longer be
    // looked up.
    checkReceipts(p, receipts, o.verdicts);
    return p.played;
}

std::unique_ptr<AppContext> nextYearContext(const QString &folder)
{
    auto context = bench::schoolContext(folder);
    // Both the session's start year and its Year panel are turned to the next year, so the caller
    // gets a context in which the two agree.
    context->session().setStartYear(nextYear());
    context->session().setPanel(Session::Year, nextYear());
    return context;
}

Brought openNextYear(const QString &folder)
{
    const auto context = bench::schoolContext(folder);
    Brought brought;
    // The figures are read as the balance sheet's new-year panel reads them, once the opening is confirmed.
    const years::BalancesSource balances = [&] {
        // Runs when openNewYear asks for the balances, not here. The figures are kept in the
        // result as well as returned, so that the caller can compare them with both years' balance
        // sheets.
        brought.carried = shell::closingBalances(context->year(), context->now().date());
        return brought.carried;
    };
    const years::NewYearChoice choice{pastYear(), nextYear(), nextYear(), nextYearStart()};
    require(years::openNewYear(*context, choice, balances) == years::NewYearOutcome::Opened,
            QStringLiteral("the next year did not open"));
    // Follows the opening, since the records are brought into the year it has just made.
    bringEverything(*context, brought);
    return brought;
}

} // namespace qalvor::schoolyear
