/*
 * Books cash operations through post() on a CashFixture built anew in each test, then reads the
 * tables and counters back to see what was written. The data-driven tests start from the fixture's
 * request for an operation and change a field, the date or the amount; the others play a short
 * series of postings where each result depends on the balance left by the one before. Three
 * outcomes are told apart: done, refused with a message for the user, and failed during writing.
 * Refused field checks and failed bookings must leave the row counts as they were, and a failed
 * booking must also leave the counters unmoved.
 */
#include "cashfixture.h"

#include "cashdesk/cashtexts.h"
#include "core/exactnumber.h"
#include "core/typedamount.h"
#include "fees/feebooking.h"
#include "ledger/journalstorage.h"
#include "ledger/operationtable.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::ledger;
namespace texts = qalvor::ledger::texts;
using qalvor::test::CashFixture;

// QTest::addColumn and QFETCH carry values in a QVariant, so these enums have to be declared as
// metatypes, at global scope and ahead of the templates that use them.
Q_DECLARE_METATYPE(qalvor::ledger::Operation)
Q_DECLARE_METATYPE(qalvor::ledger::Field)
Q_DECLARE_METATYPE(qalvor::ledger::Step)

class CashPostingTest : public QObject {
    Q_OBJECT
private slots:
    // Each form's checks in their order: the request breaks one field after the ones before it pass.
    void fieldChecks_data()
    {
        // The names given here are the ones QFETCH looks up in fieldChecks(), where the variables
        // must be spelled the same.
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<Field>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // Values fill the columns by position. The last two are both strings, so swapping text and
        // message would compile and only show up as a failing row.
        const auto row = [](const char *name, Operation o, Field f, const QString &t, const QString &m) {
            QTest::newRow(name) << o << f << t << m;
        };
        row("student code", Operation::StudentPayment, Field::Code, "", texts::kChooseCode);
        // Blanks alone count as no serial at all.
        row("student serial", Operation::StudentPayment, Field::Serial, "  ", texts::kEnterStudentSerial);
        row("student state", Operation::StudentPayment, Field::State, "", texts::kChooseStudentState);
        row("student lines", Operation::StudentPayment, Field::PendingLines, "0", texts::kNoPendingLines);
        row("teacher code", Operation::TeacherPayment, Field::Code, "", texts::kChooseCode);
        row("teacher serial", Operation::TeacherPayment, Field::Serial, "", texts::kEnterTeacherSerial);
        // The serial is still filled in here and only the opened teacher is missing, so the
        // message differs from the one for an empty serial.
        row("teacher not opened", Operation::TeacherPayment, Field::Opened, "", texts::kEnterTeacherSerialThenEnter);
        row("teacher amount", Operation::TeacherPayment, Field::Amount, " ", texts::kEnterPaidAmountSlip);
        row("expense code", Operation::Expense, Field::Code, "", texts::kChooseCode);
        row("expense statement", Operation::Expense, Field::Statement, "", texts::kEnterOperationStatement);
        row("expense amount", Operation::Expense, Field::Amount, "", texts::kEnterSpentAmount);
        // Three decimals cannot be held in whole cents, so 1.234 gets the message of a missing
        // amount, not that of an amount over the limit.
        row("expense bad amount", Operation::Expense, Field::Amount, "1.234", texts::kEnterSpentAmount);
        // Three such amounts would carry the year's sums beyond the range of money: each form says the
        // amount is beyond what the program takes, not that it is missing.
        row("expense beyond the books", Operation::Expense, Field::Amount, "90000000000000000", amountBeyondLimit());
        // One billion is already refused, so the limit lies at or below it, far under what a
        // 64-bit count of cents could hold.
        row("bank amount beyond the books", Operation::BankDeposit, Field::Amount, "1000000000", amountBeyondLimit());
        // Twenty digits overflow a signed 64-bit integer (about 9.2e18) before cents are even
        // counted. The overflow must still be reported as an amount over the limit and not as
        // unreadable text, in this form and in the ones below.
        row("teacher amount of twenty digits", Operation::TeacherPayment, Field::Amount, "99999999999999999999",
            amountBeyondLimit());
        row("expense amount of twenty digits", Operation::Expense, Field::Amount, "99999999999999999999",
            amountBeyondLimit());
        row("partner amount of twenty digits", Operation::PartnerPaysIn, Field::Amount, "99999999999999999999",
            amountBeyondLimit());
        row("bank amount of twenty digits", Operation::BankWithdrawal, Field::Amount, "99999999999999999999",
            amountBeyondLimit());
        row("staff amount of twenty digits", Operation::StaffPayment, Field::Amount, "99999999999999999999",
            amountBeyondLimit());
        row("student total of twenty digits", Operation::StudentPayment, Field::Amount, "99999999999999999999",
            amountBeyondLimit());
        // Zero books nothing: each tab's amount message, as the staff pay gives it.
        row("teacher zero amount", Operation::TeacherPayment, Field::Amount, "0", texts::kEnterPaidAmountSlip);
        // Zero is judged by value, not by spelling: "0", "0.00" and "-0" further down are all
        // refused alike.
        row("expense zero amount", Operation::Expense, Field::Amount, "0.00", texts::kEnterSpentAmount);
        row("partner zero amount", Operation::PartnerPaysIn, Field::Amount, "0", texts::kEnterPaidAmount);
        row("partner pays out zero", Operation::PartnerPaidByCash, Field::Amount, "0", texts::kEnterPaidAmount);
        // The bank message is built from a common beginning and the word for the operation, so a
        // deposit and a capital payment with the same fault read differently.
        row("bank zero amount", Operation::BankDeposit, Field::Amount, "0", texts::kEnterBankAmount + texts::kDeposit);
        row("capital of zero", Operation::Capital, Field::Amount, "0", texts::kEnterBankAmount + texts::kCapital);
        row("expense negative zero", Operation::Expense, Field::Amount, "-0", texts::kEnterSpentAmount);
        row("expense salary", Operation::Expense, Field::Statement, "تسديد راتب الموظف", texts::kSalaryOnStaffPage);
        // Neither a leading blank nor a name after the salary words gets the statement past the
        // rule. longerStatementIsAnExpense() holds the opposite case, where the last word itself
        // goes on.
        row("expense salary name", Operation::Expense, Field::Statement, " تسديد راتب الموظف علي", texts::kSalaryOnStaffPage);
        // The field that means an opened teacher on the teacher form means a chosen partner here,
        // with a message of its own.
        row("partner not chosen", Operation::PartnerPaysIn, Field::Opened, "", texts::kChoosePartnerFirst);
        row("partner code", Operation::PartnerPaysIn, Field::Code, "", texts::kChooseCode);
        row("partner amount", Operation::PartnerPaysIn, Field::Amount, "", texts::kEnterPaidAmount);
        row("partner payer", Operation::PartnerPaysIn, Field::Payer, "", texts::kChoosePayer);
        row("bank code", Operation::BankDeposit, Field::Code, "", texts::kChooseCode);
        row("bank statement", Operation::BankDeposit, Field::Statement, "", texts::kEnterOperationStatement);
        row("bank type", Operation::BankDeposit, Field::BankType, "", texts::kChooseOperationType);
        row("bank amount", Operation::BankDeposit, Field::Amount, "", texts::kEnterBankAmount + texts::kDeposit);
        row("staff member", Operation::StaffPayment, Field::StaffNumber, "", texts::kChooseStaff);
        row("staff operation", Operation::StaffPayment, Field::StaffOperation, "", texts::kChooseStaffOperation);
        row("staff month", Operation::SalarySettlement, Field::Month, "", texts::kChooseMonth);
        row("staff amount", Operation::StaffPayment, Field::Amount, "", texts::kEnterAmount);
        row("staff zero amount", Operation::StaffPayment, Field::Amount, "0", texts::kEnterAmount);
        // A negative amount and plain words end in the same message as an empty amount.
        row("staff negative amount", Operation::SalarySettlement, Field::Amount, "-5", texts::kEnterAmount);
        row("staff words for amount", Operation::StaffPayment, Field::Amount, "abc", texts::kEnterAmount);
        row("staff code", Operation::StaffPayment, Field::Code, "", texts::kChooseCode);
        // Resolved at save among the codes of the operation's own category.
        row("unknown code", Operation::Expense, Field::Code, "99", texts::kChooseCode);
        row("code of another category", Operation::Expense, Field::Code, "21", texts::kChooseCode);
        // The code field also takes a statement's text, and the category limits that lookup just
        // as it limits the lookup by number.
        row("statement of another category", Operation::TeacherPayment, Field::Code, "مصروفات عامة", texts::kChooseCode);
        // Codes are matched exactly as typed: the blank after 31 is not trimmed, unlike the blanks
        // around an amount, which acceptedPosting() shows being accepted.
        row("trailing blank", Operation::Expense, Field::Code, "31 ", texts::kChooseCode);
        // For bank operations the category is not enough; the code must also belong to the type of
        // bank operation.
        row("bank code of another type", Operation::BankDeposit, Field::Code, "51", texts::kChooseCode);
    }
    // Replaces a single field of the fixture's request, so the expected message can only come from
    // that field's check. Refused, as opposed to Failed, means the request was turned down by a
    // check and not by a database error.
    void fieldChecks()
    {
        QFETCH(Operation, operation);
        QFETCH(Field, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        PostingRequest request = f.request(operation);
        request.fields[field] = text;
        const Outcome outcome = post(f.db(), request, f.booker());
        QCOMPARE(outcome.status, Outcome::Status::Refused);
        QCOMPARE(outcome.message, message);
        // The opening itself writes rows, so the counts are compared with the fixture's constants
        // and not with zero.
        QCOMPARE(f.count(QStringLiteral("Tcaisse")), test::kOpeningCashLines);
        QCOMPARE(f.count(QStringLiteral("Tjournal")), test::kOpeningJournalRows);
    }

    // A statement that only begins like the salary words is an ordinary expense.
    void longerStatementIsAnExpense()
    {
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        PostingRequest request = f.request(Operation::Expense);
        // The text matches the salary words up to the last word, which then has two more letters.
        // A plain prefix comparison would refuse it; the rule needs the words to end there or be
        // followed by a blank.
        request.fields[Field::Statement] = QStringLiteral("تسديد راتب الموظفين");
        QVERIFY(post(f.db(), request, f.booker()).done());
    }

    // acceptedPosting() reads the list by index, so the seven entries must keep their order. The
    // amount is text in currency units, while the move is signed cents: 12.5 paid in gives 1250.
    // SalarySettlement has no row because it is refused until a staff payment has been made.
    void acceptedPosting_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<QStringList>("expected"); // debit, credit, cas, cash-line mon, move, description, page table
        const auto row = [](const char *name, Operation o, const QStringList &e) { QTest::newRow(name) << o << e; };
        row("student", Operation::StudentPayment,
            {texts::kAccountCash, texts::kAccountStudents, texts::kCashIn, "12.5", "1250",
             "دفع مبلغ 12.5 من طرف 0000007_الأولى_3", "Trecus"});
        // Money going out keeps a positive amount on the cash line; the direction is in cas, and
        // only the balance move carries the minus sign.
        row("teacher", Operation::TeacherPayment,
            {texts::kAccountTeachers, texts::kAccountCash, texts::kCashOut, "12.5", "-1250",
             "دفع مبلغ 12.5 لصالح الأستاذ سالم رقم 0000002", "Tpayprofesseurs"});
        row("expense", Operation::Expense,
            {texts::kAccountExpenses, texts::kAccountCash, texts::kCashOut, "12.5", "-1250", "صرف مبلغ 12.5 من أجل أدوات",
             "Tdepenses"});
        row("partner paid", Operation::PartnerPaidByCash,
            {texts::kAccountPartners, texts::kAccountCash, texts::kCashOut, "12.5", "-1250",
             "دفع مبلغ 12.5 لصالح الشريك محمد", "Tpaypartenaires"});
        // Both partner operations write to the same page table, with the debit and credit accounts
        // exchanged.
        row("partner pays in", Operation::PartnerPaysIn,
            {texts::kAccountCash, texts::kAccountPartners, texts::kCashIn, "12.5", "1250",
             "استلام مبلغ 12.5 من الشريك محمد", "Tpaypartenaires"});
        row("withdrawal", Operation::BankWithdrawal,
            {texts::kAccountCash, texts::kAccountBank, texts::kCashIn, "12.5", "1250",
             "سحب مبلغ 12.5 من البنك , تحت البيان بيان", "Tbank"});
        row("deposit", Operation::BankDeposit,
            {texts::kAccountBank, texts::kAccountCash, texts::kCashOut, "12.5", "-1250",
             "ايداع مبلغ 12.5 في البنك , تحت البيان بيان", "Tbank"});
        // Capital goes from the capital account straight to the bank. A cash line is still
        // written, marked as cash out, but with amount 0, so the cash balance stays put while the
        // journal carries the full 12.5.
        row("capital", Operation::Capital,
            {texts::kAccountBank, texts::kAccountCapital, texts::kCashOut, "0", "0",
             "دفع مبلغ 12.5 إلى البنك كرأس مال , تحت البيان بيان", "Tbank"});
        row("staff payment", Operation::StaffPayment,
            {texts::kAccountStaff, texts::kAccountCash, texts::kCashOut, "12.5", "-1250", "دفع مبلغ 12.5 لصالح الموظف علي",
             "Tpayfonctionnaires"});
    }
    // Follows one booking through everything it writes: the cash line and page row are found by
    // aut, the journal entry by ord.
    void acceptedPosting()
    {
        QFETCH(Operation, operation);
        QFETCH(QStringList, expected);
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        // A bank balance for the withdrawal.
        QVERIFY(f.post(Operation::Capital, QStringLiteral("500")).done());
        // Has to be read after the capital posting, which uses up a number of its own. The counter
        // holds the next number to give, so this value is the ord of the entry booked below.
        const long long ord = readCounters(f.db()).ord;
        const QString before = f.cca();

        // The blanks and the trailing zero must be gone in what is stored: " 12.50 " becomes
        // "12.5" in the cash line, the journal, the description and the page row.
        const Outcome outcome = f.post(operation, QStringLiteral(" 12.50 "));
        QVERIFY2(outcome.done(), qPrintable(outcome.message));

        const auto line = cashLineByAut(f.db(), outcome.aut);
        QVERIFY(line);
        QCOMPARE(line->aun, outcome.aut);
        QCOMPARE(line->cas, expected[2]);
        QCOMPARE(line->mon, expected[3]);
        QCOMPARE(line->mem, expected[5]);
        QCOMPARE(line->dat, QStringLiteral("2012-10-01"));
        QCOMPARE(line->heu, QStringLiteral("10:30:15"));
        QCOMPARE(line->ger, QStringLiteral("admin"));
        QCOMPARE(line->com, operationRule(operation).category);

        const JournalEntry entry = entryOf(f.db(), ord);
        QCOMPARE(entry.lines.size(), 2);
        QCOMPARE(entry.lines[0].side, Side::Debit);
        QCOMPARE(entry.lines[0].account, expected[0]);
        QCOMPARE(entry.lines[0].amount.toText(), QStringLiteral("12.5"));
        QCOMPARE(entry.lines[1].side, Side::Credit);
        QCOMPARE(entry.lines[1].account, expected[1]);
        QCOMPARE(entry.credit(), entry.debit());
        QCOMPARE(entry.aut, outcome.aut);
        // The journal entry carries the same description as the cash line.
        QCOMPARE(entry.text, expected[5]);
        QCOMPARE(entry.time, QStringLiteral("10:30:15"));
        // The stored columns keep their meaning: a debit line's amount in cre, a credit line's in deb.
        QCOMPARE(f.count(QStringLiteral("Tjournal"), QStringLiteral("ord = ? AND dem = ? AND cre = '12.5' AND deb = '0'"),
                         {ord, texts::kDebitSide}),
                 1LL);
        QCOMPARE(f.count(QStringLiteral("Tjournal"), QStringLiteral("ord = ? AND dem = ? AND deb = '12.5' AND cre = '0'"),
                         {ord, texts::kCreditSide}),
                 1LL);

        const Counters after = readCounters(f.db());
        QCOMPARE(after.ord, ord + 1);
        // The balances are stored as text and compared in cents, which keeps the difference exact.
        // For the teacher row, 1000 becomes 987.5, so 98750 - 100000 = -1250.
        QCOMPARE(ExactNumber::read(after.cca)->cents() - ExactNumber::read(before)->cents(), expected[4].toLongLong());
        QCOMPARE(outcome.balance, after.cca);
        QCOMPARE(f.count(expected[6], QStringLiteral("aut = ? AND mon = '12.5'"), {outcome.aut}), 1LL);
    }

