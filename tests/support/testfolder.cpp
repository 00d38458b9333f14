#include "testfolder.h"

#include "core/installation.h"
#include "core/yearfiles.h"
#include "shell/reportcatalog.h"

#include <QDir>
#include <QFile>

#include <map>
#include <stdexcept>

namespace qalvor::test {
namespace {

// Test folders live in memory where the machine offers it: a test of what the program stores does not
// need the disk's syncs, which would take most of the suite's time. The durability tests make their
// folders on the disk themselves.
QString folderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    if (memory.isDir() && memory.isWritable())
        return QStringLiteral("/dev/shm/qalvor-test-XXXXXX");
    return QDir::temp().filePath(QStringLiteral("qalvor-test-XXXXXX"));
}

// Installing hashes the first user's password at its full cost; each test process installs once per
// date and hands every test a copy.
const QTemporaryDir &installedOnce(QDate today)
{
    static std::map<QDate, std::unique_ptr<QTemporaryDir>> installed;
    std::unique_ptr<QTemporaryDir> &dir = installed[today];
    if (!dir) {
        dir = std::make_unique<QTemporaryDir>(folderTemplate());
        if (!dir->isValid())
            throw std::runtime_error("no temporary folder");
        installation::install(dir->path(), {QStringLiteral("مدرسة النجاح"), TestFolder::kUser, TestFolder::kPassword, today});
    }
    return *dir;
}

} // namespace

void copyFolder(const QString &from, const QString &to)
{
    const QDir source(from);
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = QDir(to).filePath(entry.fileName());
        if (entry.isDir()) {
            if (!QDir().mkpath(target))
                throw std::runtime_error("cannot copy the folder");
            copyFolder(entry.filePath(), target);
        } else if (!QFile::copy(entry.filePath(), target)) {
            throw std::runtime_error("cannot copy the folder");
        }
        QFile::setPermissions(target, entry.permissions());
    }
}

TestFolder::TestFolder(QDate today)
    : m_dir(folderTemplate())
    , m_now(today, QTime(10, 30, 15))
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    const QTemporaryDir &installed = installedOnce(today);
    copyFolder(installed.path(), m_dir.path());
    QFile::setPermissions(m_dir.path(), QFileInfo(installed.path()).permissions());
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
    context->setReports(&reports::standardReports());
    context->session().setStartYear(year());
    context->session().setPanel(Session::Year, year());
    return context;
}

ScriptedPrompter &prompterOf(AppContext &context)
{
    return dynamic_cast<ScriptedPrompter &>(context.prompter());
}

void logIn(AppContext &context)
{
    Session &session = context.session();
    for (int panel = Session::RightAdministration; panel <= Session::RightArchives; ++panel)
        session.setPanel(panel, QStringLiteral("1"));
    session.setPanel(Session::User, TestFolder::kUser);
    session.setPanel(Session::YearKind, QStringLiteral("السنة الدراسية"));
    session.setLoggedIn(true);
}

} // namespace qalvor::test
