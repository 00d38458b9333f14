#include "administration/partnerregister.h"

#include "administration/administrationtexts.h"
#include "administration/partnershares.h"
#include "administration/partnerstorage.h"
#include "core/database.h"
#include "core/storabletext.h"

namespace qalvor::administration {
namespace {

// The shares of every partner but the one being edited.
QStringList otherShares(const Database &db, std::optional<qint64> key)
{
    QStringList shares;
    for (const PartnerRecord &partner : listPartners(db)) {
        if (partner.aut != key)
            shares << partner.pou;
    }
    return shares;
}

} // namespace

PartnerForm trimmed(PartnerForm form)
{
    form.name = oneLine(form.name).trimmed();
    form.phone = oneLine(form.phone).trimmed();
    return form;
}

std::optional<PartnerRefusal> savePartner(const Database &db, const PartnerForm &typed)
{
    const PartnerForm form = trimmed(typed);
    if (form.name.isEmpty())
        return PartnerRefusal{texts::kEnterPartnerName, PartnerRefusal::Field::Name};
    if (form.share.isEmpty())
        return PartnerRefusal{texts::kChoosePartnerShare, PartnerRefusal::Field::Share};
    if (form.phone.isEmpty())
        return PartnerRefusal{texts::kEnterPartnerPhone, PartnerRefusal::Field::Phone};
    Transaction transaction(db);
    if (!freeShares(usedShare(otherShares(db, form.key))).contains(form.share))
        return PartnerRefusal{texts::kChoosePartnerShare, PartnerRefusal::Field::Share};
    if (!form.key || !updatePartner(db, *form.key, form.name, form.share, form.phone))
        addPartner(db, form.name, form.share, form.phone);
    transaction.commit();
    return std::nullopt;
}

} // namespace qalvor::administration
