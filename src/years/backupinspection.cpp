#include "years/backupinspection.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/filesteps.h"
#include "core/schema.h"
#include "core/schemacomparison.h"
#include "core/sharedtexts.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "years/backupcheckstorage.h"
#include "years/yearstexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace qalvor::years {
namespace {

using namespace yearfiles;
using Reason = DatabaseError::Reason;

// The first bytes of a SQLite file and the length of its header.
const QByteArray kMagic = QByteArrayLiteral("SQLite format 3\0");
constexpr int kHeaderSize = 100;

schema::Kind kindOf(const QString &path)
{
    const Family family = familyOf(QFileInfo(path).fileName());
    if (family == Family::YearList)
        return schema::Kind::YearList;
    return holdsYearTables(family) ? schema::Kind::Year : schema::Kind::Cards;
}

QString aboutFile(Reason reason, const QString &path, const QString &detail)
{
    return DatabaseError::aboutFile(reason, path, detail).userText();
}

quint32 bigEndianAt(const QByteArray &bytes, int at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// That the file could not be read, with the system's words: never that it is damaged or not the
// program's, which would have the office throw away a backup that may well be sound.
QString unreadable(const QString &path, const QString &why)
{
    qWarning("restore: %s: %s", qPrintable(path), qPrintable(why));
    return sharedtexts::unreadableFile(QFileInfo(path).fileName(), why);
}

// Why the file's size and first bytes are not those of a database the program wrote; empty when they
// are. Its files keep a rollback journal, and their header states their size.
QString headerProblem(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return unreadable(path, file.errorString());
    struct stat st;
    if (::fstat(file.handle(), &st) != 0)
        return unreadable(path, filesteps::systemWords(errno));
    const qint64 size = st.st_size;
    if (size > kLargestBackupFile)
        return texts::kFileTooLarge.arg(leftToRight(QFileInfo(path).fileName()));
    const QByteArray header = file.read(kHeaderSize);
    if (file.error() != QFileDevice::NoError)
        return unreadable(path, file.errorString());
    if (header.size() < kHeaderSize || !header.startsWith(kMagic))
        return aboutFile(Reason::NotOurs, path, QStringLiteral("no SQLite header"));
    const int stated = (uchar(header.at(16)) << 8) | uchar(header.at(17));
    const qint64 pageSize = stated == 1 ? 65536 : stated;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return aboutFile(Reason::NotOurs, path, QStringLiteral("page size %1").arg(stated));
    if (header.at(18) != 1 || header.at(19) != 1)
        return aboutFile(Reason::NotOurs, path, QStringLiteral("not a rollback journal file"));
    // The stated size holds only while the number beside it matches the change counter.
    if (bigEndianAt(header, 92) != bigEndianAt(header, 24) || qint64(bigEndianAt(header, 28)) * pageSize != size)
        return aboutFile(Reason::NotOurs, path, QStringLiteral("size differs from the header's"));
    return {};
}

// What `check` finds on a connection of its own to the file; when the system refused a read of the
// file meanwhile, that the file could not be read, whatever the check made of the pages it did not
// get. `otherwise` is told for a failed step that has no words of its own.
QString checkedOnConnection(const QString &path, Database::Mode mode, const std::function<QString(const Database &)> &check,
                            const QString &otherwise)
{
    std::unique_ptr<Database> db;
    try {
        db = Database::open(path, mode);
        const QString problem = check(*db);
        const QString why = problem.isEmpty() ? QString() : refusedRead(*db);
        return why.isEmpty() ? problem : unreadable(path, why);
    } catch (const DatabaseError &error) {
        qWarning("restore: %s", error.what());
        if (const QString why = db ? refusedRead(*db) : QString(); !why.isEmpty())
            return unreadable(path, why);
        return userMessage(error, otherwise);
    }
}

// Why the file's schema is not the one the program makes for it; empty when it is. Throws
// DatabaseError when its version is not one the program reads.
QString schemaProblem(const Database &db, const QString &path)
{
    const schema::Mismatch mismatch = schema::compareWithProgram(db, kindOf(path));
    if (!mismatch.found())
        return {};
    qWarning("restore: %s: %s is not the program's", qPrintable(path), qPrintable(mismatch.object));
    const QString name = leftToRight(QFileInfo(path).fileName());
    switch (mismatch.kind) {
    case schema::Mismatch::Kind::Foreign:
        return texts::kForeignContent.arg(name);
    case schema::Mismatch::Kind::MissingTable:
        return aboutFile(Reason::Incomplete, path, QStringLiteral("table missing: ") + mismatch.object);
    case schema::Mismatch::Kind::Differs:
    case schema::Mismatch::Kind::None:
        break;
    }
    return texts::kSchemaDiffers.arg(name);
}

// SQLite's check walks the file's trees in no order of the disk: a backup on a disk not read lately
// comes a page at a time. Read through in order first, it comes at the disk's own speed. The system's
// words when it refused a read; empty when the file was read whole.
QString readThrough(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return file.errorString();
    // The system's own reads: Qt's read says nothing of a failure once it has bytes to give.
    std::vector<char> buffer(1 << 20);
    for (;;) {
        const ssize_t read = ::read(file.handle(), buffer.data(), buffer.size());
        if (read == 0)
            return {};
        if (read < 0 && errno != EINTR)
            return filesteps::systemWords(errno);
    }
}

// The checks of a file that read little of it: its header and size, and its schema against the
// program's.
QString problemInHeaderOrSchema(const QString &path)
{
    if (const QString problem = headerProblem(path); !problem.isEmpty())
        return problem;
    return checkedOnConnection(
        path, Database::Mode::ReadOnly, [&path](const Database &db) { return schemaProblem(db, path); },
        texts::kNotOurFile.arg(leftToRight(QFileInfo(path).fileName())));
}

// SQLite's full integrity check of every file, which reads each one whole: the files side by side, as
// many at a time as the machine has cores, since a year's file takes seconds. The program keeps
// painting meanwhile (the user's keys and clicks wait). How each file's check ended, in turn.
std::vector<FileCheck> integrityChecks(const QStringList &paths)
{
    std::vector<FileCheck> checks(paths.size());
    std::atomic<qsizetype> next = 0;
    std::atomic<qsizetype> left = paths.size();
    const auto work = [&] {
        for (qsizetype i = next++; i < paths.size(); i = next++) {
            const QString why = readThrough(paths.at(i));
            checks[i] = why.isEmpty() ? integrityCheck(paths.at(i)) : FileCheck{false, why};
            --left;
        }
    };
    const qsizetype threads = std::min<qsizetype>(paths.size(), std::max(1, QThread::idealThreadCount()));
    std::vector<std::jthread> workers;
    for (qsizetype i = 0; i < threads; ++i)
        workers.emplace_back(work);
    while (left > 0) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return checks;
}

// Why the file failed its full integrity check, for the office.
QString integrityProblem(const QString &path, const FileCheck &check)
{
    return check.refusedRead.isEmpty() ? aboutFile(Reason::NotOurs, path, QStringLiteral("integrity check"))
                                       : unreadable(path, check.refusedRead);
}

// The year list's rows name a year in use, and every year they keep has its databases in the backup.
QString listedYearsProblem(const QList<YearListRow> &rows, const QStringList &names)
{
    QString inUse;
    QStringList archived;
    for (const YearListRow &row : std::as_const(rows)) {
        if (row.erased == QLatin1String("1"))
            continue;
        if (row.inUse == QLatin1String("1"))
            inUse = row.year;
        else
            archived << row.year;
    }
    if (!isValidYearName(inUse))
        return texts::kNoYearInUse;
    if (!names.contains(yearDatabaseName(inUse)) || !names.contains(cardsDatabaseName(inUse)))
        return texts::kYearFilesMissing.arg(leftToRight(inUse));
    for (const QString &year : std::as_const(archived)) {
        if (!isValidYearName(year) || !names.contains(archivedYearName(year)))
            return texts::kListedYearMissing.arg(leftToRight(year));
    }
    return {};
}

QString listedYearsProblem(const QString &yearList, const QStringList &names)
{
    return checkedOnConnection(
        yearList, Database::Mode::ReadOnly,
        [&names](const Database &db) { return listedYearsProblem(yearListRows(db), names); }, texts::kNoYearInUse);
}

// The backup's files to take in, in name order, into `names`; why the folder is not a backup, when an
// entry of it is not one of the program's files or the year list is missing.
QString entriesProblem(const QDir &dir, bool withErased, QStringList &names)
{
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        const Family family = familyOf(entry.fileName());
        if (family == Family::Unknown || entry.isSymLink() || !entry.isFile())
            return texts::kNotOurFile.arg(leftToRight(entry.fileName()));
        if (family != Family::Erased || withErased)
            names << entry.fileName();
    }
    if (!names.contains(kYearList))
        return texts::kNoYearList.arg(leftToRight(kYearList));
    return {};
}

} // namespace

