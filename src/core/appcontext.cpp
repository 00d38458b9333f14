/*
 * Keeps the state that pages share and answers their requests from it: file paths, the time, timer
 * lengths and opening files. The clock, the opener and the restart are replaceable functions.
 */
#include "core/appcontext.h"

#include "core/prompter.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"

#include <cmath>

namespace qalvor {

// The year database is built from the folder and session members, which must therefore stay
// declared before it.
AppContext::AppContext(QString folder, std::unique_ptr<Prompter> prompter, Clock clock)
    : m_folder(std::move(folder))
    , m_prompter(std::move(prompter))
    , m_year(std::make_unique<YearDatabase>(m_folder, m_session))
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); }))
    , m_opener([](const QString &) { return false; })
{
}

// Defined here, where the types held by the unique pointers are complete.
AppContext::~AppContext() = default;

QString AppContext::path(const QString &fileName) const
{
    return yearfiles::inFolder(m_folder, fileName);
}

QDateTime AppContext::now() const
{
    return m_clock();
}

int AppContext::interval(int nominalMs) const
{
    // Rounds to the nearest millisecond: 25 at a scale of 0.5 gives 12.5 and so 13.
    return static_cast<int>(std::lround(nominalMs * m_timeScale));
}

bool AppContext::openInDesktop(const QString &path)
{
    if (m_opener(path))
        return true;
    m_prompter->message(sharedtexts::notOpened(path), Prompter::Icon::Warning);
    return false;
}

void AppContext::startAgain()
{
    if (m_startAgain)
        m_startAgain();
}

bool hasAccountingRight(AppContext &context)
{
    return context.session().granted(Session::RightAccounting);
}

} // namespace qalvor
