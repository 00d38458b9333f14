#pragma once

#include "students/entrycardstorage.h"
#include "students/studentstorage.h"

namespace qalvor {
class YearDatabase;
}

namespace qalvor::students::cards {

inline constexpr int kSheetPlaces = 10;

// A student on his way to a card: the texts printed and the photograph, as image bytes.
struct CardStudent {
    QString cla;
    QString num;
    QString nom;
    QString ser;
    QByteArray photo;
};

// The photograph a stored student's card shows: his own, or the default picture of his sex.
QByteArray cardPhoto(const students::storage::StudentRow &student);
// The photograph a panel's card shows: none when the panel has none (the card is then refused), the
// default picture of the sex for the stored "01" of a student without photograph.
QByteArray panelCardPhoto(const QByteArray &panelPhoto, const QString &sex);
// The stored student of the key, listed under the class of the class list; none when he is gone.
std::optional<CardStudent> chooseStudent(YearDatabase &year, qint64 aut, const QString &listClass);

// The students of the ten-card sheet in the order they were added; each keeps the photograph taken
// when he was added.
class CardList {
public:
    enum class AddOutcome { Added, NoneChosen, Full, AlreadyListed };

    AddOutcome add(const std::optional<CardStudent> &chosen);
    void clear() { m_places.clear(); }
    bool isComplete() const { return m_places.size() == kSheetPlaces; }
    const QList<CardStudent> &places() const { return m_places; }

private:
    QList<CardStudent> m_places;
};
// The refusal's message; empty for Added.
QString messageFor(CardList::AddOutcome outcome);

// One card: Tcarts then holds the panel's fields alone. Refused with nothing written when the panel
// has no photograph. Throws DatabaseError with nothing written.
enum class CardOutcome { Done, NoPhoto };
CardOutcome requestCard(YearDatabase &year, const storage::CardFields &card, const QByteArray &photo);

// The sheet: Tcartes then holds the ten places. Refused with nothing written unless the list is
// complete. Throws DatabaseError with nothing written.
enum class SheetOutcome { Done, Incomplete };
SheetOutcome writeSheet(YearDatabase &year, const QString &institution, const QString &schoolYear, const CardList &list);

} // namespace qalvor::students::cards
