#pragma once

#include "administration/partnerstorage.h"

#include <QList>
#include <QString>

#include <optional>

namespace qalvor {
class YearDatabase;
}

// The partner register's save: its checks, the share rule and the write.
namespace qalvor::administration {

struct PartnerForm {
    QString name;
    // The share chosen in the list of free shares; empty when none is chosen.
    QString share;
    QString phone;
    // The partner loaded for editing; none while a new partner is entered.
    std::optional<qint64> key;
};

// Name and phone on one line, without blanks at either end.
PartnerForm trimmed(PartnerForm form);

struct PartnerRefusal {
    enum class Field { Name, Share, Phone };
    QString message;
    Field focus;
};

// Checks the trimmed form, then in one transaction changes the loaded partner in place, or adds a new
// one when none is loaded (or he has gone meanwhile). The shares of all partners stay at or under 100:
// a share no longer free (another save took it since the list was filled) is refused as unchosen.
// Gives the refusal, or nothing when stored. Throws DatabaseError with nothing written.
std::optional<PartnerRefusal> savePartner(YearDatabase &year, const PartnerForm &form);

// The partners as the register and the partners page list them.
QList<PartnerRecord> partnerRegister(YearDatabase &year);
QList<PartnerCard> partnerCardList(YearDatabase &year);
std::optional<PartnerCard> partnerCardOf(YearDatabase &year, qint64 mtr);

} // namespace qalvor::administration
