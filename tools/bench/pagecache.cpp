/*
 * Empties cached file pages so that a following read has to go to the disk, and reports how far
 * that worked. The whole machine's cache is tried first, and only if that fails are the files
 * under the folder dropped one by one. The result is an enum that describe turns into a sentence
 * for the output.
 */
#include "pagecache.h"

#include <QDirIterator>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace qalvor::bench {
namespace {

bool dropWholeCache()
{
    ::sync();
    // The open fails for a user without the right to write here, and the false result sends the
    // caller to the file-by-file way.
    const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, "3", 1) == 1;
    ::close(fd);
    return written;
}

bool dropFileCache(const QString &path)
{
    // Read access is enough for both calls below.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Dirty pages are not dropped: they are written first.
    const bool dropped = ::fdatasync(fd) == 0 && ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) == 0;
    ::close(fd);
    return dropped;
}

} // namespace

CacheDrop dropPageCache(const QString &folder)
{
    if (dropWholeCache())
        return CacheDrop::Whole;
    // A folder without files keeps this true and is reported as SchoolFiles.
    bool all = true;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    // The drop stands before && so that it runs for every file; the other way round, the first
    // failure would skip all the rest.
    while (files.hasNext())
        all = dropFileCache(files.next()) && all;
    return all ? CacheDrop::SchoolFiles : CacheDrop::None;
}

const char *describe(CacheDrop how)
{
    switch (how) {
    case CacheDrop::Whole:
        return "the whole page cache dropped before each cold run";
    case CacheDrop::SchoolFiles:
        return "the school's files dropped from the page cache before each cold run (no right to drop it all: "
               "the program and its libraries stay cached)";
    case CacheDrop::None:
        return "the page cache could not be dropped: the cold figures are warm ones";
    }
    return "";
}

} // namespace qalvor::bench