    // A settlement is bounded by what the staff member has been paid: with 80 paid, 80.01 is
    // refused and 80 passes. The cash left with the payment, so settling must not take it a second
    // time.
    void salarySettlementBooksTwoRowsAndNoCash()
    {
        CashFixture f;
        f.openWith(QStringLiteral("1000"));
        QCOMPARE(f.post(Operation::SalarySettlement, QStringLiteral("50")).message, texts::kPayBeforeSettling);
        QVERIFY(f.post(Operation::StaffPayment, QStringLiteral("80")).done());
        QCOMPARE(f.post(Operation::SalarySettlement, QStringLiteral("80.01")).message, texts::kSettlementTooLarge);
        const Outcome outcome = f.post(Operation::SalarySettlement, QStringLiteral("80"));
        QVERIFY(outcome.done());
        // 1000 - 80 = 920: the payment alone moved the balance.
        QCOMPARE(f.cca(), QStringLiteral("920"));
        const auto line = cashLineByAut(f.db(), outcome.aut);
        QCOMPARE(line->mon, QStringLiteral("0"));
        QCOMPARE(line->mem, QStringLiteral("تسديد راتب 80 للموظف علي لشهر 10"));
        // The settlement writes the salary statement into the expenses table itself, the very
        // wording that a plain expense is refused for.
        QCOMPARE(f.value(QStringLiteral("SELECT dec FROM Tdepenses WHERE aut = ?"), {outcome.aut}).toString(),
                 QStringLiteral("تسديد راتب الموظف علي"));
        QCOMPARE(f.count(QStringLiteral("Tpayfonctionnaires"), QStringLiteral("aut = ? AND moi = 10"), {outcome.aut}), 1LL);
        // Paying 10 more makes sure the next settlement is covered, so its refusal can only be due
        // to the month being settled already. Payments themselves stay open after the settlement.
        QVERIFY(f.post(Operation::StaffPayment, QStringLiteral("10")).done());
        QCOMPARE(f.post(Operation::SalarySettlement, QStringLiteral("10")).message, texts::kMonthSettled);
    }

