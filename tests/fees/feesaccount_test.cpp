/*
 * Tests the fee calculations as plain functions on texts and lists, with no database and no
 * widget. monthsGrid makes the 13 fee lines from the state, the two fees and a date, and that grid
 * feeds zeroLines, debts and payAll. For a single month, lineForAnswer weighs the typed amount
 * against earlier payments and gives a pending line, a refusal or neither; enterLine then keeps
 * the pending list and totals sums it. Amounts go in and come out as text, so the expected values
 * fix their written form too.
 */
#include "core/typedamount.h"
#include "fees/feesaccount.h"
#include "fees/feestexts.h"
#include "fees/pendingpayments.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::fees;

// Lets AccountLine lists travel through the QVariant behind addColumn and QFETCH. The macro has to
// stand outside any namespace and before the first use.
Q_DECLARE_METATYPE(qalvor::fees::AccountLine)

namespace {

// res may be left out: the "paid beyond" row does so, and its debt still comes out of mon and pay.
AccountLine saved(const QString &moi, const QString &mon, const QString &pay, const QString &res = QString())
{
    AccountLine line;
    line.moi = moi;
    line.mon = mon;
    line.pay = pay;
    line.res = res;
    return line;
}

// Puts every field of a line into one text, label:due/paid/remaining/month, so a single comparison
// covers them all. A fee of 3000 with 1200.5 paid in October reads "اكتوبر:3000/1200.5/1799.5/10".
QString labels(const QList<PendingLine> &lines)
{
    QStringList all;
    for (const PendingLine &line : lines)
        all << line.label + u':' + line.due + u'/' + line.paid + u'/' + line.remaining + u'/' + QString::number(line.month);
    return all.join(u' ');
}

const QString kOctober = QStringLiteral("اكتوبر");
const QString kNovember = QStringLiteral("نوفمبر");

} // namespace

