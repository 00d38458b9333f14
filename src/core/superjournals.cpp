#include "core/superjournals.h"

#include "core/filesteps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <optional>

namespace qalvor::superjournals {
namespace {

// The journal's end, when it names a super-journal: the name, its length, its checksum and the magic.
constexpr qint64 kTrailer = 16;
constexpr char kMagic[8] = {char(0xd9), char(0xd5), 0x05, char(0xf9), 0x20, char(0xa1), 0x63, char(0xd7)};
// Longer names than a path can be are no names.
constexpr quint32 kLongestName = 4096;

std::optional<QByteArray> readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

// The super-journal a journal names; empty when it names none. Nothing when it cannot be read.
std::optional<QByteArray> namedSuperJournal(const QString &journal)
{
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    if (size < kTrailer)
        return QByteArray();
    if (!file.seek(size - kTrailer))
        return std::nullopt;
    const QByteArray trailer = file.read(kTrailer);
    if (trailer.size() != kTrailer)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(trailer.constData());
    quint32 checksum = qFromBigEndian<quint32>(trailer.constData() + 4);
    if (trailer.mid(8) != QByteArray(kMagic, sizeof kMagic) || length == 0 || length > kLongestName
        || length > quint64(size - kTrailer))
        return QByteArray();
    if (!file.seek(size - kTrailer - length))
        return std::nullopt;
    const QByteArray name = file.read(length);
    if (name.size() != qsizetype(length))
        return std::nullopt;
    // SQLite sums the name's bytes as the platform's signed chars.
    for (const char c : name)
        checksum -= quint32(qint32(static_cast<signed char>(c)));
    return checksum == 0 ? name : QByteArray();
}

// Whether one of the journals the super-journal lists is there and names it; true when that cannot be
// told.
bool isLive(const QString &superJournal)
{
    const auto listed = readAll(superJournal);
    if (!listed)
        return true;
    const QString ownName = QFileInfo(superJournal).fileName();
    for (const QByteArray &journal : listed->split('\0')) {
        if (journal.isEmpty())
            continue;
        const QString path = QFile::decodeName(journal);
        if (!QFileInfo::exists(path))
            continue;
        const auto named = namedSuperJournal(path);
        // A journal that names a super-journal of this name keeps it, wherever its path led.
        if (!named || QFileInfo(QFile::decodeName(*named)).fileName() == ownName)
            return true;
    }
    return false;
}

} // namespace

QStringList removeOrphans(const QString &folder)
{
    const QDir dir(folder);
    QStringList removed;
    for (const QString &name : dir.entryList({QStringLiteral("*.mdb-mj*")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString path = dir.filePath(name);
        if (isLive(path))
            continue;
        if (const filesteps::Result r = filesteps::removeFile(path); r.ok())
            removed << name;
    }
    return removed;
}

} // namespace qalvor::superjournals
