/*
 * Works out the same figures of a school year along different paths of the program and returns one
 * sentence for each pair that differs, so an empty list means agreement. The checks take an opened
 * YearDatabase and, but for the login, a YearView whose period and percentage must fit that
 * database. They gather stored rows or call the views, then pass each pair to expect, which adds
 * to the check's own list. yearAgrees joins four of the checks; profitAgrees, carriedAgree and
 * userLogsIn are called for themselves. yearFigures compares nothing and lists a year's figures as
 * text, for a caller to compare.
 */
#include "crosschecks.h"

#include "accounting/accountingtexts.h"
#include "accounting/accountledger.h"
#include "accounting/journallisting.h"
#include "accounting/paymentsheet.h"
#include "accounting/statements.h"
#include "cashdesk/cashmovement.h"
#include "classes/classstorage.h"
#include "core/schoolmonths.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "fees/accountstorage.h"
#include "fees/feestexts.h"
#include "fees/pendingpayments.h"
#include "ledger/amounts.h"
#include "ledger/cashlinestorage.h"
#include "ledger/journalstorage.h"
#include "ledger/ledgertexts.h"
#include "partners/profitaccount.h"
#include "shell/login.h"
#include "students/studentstorage.h"
#include "teacherpay/teacherdues.h"
#include "teacherpay/teacherfollowup.h"
#include "teacherpay/teacherpayments.h"
#include "teachers/registerstorage.h"
#include "teachers/teacherstorage.h"

#include <QHash>
#include <QMap>

