#include "teacherpay/remainderreads.h"

#include "fees/accountstorage.h"
#include "teachers/registerstorage.h"

#include <QHash>

namespace qalvor::classremainder {
namespace {

// Stored amounts repeat a few values (fees, hours, rates): each distinct text is read once.
class AmountReader {
public:
    ExactNumber operator()(const QString &text)
    {
        auto found = m_read.constFind(text);
        if (found == m_read.cend())
            found = m_read.insert(text, ExactNumber::read(text).value_or(ExactNumber()));
        return found.value();
    }

private:
    QHash<QString, ExactNumber> m_read;
};

} // namespace

QList<Payment> readPayments(const Database &db, const QStringList &classes, const QList<int> &months)
{
    AmountReader read;
    QList<Payment> found;
    for (const fees::PaymentLine &line : fees::monthPayments(db, classes, months))
        found << Payment{line.cla, int(line.mois), false, read(line.pay) * line.count};
    return found;
}

QList<RegisterLine> readRegisterLines(const Database &db, const QStringList &classes, const QList<int> &months)
{
    AmountReader read;
    QList<RegisterLine> found;
    // Lines alike come gathered: their pay and hours count once per line they stand for.
    for (const teachers::registers::storage::ClassLine &line :
         teachers::registers::storage::classLinesGathered(db, classes, months)) {
        found << RegisterLine{line.cla, int(line.mois), line.moi, line.cas == QLatin1String("p"),
                              (read(line.tot) + read(line.prm) + read(line.rtr)) * line.count, read(line.nbr) * line.count};
    }
    return found;
}

} // namespace qalvor::classremainder