class FeesAccountTest : public QObject {
    Q_OBJECT
private slots:
    // The months grid, the zero lines and "pay all" for the three states.
    void monthsGrid_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("fees");       // fee of the registration and of October
        QTest::addColumn<QString>("months");     // month numbers of the 13 lines
        QTest::addColumn<int>("zeroLines");      // without any saved line
        QTest::addColumn<bool>("payAll");
        // The twelve months in school order, October to September. The registration line comes
        // before them, which makes 13.
        const QString numbers = QStringLiteral("10 11 12 1 2 3 4 5 6 7 8 9");
        // Where fees are paid, the registration line takes its month from the date passed in: 15
        // March gives 3. The other states keep 10 whatever the date.
        QTest::newRow("complete") << texts::kComplete << "1000 500" << "3 " + numbers << 0 << true;
        // The test passes 1000 and 500 for every state, so the zeros here come from the state and
        // not from the input.
        QTest::newRow("exempt") << texts::kExempt << "0 0" << "10 " + numbers << 13 << false;
        QTest::newRow("withdrawn") << texts::kWithdrawn << "0 0" << "10 " + numbers << 13 << false;
        // An empty state is handled like one that pays no fees.
        QTest::newRow("none chosen") << QString() << "0 0" << "10 " + numbers << 13 << false;
    }
    void monthsGrid()
    {
        QFETCH(QString, state);
        QFETCH(QString, fees);
        QFETCH(QString, months);
        QFETCH(int, zeroLines);
        QFETCH(bool, payAll);
        // The fees:: prefix is needed: inside the class the bare name would find the test slot
        // called monthsGrid.
        const QList<FeeLine> grid = fees::monthsGrid(state, "1000", "500", QDate(2013, 3, 15));
        QCOMPARE(grid.size(), 13);
        QCOMPARE(grid[0].label, texts::kRegistration);
        QCOMPARE(grid[1].label, kOctober);
        QCOMPARE(grid[12].label, QStringLiteral("سبتمبر"));
        QCOMPARE(grid[0].fee + u' ' + grid[1].fee, fees);
        QStringList numbers;
        for (const FeeLine &line : grid)
            numbers << QString::number(line.month);
        QCOMPARE(numbers.join(u' '), months);
        // zeroLines sees the grid and the saved lines but not the state, so it returns 13 even for
        // a state that pays. Whether to use them is left to its caller.
        if (fees::paysFees(state))
            QCOMPARE(fees::zeroLines(grid, {}).size(), 13); // the widget adds them only without fees
        else
            QCOMPARE(fees::zeroLines(grid, {}).size(), zeroLines);
        QCOMPARE(fees::payAllOffered(state, false), payAll);
        // With the second argument true the offer is gone for each state tested, the paying one
        // included.
        QVERIFY(!fees::payAllOffered(state, true));
    }

    void zeroLinesSkipRecordedLabels()
    {
        const QList<FeeLine> grid = fees::monthsGrid(texts::kWithdrawn, "1000", "500", QDate(2012, 10, 1));
        // A label is skipped as soon as it has a saved line, even when only part is paid, as with
        // November's 200 of 500. That leaves 13 - 3 = 10 lines, starting with December.
        const QList<PendingLine> zeros
            = fees::zeroLines(grid, {saved(texts::kRegistration, "1000", "1000"), saved(kOctober, "500", "500"),
                                     saved(kNovember, "500", "200")});
        QCOMPARE(zeros.size(), 10);
        QCOMPARE(zeros.first().label, QStringLiteral("ديسمبر"));
        QCOMPARE(fees::totals(zeros).paid, QStringLiteral("0"));
    }

    void debts_data()
    {
        QTest::addColumn<QList<AccountLine>>("lines");
        QTest::addColumn<QString>("expected");
        QTest::newRow("part paid") << QList<AccountLine>{saved(kOctober, "500", "300", "200")} << "اكتوبر:200";
        // 500 - (300 + 200) = 0, and a label whose balance is zero is left out of the result.
        QTest::newRow("paid in two parts") << QList<AccountLine>{saved(kOctober, "500", "300", "200"),
                                                                 saved(kOctober, "0", "200", "-200")}
                                           << "";
        // 550 paid against 500 is listed as a debt of -50, so overpayment is shown and not cut to
        // zero.
        QTest::newRow("paid beyond") << QList<AccountLine>{saved(kOctober, "500", "300"), saved(kOctober, "0", "250")}
                                     << "اكتوبر:-50";
        // An empty or unreadable cell counts as zero, while the readable cells of the same line
        // still count, so the 500.5 due remains.
        QTest::newRow("bad cells add nothing") << QList<AccountLine>{saved(kNovember, "500.5", ""), saved(kNovember, "", "x")}
                                               << "نوفمبر:500.5";
        QTest::newRow("registration too") << QList<AccountLine>{saved(texts::kRegistration, "1000", "0")} << "التسجيل:1000";
    }
    void debts()
    {
        QFETCH(QList<AccountLine>, lines);
        QFETCH(QString, expected);
        QStringList shown;
        // All 13 lines of this grid carry a fee, yet only labels with a saved line are expected
        // back. A month nobody has paid towards is not reported here.
        for (const Debt &debt : fees::debts(fees::monthsGrid(texts::kComplete, "1000", "500", QDate(2012, 10, 1)), lines))
            shown << debt.label + u':' + debt.amount;
        QCOMPARE(shown.join(u' '), expected);
    }

    // The amount typed for a month: unpaid, part paid earlier, paid in full earlier.
    void addMonth_data()
    {
        QTest::addColumn<QList<AccountLine>>("earlier");
        QTest::addColumn<QVariant>("answer"); // invalid: the box was cancelled
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("line");    // empty: nothing entered
        const QList<AccountLine> none;
        // 1000 of 3000 is paid, so 2000 is the most that can still be accepted for October.
        const QList<AccountLine> partPaid{saved(kOctober, "3000", "1000", "2000")};
        const QList<AccountLine> paid{saved(kOctober, "3000", "3000", "0")};
        QTest::newRow("whole fee") << none << QVariant("3000") << "" << "اكتوبر:3000/3000/0/10";
        // 3000 - 1200.5 = 1799.5 remains.
        QTest::newRow("part") << none << QVariant("1200.5") << "" << "اكتوبر:3000/1200.5/1799.5/10";
        QTest::newRow("above fee") << none << QVariant("3500") << texts::kAboveFee << "";
        // Zero is a valid answer and enters a line. Its remaining amount is 0 as well, not the
        // 3000 due.
        QTest::newRow("zero") << none << QVariant("0") << "" << "اكتوبر:3000/0/0/10";
        // An answer that is no amount by the money rule is refused with the box's own words, never
        // entered as something else.
        QTest::newRow("letters") << none << QVariant("abc") << texts::kAmountPrompt << "";
        // The whole text must be an amount; a number at its start is not taken on its own.
        QTest::newRow("digits then letters") << none << QVariant("12abc") << texts::kAmountPrompt << "";
        QTest::newRow("negative") << none << QVariant("-5") << texts::kAmountPrompt << "";
        QTest::newRow("negative zero") << none << QVariant("-0") << texts::kAmountPrompt << "";
        QTest::newRow("three decimals") << none << QVariant("300.125") << texts::kAmountPrompt << "";
        // The Arabic decimal mark is understood as a decimal point, so this fails for its third
        // decimal and not for its characters. Two decimals pass further down.
        QTest::newRow("three decimals, Arabic-Indic") << none << QVariant("٣٠٠٫١٢٥") << texts::kAmountPrompt << "";
        QTest::newRow("exponent") << none << QVariant("1e3") << texts::kAmountPrompt << "";
        QTest::newRow("twenty digits") << none << QVariant("99999999999999999999") << amountBeyondLimit() << "";
        // Empty, blank and cancelled answers all end quietly, with neither a refusal nor a line.
        QTest::newRow("empty") << none << QVariant("") << "" << "";
        QTest::newRow("blanks") << none << QVariant("  ") << "" << "";
        QTest::newRow("cancelled") << none << QVariant() << "" << "";
        QTest::newRow("arabic digits") << none << QVariant("٣٠٠٠") << "" << "اكتوبر:3000/3000/0/10";
        QTest::newRow("Arabic decimal mark") << none << QVariant("١٢٫٥") << "" << "اكتوبر:3000/12.5/2987.5/10";
        QTest::newRow("two decimals") << none << QVariant("300.12") << "" << "اكتوبر:3000/300.12/2699.88/10";
        // The fee was already charged on the earlier line, so this one has 0 due and -2000
        // remaining. Added to the 2000 left before, that brings October to zero.
        QTest::newRow("rest of part paid") << partPaid << QVariant("2000") << "" << "اكتوبر:0/2000/-2000/10";
        // 2500 is below the fee of 3000 but above the 2000 still open, so the refusal speaks of
        // what was already paid and not of the fee.
        QTest::newRow("above rest") << partPaid << QVariant("2500") << texts::kAlreadyPaid << "";
        QTest::newRow("paid in full") << paid << QVariant("1") << texts::kAlreadyPaid << "";
        // A zero stays acceptable on a month paid in full, since it does not go beyond the rest of
        // 0.
        QTest::newRow("zero on paid") << paid << QVariant("0") << "" << "اكتوبر:0/0/0/10";
    }
    void addMonth()
    {
        QFETCH(QList<AccountLine>, earlier);
        QFETCH(QVariant, answer);
        QFETCH(QString, refusal);
        QFETCH(QString, line);
        const FeeLine october{kOctober, "3000", 10};
        QCOMPARE(fees::amountTitle(october), kOctober + QStringLiteral("  3000"));
        // An invalid QVariant becomes an empty optional, which keeps a cancelled box distinct from
        // a box confirmed with no text.
        const std::optional<QString> typed = answer.isValid() ? std::optional(answer.toString()) : std::nullopt;
        const AddOutcome outcome = fees::lineForAnswer(october, fees::earlierPayments(earlier, kOctober), typed);
        // An absent refusal or line is turned into an empty text, so each data row states both
        // results and neither can appear unnoticed.
        QCOMPARE(outcome.refusal ? outcome.refusal->message : QString(), refusal);
        QCOMPARE(outcome.line ? labels({*outcome.line}) : QString(), line);
    }

    void missingInput_data()
    {
        QTest::addColumn<QString>("registration");
        QTest::addColumn<QString>("monthly");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        // Everything is empty here, and the registration fee is the one reported. The next two
        // rows fill one field more each, which fixes the order as registration, monthly fee,
        // state.
        QTest::newRow("registration") << "" << "" << "" << texts::kNeedRegistrationFee << int(FeeFocus::RegistrationFee);
        QTest::newRow("monthly") << "1000" << "" << "" << texts::kNeedMonthlyFee << int(FeeFocus::MonthlyFee);
        QTest::newRow("state") << "1000" << "500" << "" << texts::kChooseState << int(FeeFocus::Serial);
        // An amount over the limit gets the limit's message, but the focus goes to the same box as
        // for a missing fee.
        QTest::newRow("registration beyond the limit") << "99999999999999999999" << "500" << texts::kComplete
                                                       << amountBeyondLimit() << int(FeeFocus::RegistrationFee);
        QTest::newRow("monthly fee beyond the limit") << "1000" << "1000000000" << texts::kComplete
                                                      << amountBeyondLimit() << int(FeeFocus::MonthlyFee);
        // Text that is not an amount is answered as if the fee were missing.
        QTest::newRow("registration not an amount") << "12abc" << "500" << texts::kComplete
                                                    << texts::kNeedRegistrationFee << int(FeeFocus::RegistrationFee);
        // Zero counts as a fee that was given, so nothing is refused.
        QTest::newRow("fees of zero") << "0" << "0" << texts::kComplete << "" << int(FeeFocus::None);
        QTest::newRow("all there") << "1000" << "500" << texts::kComplete << "" << int(FeeFocus::None);
    }
    void missingInput()
    {
        QFETCH(QString, registration);
        QFETCH(QString, monthly);
        QFETCH(QString, state);
        QFETCH(QString, message);
        QFETCH(int, focus);
        const auto refusal = fees::missingFeeInput(registration, monthly, state);
        QCOMPARE(refusal ? refusal->message : QString(), message);
        // The focus is compared as int because the data column holds int; no refusal reads as
        // FeeFocus::None.
        QCOMPARE(refusal ? int(refusal->focus) : int(FeeFocus::None), focus);
    }

    // Entering a month twice keeps one line in its place; the totals follow the lines.
    void pendingLinesAndTotals()
    {
        QList<PendingLine> lines;
        // enterLine returns the index at which the line now stands.
        QCOMPARE(fees::enterLine(lines, {texts::kRegistration, "1000", "1000", "0", 10}), 0);
        QCOMPARE(fees::enterLine(lines, {kOctober, "500", "200", "300", 10}), 1);
        QCOMPARE(fees::enterLine(lines, {kNovember, "0", "100", "-100", 11}), 2);
        // October is already at index 1, so the line is replaced there and not appended. The
        // earlier 200 must vanish from the totals.
        QCOMPARE(fees::enterLine(lines, {kOctober, "500", "500", "0", 10}), 1);
        const PendingTotals totals = fees::totals(lines);
        // 1000 + 500 + 100 = 1600 paid. The remaining amounts 0, 0 and -100 are summed with their
        // signs, giving -100.
        QCOMPARE(totals.paid, QStringLiteral("1600"));
        QCOMPARE(totals.remaining, QStringLiteral("-100"));
        // The labels follow the order of the list, joined by a plus sign.
        QCOMPARE(totals.months, texts::kRegistration + u'+' + kOctober + u'+' + kNovember);
        lines.removeAt(1);
        // The totals are worked out from the list on each call, so removing a line needs no other
        // update.
        QCOMPARE(fees::totals(lines).months, texts::kRegistration + u'+' + kNovember);
        QCOMPARE(fees::totals({}).paid, QStringLiteral("0"));
        QCOMPARE(fees::totals({}).months, QString());
    }

    void payAllReplacesEveryLine()
    {
        const QList<PendingLine> all = fees::payAll(fees::monthsGrid(texts::kComplete, "1000", "500", QDate(2012, 11, 2)));
        QCOMPARE(all.size(), 13);
        // Each line is paid at its full fee with nothing remaining. Registration carries month 11
        // from the date of 2 November, while October keeps its own 10.
        QCOMPARE(labels({all[0], all[1]}), QStringLiteral("التسجيل:1000/1000/0/11 اكتوبر:500/500/0/10"));
        // 1000 for registration plus 12 × 500 for the months.
        QCOMPARE(fees::totals(all).paid, QStringLiteral("7000"));
        // Without fees the same call has nothing to collect and its total is 0.
        const QList<PendingLine> none = fees::payAll(fees::monthsGrid(texts::kExempt, "1000", "500", QDate(2012, 11, 2)));
        QCOMPARE(fees::totals(none).paid, QStringLiteral("0"));
    }
};

QALVOR_TEST(FeesAccountTest)
#include "feesaccount_test.moc"
