#include "core/keptcount.h"

#include "core/database.h"
#include "core/recordcountstorage.h"
#include "core/sqlitehandle.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace qalvor::keptcount {
namespace {

// A hidden name of no family of the folder's files: no backup or year operation takes it.
const QString kStoreName = QStringLiteral(".qalvor-counts");
constexpr int kHeaderSize = 100;

QString storeBeside(const QString &yearFile)
{
    return storeIn(QFileInfo(yearFile).path());
}

// One line a file: its name, its state and its count, separated by tabs.
QHash<QString, QByteArray> readStore(const QString &path)
{
    QHash<QString, QByteArray> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        const qsizetype tab = line.indexOf('\t');
        if (tab > 0)
            lines.insert(QString::fromUtf8(line.left(tab)), line.mid(tab + 1));
    }
    return lines;
}

} // namespace

QString storeIn(const QString &folder)
{
    return QDir(folder).filePath(kStoreName);
}

std::optional<QByteArray> stateOf(const Database &db)
{
    const QString &path = db.path();
    // A journal or a write-ahead log beside the file holds what its header does not tell yet.
    if (QFileInfo::exists(path + QStringLiteral("-journal")) || QFileInfo::exists(path + QStringLiteral("-wal")))
        return std::nullopt;
    const std::optional<QByteArray> header = readThroughConnection(sqliteHandle(db), QStringLiteral("main"), 0, kHeaderSize);
    if (!header || !header->startsWith("SQLite format 3"))
        return std::nullopt;
    const QFileInfo file(path);
    if (!file.exists())
        return std::nullopt;
    // The change counter and the page count, with the counter the page count is valid for.
    return header->mid(24, 8).toHex() + ':' + header->mid(92, 4).toHex() + ':' + QByteArray::number(file.size()) + ':'
        + QByteArray::number(file.lastModified().toMSecsSinceEpoch());
}

std::optional<long long> keptFor(const Database &db)
{
    const std::optional<QByteArray> state = stateOf(db);
    if (!state)
        return std::nullopt;
    const QByteArray line = readStore(storeBeside(db.path())).value(QFileInfo(db.path()).fileName());
    const QByteArray prefix = *state + '\t';
    if (!line.startsWith(prefix))
        return std::nullopt;
    bool isNumber = false;
    const long long count = line.mid(prefix.size()).trimmed().toLongLong(&isNumber);
    if (!isNumber || count < 0)
        return std::nullopt;
    return count;
}

bool keep(const QString &yearFile, const QByteArray &state, long long count)
{
    const QString path = storeBeside(yearFile);
    QHash<QString, QByteArray> lines = readStore(path);
    lines.insert(QFileInfo(yearFile).fileName(), state + '\t' + QByteArray::number(count));
    QByteArray text;
    for (auto line = lines.cbegin(); line != lines.cend(); ++line)
        text += line.key().toUtf8() + '\t' + line.value() + '\n';
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning("record count not kept: %s", qPrintable(file.errorString()));
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(text);
    if (!file.commit()) {
        qWarning("record count not kept: %s", qPrintable(file.errorString()));
        return false;
    }
    return true;
}

long long countAndKeep(const Database &db)
{
    const std::optional<QByteArray> before = stateOf(db);
    const long long count = countYearRecords(db);
    // A write between the two readings would leave a count that belongs to neither state.
    if (before && before == stateOf(db))
        keep(db.path(), *before, count);
    return count;
}

} // namespace qalvor::keptcount
