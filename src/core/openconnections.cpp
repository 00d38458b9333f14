/*
 * Keeps one process-wide list of which connection has which file open under which schema, with a
 * closing callback for those connections that gave one. Connections are known by address alone, so
 * closed() has to be called before a Database goes away.
 */
#include "core/openconnections.h"

#include <QFileInfo>
#include <QHash>

#include <vector>

namespace qalvor::openconnections {
namespace {

struct Entry {
    const Database *db;
    QString schema;
    QString key;
};

// The program runs its databases on one thread: a plain registry is enough.
struct Registry {
    std::vector<Entry> entries;
    QHash<const Database *, std::function<void()>> releasers;
};

Registry &registry()
{
    static Registry r;
    return r;
}

QString keyOf(const QString &path)
{
    // The canonical path is empty for a file that does not exist; the absolute path then serves as
    // the key.
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

void opened(const Database &db, const QString &schema, const QString &path)
{
    // Keeps a connection to one entry per schema when the same schema is opened again.
    detached(db, schema);
    registry().entries.push_back({&db, schema, keyOf(path)});
}

void detached(const Database &db, const QString &schema)
{
    std::erase_if(registry().entries, [&](const Entry &e) { return e.db == &db && e.schema == schema; });
}

void closed(const Database &db)
{
    std::erase_if(registry().entries, [&](const Entry &e) { return e.db == &db; });
    registry().releasers.remove(&db);
}

void setReleaser(const Database &db, std::function<void()> release)
{
    registry().releasers.insert(&db, std::move(release));
}

QList<Use> usesOf(const QString &path)
{
    const QString key = keyOf(path);
    QList<Use> uses;
    for (const Entry &e : registry().entries) {
        if (e.key == key)
            uses.append({e.db, e.schema});
    }
    return uses;
}

bool release(const QString &path)
{
    // A releaser closes its connection and so changes the registry: gather them first.
    std::vector<std::function<void()>> toCall;
    // A connection holding the file under two schemas is listed twice, so its releaser is called
    // twice.
    for (const Use &use : usesOf(path)) {
        const auto found = registry().releasers.constFind(use.db);
        if (found != registry().releasers.cend())
            toCall.push_back(*found);
    }
    for (const auto &call : toCall)
        call();
    // Asked afresh: a connection without a releaser is still listed and gives false.
    return usesOf(path).isEmpty();
}

} // namespace qalvor::openconnections
