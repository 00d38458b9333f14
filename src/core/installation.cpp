#include "core/installation.h"

#include "core/cardsheetstorage.h"
#include "core/coefficientstorage.h"
#include "core/database.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/settingsstorage.h"
#include "core/userstorage.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace qalvor::installation {
namespace {

using namespace yearfiles;

// Calendar rows before and after the first year. Short on purpose: the settings page locks the
// year once the counted tables hold more than 31 rows.
constexpr int kCalendarYearsBefore = 1;
constexpr int kCalendarYearsAfter = 8;

// The year template: empty tables but for the calendar and the default coefficients.
void makeYearTemplate(const QString &path, int firstYear)
{
    const auto db = Database::open(path, Database::Mode::CreateIfMissing);
    Transaction transaction(*db);
    schema::create(*db, schema::Kind::Year);
    for (int y = firstYear - kCalendarYearsBefore; y <= firstYear + kCalendarYearsAfter; ++y)
        addCalendarYear(*db, y);
    addDefaultCoefficients(*db, Coefficients::Template);
    transaction.commit();
}

// A year ready for use: the template's rows plus the settings row, the current coefficients and the
// first user.
void makeWorkingYear(const QString &path, const QString &year, const Request &request, const QString &passwordHash)
{
    const auto db = Database::open(path);
    Transaction transaction(*db);
    insertSettingsRow(*db, request.institution, year);
    addDefaultCoefficients(*db, Coefficients::Current);
    addUser(*db, request.userName, passwordHash, Rights{true, true, true, true, true, true, true, true});
    transaction.commit();
}

void makeCards(const QString &path)
{
    const auto db = Database::open(path, Database::Mode::CreateIfMissing);
    Transaction transaction(*db);
    schema::create(*db, schema::Kind::Cards);
    addEmptyCardSheet(*db);
    transaction.commit();
}

void makeYearList(const QString &path, const QString &year)
{
    const auto db = Database::open(path, Database::Mode::CreateIfMissing);
    Transaction transaction(*db);
    schema::create(*db, schema::Kind::YearList);
    addYearInUse(*db, year);
    transaction.commit();
}

void copyOrThrow(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        throw InstallationError(QStringLiteral("cannot write ") + to);
    QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void checkRequest(const Request &request)
{
    if (request.userName.trimmed().isEmpty() || request.userName != request.userName.trimmed())
        throw InstallationError(QStringLiteral("the first user's name must not be empty or start or end with blanks"));
    if (request.password.trimmed().isEmpty())
        throw InstallationError(QStringLiteral("the first user's password must not be empty"));
    if (!request.today.isValid())
        throw InstallationError(QStringLiteral("the machine's date is not valid"));
}

} // namespace

bool isInstalled(const QString &folder)
{
    return QFileInfo::exists(inFolder(folder, kYearList));
}

void install(const QString &folder, const Request &request)
{
    checkRequest(request);
    const QString year = schoolYearOf(request.today);
    const int firstYear = request.today.month() >= 9 ? request.today.year() : request.today.year() - 1;

    if (!QDir().mkpath(folder))
        throw InstallationError(QStringLiteral("cannot create the folder ") + folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    const QStringList finalNames = {kYearTemplate, kCardsTemplate, kClearedYearTemplate, kClearedCardsTemplate,
                                    year + QStringLiteral(".mdb"), u'C' + year + QStringLiteral(".mdb"),
                                    kTips, kSkin, kYearList};
    for (const QString &name : finalNames) {
        if (QFileInfo::exists(inFolder(folder, name)))
            throw InstallationError(QStringLiteral("the folder already holds ") + name);
    }

    // Everything is built in a staging folder beside the final place, then moved in; the year list
    // moves last, so that a folder without it never counts as installed.
    QTemporaryDir staging(inFolder(folder, QStringLiteral(".install-XXXXXX")));
    if (!staging.isValid())
        throw InstallationError(QStringLiteral("cannot write into the folder ") + folder);
    const auto staged = [&](const QString &name) { return staging.filePath(name); };

    try {
        const QString passwordHash = password::hash(request.password.trimmed());
        makeYearTemplate(staged(kYearTemplate), firstYear);
        copyOrThrow(staged(kYearTemplate), staged(year + QStringLiteral(".mdb")));
        makeWorkingYear(staged(year + QStringLiteral(".mdb")), year, request, passwordHash);
        copyOrThrow(staged(year + QStringLiteral(".mdb")), staged(kClearedYearTemplate));
        makeCards(staged(kCardsTemplate));
        copyOrThrow(staged(kCardsTemplate), staged(kClearedCardsTemplate));
        copyOrThrow(staged(kCardsTemplate), staged(u'C' + year + QStringLiteral(".mdb")));
        copyOrThrow(QStringLiteral(":/installation/TEST.doc"), staged(kTips));
        copyOrThrow(QStringLiteral(":/installation/green.skn"), staged(kSkin));
        makeYearList(staged(kYearList), year);
    } catch (const DatabaseError &error) {
        throw InstallationError(QStringLiteral("cannot create the databases: ") + error.text());
    } catch (const std::runtime_error &error) {
        throw InstallationError(QString::fromStdString(error.what()));
    }

    QStringList moved;
    for (const QString &name : finalNames) {
        QFile::setPermissions(staged(name), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (!QFile::rename(staged(name), inFolder(folder, name))) {
            for (const QString &done : moved)
                QFile::remove(inFolder(folder, done));
            throw InstallationError(QStringLiteral("cannot move ") + name + QStringLiteral(" into the folder"));
        }
        moved << name;
    }
}

} // namespace qalvor::installation