    // The limit is inclusive: with 100 in cash, 100.01 is refused and 100 passes, leaving exactly
    // 0.
    void cashCheck()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        QCOMPARE(f.post(Operation::Expense, QStringLiteral("100.01")).message, texts::kNoCash);
        QVERIFY(f.post(Operation::Expense, QStringLiteral("100")).done());
        QCOMPARE(f.cca(), QStringLiteral("0"));
        // Capital moves no cash, so it never meets the cash check.
        QVERIFY(f.post(Operation::Capital, QStringLiteral("5000")).done());
        // The 5000 of capital sits in the bank and does not count as cash, so even 1 cannot be
        // paid out. Paying in works from an empty cash desk.
        QCOMPARE(f.post(Operation::PartnerPaidByCash, QStringLiteral("1")).message, texts::kNoCash);
        QVERIFY(f.post(Operation::PartnerPaysIn, QStringLiteral("1")).done());
    }

    // A withdrawal is checked against the bank balance as stored, capital and deposits in, withdrawals out.
    void withdrawalAgainstTheBank()
    {
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        QCOMPARE(f.post(Operation::BankWithdrawal, QStringLiteral("1")).message, texts::kBankHoldsOnly + QStringLiteral("0"));
        QVERIFY(f.post(Operation::BankDeposit, QStringLiteral("60.5")).done());
        QVERIFY(f.post(Operation::Capital, QStringLiteral("40")).done());
        QVERIFY(f.post(Operation::BankWithdrawal, QStringLiteral("30")).done());
        // 60.5 + 40 - 30 leaves 70.5 in the bank. One cent more is refused and the message ends
        // with the balance; the exact sum then passes.
        QCOMPARE(f.post(Operation::BankWithdrawal, QStringLiteral("70.51")).message,
                 texts::kBankHoldsOnly + QStringLiteral("70.5"));
        QVERIFY(f.post(Operation::BankWithdrawal, QStringLiteral("70.5")).done());
    }

    // An empty message marks a date that must be accepted. The first day of the year and today are
    // both inside the range.
    void dateCheck_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("message");
        QTest::newRow("first day") << QDate(2012, 9, 15) << QString();
        QTest::newRow("today") << QDate(2012, 10, 1) << QString();
        QTest::newRow("day before") << QDate(2012, 9, 14) << texts::kDateBeforeYear + QStringLiteral("2012-2013");
        QTest::newRow("tomorrow") << QDate(2012, 10, 2) << texts::kDateAfterToday;
        // This date is also after today, so the row fixes the order of the checks: the end of the
        // year is tested before today.
        QTest::newRow("after the year") << QDate(2013, 9, 15) << texts::kDateAfterYear + QStringLiteral("2012-2013");
    }
    void dateCheck()
    {
        QFETCH(QDate, date);
        QFETCH(QString, message);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        // Paying in needs no cash, so no other check can get in the way of the date.
        PostingRequest request = f.request(Operation::PartnerPaysIn);
        request.date = date;
        const Outcome outcome = post(f.db(), request, f.booker());
        QCOMPARE(outcome.message, message);
        QCOMPARE(outcome.done(), message.isEmpty());
    }

    // The last day of the year passes when it is not after today.
    void lastDayOfTheYear()
    {
        CashFixture f;
        // Moves the end of the year onto the day the fixture's postings are dated, so that day is
        // both the last of the year and today.
        f.db().run(QStringLiteral("UPDATE Tseries SET dtf = '2012-10-01'"));
        f.openWith(QStringLiteral("1"));
        QVERIFY(f.post(Operation::PartnerPaysIn).done());
    }

    // A receipt number is treated as a number: "007" is stored as 7 and the counter moves to 8,
    // the next number to offer. Sending "007" again is refused although the stored text is "7".
    void receiptNumbers()
    {
        CashFixture f;
        PostingRequest request = f.request(Operation::StudentPayment);
        request.fields[Field::Receipt] = QStringLiteral("007");
        Outcome outcome = post(f.db(), request, f.booker());
        QVERIFY(outcome.done());
        QCOMPARE(outcome.receipt, QStringLiteral("7"));
        QCOMPARE(readCounters(f.db()).rec, 8LL);
        QCOMPARE(f.count(QStringLiteral("Trecus"), QStringLiteral("rec = '7'")), 1LL);
        QCOMPARE(post(f.db(), request, f.booker()).message, texts::kReceiptTaken);
        // A lower number is booked but the counter never goes back.
        request.fields[Field::Receipt] = QStringLiteral("3");
        QVERIFY(post(f.db(), request, f.booker()).done());
        QCOMPARE(readCounters(f.db()).rec, 8LL);
    }

    // The page's own rows (months, the print row) are written in the same transaction.
    void extraRowsOfTheReceipt()
    {
        // The month and print rows carry receipt 1, the number the first posting gets; the counter
        // standing at 2 at the end confirms it.
        CashFixture f;
        PostingRequest request = f.request(Operation::StudentPayment);
        fees::StudentAccountRow month;
        month.rec = QStringLiteral("1");
        month.moi = QStringLiteral("اكتوبر");
        fees::ReceiptPrintRow print;
        print.rec = QStringLiteral("1");
        request.pages = fees::studentPaymentWork({month}, {print});
        QVERIFY(post(f.db(), request, f.booker()).done());
        QCOMPARE(f.count(QStringLiteral("Tcompteetudiants"), QStringLiteral("rec = '1'")), 1LL);
        QCOMPARE(f.count(QStringLiteral("cards.Trecus"), QStringLiteral("rec = '1'")), 1LL);

        // A row the schema does not know fails the whole booking.
        request.fields[Field::Receipt] = QStringLiteral("2");
        // The write callback runs inside post(), so its database error must undo the receipt and
        // the counter too. Receipt 2 is still free, which rules out a refusal for a taken number
        // and leaves Failed as the result.
        request.pages.write = [](const Database &db, const Booked &) {
            db.run(QStringLiteral("INSERT INTO Tnothing (rec) VALUES ('2')"));
        };
        QCOMPARE(post(f.db(), request, f.booker()).status, Outcome::Status::Failed);
        QCOMPARE(f.count(QStringLiteral("Trecus")), 1LL);
        // The first posting moved the counter to 2 and the failed one left it there, so number 2
        // can still be used.
        QCOMPARE(readCounters(f.db()).rec, 2LL);
    }

    void failureLeavesNothing_data()
    {
        QTest::addColumn<Step>("step");
        QTest::newRow("after the cash line") << Step::CashLine;
        QTest::newRow("after the first journal row") << Step::FirstJournalLine;
        QTest::newRow("after the counters") << Step::Counters;
        QTest::newRow("after the page rows") << Step::PageRows;
    }
    // post() calls its last argument with each step it reaches. Throwing at the chosen step breaks
    // the booking with part of its rows written, and the transaction has to take them all back.
    void failureLeavesNothing()
    {
        QFETCH(Step, step);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const Counters before = readCounters(f.db());
        const Outcome outcome = post(f.db(), f.request(Operation::TeacherPayment), f.booker(), [step](Step s) {
            if (s == step)
                throw DatabaseError(QStringLiteral("injected"));
        });
        QCOMPARE(outcome.status, Outcome::Status::Failed);
        // The user sees the general write message, not the text of the database error.
        QCOMPARE(outcome.message, texts::kWriteFailed);
        QCOMPARE(f.count(QStringLiteral("Tcaisse")), test::kOpeningCashLines);
        QCOMPARE(f.count(QStringLiteral("Tjournal")), test::kOpeningJournalRows);
        QCOMPARE(f.count(QStringLiteral("Tpayprofesseurs")), 0LL);
        QCOMPARE(readCounters(f.db()).ord, before.ord);
        QCOMPARE(f.cca(), before.cca);
    }

    // The checks before the commit catch a booking that went wrong on its way: a third journal row of
    // the operation, or a balance that moved by another amount.
    void checksBeforeCommit_data()
    {
        // The number only selects the branch in checksBeforeCommit(); it is not an amount.
        QTest::addColumn<int>("damage");
        QTest::newRow("a third journal row") << 0;
        QTest::newRow("unequal journal amounts") << 1;
        QTest::newRow("the balance moved otherwise") << 2;
    }
    // Here no statement fails. The hook spoils the written rows or counters, and post() itself has
    // to notice and roll back. In the last case ord and rec are given the values a correct teacher
    // payment leaves, so only the balance is wrong.
    void checksBeforeCommit()
    {
        QFETCH(int, damage);
        CashFixture f;
        f.openWith(QStringLiteral("100"));
        const Counters before = readCounters(f.db());
        const Database &db = f.db();
        const Outcome outcome = post(db, f.request(Operation::TeacherPayment), f.booker(), [&](Step s) {
            // Waits for the last of the steps, when the journal rows and counters exist and can be
            // altered.
            if (s != Step::PageRows)
                return;
            // The extra entry reuses the booking's ord, so its single debit of 1.00 joins the two
            // rows already there.
            if (damage == 0)
                addEntry(db, {before.ord, 0, {}, {}, {}, {}, {{Side::Debit, texts::kAccountCash, Money::fromCents(100)}}});
            else if (damage == 1)
                db.run(QStringLiteral("UPDATE Tjournal SET deb = '99' WHERE ord = ? AND deb <> '0'"), {before.ord});
            else
                writeCounters(db, QStringLiteral("1"), before.ord + 1, before.rec);
        });
        QCOMPARE(outcome.status, Outcome::Status::Failed);
        QCOMPARE(outcome.message, texts::kWriteFailed);
        QCOMPARE(f.count(QStringLiteral("Tjournal")), test::kOpeningJournalRows);
        QCOMPARE(f.count(QStringLiteral("Tpayprofesseurs")), 0LL);
        QCOMPARE(f.cca(), before.cca);
    }

    // The receipt numbers of a year are unique in the file itself, not only by the check.
    void receiptNumbersAreUniqueInTheFile()
    {
        CashFixture f;
        QVERIFY(f.post(Operation::StudentPayment).done());
        // Inserting directly goes round the check in post(). The aut differs from the first
        // booking's, so the clash is on receipt number 1.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, f.db().run(QStringLiteral("INSERT INTO Trecus (aut, rec) VALUES (99, '1')")));
    }

    // With statements shown, the statement resolves to its code; a statement that begins with digits is
    // still told apart by the field it matched.
    void statementResolvesToItsCode()
    {
        CashFixture f;
        // The statement begins with 12 while its code is 77, so reading the leading digits as a
        // code would book under the wrong one or find none.
        f.db().run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas, der) VALUES (77, '12 أدوات', ?, '')"), {texts::kExpenses});
        f.openWith(QStringLiteral("100"));
        PostingRequest request = f.request(Operation::Expense);
        request.fields[Field::Code] = QStringLiteral("12 أدوات");
        const Outcome outcome = post(f.db(), request, f.booker());
        QVERIFY(outcome.done());
        const auto line = cashLineByAut(f.db(), outcome.aut);
        // The cash line holds both the resolved code and its statement, and the expenses row holds
        // the statement, although the request gave only the text.
        QCOMPARE(line->cod, QStringLiteral("77"));
        QCOMPARE(line->dec, QStringLiteral("12 أدوات"));
        QCOMPARE(f.value(QStringLiteral("SELECT com FROM Tdepenses WHERE aut = ?"), {outcome.aut}).toString(),
                 QStringLiteral("12 أدوات"));
    }
};

// A class with Q_OBJECT declared in a .cpp file needs its generated .moc included at the end of
// that file, or its meta-object is missing at link time.
QALVOR_TEST(CashPostingTest)
#include "cashposting_test.moc"
