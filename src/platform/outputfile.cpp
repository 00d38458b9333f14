#include "platform/outputfile.h"

#include "core/displaytext.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace qalvor::outputfile {
namespace {

bool lies(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink(); // a dangling link is still there
}

} // namespace

QString closeSpreadsheetMessage()
{
    return QStringLiteral("يجب اغلاق صفحة اكسل ان كانت مفتوحة");
}

QString notWrittenMessage(const QString &path)
{
    return QStringLiteral("تعذرت كتابة الملف %1، وبقي الملف السابق كما كان.").arg(leftToRight(QFileInfo(path).fileName()));
}

bool isHeldOpen(const QString &path)
{
    const QFileInfo output(path);
    const QDir folder = output.absoluteDir();
    return lies(folder.filePath(QStringLiteral(".~lock.") + output.fileName() + u'#'))
        || lies(folder.filePath(QStringLiteral("~$") + output.fileName()));
}

Status prepare(const QString &path)
{
    const QFileInfo output(path);
    if (output.isSymLink())
        return Status::Link;
    if (isHeldOpen(path))
        return Status::HeldOpen;
    if (output.exists() && !output.isFile())
        return Status::NotAFile;
    return Status::Ready;
}

bool openOwnerOnly(QSaveFile &file)
{
    // Set on the file being written, before it is renamed over the old one: set afterwards, on a file
    // the save has already replaced, it would not reach the output.
    return file.open(QIODevice::WriteOnly) && file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace qalvor::outputfile