namespace qalvor::schoolyear {
namespace {

using accounting::Period;
using classremainder::MonthMatch;
using classremainder::PercentFrom;
using classremainder::Reach;
using classremainder::Row;
using classremainder::Scope;

// Adds a disagreement when the two figures differ.
template <typename Figure>
void expect(QStringList &found, const QString &what, const Figure &left, const Figure &right)
{
    // The comparison is exact, with no tolerance for rounding. Both sides must be of one type,
    // which is why callers turn Money into an ExactNumber where the other side is one. All three
    // texts go into a single arg call, so a "%2" inside a class name is not taken for a place to
    // fill.
    if (!(left == right))
        found << QStringLiteral("%1: %2 against %3").arg(what, left.toText(), right.toText());
}

// Text that cannot be read counts as the value the sums here start from and so adds nothing. Such
// an amount is reported only if the other side of a comparison reads it differently.
ExactNumber figure(const QString &text)
{
    return ExactNumber::read(text).value_or(ExactNumber());
}

QStringList classNames(const Database &db)
{
    QStringList names;
    for (const auto &row : classes::allClasses(db))
        names << row.name;
    return names;
}

// Keeps the order of schoolmonths::months(), on which profitAgrees relies when it takes the first
// and last number as the ends of the year.
QList<int> schoolMonthNumbers()
{
    QList<int> numbers;
    for (const auto &month : schoolmonths::months())
        numbers << month.number;
    return numbers;
}

// Adds to `debit` and `credit` without clearing them, so the caller passes both fresh; booksAgree
// then uses these sums as the reference for the other views.
void journalBalances(const Database &db, const YearView &year, QStringList &found, Money &debit, Money &credit)
{
    QMap<long long, std::pair<Money, Money>> byOperation;
    ledger::visitJournalLines(db, year.period.from, year.period.to, [&](const ledger::StoredJournalLine &line) {
        const Money d = ledger::storedAmount(line.debit);
        const Money c = ledger::storedAmount(line.credit);
        debit = debit + d;
        credit = credit + c;
        // The first line of an operation creates its pair of empty sums. The map is sorted by key,
        // so disagreements come out in the order of the operation numbers.
        auto &sides = byOperation[line.ord.toLongLong()];
        sides.first = sides.first + d;
        sides.second = sides.second + c;
    });
    expect(found, QStringLiteral("journal debit and credit"), debit, credit);
    // Equal totals can hide two opposite errors: operation 4 with 100 against 90 and operation 5
    // with 50 against 60 still total 150 on both sides. Only the check of each operation finds
    // them.
    for (auto it = byOperation.cbegin(); it != byOperation.cend(); ++it)
        expect(found, QStringLiteral("operation %1 debit and credit").arg(it.key()), it->first, it->second);
}

// The class remainder's inputs read afresh: every student's fee rows, registration aside, and every
// register line; in all and class by class, so that a one-class view is counted on its own rows.
struct EngineInputs {
    QList<classremainder::Payment> payments;
    QList<classremainder::RegisterLine> lines;
};

// Each row stands twice, once in `all` and once under its class; both must be filled together, or
// the views of one class and of every class would be held against different rows.
struct SchoolInputs {
    EngineInputs all;
    QHash<QString, EngineInputs> byClass;
};

SchoolInputs engineInputs(const Database &db, const QStringList &classes)
{
    SchoolInputs inputs;
    for (const QString &cla : classes) {
        for (const fees::ClassLine &row : fees::classLines(db, cla)) {
            const auto month = schoolmonths::numberOf(row.moi);
            // Registration rows belong to no school month and stay out of the remainder, as do
            // rows whose label numberOf does not know. The test also guards the dereference of
            // `month` below.
            if (row.moi == fees::texts::kRegistration || !month)
                continue;
            const classremainder::Payment payment{cla, *month, false, figure(row.pay)};
            inputs.all.payments << payment;
            inputs.byClass[cla].payments << payment;
        }
    }
    for (const auto &line : teachers::registers::storage::classLines(db, {}, {})) {
        // A line's amount is the sum of three stored fields: a tot of 100, a prm of 20 and an rtr
        // of 5 count as 125. Both the month's number and its name are passed on, because some
        // scopes match by number and others by name.
        const classremainder::RegisterLine read{line.cla, int(line.mois), line.moi, line.cas == QLatin1String("p"),
                                                figure(line.tot) + figure(line.prm) + figure(line.rtr), figure(line.nbr)};
        inputs.all.lines << read;
        inputs.byClass[line.cla].lines << read;
    }
    return inputs;
}

// The rows a view shows against the rows the class remainder gives for the same keys and scope.
void compareRows(QStringList &found, const QString &view, const QList<Row> &shown, const QList<classremainder::Key> &keys,
                 const Scope &scope, const YearView &year, const EngineInputs &inputs)
{
    // The keys stand in the order of the shown rows, so that row i of both lists is meant for the
    // same class and month.
    const QList<Row> engine = classremainder::compute(keys, scope, year.percent, inputs.payments, inputs.lines);
    // With unequal counts the index would pair unrelated rows or run past the end, so the view
    // gets one message and no comparison of its rows.
    if (shown.size() != engine.size()) {
        found << QStringLiteral("%1: %2 rows against %3").arg(view).arg(shown.size()).arg(engine.size());
        return;
    }
    for (int i = 0; i < shown.size(); ++i) {
        const Row &a = shown.at(i);
        const Row &b = engine.at(i);
        const QString where = QStringLiteral("%1 %2 month %3 ").arg(view, a.cla).arg(a.month);
        if (a.cla != b.cla)
            found << where + QStringLiteral("against the class ") + b.cla;
        expect(found, where + QStringLiteral("S"), a.students, b.students);
        expect(found, where + QStringLiteral("T"), a.teachers, b.teachers);
        expect(found, where + QStringLiteral("R"), a.remainder, b.remainder);
        expect(found, where + QStringLiteral("I"), a.institution, b.institution);
        expect(found, where + QStringLiteral("Q"), a.percentageTeachers, b.percentageTeachers);
        expect(found, where + QStringLiteral("R = S - T"), a.remainder, a.students - a.teachers);
        expect(found, where + QStringLiteral("I + Q = R"), a.institution + a.percentageTeachers, a.remainder);
    }
}

// Gives every row the same month, so it suits views of a single month, or of the whole year with
// month 0. A view whose rows differ in month builds its keys itself.
QList<classremainder::Key> keysOf(const QList<Row> &rows, int month)
{
    QList<classremainder::Key> keys;
    for (const Row &row : rows)
        keys << classremainder::Key{row.cla, month};
    return keys;
}

} // namespace

// The journal is summed first, line by line, and the listing, the trial balance and the account
// ledgers are then held against it or against each other. The balance sheet comes last, with its
// cash checked from two more sides.
QStringList booksAgree(YearDatabase &opened, const YearView &year)
{
    const Database &db = opened.withCards();
    QStringList found;
    Money debit;
    Money credit;
    journalBalances(db, year, found, debit, credit);

    const accounting::TrialBalance trial = accounting::trialBalance(db, year.period);
    expect(found, QStringLiteral("journal listing debit and journal"), trial.journal.debit, debit);
    expect(found, QStringLiteral("journal listing credit and journal"), trial.journal.credit, credit);
    expect(found, QStringLiteral("trial balance debit and journal"), trial.debit(), debit);
    expect(found, QStringLiteral("trial balance credit and journal"), trial.credit(), credit);
    expect(found, QStringLiteral("trial balance debit and credit balances"), trial.debitBalances(), trial.creditBalances());
    for (const accounting::AccountTotals &account : trial.accounts) {
        // The ledger is looked up by the caption the trial balance shows, so each account is
        // worked out a second time by its own path.
        const accounting::AccountLedger ledgerOf = accounting::accountLedger(opened, account.caption, year.period);
        expect(found, account.caption + QStringLiteral(" ledger debit and trial balance"), ledgerOf.debitTotal, account.debit);
        expect(found, account.caption + QStringLiteral(" ledger credit and trial balance"), ledgerOf.creditTotal, account.credit);
        // A ledger balance counts credit as positive: a credit balance of 200 must appear as 200
        // in the ledger, and a debit balance of 200 as -200.
        expect(found, account.caption + QStringLiteral(" ledger balance and trial balance"), ledgerOf.balance(),
               account.creditBalance() - account.debitBalance());
    }

    const accounting::BalanceSheet sheet = accounting::statementsOf(opened, year.percent, year.period).balanceSheet;
    expect(found, QStringLiteral("balance sheet assets and liabilities with equity"), sheet.assets, sheet.liabilitiesAndEquity);
    // The counter is read without a period, while the balance sheet covers year.period. The two
    // can agree only if that period takes in all the cash the counter has counted.
    expect(found, QStringLiteral("balance sheet cash and the cash balance"), sheet.cash, figure(ledger::readCounters(db).cca));
    const cashdesk::Movement movement = cashdesk::movementOf(opened, year.period.from, year.period.to);
    expect(found, QStringLiteral("balance sheet cash and the cash-box movement"), sheet.cash, movement.closing().toExact());
    return found;
}

// Goes from the smallest figure to the largest: a student's month, a receipt, a class, then the
// whole year. The first message therefore tends to lie closest to the cause.
QStringList feesAgree(YearDatabase &opened, const YearView &year)
{
    const Database &db = opened.withCards();
    QStringList found;
    ExactNumber sheetsPaid;
    for (const QString &cla : classNames(db)) {
        const QList<fees::ClassLine> rows = fees::classLines(db, cla);
        QHash<QString, QHash<QString, ExactNumber>> paidByStudent; // number in class, then month
        ExactNumber classPaid;
        for (const fees::ClassLine &row : rows) {
            // A student may have several rows for one month, so they are added up: 300 and 200
            // count as 500 paid.
            paidByStudent[row.num][row.moi] = paidByStudent[row.num][row.moi] + figure(row.pay);
            classPaid = classPaid + figure(row.pay);
        }
        // Only the students this call returns are checked one by one. The rows of others still
        // count in classPaid, and so in the comparisons of the class and the year.
        for (const auto &student : students::storage::liveStudentsOf(db, cla)) {
            const fees::Account account = fees::accountOf(db, student.ser, cla);
            QStringList labels{fees::texts::kRegistration};
            for (const auto &month : schoolmonths::months())
                labels << month.name;
            for (const QString &label : labels) {
                const fees::EarlierPayments shown = fees::earlierPayments(account.lines, label);
                // The account is found by the student's ser, but the class rows carry num, so the
                // lookup uses num. A label without rows yields an empty sum, which means that the
                // account must show nothing paid for it either.
                expect(found, QStringLiteral("student %1 %2 paid and fee rows").arg(student.ser, label),
                       figure(shown.paid), paidByStudent.value(student.num).value(label));
            }
            for (const QString &rec : fees::receiptsOf(db, student.ser).numbers) {
                ExactNumber lines;
                for (const fees::AccountLine &line : fees::receiptLinesOf(db, student.ser, rec))
                    lines = lines + figure(line.pay);
                const auto receipt = fees::receiptByNumber(db, rec);
                // A listed number without a receipt is given the amount -1, so that it is reported
                // even when its rows add up to zero.
                expect(found, QStringLiteral("receipt %1 amount and its rows").arg(rec),
                       receipt ? figure(receipt->mon) : ExactNumber(-1), lines);
            }
        }
        const QList<QStringList> sheet = accounting::classPaymentSheet(opened, cla, QStringLiteral("1500"), QStringLiteral("10"));
        ExactNumber sheetTotal;
        for (const QStringList &row : sheet) {
            // The total row is known by the text in its first column. Without such a row
            // sheetTotal stays at its starting value, and the check below reports any class that
            // has payments.
            if (row.value(0) == accounting::texts::kTotalRow)
                sheetTotal = figure(row.value(accounting::kPaidColumn));
        }
        expect(found, cla + QStringLiteral(" payment sheet paid and fee rows"), sheetTotal, classPaid);
        // Adds up the fee rows, not the totals the sheets show, so the comparison at the end does
        // not depend on the sheets.
        sheetsPaid = sheetsPaid + classPaid;
    }
    const fees::PeriodReceipts receipts = fees::receiptsOfPeriod(opened, year.period.from, year.period.to);
    const accounting::AccountLedger students =
        accounting::accountLedger(opened, ledger::texts::kAccountStudents, year.period);
    expect(found, QStringLiteral("receipts of the year and the student account in the journal"), figure(receipts.total),
           students.balance().toExact());
    // The fee rows are summed without regard to dates, but the receipts only within year.period. A
    // receipt dated outside the period would therefore show up here.
    expect(found, QStringLiteral("receipts of the year and the fee rows"), figure(receipts.total), sheetsPaid);
    return found;
}

// Each view is recomputed by classremainder::compute from the stored rows and compared row by row.
// The engine inputs are read once and shared by all the views.
QStringList remainderAgrees(YearDatabase &opened, const YearView &year)
{
    const Database &db = opened.withCards();
    QStringList found;
    const QStringList classes = classNames(db);
    const SchoolInputs inputs = engineInputs(db, classes);
    const ExactNumber percent = year.percent;
    // Each view has its own way of matching months and choosing the percentage, and the
    // recomputation must use the same one. With another scope, differences would be reported that
    // come from the question and not from the figures.
    const Scope overYear{Reach::WholeYear, MonthMatch::ByNumber, PercentFrom::SameMonth};
    const Scope inMonth{Reach::Month, MonthMatch::ByName, PercentFrom::SameMonth};
    const Scope classOverMonths{Reach::Month, MonthMatch::ByNumber, PercentFrom::AnyMonth};
    const Scope classInMonth{Reach::Month, MonthMatch::ByNumber, PercentFrom::SameMonth};

    const accounting::RevenueTable all = accounting::allClassesOverYear(db, percent, year.period);
    // compareRows takes its keys from the shown rows and cannot notice a class the view left out,
    // so the number of rows is checked against the number of classes.
    expect(found, QStringLiteral("classes over the year"), ExactNumber(all.rows.size()), ExactNumber(classes.size()));
    compareRows(found, QStringLiteral("every class over the year"), all.rows, keysOf(all.rows, 0), overYear, year, inputs.all);

    QList<std::pair<int, Period>> months;
    for (const int month : schoolMonthNumbers())
        months.append({month, accounting::schoolMonthPeriod(month, year.firstYear, year.secondYear)});
    const QList<accounting::RevenueTable> byMonth = accounting::allClassesInMonths(db, percent, months);
    for (int m = 0; m < months.size(); ++m) {
        const int month = months.at(m).first;
        // The tables are taken by position: table m must belong to month m of the list passed in.
        const accounting::RevenueTable &table = byMonth.at(m);
        compareRows(found, QStringLiteral("every class in a month"), table.rows, keysOf(table.rows, month), inMonth, year, inputs.all);
        const partners::MonthAccount account =
            partners::monthAccount(opened, percent, month, {year.firstYear, year.secondYear});
        const QString where = QStringLiteral("partners' month %1 ").arg(month);
        expect(found, where + QStringLiteral("students"), account.figures.students, table.students);
        expect(found, where + QStringLiteral("teachers"), account.figures.teachers, table.teachers);
        expect(found, where + QStringLiteral("percentage teachers"), account.figures.percentageTeachers, table.percentageTeachers);
        // The partners' remainder also has the percentage teachers taken off, unlike R in the
        // rows: 1000 for students, 400 for teachers and 420 for percentage teachers leave 180,
        // where R is 600.
        expect(found, where + QStringLiteral("remainder"), account.figures.remainder,
               table.students - table.teachers - table.percentageTeachers);
        // The partners' figure includes the fees, which the table keeps apart: 180 for the
        // institution and 50 in fees must appear as 230.
        expect(found, where + QStringLiteral("institution"), account.figures.institution, table.institution + table.fees);
        expect(found, where + QStringLiteral("fees"), account.figures.fees, table.fees);
    }
    for (const QString &cla : classes) {
        // Only the class's own rows go in; value() gives empty inputs for a class without any, and
        // its rows must then match a calculation from nothing.
        const EngineInputs classInputs = inputs.byClass.value(cla);
        const accounting::RevenueTable overMonths = accounting::oneClassOverMonths(db, percent, cla, year.period);
        // The rows run over several months, so each key takes the month of its own row, where
        // keysOf would give all of them the same one.
        compareRows(found, QStringLiteral("one class over the months"), overMonths.rows, [&] {
            QList<classremainder::Key> keys;
            for (const Row &row : overMonths.rows)
                keys << classremainder::Key{cla, row.month};
            return keys;
        }(), classOverMonths, year, classInputs);
        for (const auto &[month, period] : months) {
            const accounting::RevenueTable one = accounting::oneClassInMonth(db, percent, cla, month, period);
            compareRows(found, QStringLiteral("one class in a month"), one.rows, {{cla, month}}, classInMonth, year, classInputs);
        }
    }
    // The pay corner: each percentage teacher's rows against the class remainder of their class and month.
    for (const auto &teacher : teachers::storage::activeTeachers(db)) {
        const teacherpay::Dues dues = teacherpay::duesOf(opened, teacher.ser, percent);
        for (const teacherpay::PercentageRow &row : dues.rows) {
            // `inputs` is const, so a class without rows is not inserted but yields empty inputs,
            // which the reference keeps alive for this pass.
            const EngineInputs &classInputs = inputs.byClass[row.cla];
            const QList<Row> engine =
                classremainder::compute({{row.cla, row.month}}, classInMonth, percent, classInputs.payments, classInputs.lines);
            const QString where = QStringLiteral("pay corner %1 %2 month %3 ").arg(teacher.ser, row.cla).arg(row.month);
            // One key should give one row. value(0) stands in an empty row if none comes back, so
            // the lack of it shows as differing figures and not as an access past the end.
            expect(found, where + QStringLiteral("S"), row.students, engine.value(0).students);
            expect(found, where + QStringLiteral("T"), row.teachers, engine.value(0).teachers);
            expect(found, where + QStringLiteral("R"), row.remainder, engine.value(0).remainder);
            expect(found, where + QStringLiteral("I"), row.institution, engine.value(0).institution);
            expect(found, where + QStringLiteral("Q"), row.pool, engine.value(0).percentageTeachers);
            expect(found, where + QStringLiteral("I + Q = R"), row.institution + row.pool, row.remainder);
        }
    }
    return found;
}

QStringList profitAgrees(YearDatabase &opened, const YearView &year)
{
    QStringList found;
    const Period first = accounting::schoolMonthPeriod(schoolMonthNumbers().constFirst(), year.firstYear, year.secondYear);
    const Period last = accounting::schoolMonthPeriod(schoolMonthNumbers().constLast(), year.firstYear, year.secondYear);
    // The days the twelve months cover: the first days of a year that starts in September fall in
    // none of them, and their fees and expenses would count on one side only.
    const Period months{first.from, last.to};
    // The two profits must agree whatever the percentage, so they are compared under the stored
    // setting and under what an empty one gives; year.percent plays no part here.
    for (const QString &text : {readSettings(opened.cont1()).pou, QString()}) {
        const ExactNumber percent = classremainder::institutionPercent(text);
        const partners::YearAccount partners =
            partners::yearAccount(opened, percent, schoolMonthNumbers(), {year.firstYear, year.secondYear});
        const accounting::Statements statements = accounting::statementsOf(opened, percent, months);
        expect(found, QStringLiteral("partners' profit over the twelve months and the income statement's, percent \"%1\"").arg(text),
               partners.sums.profit, statements.summary.profit);
    }
    return found;
}

QStringList teachersAgree(YearDatabase &opened, const YearView &year)
{
    const Database &db = opened.withCards();
    QStringList found;
    QHash<QString, ExactNumber> paidTo;
    ExactNumber paid;
    for (const auto &teacher : teachers::storage::activeTeachers(db)) {
        const ExactNumber total = teacherpay::totalOf(teacherpay::paymentsBetween(opened, teacher.ser, year.period.from, year.period.to));
        paidTo.insert(teacher.ser, total);
        paid = paid + total;
    }
    // A teacher in the follow-up but not among those listed above has no entry in paidTo, so any
    // payment shown for him is reported.
    for (const teacherpay::Balance &balance : teacherpay::balancesBetween(opened, year.period.from, year.period.to))
        expect(found, QStringLiteral("follow-up paid to %1 and his payments").arg(balance.ser), balance.paid, paidTo.value(balance.ser));
    const accounting::AccountLedger account = accounting::accountLedger(opened, ledger::texts::kAccountTeachers, year.period);
    // Credits on the teacher account are taken off first: a debit of 900 with a credit of 100 must
    // match payments of 800.
    expect(found, QStringLiteral("teachers' payments and the teacher account's debit in the journal"), paid,
           (account.debitTotal - account.creditTotal).toExact());
    return found;
}

// The findings follow one another in the order of the checks. profitAgrees is not among them: it
// works over the twelve months and not over year.period.
QStringList yearAgrees(YearDatabase &opened, const YearView &year)
{
    return booksAgree(opened, year) + feesAgree(opened, year) + remainderAgrees(opened, year) + teachersAgree(opened, year);
}

QStringList carriedAgree(YearDatabase &pastOpened, const YearView &pastYear, YearDatabase &nextOpened, const QDate &firstDay,
                         const years::CarriedBalances &carried)
{
    QStringList found;
    const accounting::BalanceSheet closing = accounting::statementsOf(pastOpened, pastYear.percent, pastYear.period).balanceSheet;
    expect(found, QStringLiteral("carried capital and the past balance sheet"), carried.capital.toExact(), closing.capital);
    expect(found, QStringLiteral("carried bank and the past balance sheet"), carried.bank.toExact(), closing.bank);
    expect(found, QStringLiteral("carried cash and the past balance sheet"), carried.cash.toExact(), closing.cash);
    // The new year's statements cover its first day alone, so that they hold the carried balances
    // and not later work. Other entries of that day touching capital, bank or cash would count
    // too. Both sheets use the past year's percentage.
    const accounting::BalanceSheet opening =
        accounting::statementsOf(nextOpened, pastYear.percent, {firstDay, firstDay}).balanceSheet;
    expect(found, QStringLiteral("carried capital and the new balance sheet"), carried.capital.toExact(), opening.capital);
    expect(found, QStringLiteral("carried bank and the new balance sheet"), carried.bank.toExact(), opening.bank);
    expect(found, QStringLiteral("carried cash and the new balance sheet"), carried.cash.toExact(), opening.cash);
    return found;
}

// Follows the manner of the checks: an empty list when the login succeeds, otherwise one sentence
// with the user and the reason given. The password is never put into it.
QStringList userLogsIn(AppContext &context, const QString &user, const QString &password)
{
    const shell::LoginResult result = shell::logIn(context, user, password);
    if (result.outcome == shell::LoginResult::Outcome::LoggedIn)
        return {};
    return {QStringLiteral("%1 does not log in: %2").arg(user, result.message)};
}

// Most entries carry no label, so two lists can be compared only position by position. The order
// of the steps is therefore part of the result, and one account more or less shifts all that
// follows.
QStringList yearFigures(YearDatabase &opened, const YearView &year)
{
    const Database &db = opened.withCards();
    QStringList figures;
    const accounting::Statements s = accounting::statementsOf(opened, year.percent, year.period);
    for (const accounting::AccountTotals &account : s.trialBalance.accounts)
        figures << account.caption + QLatin1Char(' ') + account.debit.toText() + QLatin1Char(' ') + account.credit.toText();
    const accounting::BalanceSheet &b = s.balanceSheet;
    for (const ExactNumber &value : {b.bank, b.cash, b.partnersOwing, b.teachersOwing, b.staff, b.assets, b.teachersOwed,
                                     b.partnersOwed, b.balancing, b.liabilities, b.capital, b.profit, b.equity})
        figures << value.toText();
    figures << s.income.base.toText() << s.summary.profit.toText();
    figures << cashdesk::movementOf(opened, year.period.from, year.period.to).closing().toText() << ledger::readCounters(db).cca;
    figures << fees::receiptsOfPeriod(opened, year.period.from, year.period.to).total;
    // The loop is bound to a member of a temporary table, which keeps the whole table alive until
    // the loop ends.
    for (const Row &row : accounting::allClassesOverYear(db, year.percent, year.period).rows)
        figures << QStringList{row.cla, row.students.toText(), row.teachers.toText(), row.institution.toText(),
                               row.percentageTeachers.toText()}.join(QLatin1Char(' '));
    for (const teacherpay::Balance &balance : teacherpay::balancesBetween(opened, year.period.from, year.period.to))
        figures << balance.ser + QLatin1Char(' ') + balance.due.toText() + QLatin1Char(' ') + balance.paid.toText();
    return figures;
}

} // namespace qalvor::schoolyear
