/*
 * Keeps one JSON record per folder, in a file of a fixed name, telling which operation is under
 * way there. Recording again replaces the record whole, reading rebuilds it field by field, and
 * clearing deletes the file, so the file's existence alone means that work is pending.
 */
#include "core/pendingwork.h"

#include "core/yearfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qalvor::yearfiles {
namespace {

const QString kRecordName = QStringLiteral(".qalvor-pending");

QString recordPath(const QString &folder)
{
    return inFolder(folder, kRecordName);
}

} // namespace

filesteps::Result recordPendingWork(const QString &folder, const PendingWork &work)
{
    QJsonObject values;
    for (auto it = work.values.cbegin(); it != work.values.cend(); ++it)
        values.insert(it.key(), it.value());
    const QJsonObject record{{QStringLiteral("operation"), work.operation},
                             {QStringLiteral("phase"), work.phase},
                             {QStringLiteral("values"), values},
                             {QStringLiteral("files"), QJsonArray::fromStringList(work.files)}};
    return filesteps::writeReplacing(recordPath(folder), QJsonDocument(record).toJson(QJsonDocument::Compact));
}

std::optional<PendingWork> pendingWork(const QString &folder)
{
    QFile file(recordPath(folder));
    if (!file.exists())
        return std::nullopt;
    PendingWork work;
    // A file that exists but cannot be opened still gives a record, with empty fields, because
    // std::nullopt would tell the caller that nothing is pending.
    if (!file.open(QIODevice::ReadOnly))
        return work;
    // Text that is not a JSON object parses to an empty object and missing keys read as empty
    // strings, so neither stops the reading.
    const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
    work.operation = record.value(QStringLiteral("operation")).toString();
    work.phase = record.value(QStringLiteral("phase")).toString();
    const QJsonObject values = record.value(QStringLiteral("values")).toObject();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it)
        work.values.insert(it.key(), it.value().toString());
    for (const QJsonValue &name : record.value(QStringLiteral("files")).toArray())
        work.files << name.toString();
    return work;
}

filesteps::Result clearPendingWork(const QString &folder)
{
    // Nothing to clear counts as done, so a second call succeeds.
    if (!QFileInfo::exists(recordPath(folder)))
        return filesteps::Result::done();
    return filesteps::removeFile(recordPath(folder));
}

bool isRecorded(const QString &folder, const PendingWork &work)
{
    return pendingWork(folder) == work;
}

} // namespace qalvor::yearfiles
