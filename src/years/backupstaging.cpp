#include "years/backupstaging.h"

#include "core/filesteps.h"
#include "core/yearfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

namespace qalvor::years {
namespace {

using filesteps::Result;
using Status = Result::Status;

const QString kNoteName = QStringLiteral(".qalvor-backup");
constexpr int kAttempts = 8;

QString notePath(const QString &folder)
{
    return yearfiles::inFolder(folder, kNoteName);
}

QString randomSuffix()
{
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += letters.at(int(QRandomGenerator::system()->bounded(quint32(letters.size()))));
    return suffix;
}

bool isStagingName(const QString &name)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("\\..+\\.partial-[A-Za-z0-9]{6}")));
    return pattern.match(name).hasMatch();
}

// Holds nothing but what a backup writes: the program's files and copies in progress.
bool holdsOnlyCopies(const QString &staging)
{
    const QFileInfoList entries =
        QDir(staging).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::all_of(entries.cbegin(), entries.cend(), [](const QFileInfo &entry) {
        return entry.isFile() && !entry.isSymLink()
            && (yearfiles::familyOf(entry.fileName()) != yearfiles::Family::Unknown
                || entry.fileName().startsWith(filesteps::kTemporaryPrefix));
    });
}

void removeNote(const QString &folder)
{
    if (!QFileInfo::exists(notePath(folder)))
        return;
    if (const Result r = filesteps::removeFile(notePath(folder)); !r.ok())
        qWarning("backup: note left for the next start: %s", qPrintable(r.detail));
}

// The staging folder the note names; empty when there is no note or it cannot be read.
QString notedStaging(const QString &folder)
{
    QFile note(notePath(folder));
    return note.open(QIODevice::ReadOnly) ? QFile::decodeName(note.readAll()) : QString();
}

} // namespace

Result makeBackupStaging(const QString &folder, const QString &place, QString &staging)
{
    // The note names one folder: the one an earlier backup of this run left goes before it is replaced.
    removeKilledBackupStaging(folder);
    const QFileInfo chosen(place);
    const QDir beside(chosen.absolutePath());
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString path = beside.filePath(u'.' + chosen.fileName() + QStringLiteral(".partial-") + randomSuffix());
        const Result noted = filesteps::writeReplacing(notePath(folder), QFile::encodeName(path));
        // A note that reached the folder is read by the next start, though the disk did not confirm it.
        if (!noted.ok() && notedStaging(folder) != path) {
            removeNote(folder);
            return Result::failure(Status::Failed, notePath(folder), noted.detail);
        }
        if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) == 0) {
            staging = path;
            return Result::done();
        }
        const int error = errno;
        if (error != EEXIST) {
            removeNote(folder);
            return Result::failure(Status::Failed, place, filesteps::systemWords(error));
        }
    }
    removeNote(folder);
    return Result::failure(Status::Failed, place, QStringLiteral("no free name beside the backup's place"));
}

void dropBackupStaging(const QString &folder, const QString &staging)
{
    if (QFileInfo::exists(staging) && !QDir(staging).removeRecursively()) {
        qWarning("backup: %s left for the next start", qPrintable(staging));
        return;
    }
    removeNote(folder);
}

void removeKilledBackupStaging(const QString &folder)
{
    if (!QFileInfo::exists(notePath(folder)))
        return;
    const QString staging = notedStaging(folder);
    const QFileInfo info(staging);
    if (!staging.isEmpty() && (info.exists() || info.isSymLink())) {
        // Only the folder a backup made, holding only its copies, is ever removed.
        if (!info.isAbsolute() || !isStagingName(info.fileName()) || info.isSymLink() || !info.isDir()
            || !holdsOnlyCopies(staging)) {
            qWarning("backup: %s kept, it is not a backup's copies", qPrintable(staging));
        } else if (!QDir(staging).removeRecursively()) {
            qWarning("backup: %s left for the next start", qPrintable(staging));
            return;
        }
    }
    removeNote(folder);
}

} // namespace qalvor::years
