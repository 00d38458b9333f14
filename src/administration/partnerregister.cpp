/*
 * Checks and stores partner forms, and hands out the partner lists from the same database. A save
 * cleans the form, tests its fields, and works out the free shares anew inside the writing
 * transaction, so it does not depend on the list the office chose from.
 */
#include "administration/partnerregister.h"

#include "administration/administrationtexts.h"
#include "administration/partnershares.h"
#include "administration/partnerstorage.h"
#include "core/database.h"
#include "core/storabletext.h"
#include "core/yeardatabase.h"

namespace qalvor::administration {
namespace {

// The shares of every partner but the one being edited.
QStringList otherShares(const Database &db, std::optional<qint64> key)
{
    QStringList shares;
    for (const PartnerRecord &partner : listPartners(db)) {
        // Without a key no partner is skipped, so a new one competes with all shares. When
        // editing, the partner's own share is left out and can be kept.
        if (partner.aut != key)
            shares << partner.pou;
    }
    return shares;
}

} // namespace

PartnerForm trimmed(PartnerForm form)
{
    // Trimming comes last, so a blank that oneLine leaves at an end goes too.
    form.name = oneLine(form.name).trimmed();
    form.phone = oneLine(form.phone).trimmed();
    return form;
}

std::optional<PartnerRefusal> savePartner(YearDatabase &year, const PartnerForm &typed)
{
    const Database &db = year.cont1();
    const PartnerForm form = trimmed(typed);
    if (form.name.isEmpty())
        return PartnerRefusal{texts::kEnterPartnerName, PartnerRefusal::Field::Name};
    if (form.share.isEmpty())
        return PartnerRefusal{texts::kChoosePartnerShare, PartnerRefusal::Field::Share};
    if (form.phone.isEmpty())
        return PartnerRefusal{texts::kEnterPartnerPhone, PartnerRefusal::Field::Phone};
    Transaction transaction(db);
    // Shares match as text, in the short form freeShares produces: "0.5" is found, "0.50" is not.
    // If the others hold 60 and 15.5, up to 24.5 is free and 25 is refused.
    if (!freeShares(usedShare(otherShares(db, form.key))).contains(form.share))
        return PartnerRefusal{texts::kChoosePartnerShare, PartnerRefusal::Field::Share};
    // The key is tested before it is dereferenced; an update that returns false falls through to
    // the add.
    if (!form.key || !updatePartner(db, *form.key, form.name, form.share, form.phone))
        addPartner(db, form.name, form.share, form.phone);
    transaction.commit();
    return std::nullopt;
}

QList<PartnerRecord> partnerRegister(YearDatabase &year)
{
    return listPartners(year.cont1());
}

QList<PartnerCard> partnerCardList(YearDatabase &year)
{
    return partnerCards(year.cont1());
}

std::optional<PartnerCard> partnerCardOf(YearDatabase &year, qint64 mtr)
{
    return partnerCard(year.cont1(), mtr);
}

} // namespace qalvor::administration
