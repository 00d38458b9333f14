#pragma once

#include <QList>
#include <QString>

namespace qalvor {
class Database;
}

// The partners table Tpartenaires, as the partners register lists it.
namespace qalvor::administration {

struct PartnerRecord {
    qint64 aut = 0;
    QString nom;
    QString pou;
    QString tel;
};

// Every partner in stored order.
QList<PartnerRecord> listPartners(const Database &db);

} // namespace qalvor::administration
