#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace qalvor {
class Database;
}

// Every open connection of the program, by the files it has open: its main file and each attached one.
// The year-file operations ask here who holds a file and have it closed before they copy, rename or
// delete it. Paths are compared in their canonical form.
namespace qalvor::openconnections {

// A connection that has the file open, and under which schema ("main" or an attached alias).
struct Use {
    const Database *db;
    QString schema;
};

// Kept by the database layer as connections open, attach, detach and close.
void opened(const Database &db, const QString &schema, const QString &path);
void detached(const Database &db, const QString &schema);
void closed(const Database &db);

// A holder that keeps a connection open (the shared opener) says how to close it.
void setReleaser(const Database &db, std::function<void()> release);

// The connections that have the file open.
QList<Use> usesOf(const QString &path);
// Asks the holder of every connection to the file to close it; false when one stays open.
bool release(const QString &path);

} // namespace qalvor::openconnections
