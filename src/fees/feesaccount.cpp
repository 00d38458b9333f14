/*
 * Turns a student's stored lines and the fees in the boxes into what the payment corner shows.
 * monthsGrid sets the labels and their order; debts and zeroLines then match stored lines to those
 * labels by exact text, so a line under another label counts in neither. Amounts stay text between
 * calls and are added as ExactNumber inside them, with unreadable text taken as zero.
 */
#include "fees/feesaccount.h"

#include "core/exactnumber.h"
#include "core/schoolmonths.h"
#include "fees/feestexts.h"

namespace qalvor::fees {
namespace {

ExactNumber cellValue(const QString &text)
{
    return ExactNumber::read(text).value_or(ExactNumber());
}

bool hasLine(const QList<AccountLine> &lines, const QString &label)
{
    return std::any_of(lines.begin(), lines.end(), [&label](const AccountLine &line) { return line.moi == label; });
}

} // namespace

QStringList registrationStates()
{
    return {texts::kComplete, texts::kExempt, texts::kWithdrawn};
}

bool paysFees(const QString &state)
{
    return state == texts::kComplete;
}

QList<FeeLine> monthsGrid(const QString &state, const QString &registrationFee, const QString &monthlyFee,
                          const QDate &paymentDate)
{
    const bool paying = paysFees(state);
    const QString zero = QStringLiteral("0");
    QList<FeeLine> grid;
    // An invalid payment date gives month 0 here, as QDate::month does; a state without fees does
    // not look at the date.
    grid.append({texts::kRegistration, paying ? registrationFee : zero, paying ? paymentDate.month() : 10});
    for (const schoolmonths::Month &month : schoolmonths::months())
        grid.append({month.name, paying ? monthlyFee : zero, month.number});
    return grid;
}

QList<Debt> debts(const QList<FeeLine> &grid, const QList<AccountLine> &lines)
{
    QList<Debt> owed;
    for (const FeeLine &fee : grid) {
        ExactNumber due;
        ExactNumber paid;
        for (const AccountLine &line : lines) {
            if (line.moi != fee.label)
                continue;
            // A month paid in parts has several lines: with due 500 and paid 300 on the first,
            // then due 0 and paid 100 on the next, the sums are 500 and 400 and the debt is 100.
            due = due + cellValue(line.mon);
            paid = paid + cellValue(line.pay);
        }
        const ExactNumber debt = due - paid;
        // A label without stored lines sums to zero and is left out, while an overpaid one is
        // listed with a negative amount.
        if (!debt.isZero())
            owed.append({fee.label, debt.toText()});
    }
    return owed;
}

QList<PendingLine> zeroLines(const QList<FeeLine> &grid, const QList<AccountLine> &lines)
{
    const QString zero = QStringLiteral("0");
    QList<PendingLine> zeros;
    for (const FeeLine &fee : grid) {
        if (!hasLine(lines, fee.label))
            zeros.append({fee.label, zero, zero, zero, fee.month});
    }
    return zeros;
}

PendingTotals totals(const QList<PendingLine> &lines)
{
    ExactNumber paid;
    ExactNumber remaining;
    QStringList months;
    for (const PendingLine &line : lines) {
        paid = paid + cellValue(line.paid);
        remaining = remaining + cellValue(line.remaining);
        months << line.label;
    }
    return {paid.toText(), remaining.toText(), months.join(u'+')};
}

bool payAllOffered(const QString &state, bool hasSavedLines)
{
    return paysFees(state) && !hasSavedLines;
}

QString shownDate(const QString &iso)
{
    const QDate date = QDate::fromString(iso, Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

QString figureOf(const QString &text)
{
    return cellValue(text).toText();
}

} // namespace qalvor::fees
