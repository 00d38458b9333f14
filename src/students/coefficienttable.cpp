#include "students/coefficienttable.h"

#include "core/exactnumber.h"
#include "students/markstexts.h"

namespace qalvor::students {

QString checkCoefficientTable(CoefficientTable &table)
{
    for (int i = 0; i <= 11; ++i) {
        if (table.mens.at(i).isEmpty() || table.coff.at(i).isEmpty())
            return markstexts::kEmptyBox;
    }
    for (int i = 11; i <= 15; ++i) {
        if (table.coff.at(i).isEmpty())
            return markstexts::kEmptyBox;
    }
    for (int i = 5; i <= 13; i += 2) {
        const QString upperText = table.coff.at(i - 1);
        const auto lower = ExactNumber::read(table.coff.at(i));
        const auto upper = ExactNumber::read(upperText);
        table.coff.at(i + 1) = table.coff.at(i);
        // A bound that is not a number cannot be placed in the chain: it is refused like one too high.
        if (!lower || !upper || *lower >= *upper) {
            table.coff.at(i).clear();
            return markstexts::kBoundTooHigh + numberText(upperText) + markstexts::kInBox + QString::number(i - 3);
        }
    }
    return {};
}

} // namespace qalvor::students
