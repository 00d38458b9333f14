/*
 * Sets up a data folder for first use and clears away what an interrupted setup left there.
 * install checks the request, tidies the folder, claims it, builds the files in a hidden staging
 * folder inside it and then renames them into place one by one. The year list is moved last, and
 * its presence is what isInstalled tests. tidyUp relies on that order: a staging folder without a
 * year list marks a setup that stopped midway.
 */
#include "core/installation.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/instancelock.h"
#include "core/password.h"
#include "core/userstorage.h"
#include "core/yearfiles.h"
#include "core/yeartemplates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace qalvor::installation {
namespace {

using namespace yearfiles;

// A year ready for use: the cleared-year template's rows and the first user.
void makeWorkingYear(const QString &path, const Request &request, const QString &passwordHash)
{
    const auto db = Database::open(path);
    // Declared after db, so it is destroyed first, while the connection still exists. If addUser
    // throws, commit is not reached.
    Transaction transaction(*db);
    addUser(*db, request.userName, passwordHash, Rights{true, true, true, true, true, true, true, true});
    transaction.commit();
}

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString shownFolder(const QString &folder)
{
    return leftToRightPath(QDir::toNativeSeparators(folder));
}

void copyOrThrow(const QString &from, const QString &to)
{
    // QFile::copy does not overwrite, so an existing target is an error too. It also carries over
    // the source's permissions, and files from the program's resources are read-only, so the
    // owner's write right is set afterwards.
    if (!QFile::copy(from, to))
        throw InstallationError(QStringLiteral("تعذرت كتابة الملف %1.").arg(leftToRight(QFileInfo(to).fileName())));
    QFile::setPermissions(to, kOwnerOnly);
}

void checkRequest(const Request &request)
{
    // A name such as " ali" is refused rather than trimmed. The password is only checked for being
    // blank, because install trims it before hashing.
    if (request.userName.trimmed().isEmpty() || request.userName != request.userName.trimmed())
        throw InstallationError(QStringLiteral("اسم المستخدم الأول يجب ألا يكون فارغا وألا يبدأ أو ينتهي بفراغ."));
    if (request.password.trimmed().isEmpty())
        throw InstallationError(QStringLiteral("كلمة السر للمستخدم الأول يجب ألا تكون فارغة."));
    // install derives the school year from this date's month and year, which are both 0 for an
    // invalid date.
    if (!request.today.isValid())
        throw InstallationError(QStringLiteral("تاريخ الجهاز غير صالح."));
}

// A file an installation moves into the folder: the fixed files and the databases of a year.
bool isInstallationFile(const QString &name)
{
    switch (familyOf(name)) {
    case Family::YearList:
    case Family::YearTemplate:
    case Family::CardsTemplate:
    case Family::ClearedYearTemplate:
    case Family::ClearedCardsTemplate:
    case Family::Year:
    case Family::Cards:
        return true;
    default:
        // The tips and skin files are recognised by their exact names.
        return name == kTips || name == kSkin;
    }
}

// True when the folder holds nothing but the lock of the program that installs into it.
bool holdsNothingElse(const QDir &dir)
{
    // Hidden and system entries are listed too, so a folder that merely looks empty is not taken
    // over.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return entries.isEmpty() || entries == QStringList{instancelock::kLockFileName};
}

// Makes the folder the installation's own: a new folder, or an existing one with nothing in it.
void claimFolder(const QString &folder)
{
    const QDir dir(folder);
    if (dir.exists()) {
        if (!holdsNothingElse(dir))
            throw InstallationError(QStringLiteral("المجلد %1 يحتوي على ملفات أخرى، اختر مجلدا فارغا أو مجلدا جديدا للتثبيت.")
                                        .arg(shownFolder(folder)));
    } else if (!QDir().mkpath(folder)) {
        throw InstallationError(QStringLiteral("تعذر إنشاء المجلد %1.").arg(shownFolder(folder)));
    }
    // A folder needs the execute right to be entered, so it is added to the owner's read and
    // write. This also narrows the rights of an existing empty folder.
    QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
}

} // namespace

