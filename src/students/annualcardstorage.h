#pragma once

#include <QString>

#include <optional>

namespace qalvor {
class Database;
}

// What the annual report cards write into a report-card row (cards.Tbulletin, attached as "cards").
namespace qalvor::students {

struct AnnualCardWrite {
    qint64 num = 0;
    QString moy;
    QString mena;
    QString menf;
    QString dat;
    std::optional<QString> abs; // none: the stored hours stay
    QString ran;
    QString numm;
    QString eco;
    QString ann;
    std::optional<QString> nom; // the opened student's name and serial; none on the class's other rows
    QString ser;
};

void writeAnnualCard(const Database &db, const AnnualCardWrite &row);

} // namespace qalvor::students

namespace qalvor::students {
// The table the report cards are printed from.
QString annualCardTable();
} // namespace qalvor::students
