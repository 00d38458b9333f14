/*
 * Copies, renames, deletes, compares and rewrites files through direct system calls, reporting
 * most outcomes as a Result. New content goes first to a temporary file in the target's own
 * folder, is synced there, and takes its final name by a rename, so a half-written file does not
 * appear under that name. copyNew ends in renameNew, which refuses a taken name, while
 * writeReplacing renames over the old file on purpose. After a name changes, syncFolder flushes
 * the folder; when that fails the change stands and the result is Unconfirmed.
 */
#include "core/filesteps.h"

#include "core/displaytext.h"
#include "core/sharedtexts.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qalvor::filesteps {
namespace {

using Status = Result::Status;

// 1 << 20 is 1,048,576 bytes, the block for both copying and comparing. Both loops take a block
// shorter than this as the end of the file.
constexpr qint64 kChunk = 1 << 20;

// The returned array must outlive the pointer taken from it. In the calls below the temporary
// lasts until the whole expression ends, which is long enough for the system call.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

// A descriptor closed on every way out.
class Descriptor {
public:
    // Takes ownership of the descriptor. A negative one from a failed open is accepted, and
    // valid() then tells.
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same number twice, and by then the number might belong to another
    // open file.
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }
    // Closes now, so that a failing close is seen.
    bool close()
    {
        // The field is cleared before closing, so the destructor does not close the number again,
        // even when this close reports an error.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool writeAll(int fd, const char *data, qint64 size)
{
    // write may take only part of the data: if 4 of 10 bytes go out, the pointer advances by 4 and
    // the loop tries the remaining 6. An interrupted call is simply repeated.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= n;
    }
    return true;
}

// Reads up to `size` bytes; fewer only at the end of the file. -1 on failure.
qint64 readFull(int fd, char *data, qint64 size)
{
    qint64 total = 0;
    // A short read is not yet the end of the file, so reading goes on until the buffer is full or
    // read returns 0. The callers' test for a block below kChunk depends on this.
    while (total < size) {
        const ssize_t n = ::read(fd, data + total, static_cast<size_t>(size - total));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

// A new temporary file in the folder, owner-only.
std::pair<int, QString> makeTemporary(const QString &folder)
{
    // mkostemp overwrites the six X characters in this buffer, so the real name is decoded from it
    // only after the call. Using the target's folder keeps the later rename within one file
    // system.
    QByteArray name = native(folder + u'/' + kTemporaryPrefix + QStringLiteral("XXXXXX"));
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    return {fd, fd >= 0 ? QFile::decodeName(name) : QString()};
}

bool pathExists(const QString &path)
{
    // lstat looks at the name itself, so a link pointing nowhere still counts as present.
    struct stat st;
    return ::lstat(native(path).constData(), &st) == 0;
}

// How the bytes of two files compare, read from the start. A file the system would not read leaves
// errno saying why.
enum class Comparison { Same, Differ, LeftUnreadable, RightUnreadable };

Comparison compareBytes(int left, int right)
{
    // copyNew passes descriptors that stand at the end of their files, so both are rewound before
    // reading.
    if (::lseek(left, 0, SEEK_SET) != 0)
        return Comparison::LeftUnreadable;
    if (::lseek(right, 0, SEEK_SET) != 0)
        return Comparison::RightUnreadable;
    std::vector<char> leftBytes(kChunk), rightBytes(kChunk);
    for (;;) {
        const qint64 n = readFull(left, leftBytes.data(), kChunk);
        if (n < 0)
            return Comparison::LeftUnreadable;
        const qint64 m = readFull(right, rightBytes.data(), kChunk);
        if (m < 0)
            return Comparison::RightUnreadable;
        // The lengths are compared first, so memcmp runs only over bytes that both reads filled.
        if (n != m || std::memcmp(leftBytes.data(), rightBytes.data(), static_cast<size_t>(n)) != 0)
            return Comparison::Differ;
        // Here n equals m, so a short block ends both files. Files of exactly 1,048,576 bytes take
        // a second round, which reads 0 from each and returns Same.
        if (n < kChunk)
            return Comparison::Same;
    }
}

} // namespace

Result Result::failure(Status status, const QString &path, const QString &detail)
{
    Result result;
    result.status = status;
    // Only the bare name is kept for the user's message; the full path goes to the log. A
    // cancelled step is the user's choice and is not logged.
    result.file = QFileInfo(path).fileName();
    result.detail = detail;
    if (status != Status::Cancelled)
        qWarning("file step on %s: %d %s", qPrintable(path), int(status), qPrintable(detail));
    return result;
}

QString systemWords(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Result::userText() const
{
    const QString name = leftToRight(file);
    switch (status) {
    case Status::Done:
    case Status::Cancelled:
        return {};
    case Status::Missing:
        return QStringLiteral("الملف %1 غير موجود.").arg(name);
    case Status::Exists:
        return QStringLiteral("الملف %1 موجود من قبل، ولا يمكن الكتابة فوقه.").arg(name);
    case Status::InUse:
        return QStringLiteral("الملف %1 مستعمل، وتعذر غلقه لإتمام العملية.").arg(name);
    case Status::Outside:
        return QStringLiteral("الملف %1 ليس من ملفات البرنامج في مجلده.").arg(name);
    case Status::Unconfirmed:
        return QStringLiteral("لم يؤكد القرص حفظ التغيير على الملف %1.").arg(name);
    case Status::Unreadable:
        return sharedtexts::unreadableFile(file, detail);
    case Status::Failed:
        break;
    }
    // Both values go into one arg call, so a file name that itself contains %2 is not filled in by
    // the second value.
    return detail.isEmpty() ? QStringLiteral("تعذرت العملية على الملف %1.").arg(name)
                            : QStringLiteral("تعذرت العملية على الملف %1 (%2).").arg(name, leftToRight(detail));
}

Result copyNew(const QString &from, const QString &to, const Progress &progress)
{
    struct stat st;
    if (::lstat(native(from).constData(), &st) != 0)
        return Result::failure(errno == ENOENT ? Status::Missing : Status::Unreadable, from, systemWords(errno));
    // Because lstat does not follow links, a symbolic link is refused here along with folders and
    // devices.
    if (!S_ISREG(st.st_mode))
        return Result::failure(Status::Outside, from, QStringLiteral("not a plain file"));
    // An early answer that spares a long copy. The name may still be taken meanwhile, so renameNew
    // decides at the end.
    if (pathExists(to))
        return Result::failure(Status::Exists, to);
    // O_NOFOLLOW makes the open fail if a link has replaced the file since the lstat above.
    const Descriptor source(::open(native(from).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (!source.valid())
        return Result::failure(Status::Unreadable, from, systemWords(errno));
    auto [fd, temporary] = makeTemporary(folderOf(to));
    Descriptor target(fd);
    if (!target.valid())
        return Result::failure(Status::Failed, to, systemWords(errno));
    // Every failure between creating the temporary file and renaming it goes through here. Callers
    // build their detail from errno as an argument, so it is read before unlink can change it.
    const auto abandon = [&temporary](Status status, const QString &path, const QString &detail) {
        ::unlink(native(temporary).constData());
        return Result::failure(status, path, detail);
    };

    const qint64 total = st.st_size;
    qint64 copied = 0;
    std::vector<char> buffer(kChunk);
    // A file of 1.5 MiB is copied as blocks of 1,048,576 and 524,288 bytes, the short one ending
    // the loop. An empty file still reports progress once, as 0 of 0. The size in total is only
    // for that report and does not bound the copy.
    for (;;) {
        const qint64 n = readFull(source.get(), buffer.data(), kChunk);
        if (n < 0)
            return abandon(Status::Unreadable, from, systemWords(errno));
        if (n > 0 && !writeAll(target.get(), buffer.data(), n))
            return abandon(Status::Failed, to, systemWords(errno));
        copied += n;
        if (progress && !progress(copied, total))
            return abandon(Status::Cancelled, to, QString());
        if (n < kChunk)
            break;
    }
    if (::fsync(target.get()) != 0)
        return abandon(Status::Failed, to, systemWords(errno));
    switch (compareBytes(source.get(), target.get())) {
    case Comparison::Same:
        break;
    case Comparison::Differ:
        return abandon(Status::Failed, to, QStringLiteral("the copy differs from its source"));
    case Comparison::LeftUnreadable:
        return abandon(Status::Unreadable, from, systemWords(errno));
    case Comparison::RightUnreadable:
        return abandon(Status::Unreadable, to, systemWords(errno));
    }
    // Closed explicitly because close can still report a write error, which the destructor would
    // drop.
    if (!target.close())
        return abandon(Status::Failed, to, systemWords(errno));
    const Result renamed = renameNew(temporary, to);
    // Unconfirmed also arrives here: the temporary name is already gone, so unlink finds nothing
    // and the copy stays at its new name. The failure is rebuilt to name the target rather than
    // the temporary file.
    if (!renamed.ok()) {
        ::unlink(native(temporary).constData());
        return Result::failure(renamed.status, to, renamed.detail);
    }
    return Result::done();
}

Result renameNew(const QString &from, const QString &to)
{
    const QByteArray f = native(from), t = native(to);
    // RENAME_NOREPLACE makes the check and the rename one step, so no file can slip in between
    // them.
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) != 0) {
        int error = errno;
        // A file system without the flag: a hard link cannot replace either; a folder is checked first.
        if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
            // link fails with EEXIST when the new name is taken, which gives files the same
            // guarantee. Folders cannot be hard-linked, and a plain rename could replace an empty
            // one, hence the look at the target first.
            struct stat st;
            if (::lstat(f.constData(), &st) != 0)
                error = errno;
            else if (S_ISDIR(st.st_mode))
                error = pathExists(to) ? EEXIST : (::rename(f.constData(), t.constData()) == 0 ? 0 : errno);
            else
                error = ::link(f.constData(), t.constData()) == 0 ? (::unlink(f.constData()), 0) : errno;
        }
        if (error == EEXIST || error == ENOTEMPTY)
            return Result::failure(Status::Exists, to);
        if (error == ENOENT)
            return Result::failure(Status::Missing, from);
        // The error is 0 when the fallback succeeded, and control then goes on to the folder
        // syncs.
        if (error != 0)
            return Result::failure(Status::Failed, to, systemWords(error));
    }
    // A move between folders changes entries in both, so both are synced; within one folder a
    // single sync is enough.
    if (!syncFolder(folderOf(to)) || (folderOf(from) != folderOf(to) && !syncFolder(folderOf(from))))
        return Result::failure(Status::Unconfirmed, to, QStringLiteral("folder not synced"));
    return Result::done();
}

Result removeFile(const QString &path)
{
    if (::unlink(native(path).constData()) != 0)
        return Result::failure(errno == ENOENT ? Status::Missing : Status::Failed, path, systemWords(errno));
    if (!syncFolder(folderOf(path)))
        return Result::failure(Status::Unconfirmed, path, QStringLiteral("folder not synced"));
    return Result::done();
}

bool sameContent(const QString &left, const QString &right)
{
    const Descriptor a(::open(native(left).constData(), O_RDONLY | O_CLOEXEC));
    const Descriptor b(::open(native(right).constData(), O_RDONLY | O_CLOEXEC));
    struct stat sa, sb;
    // The checks run from cheap to costly: files of different sizes are told apart without reading
    // their bytes.
    return a.valid() && b.valid() && ::fstat(a.get(), &sa) == 0 && ::fstat(b.get(), &sb) == 0 && sa.st_size == sb.st_size
        && compareBytes(a.get(), b.get()) == Comparison::Same;
}

bool syncFolder(const QString &folder)
{
    const Descriptor fd(::open(native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && ::fsync(fd.get()) == 0;
}

Result writeReplacing(const QString &to, const QByteArray &bytes)
{
    auto [fd, temporary] = makeTemporary(folderOf(to));
    Descriptor target(fd);
    if (!target.valid())
        return Result::failure(Status::Failed, to, systemWords(errno));
    // The order matters: the bytes are on disk before the rename makes them visible under the
    // final name. The chain stops at the first failure, so errno belongs to that step.
    if (!writeAll(target.get(), bytes.constData(), bytes.size()) || ::fsync(target.get()) != 0 || !target.close()
        || ::rename(native(temporary).constData(), native(to).constData()) != 0) {
        // Saved first, since unlink may overwrite errno.
        const int error = errno;
        ::unlink(native(temporary).constData());
        return Result::failure(Status::Failed, to, systemWords(error));
    }
    if (!syncFolder(folderOf(to)))
        return Result::failure(Status::Unconfirmed, to, QStringLiteral("folder not synced"));
    return Result::done();
}

} // namespace qalvor::filesteps
