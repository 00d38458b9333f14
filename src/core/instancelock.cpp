#include "core/instancelock.h"

#include "core/displaytext.h"

#include <QDir>
#include <QFile>
#include <QLockFile>

namespace qalvor::instancelock {

std::unique_ptr<QLockFile> holdFolder(const QString &folder)
{
    if (!QFileInfo::exists(folder) && QDir().mkpath(folder))
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto lock = std::make_unique<QLockFile>(QDir(folder).filePath(kLockFileName));
    // Only a lock whose program has ended is stale, however long the other one has been running.
    lock->setStaleLockTime(0);
    if (!lock->tryLock() && lock->error() == QLockFile::LockFailedError)
        return nullptr;
    return lock;
}

QString heldMessage(const QString &folder)
{
    return QStringLiteral("البرنامج مفتوح من قبل على مجلد البيانات %1، لا يمكن فتحه مرة ثانية على نفس المجلد.")
        .arg(leftToRightPath(folder));
}

} // namespace qalvor::instancelock
