#include "core/installation.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/yearfiles.h"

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

struct Appreciation {
    const char *upper;
    const char *lower;
    const char *arabic;
    const char *french;
};

// Six ranges chained from 20 down; the last lower bound sits below 0 so that an average of 0 still
// earns an appreciation.
const Appreciation kRanges[6] = {
    {"20", "16", "ممتاز", "Excellent"},
    {"16", "14", "جيد جدا", "Très bien"},
    {"14", "12", "جيد", "Bien"},
    {"12", "10", "مستحسن", "Assez bien"},
    {"10", "8", "متوسط", "Passable"},
    {"8", "-1", "ضعيف", "Insuffisant"},
};

void addCoefficients(const Database &db, const QString &table)
{
    QStringList columns = {QStringLiteral("cof0"), QStringLiteral("cof1"), QStringLiteral("cof2"), QStringLiteral("cof3")};
    QVariantList values = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    static const char *arabicColumns[6] = {"tex9", "tex12", "tex15", "tex18", "tex19", "tex20"};
    for (int k = 0; k < 6; ++k) {
        columns << QStringLiteral("cof%1").arg(4 + 2 * k) << QStringLiteral("cof%1").arg(5 + 2 * k)
                << QString::fromLatin1(arabicColumns[k]) << QStringLiteral("tex%1").arg(21 + k);
        values << QString::fromUtf8(kRanges[k].upper) << QString::fromUtf8(kRanges[k].lower)
               << QString::fromUtf8(kRanges[k].arabic) << QString::fromUtf8(kRanges[k].french);
    }
    const QString marks = QStringLiteral("?,").repeated(columns.size()).chopped(1);
    db.run(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks), values);
}

void addCalendar(const Database &db, int firstYear)
{
    for (int y = firstYear - kCalendarYearsBefore; y <= firstYear + kCalendarYearsAfter; ++y)
        db.run(QStringLiteral("INSERT INTO Tannees (ann, an1, an2) VALUES (?, ?, ?)"), {yearName(y), y, y + 1});
}

// The year template: empty tables but for the calendar and the default coefficients.
void makeYearTemplate(const QString &path, int firstYear)
{
    const auto db = Database::open(path, Database::Mode::CreateIfMissing);
    Transaction transaction(*db);
    schema::create(*db, schema::Kind::Year);
    addCalendar(*db, firstYear);
    addCoefficients(*db, QStringLiteral("Tcoffdevoirs1"));
    transaction.commit();
}

// A year ready for use: the template's rows plus the settings row, the current coefficients and the
// first user.
void makeWorkingYear(const QString &path, const QString &year, const Request &request, const QString &passwordHash)
{
    const auto db = Database::open(path);
    Transaction transaction(*db);
    db->run(QStringLiteral("INSERT INTO Tseries (eco, pou, num, mtr, nes, cca, ord, rec, cdc, ann, dat, dtf) "
                           "VALUES (?, '', 1, 1, 1000000, '0', 1, 1, 0, ?, 'Rien', '')"),
            {request.institution, year});
    addCoefficients(*db, QStringLiteral("Tcoffdevoirs"));
    db->run(QStringLiteral("INSERT INTO Tutilisateurs (uti, mot, Dir, par, cla, etu, pro, cai, com, Arc) "
                           "VALUES (?, ?, 1, 1, 1, 1, 1, 1, 1, 1)"),
            {request.userName, passwordHash});
    transaction.commit();
}

void makeCards(const QString &path)
{
    const auto db = Database::open(path, Database::Mode::CreateIfMissing);
    Transaction transaction(*db);
    schema::create(*db, schema::Kind::Cards);
    // The single card-sheet row, every place empty; printing only ever updates it.
    const schema::Table *cards = schema::findTable(schema::Kind::Cards, QStringLiteral("Tcartes"));
    db->run(QStringLiteral("INSERT INTO Tcartes (%1) VALUES (%2)")
                .arg(schema::columnList(*cards), QStringLiteral("'',").repeated(int(cards->columns.size())).chopped(1)));
    transaction.commit();
}

