/*
 * Gathers students for the entry cards and writes the print tables the reports are drawn from.
 * chooseStudent builds a CardStudent from the stored row, CardList::add accepts or refuses it, and
 * messageFor gives the text for that answer. A complete list goes through writeSheet, a single
 * card through requestCard, each in its own transaction. The photographs are not handed to the
 * storage functions.
 */
#include "students/entrycards.h"

#include "core/database.h"
#include "core/yeardatabase.h"
#include "students/entrycardtexts.h"
#include "students/photograph.h"

namespace qalvor::students::cards {

QByteArray cardPhoto(const students::storage::StudentRow &student)
{
    // Empty bytes and the stored "01" both mean that the student has no photograph. panelCardPhoto
    // replaces just the "01" and lets empty bytes through, which requestCard then refuses.
    const bool none = student.pho.isEmpty() || student.pho == QByteArrayLiteral("01");
    return none ? defaultPhoto(student.sex) : student.pho;
}

QByteArray panelCardPhoto(const QByteArray &panelPhoto, const QString &sex)
{
    return panelPhoto == QByteArrayLiteral("01") ? defaultPhoto(sex) : panelPhoto;
}

std::optional<CardStudent> chooseStudent(YearDatabase &year, qint64 aut, const QString &listClass)
{
    const auto stored = students::storage::studentByKey(year.cont1(), aut);
    if (!stored)
        return std::nullopt;
    // The class is the one of the list he was picked from; the other fields come from his stored
    // row.
    return CardStudent{listClass, stored->num, stored->nom, stored->ser, cardPhoto(*stored)};
}

CardList::AddOutcome CardList::add(const std::optional<CardStudent> &chosen)
{
    // The order decides the answer: on a full list, a student who is already listed gets Full.
    if (!chosen || chosen->num.isEmpty())
        return AddOutcome::NoneChosen;
    if (m_places.size() >= kSheetPlaces)
        return AddOutcome::Full;
    // Class and number together identify a student here, so number 7 of two different classes can
    // both be added.
    for (const CardStudent &place : std::as_const(m_places))
        if (place.cla == chosen->cla && place.num == chosen->num)
            return AddOutcome::AlreadyListed;
    m_places.append(*chosen);
    return AddOutcome::Added;
}

QString messageFor(CardList::AddOutcome outcome)
{
    switch (outcome) {
    case CardList::AddOutcome::Added:
        return {};
    case CardList::AddOutcome::NoneChosen:
        return texts::kClickName;
    case CardList::AddOutcome::Full:
        return texts::kListFull;
    case CardList::AddOutcome::AlreadyListed:
        return texts::kAlreadyListed;
    }
    return {};
}

CardOutcome requestCard(YearDatabase &year, const storage::CardFields &card, const QByteArray &photo)
{
    const Database &db = year.withCards();
    // The photograph decides whether the card may be made, but it is not part of the row written.
    if (photo.isEmpty())
        return CardOutcome::NoPhoto;
    Transaction transaction(db);
    storage::replaceCard(db, card);
    transaction.commit();
    return CardOutcome::Done;
}

SheetOutcome writeSheet(YearDatabase &year, const QString &institution, const QString &schoolYear, const CardList &list)
{
    const Database &db = year.withCards();
    if (!list.isComplete())
        return SheetOutcome::Incomplete;
    // The order of adding is kept, so the first student added is handed over first.
    QList<storage::SheetPlace> places;
    for (const CardStudent &place : list.places())
        places.append({place.cla, place.num, place.nom, place.ser});
    Transaction transaction(db);
    storage::writeSheet(db, institution, schoolYear, places);
    transaction.commit();
    return SheetOutcome::Done;
}

} // namespace qalvor::students::cards