BackupInspection inspectBackup(const QString &source, bool withErased)
{
    const auto refused = [](const QString &reason) { return BackupInspection{{}, {}, {}, reason}; };
    const QDir dir(source);
    if (!dir.exists())
        return refused(filesteps::Result::failure(filesteps::Result::Status::Missing, source).userText());
    BackupInspection backup;
    if (const QString problem = entriesProblem(dir, withErased, backup.names); !problem.isEmpty())
        return refused(problem);
    QStringList paths;
    for (const QString &name : std::as_const(backup.names)) {
        const QString path = dir.filePath(name);
        const FileStamp stamp = stampOf(path);
        if (const QString problem = problemInHeaderOrSchema(path); !problem.isEmpty())
            return refused(problem);
        paths << path;
        backup.found.insert(name, stamp);
        if (!backup.taken.isValid() || stamp.written > backup.taken)
            backup.taken = stamp.written;
    }
    const std::vector<FileCheck> checks = integrityChecks(paths);
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!checks[i].passed)
            return refused(integrityProblem(paths.at(i), checks[i]));
    }
    if (const QString problem = listedYearsProblem(dir.filePath(kYearList), backup.names); !problem.isEmpty())
        return refused(problem);
    return backup;
}

FileStamp stampOf(const QString &path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    return {st.st_size, QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000),
            qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec, quint64(st.st_ino)};
}

