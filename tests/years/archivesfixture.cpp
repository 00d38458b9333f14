/*
 * Prepares a data folder with archived years and takes snapshots of it for comparison. The
 * constructor adds the archived years first and logs in last; each archived year is made by
 * copying the databases of the year in use, marking the copy and entering it in the year list. The
 * free functions read a folder's files or entries, so that a test can compare its state before and
 * after an operation.
 */
#include "archivesfixture.h"

#include "core/database.h"
#include "core/session.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"

#include <QDir>
#include <QFile>

#include <iterator>
#include <stdexcept>

namespace qalvor::test {

// A file that cannot be opened gives the same empty result as a file with no bytes.
QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QMap<QString, QByteArray> filesOf(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        files.insert(name, bytesOf(dir.filePath(name)));
    return files;
}

QMap<QString, QByteArray> programFilesOf(const QString &folder)
{
    QMap<QString, QByteArray> files = filesOf(folder);
    // erase() already returns the following entry, so the iterator is moved on by hand only when
    // an entry is kept.
    for (auto it = files.begin(); it != files.end();)
        it = yearfiles::familyOf(it.key()) == yearfiles::Family::Unknown ? files.erase(it) : std::next(it);
    return files;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

ArchivesFixture::ArchivesFixture(const QStringList &archived)
    : m_context(m_folder.context())
{
    for (const QString &year : archived)
        addArchivedYear(year);
    logIn(*m_context);
}

void ArchivesFixture::useTickingClock()
{
    // The time is held by a shared pointer because the clock function may be copied: copies then
    // go on from one moment instead of each counting alone. The first reading is already one
    // second after the folder's time.
    auto now = std::make_shared<QDateTime>(m_folder.now());
    // This replaces the context, so references taken earlier from context() or prompter() no
    // longer hold. The new session starts fresh, hence the start year, the panel and the login set
    // again below.
    m_context = std::make_unique<AppContext>(folder(), std::make_unique<ScriptedPrompter>(), [now] {
        *now = now->addSecs(1);
        return *now;
    });
    m_context->setTimeScale(0);
    m_context->session().setStartYear(year());
    m_context->session().setPanel(Session::Year, year());
    logIn(*m_context);
}

void ArchivesFixture::addArchivedYear(const QString &year)
{
    using namespace yearfiles;
    for (const auto &[from, to] : {std::pair{yearDatabaseName(m_folder.year()), archivedYearName(year)},
                                   std::pair{cardsDatabaseName(m_folder.year()), cardsDatabaseName(year)}}) {
        // QFile::copy() does not overwrite, so adding the same year twice ends in the exception.
        if (!QFile::copy(file(from), file(to)))
            throw std::runtime_error("archived year not made");
    }
    const auto archivedDb = Database::open(file(archivedYearName(year)));
    // The copy still carries the name of the year in use until this is changed.
    archivedDb->run(QStringLiteral("UPDATE Tseries SET ann = ?"), {year});
    const auto list = openYearList(folder());
    // The qualifier is needed: inside the class, the plain name would find this method and not the
    // function that writes to the list.
    qalvor::addArchivedYear(*list, year);
}

QStringList ArchivesFixture::yearListState() const
{
    // The list is opened anew at each call, so the result shows what is stored and not what a page
    // or context remembers.
    const auto list = openYearList(folder());
    QStringList state;
    for (const YearListRow &row : yearListRows(*list))
        state << row.year + u'|' + row.inUse + u'|' + row.erased;
    for (const ErasureRow &row : erasures(*list))
        state << QString::number(row.number) + u'|' + row.year + u'|' + row.name;
    return state;
}

QMap<QString, QByteArray> ArchivesFixture::files() const
{
    return filesOf(folder());
}

} // namespace qalvor::test
