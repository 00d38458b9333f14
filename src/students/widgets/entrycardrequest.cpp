/*
 * Stores a student panel's current fields as an entry card and, after a print wait, opens the card
 * report with the photograph, both obtained through callbacks at each request.
 */
#include "students/widgets/entrycardrequest.h"

#include "core/appcontext.h"
#include "core/databaseerror.h"
#include "core/prompter.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "platform/reportservice.h"
#include "platform/widgets/printwait.h"
#include "students/entrycards.h"
#include "students/entrycardtexts.h"
#include "platform/widgets/failurereport.h"

namespace qalvor {

namespace cards = students::cards;

EntryCardRequest::EntryCardRequest(AppContext &context, QProgressBar *bar, Fields fields, Photo photo,
                                   QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_fields(std::move(fields))
    , m_photo(std::move(photo))
    , m_wait(new PrintWait(bar, context, {}, 50))
{
}

void EntryCardRequest::request()
{
    cards::storage::CardFields card = m_fields();
    card.institution = m_context.session().panel(Session::Institution);
    card.year = m_context.session().panel(Session::Year);
    const QByteArray photo = m_photo();
    try {
        if (cards::requestCard(m_context.year(), card, photo) == cards::CardOutcome::NoPhoto) {
            m_context.prompter().error(cards::texts::kAttachPhoto);
            return;
        }
    } catch (const DatabaseError &error) {
        reportFailure(m_context.prompter(), cards::texts::kWriteFailed, error);
        return;
    }
    // Replaced only once the card is stored, so a refused or failed request leaves the photograph
    // of a card already waiting as it was. The callback below reads this member when it runs,
    // which gives a card requested again during the wait its newer photograph.
    m_requestedPhoto = photo;
    m_wait->start([this] { reports::open(m_context, cards::texts::kCardReport, {}, {m_requestedPhoto}); });
}

} // namespace qalvor
