#pragma once

#include <QList>
#include <QString>

#include <optional>

// Whether a commit that reported a failure was stored all the same: a failed sync after the commit
// point leaves the files holding the operation. Every write to a SQLite file raises the change counter
// in its header, so a counter that moved since the transaction began tells that the commit landed.
namespace qalvor::commitlanding {

struct FileMark {
    QString path;
    std::optional<quint32> counter;
};

// The change counter of each file as it stands on disk; read while the transaction holds the files'
// write locks and before it writes, so that nothing else moves it.
QList<FileMark> markFiles(const QStringList &paths);
// Opens each file afresh (which rolls back what a hot journal still holds) and tells whether any of
// them moved on since it was marked.
bool landedSince(const QList<FileMark> &marks);

} // namespace qalvor::commitlanding
