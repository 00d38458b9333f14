/*
 * Times the printing of a cash movement in four stretches: listing the lines, staging them,
 * opening the preview up to its first painted page, and laying out the whole report. One timer is
 * restarted for each later stretch, and staging uses the lines just listed, so the order is fixed.
 * A preview that does not open or paint ends in std::runtime_error, and no times come back.
 */
#include "previewline.h"

#include "cashdesk/cashmovement.h"
#include "ledger/cashlinestorage.h"
#include "cashdesk/movementreport.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "platform/reportservice.h"
#include "platform/widgets/reportpreview.h"
#include "platform/widgets/reportpreviews.h"

#include <QElapsedTimer>
#include <QWidget>

#include <stdexcept>

namespace qalvor::bench {

PreviewTimes movementPreview(AppContext &context, const QDate &from, const QDate &to)
{
    PreviewTimes times;
    QElapsedTimer timer;
    timer.start();
    const Database &db = context.year().withCards();
    // The tab lists the period before its print button is clicked.
    const cashdesk::Movement movement = cashdesk::movementOf(context.year(), from, to);
    times.listed = timer.nsecsElapsed() / 1e6;

    timer.restart();
    {
        Transaction transaction(db);
        ledger::stageMovementPrint(context.year(), movement.lines,
                                     {movement.previous.toText(), movement.closing().toText(), movement.totalIn.toText(),
                                      movement.totalOut.toText(), movement.net().toText(), from, to});
        // The commit lies inside the timed stretch, so its cost counts as staging.
        transaction.commit();
    }
    times.staged = timer.nsecsElapsed() / 1e6;

    timer.restart();
    QWidget owner;
    reports::Previews previews(context, &owner);
    if (!reports::open(context, cashdesk::kMovementReport) || previews.windows().isEmpty())
        throw std::runtime_error("movement preview not opened");
    reports::PreviewWindow *window = previews.windows().front();
    // QWidget::grab renders the widget at once, without waiting for the event loop to deliver a
    // paint event.
    if (window->findChild<reports::PageView *>()->grab().isNull())
        throw std::runtime_error("first page not painted");
    times.firstPage = timer.nsecsElapsed() / 1e6;

    timer.restart();
    reports::Document whole = window->document();
    whole.layOutAll();
    times.rest = timer.nsecsElapsed() / 1e6;
    times.pages = whole.pageCount();
    return times;
}

} // namespace qalvor::bench
