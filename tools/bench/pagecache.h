#pragma once

#include <QString>

// Emptying the page cache before a cold run. The whole cache goes where the machine allows it (root
// may write /proc/sys/vm/drop_caches); otherwise each file of the school is synced and its cached
// pages dropped (posix_fadvise), which leaves the program's own files and libraries cached: a best
// effort, said as such in the output.
namespace qalvor::bench {

enum class CacheDrop { Whole, SchoolFiles, None };

CacheDrop dropPageCache(const QString &folder);
const char *describe(CacheDrop how);

} // namespace qalvor::bench