bool holdsWholeBackup(const QString &place)
{
    const QFileInfo info(place);
    if (info.isSymLink() || !info.isDir())
        return false;
    const QDir dir(place);
    QStringList names;
    if (!entriesProblem(dir, true, names).isEmpty())
        return false;
    const bool headersWhole = std::all_of(names.cbegin(), names.cend(),
                                          [&dir](const QString &name) { return headerProblem(dir.filePath(name)).isEmpty(); });
    return headersWhole && listedYearsProblem(dir.filePath(kYearList), names).isEmpty();
}

QString stagedCopyProblem(const QString &path, bool changed)
{
    if (changed) {
        if (const FileCheck whole = integrityCheck(path); !whole.passed)
            return integrityProblem(path, whole);
    }
    return checkedOnConnection(
        path, Database::Mode::ExistingOnly,
        [&path, changed](const Database &db) {
            if (!changed && !passesQuickCheck(db))
                return aboutFile(Reason::NotOurs, path, QStringLiteral("quick check"));
            if (const QString problem = schemaProblem(db, path); !problem.isEmpty())
                return problem;
            schema::upgrade(db, kindOf(path));
            return QString();
        },
        texts::kNotOurFile.arg(leftToRight(QFileInfo(path).fileName())));
}

} // namespace qalvor::years