void tidyUp(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return;
    const QDir::Filters hiddenFiles = QDir::Files | QDir::Hidden | QDir::System;
    const QStringList stagings =
        dir.entryList({QStringLiteral(".install-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    // The moved files are removed before the staging folders, because a staging folder is the only
    // sign that they are leftovers. If this cleanup is itself cut short, the next run still finds
    // that sign. Once the year list is there, only the staging folders go.
    if (!stagings.isEmpty() && !isInstalled(folder)) {
        for (const QString &name : dir.entryList(hiddenFiles)) {
            if (isInstallationFile(name))
                QFile::remove(dir.filePath(name));
        }
    }
    for (const QString &name : stagings)
        QDir(dir.filePath(name)).removeRecursively();
    // The names begin with a dot, so the filter must include hidden files. The pattern leaves the
    // lock file alone.
    for (const QString &name : dir.entryList({QStringLiteral(".qalvor-*.xlsx")}, hiddenFiles))
        QFile::remove(dir.filePath(name));
}

bool isInstalled(const QString &folder)
{
    return QFileInfo::exists(inFolder(folder, kYearList));
}

void install(const QString &folder, const Request &request)
{
    checkRequest(request);
    const QString year = schoolYearOf(request.today);
    // The school year starts in September: October 2024 gives 2024, and March 2025 gives 2024 as
    // well.
    const int firstYear = request.today.month() >= 9 ? request.today.year() : request.today.year() - 1;

    // Must run before the two checks below, or leftovers of a stopped setup would make claimFolder
    // refuse the folder.
    tidyUp(folder);
    if (isInstalled(folder))
        throw InstallationError(QStringLiteral("المجلد %1 يحتوي على تثبيت سابق للبرنامج.").arg(shownFolder(folder)));
    claimFolder(folder);

    // The files are moved in this order, so the year list has to stay last. Each name here must
    // have been built in staging below.
    const QStringList finalNames = {kYearTemplate, kCardsTemplate, kClearedYearTemplate, kClearedCardsTemplate,
                                    yearDatabaseName(year), cardsDatabaseName(year), kTips, kSkin, kYearList};

    // Everything is built in a staging folder beside the final place, then moved in; the year list
    // moves last, so that a folder without it never counts as installed.
    QTemporaryDir staging(inFolder(folder, QStringLiteral(".install-XXXXXX")));
    // The object deletes the staging folder when install ends, whether it returns or throws.
    if (!staging.isValid())
        throw InstallationError(QStringLiteral("تعذرت الكتابة في المجلد %1.").arg(shownFolder(folder)));
    const auto staged = [&](const QString &name) { return staging.filePath(name); };

    try {
        const QString passwordHash = password::hash(request.password.trimmed());
        yeartemplates::makeYearTemplate(staged(kYearTemplate), firstYear);
        yeartemplates::makeClearedYearTemplate(staged(kClearedYearTemplate), firstYear, request.institution, year);
        // The working year is copied before the user is added to it, so the cleared template stays
        // without that user.
        copyOrThrow(staged(kClearedYearTemplate), staged(yearDatabaseName(year)));
        makeWorkingYear(staged(yearDatabaseName(year)), request, passwordHash);
        yeartemplates::makeCardsTemplate(staged(kCardsTemplate));
        copyOrThrow(staged(kCardsTemplate), staged(kClearedCardsTemplate));
        copyOrThrow(staged(kCardsTemplate), staged(cardsDatabaseName(year)));
        copyOrThrow(QStringLiteral(":/installation/TEST.doc"), staged(kTips));
        copyOrThrow(QStringLiteral(":/installation/green.skn"), staged(kSkin));
        yeartemplates::makeYearList(staged(kYearList), year);
    } catch (const InstallationError &) {
        // InstallationError is itself a runtime_error. Without this earlier handler, its specific
        // message would be replaced by the general one below.
        throw;
    } catch (const std::runtime_error &error) {
        qWarning("installation: %s", error.what());
        throw InstallationError(QStringLiteral("تعذر إنشاء قواعد البيانات في المجلد %1.").arg(shownFolder(folder)));
    }

    // Holds only what this call has moved, for undoing: if the third move fails, the first two
    // files are removed from the folder again.
    QStringList moved;
    for (const QString &name : finalNames) {
        QFile::setPermissions(staged(name), kOwnerOnly);
        // QFile::rename does not overwrite, so a file that already bears the name makes the move
        // fail instead of being lost.
        if (!QFile::rename(staged(name), inFolder(folder, name))) {
            for (const QString &done : moved)
                QFile::remove(inFolder(folder, done));
            throw InstallationError(QStringLiteral("تعذر نقل الملف %1 إلى المجلد %2.")
                                        .arg(leftToRight(name), shownFolder(folder)));
        }
        moved << name;
    }
}

} // namespace qalvor::installation
