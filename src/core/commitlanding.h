#pragma once

#include <QList>
#include <QString>

#include <optional>

class QSqlDatabase;

// Whether a commit that reported a failure was stored all the same: a failed sync after the commit
// point leaves the files holding the operation. Every write to a SQLite file raises the change counter
// in its header, so a counter that moved since the transaction began tells that the commit landed.
namespace qalvor::commitlanding {

struct FileMark {
    QString path;
    std::optional<quint32> counter;
};

// A file of a connection: its schema name there ("main" or an attachment's alias) and its path.
struct OpenFile {
    QString schema;
    QString path;
};

// The change counter of each file as it stands on disk; read while the transaction holds the year
// file's write lock and before it writes, so that nothing else moves it. Read through the connection's
// own open file: closing a descriptor of our own on the file would drop every lock the process holds
// on it, and let another program write under the transaction.
QList<FileMark> markFiles(const QSqlDatabase &db, const QList<OpenFile> &files);
// Opens each file afresh (which rolls back what a hot journal still holds) and tells whether any of
// them moved on since it was marked.
bool landedSince(const QList<FileMark> &marks);

} // namespace qalvor::commitlanding
