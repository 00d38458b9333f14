/*
 * Prepares a show of two years' data, and lends the session to another year for the length of a
 * scope. readyToShow refuses with a message or renews the source year's working copy. A
 * WorkingYearSwitch changes the session's two year values, and db() reaches the year through the
 * shared connection.
 */
#include "years/yearswitch.h"

#include "core/appcontext.h"
#include "core/prompter.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearfolder.h"
#include "years/yearlistaccess.h"
#include "years/yearstexts.h"
#include "years/yearview.h"

namespace qalvor::years {

bool readyToShow(AppContext &context, const QString &source)
{
    if (archiveModeRefused(context))
        return false;
    if (source.isEmpty()) {
        context.prompter().error(texts::kChooseSourceYear);
        return false;
    }
    const yearfiles::YearFolder folder(context.folder());
    if (!folder.exists(yearfiles::archivedYearName(source))) {
        context.prompter().message(texts::kYearFileMissing, Prompter::Icon::Warning);
        return false;
    }
    if (const auto r = refreshWorkingCopy(folder, source); !r.ok())
        qWarning("bring: working copy of %s not refreshed: %s", qPrintable(source), qPrintable(r.detail));
    return true;
}

// The initialisers save both values before the body overwrites them.
WorkingYearSwitch::WorkingYearSwitch(AppContext &context, const QString &year)
    : m_context(context)
    , m_label(context.session().startYear())
    , m_panel(context.session().panel(Session::Year))
{
    context.session().setStartYear(year);
    context.session().setPanel(Session::Year, year);
}

// Nested switches unwind in reverse order, each putting back the values it found.
WorkingYearSwitch::~WorkingYearSwitch()
{
    m_context.session().setStartYear(m_label);
    m_context.session().setPanel(Session::Year, m_panel);
}

const Database &WorkingYearSwitch::db()
{
    return m_context.year().cont1();
}

} // namespace qalvor::years
