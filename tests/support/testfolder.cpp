#include "testfolder.h"

#include "core/installation.h"
#include "core/yearfiles.h"

#include <stdexcept>

namespace qalvor::test {

TestFolder::TestFolder(QDate today)
    : m_now(today, QTime(10, 30, 15))
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    installation::install(m_dir.path(), {QStringLiteral("مدرسة النجاح"), kUser, kPassword, today});
}

QString TestFolder::year() const
{
    return yearfiles::schoolYearOf(m_now.date());
}

std::unique_ptr<AppContext> TestFolder::context() const
{
    const QDateTime now = m_now;
    auto context = std::make_unique<AppContext>(m_dir.path(), std::make_unique<ScriptedPrompter>(), [now] { return now; });
    context->setTimeScale(0);
    context->setOpener([](const QString &) {});
    context->session().setStartYear(year());
    context->session().setPanel(Session::Year, year());
    return context;
}

ScriptedPrompter &prompterOf(AppContext &context)
{
    return dynamic_cast<ScriptedPrompter &>(context.prompter());
}

} // namespace qalvor::test
