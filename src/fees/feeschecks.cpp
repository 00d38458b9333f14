/*
 * Decides whether a fee operation may go on, working from the account as stored and not from the
 * grids. The two refusal functions give the message to show, and an empty optional means no
 * objection; the account must not change between their answer and the write it allows.
 */
#include "fees/feeschecks.h"

#include "core/exactnumber.h"
#include "core/numberreading.h"
#include "fees/accountstorage.h"
#include "fees/feestexts.h"


namespace qalvor::fees {
namespace {

ExactNumber valueOf(const QString &text)
{
    return ExactNumber::read(text).value_or(ExactNumber());
}

} // namespace

std::optional<qint64> receiptNumber(const QString &typed)
{
    const QString trimmed = latinDigits(typed.trimmed());
    // Eighteen digits always fit a qint64, whose largest value has nineteen, so toLongLong cannot
    // overflow.
    if (trimmed.isEmpty() || trimmed.size() > 18)
        return std::nullopt;
    for (const QChar c : trimmed) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return trimmed.toLongLong();
}

std::optional<QString> pendingRefusal(const Database &db, const QString &serial, const QList<PendingLine> &lines)
{
    const QList<AccountLine> stored = accountOf(db, serial, QString()).lines;
    for (const PendingLine &line : lines) {
        const bool first = valueOf(line.due) > ExactNumber();
        ExactNumber due = valueOf(line.due);
        ExactNumber paid = valueOf(line.paid);
        bool firstStored = false;
        for (const AccountLine &row : stored) {
            if (row.moi != line.label)
                continue;
            firstStored = firstStored || valueOf(row.mon) > ExactNumber();
            due = due + valueOf(row.mon);
            paid = paid + valueOf(row.pay);
        }
        // With 500 due and 300 paid in store, a pending line of due 0 may pay 200 but not 250,
        // since 550 exceeds 500; a pending due above 0 is refused whatever it pays.
        if ((first && firstStored) || paid > due)
            return texts::kAlreadyPaid;
    }
    return std::nullopt;
}

std::optional<QString> deletionRefusal(const Database &db, const QString &rec)
{
    for (const auto &[ser, moi] : firstPaymentsOf(db, rec)) {
        for (const AccountLine &line : accountOf(db, ser, QString()).lines) {
            // The receipt's own rows do not hold it back.
            if (line.moi == moi && line.rec != rec)
                return texts::kDeleteLaterFirst;
        }
    }
    return std::nullopt;
}

} // namespace qalvor::fees
