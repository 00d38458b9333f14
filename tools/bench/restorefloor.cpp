/*
 * Measures how long it takes to check a set of SQLite files, copy them to a temporary folder and
 * check the copies. Threads share only the first check; copying starts once every file has passed.
 * A failed check or copy throws, so no time is given for it.
 */
#include "restorefloor.h"

#include "plainsqlite.h"
#include "timing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace qalvor::bench {
namespace {

bool checkSays(const QString &file, const char *pragma)
{
    return plain::Connection(file).column(QString::fromLatin1(pragma)) == QStringList{QStringLiteral("ok")};
}

void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

} // namespace

// QFile::copy does not overwrite, so two files with the same name, or a name already in the
// folder, end in the exception.
void copyPlainly(const QStringList &files, const QString &to)
{
    for (const QString &path : files) {
        const QString target = QDir(to).filePath(QFileInfo(path).fileName());
        require(QFile::copy(path, target), "plain copy failed");
        QFile copy(target);
        require(copy.open(QIODevice::ReadWrite) && ::fsync(copy.handle()) == 0, "plain copy not synced");
    }
}

double plainRestoreMs(const QStringList &files)
{
    QTemporaryDir place;
    return timedMs([&] {
        // One char per file gives each thread its own memory location; the packed bits of
        // vector<bool> would be shared.
        std::vector<char> whole(files.size(), 0);
        std::atomic<qsizetype> next = 0;
        const auto check = [&] {
            for (qsizetype i = next++; i < files.size(); i = next++)
                whole[i] = checkSays(files.at(i), "PRAGMA integrity_check(1)");
        };
        {
            // The jthreads join at the end of this block, before the results are read.
            std::vector<std::jthread> workers;
            const qsizetype threads = std::min<qsizetype>(files.size(), std::max(1, QThread::idealThreadCount()));
            for (qsizetype i = 1; i < threads; ++i)
                workers.emplace_back(check);
            check();
        }
        require(std::all_of(whole.cbegin(), whole.cend(), [](char passed) { return passed != 0; }),
                "plain integrity check failed");
        copyPlainly(files, place.path());
        for (const QString &path : files)
            require(checkSays(QDir(place.path()).filePath(QFileInfo(path).fileName()), "PRAGMA quick_check(1)"),
                    "plain quick check failed");
    });
}

} // namespace qalvor::bench