void makeYearList(const QString &path, const QString &year)
{
    const auto db = Database::open(path, Database::Mode::CreateIfMissing);
    Transaction transaction(*db);
    schema::create(*db, schema::Kind::YearList);
    db->run(QStringLiteral("INSERT INTO Tannees (ann, act, sup) VALUES (?, '1', '0')"), {year});
    transaction.commit();
}

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString shownFolder(const QString &folder)
{
    return leftToRight(QDir::toNativeSeparators(folder));
}

void copyOrThrow(const QString &from, const QString &to)
{
    if (!QFile::copy(from, to))
        throw InstallationError(QStringLiteral("تعذرت كتابة الملف %1.").arg(leftToRight(QFileInfo(to).fileName())));
    QFile::setPermissions(to, kOwnerOnly);
}

void checkRequest(const Request &request)
{
    if (request.userName.trimmed().isEmpty() || request.userName != request.userName.trimmed())
        throw InstallationError(QStringLiteral("اسم المستخدم الأول يجب ألا يكون فارغا وألا يبدأ أو ينتهي بفراغ."));
    if (request.password.trimmed().isEmpty())
        throw InstallationError(QStringLiteral("كلمة السر للمستخدم الأول يجب ألا تكون فارغة."));
    if (!request.today.isValid())
        throw InstallationError(QStringLiteral("تاريخ الجهاز غير صالح."));
}

// A file an installation moves into the folder: the fixed files and the databases of a year.
bool isInstallationFile(const QString &name)
{
    static const QStringList fixed = {kYearTemplate, kCardsTemplate, kClearedYearTemplate, kClearedCardsTemplate,
                                      kTips, kSkin, kYearList};
    if (fixed.contains(name))
        return true;
    if (!name.endsWith(QStringLiteral(".mdb")))
        return false;
    const QString year = name.chopped(4);
    return isValidYearName(year) || (year.startsWith(u'C') && isValidYearName(year.mid(1)));
}

// Makes the folder the installation's own: a new folder, or an existing one with nothing in it.
void claimFolder(const QString &folder)
{
    const QDir dir(folder);
    if (dir.exists()) {
        if (!dir.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            throw InstallationError(QStringLiteral("المجلد %1 يحتوي على ملفات أخرى، اختر مجلدا فارغا أو مجلدا جديدا للتثبيت.")
                                        .arg(shownFolder(folder)));
    } else if (!QDir().mkpath(folder)) {
        throw InstallationError(QStringLiteral("تعذر إنشاء المجلد %1.").arg(shownFolder(folder)));
    }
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
    if (!stagings.isEmpty() && !isInstalled(folder)) {
        for (const QString &name : dir.entryList(hiddenFiles)) {
            if (isInstallationFile(name))
                QFile::remove(dir.filePath(name));
        }
    }
    for (const QString &name : stagings)
        QDir(dir.filePath(name)).removeRecursively();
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
    const int firstYear = request.today.month() >= 9 ? request.today.year() : request.today.year() - 1;

    tidyUp(folder);
    if (isInstalled(folder))
        throw InstallationError(QStringLiteral("المجلد %1 يحتوي على تثبيت سابق للبرنامج.").arg(shownFolder(folder)));
    claimFolder(folder);

    const QStringList finalNames = {kYearTemplate, kCardsTemplate, kClearedYearTemplate, kClearedCardsTemplate,
                                    year + QStringLiteral(".mdb"), u'C' + year + QStringLiteral(".mdb"),
                                    kTips, kSkin, kYearList};

    // Everything is built in a staging folder beside the final place, then moved in; the year list
    // moves last, so that a folder without it never counts as installed.
    QTemporaryDir staging(inFolder(folder, QStringLiteral(".install-XXXXXX")));
    if (!staging.isValid())
        throw InstallationError(QStringLiteral("تعذرت الكتابة في المجلد %1.").arg(shownFolder(folder)));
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
    } catch (const InstallationError &) {
        throw;
    } catch (const std::runtime_error &error) {
        qWarning("installation: %s", error.what());
        throw InstallationError(QStringLiteral("تعذر إنشاء قواعد البيانات في المجلد %1.").arg(shownFolder(folder)));
    }

    QStringList moved;
    for (const QString &name : finalNames) {
        QFile::setPermissions(staged(name), kOwnerOnly);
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
