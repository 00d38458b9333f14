/*
 * Replaces a handful of C library file calls in the test process so that one chosen call fails
 * with a chosen errno. Each wrapper looks up the next definition once, asks whether the armed rule
 * strikes, and otherwise passes its arguments on unchanged. The rule, its count and the last
 * changed name sit in one shared record under a mutex, which a SystemFault fills when made and
 * empties when destroyed. A folder sync is judged by the rename or deletion before it, which
 * leaves its name in that record.
 */
#include "systemfaults.h"

#include <QFile>

#include <atomic>
#include <climits>
#include <memory>
#include <mutex>

#include <dlfcn.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

// The calls are taken over by defining them in the test program: the program's own code, linked into
// it, reaches these first, and each hands the call on to the system's own unless a fault is armed.
namespace qalvor::test {
namespace {

using Call = SystemFault::Call;

struct Armed {
    SystemFault::Rule rule;
    int seen = 0;
    bool struck = false;
    QString lastChange; // the file of the folder's last rename or deletion
};

std::mutex guard;
std::unique_ptr<Armed> armedFault;
// Read without the lock as a quick way out. The fault may be gone by the time the lock is held, so
// its holders test armedFault again.
std::atomic<bool> anyArmed{false};

template <typename Function>
Function systemCall(const char *name)
{
    // RTLD_NEXT searches behind this program, so it finds the system's function; a plain lookup
    // could find the wrapper itself, which would then call itself without end.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

QString fileName(const char *path)
{
    const QString full = QFile::decodeName(path);
    // Without a slash lastIndexOf gives -1 and mid(0) keeps everything: "/tmp/a.db" and "a.db"
    // both give "a.db".
    return full.mid(full.lastIndexOf(u'/') + 1);
}

// Whether this call is the one to fail; the caller holds the guard.
bool strikes(Call call, bool matches)
{
    Armed &armed = *armedFault;
    // A fault strikes once; after that the same call goes through, so a retry succeeds.
    if (armed.struck || armed.rule.call != call || !matches)
        return false;
    // Only matching calls are counted. With skip 2 the first two see 0 and 1 and pass, the third
    // sees 2 and fails.
    if (armed.seen++ < armed.rule.skip)
        return false;
    armed.struck = true;
    return true;
}

int failWith(int error)
{
    errno = error;
    return -1;
}

// The error this read of the open file `fd` fails with; 0 when it is not the one to fail.
int readFault(int fd)
{
    if (!anyArmed.load())
        return 0;
    const std::lock_guard lock(guard);
    if (!armedFault || armedFault->rule.call != Call::Read || armedFault->struck)
        return 0;
    char path[PATH_MAX];
    // A read knows its file only by descriptor, so the name comes from the descriptor's link in
    // /proc. readlink writes no terminator, hence the byte kept free for it.
    const ssize_t length = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), path, sizeof path - 1);
    if (length <= 0)
        return 0;
    path[length] = '\0';
    return strikes(Call::Read, fileName(path) == armedFault->rule.name) ? armedFault->rule.error : 0;
}

// A rename or deletion of `path`, made by `run` unless the fault strikes it.
template <typename Run>
int changeEntry(Call call, const char *path, Run run)
{
    if (!anyArmed.load())
        return run();
    const QString name = fileName(path);
    {
        // Held for the decision only and released before `run`, so that other threads' file calls
        // do not wait for this one's disk work.
        const std::lock_guard lock(guard);
        if (armedFault && strikes(call, name == armedFault->rule.name))
            return failWith(armedFault->rule.error);
    }
    const int result = run();
    // Kept because taking the lock and storing the name may change errno, and the caller must see
    // the value the real call left.
    const int error = errno;
    // A change that failed left the folder as it was, so it is not what the next folder sync would
    // make durable.
    if (result == 0) {
        const std::lock_guard lock(guard);
        if (armedFault)
            armedFault->lastChange = name;
    }
    errno = error;
    return result;
}

} // namespace

SystemFault::SystemFault(const Rule &rule)
{
    const std::lock_guard lock(guard);
    armedFault = std::make_unique<Armed>(Armed{rule, 0, false, QString()});
    anyArmed = true;
}

SystemFault::~SystemFault()
{
    const std::lock_guard lock(guard);
    anyArmed = false;
    armedFault.reset();
}

bool SystemFault::struck() const
{
    const std::lock_guard lock(guard);
    return armedFault && armedFault->struck;
}

} // namespace qalvor::test

using qalvor::test::Call;

extern "C" {

ssize_t write(int fd, const void *data, size_t size)
{
    static const auto real = qalvor::test::systemCall<ssize_t (*)(int, const void *, size_t)>("write");
    if (qalvor::test::anyArmed.load()) {
        const std::lock_guard lock(qalvor::test::guard);
        auto &armed = qalvor::test::armedFault;
        // An empty pattern is contained in any data, so without this test a rule with no `holding`
        // would fail the first write.
        if (armed && !armed->rule.holding.isEmpty()
            && qalvor::test::strikes(Call::Write, QByteArray::fromRawData(static_cast<const char *>(data), qsizetype(size))
                                                      .contains(armed->rule.holding)))
            return qalvor::test::failWith(armed->rule.error);
    }
    return real(fd, data, size);
}

ssize_t read(int fd, void *data, size_t size)
{
    static const auto real = qalvor::test::systemCall<ssize_t (*)(int, void *, size_t)>("read");
    if (const int error = qalvor::test::readFault(fd))
        return qalvor::test::failWith(error);
    return real(fd, data, size);
}

// SQLite reads its files at an offset.
ssize_t pread64(int fd, void *data, size_t size, off64_t offset)
{
    static const auto real = qalvor::test::systemCall<ssize_t (*)(int, void *, size_t, off64_t)>("pread64");
    if (const int error = qalvor::test::readFault(fd))
        return qalvor::test::failWith(error);
    return real(fd, data, size, offset);
}

int fsync(int fd)
{
    static const auto real = qalvor::test::systemCall<int (*)(int)>("fsync");
    struct stat st;
    // Syncs of plain files pass straight through and leave the remembered change in place for the
    // folder's sync.
    if (qalvor::test::anyArmed.load() && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        const std::lock_guard lock(qalvor::test::guard);
        auto &armed = qalvor::test::armedFault;
        if (armed) {
            const bool matches = armed->lastChange == armed->rule.name;
            // Cleared whether or not the fault strikes: the first folder sync after a change
            // answers for it, and a second one with no change between no longer matches that name.
            armed->lastChange.clear();
            if (qalvor::test::strikes(Call::FolderSync, matches))
                return qalvor::test::failWith(armed->rule.error);
        }
    }
    return real(fd);
}

int rename(const char *from, const char *to) noexcept
{
    static const auto real = qalvor::test::systemCall<int (*)(const char *, const char *)>("rename");
    // Matched by the target, so a file written under a temporary name and renamed into place is
    // picked by its final name.
    return qalvor::test::changeEntry(Call::Rename, to, [&] { return real(from, to); });
}

int renameat2(int fromFolder, const char *from, int toFolder, const char *to, unsigned int flags) noexcept
{
    static const auto real = qalvor::test::systemCall<int (*)(int, const char *, int, const char *, unsigned int)>("renameat2");
    return qalvor::test::changeEntry(Call::Rename, to, [&] { return real(fromFolder, from, toFolder, to, flags); });
}

int unlink(const char *path) noexcept
{
    static const auto real = qalvor::test::systemCall<int (*)(const char *)>("unlink");
    return qalvor::test::changeEntry(Call::Unlink, path, [&] { return real(path); });
}

} // extern "C"
