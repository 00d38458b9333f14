/*
 * Opens the working year's database on demand and hands out the same connection until the year
 * changes or close() is called. Each newly opened or attached file is upgraded first, and the
 * notices of those upgrades gather until they are taken.
 */
#include "core/yeardatabase.h"

#include "core/database.h"
#include "core/openconnections.h"
#include "core/schema.h"
#include "core/schemaupgradenotice.h"
#include "core/session.h"
#include "core/yearfiles.h"

#include <utility>

namespace qalvor {

YearDatabase::YearDatabase(QString folder, const Session &session)
    : m_folder(std::move(folder))
    , m_session(session)
    , m_busyTimeoutMs(Database::kDefaultBusyTimeoutMs)
{
}

YearDatabase::~YearDatabase() = default;

const Database &YearDatabase::cont1()
{
    const QString year = m_session.workingYear();
    // When this test fails the old connection is destroyed, so a reference from an earlier call
    // must not be kept across a change of year.
    if (m_db && year == m_year)
        return *m_db;
    close();
    if (!yearfiles::isValidYearName(year))
        throw DatabaseError(DatabaseError::Reason::Failed, QStringLiteral("no valid working year: ") + year,
                            QStringLiteral("لم يتم تحديد سنة دراسية صالحة."));
    auto db = Database::open(yearfiles::yearDatabase(m_folder, year), Database::Mode::ExistingOnly, m_busyTimeoutMs);
    // The connection stays local until the upgrade is through; if it throws, m_db is still null
    // and the next call starts afresh.
    noteUpgrade(schema::upgrade(*db, schema::Kind::Year));
    // A year-file operation that needs the file closes the shared connection; the next call reopens it.
    openconnections::setReleaser(*db, [this] { close(); });
    m_db = std::move(db);
    m_year = year;
    return *m_db;
}

const Database &YearDatabase::withCards()
{
    const Database &db = cont1();
    // The attachment lasts only as long as the connection, so a reopened one gets it again here.
    if (!db.isAttached(QStringLiteral("cards"))) {
        db.attach(yearfiles::cardsDatabase(m_folder, m_year), QStringLiteral("cards"));
        try {
            noteUpgrade(schema::upgrade(db, schema::Kind::Cards, QStringLiteral("cards")));
        } catch (const DatabaseError &) {
            // Left attached, the file would pass the test above on the next call and its failed
            // upgrade would be skipped.
            db.detach(QStringLiteral("cards"));
            throw;
        }
    }
    return db;
}

void YearDatabase::noteUpgrade(const schema::UpgradeReport &report)
{
    const QString notice = upgradeNotice(report);
    if (!notice.isEmpty())
        m_upgradeNotices << notice;
}

QStringList YearDatabase::takeUpgradeNotices()
{
    return std::exchange(m_upgradeNotices, {});
}

void YearDatabase::setBusyTimeout(int milliseconds)
{
    // Kept for cont1(), which opens later connections with it.
    m_busyTimeoutMs = milliseconds;
    if (m_db)
        m_db->setBusyTimeout(milliseconds);
}

void YearDatabase::close()
{
    m_db.reset();
    m_year.clear();
}

} // namespace qalvor
