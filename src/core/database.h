#pragma once

#include "core/databaseerror.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QSqlRecord;

namespace qalvor {

class Statement;

// A statement that failed with SQLite's own words and result code; a lock held by another program
// is told as such.
DatabaseError statementFailure(const QString &sql, const QString &driverText, int nativeCode);

// One connection to one SQLite file. All statements take bound values only; a bound text must be
// storable (see storabletext.h).
class Database {
public:
    // ReadOnly: an existing file looked at without ever being written (a backup's file in its own folder).
    enum class Mode { ExistingOnly, CreateIfMissing, ReadOnly };
    // How long a statement waits for another program's lock before it fails.
    static constexpr int kDefaultBusyTimeoutMs = 10000;

    // Throws DatabaseError when the file is missing (ExistingOnly), cannot be opened, is held by another
    // program, or is not a SQLite database.
    static std::unique_ptr<Database> open(const QString &path, Mode mode = Mode::ExistingOnly,
                                          int busyTimeoutMs = kDefaultBusyTimeoutMs);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return m_path; }
    // The file behind a schema of the connection: "main" or an attached alias.
    QString fileOf(const QString &schema) const;
    void setBusyTimeout(int milliseconds) const;
    // The driver's own handle of the connection (a sqlite3 pointer), for what Qt SQL does not offer:
    // the online backup of a file in use.
    QVariant driverHandle() const;

    // Runs one statement; throws DatabaseError on failure.
    QSqlQuery run(const QString &sql, const QVariantList &values = {}) const;
    // The first row of a query, if any.
    std::optional<QSqlRecord> firstRow(const QString &sql, const QVariantList &values = {}) const;
    // The first column of the first row; an invalid QVariant when there is no row.
    QVariant value(const QString &sql, const QVariantList &values = {}) const;
    // Runs an INSERT and gives the new row's rowid (its automatic number).
    qint64 insert(const QString &sql, const QVariantList &values = {}) const;
    // Runs a statement that returns no rows, prepared on the first run and kept on this connection for
    // the next run of the same text: for the wide writes an everyday action repeats, whose preparation
    // costs more than their work. Throws DatabaseError on failure.
    void runPrepared(const QString &sql, const QVariantList &values) const;

    // Makes another file reachable as <alias>.<table> on this connection, so that one transaction
    // covers both files.
    void attach(const QString &path, const QString &alias) const;
    void detach(const QString &alias) const;
    bool isAttached(const QString &alias) const;

    bool hasTable(const QString &table, const QString &schema = QStringLiteral("main")) const;
    int userVersion(const QString &schema = QStringLiteral("main")) const;
    void setUserVersion(int version, const QString &schema = QStringLiteral("main")) const;

private:
    friend class Transaction;
    friend class Statement;
    friend class BulkReader;
    struct Attachment {
        QString alias;
        QString path;
    };
    struct PendingCheck {
        int depth;
        std::function<std::optional<QString>(const Database &)> check;
    };

    Database(QString path, QString connectionName, int busyTimeoutMs);
    QSqlDatabase handle() const;
    // run() without the refusal inside an abandoned transaction: for setting the connection up again.
    QSqlQuery execute(const QString &sql, const QVariantList &values = {}) const;
    // Opens the handle, sets the connection's rules and checks that the file is a database.
    void connect() const;
    void attachFile(const QString &path, const QString &alias) const;
    // Ends the open transaction with a full rollback, else by closing and reopening the connection, so
    // that the next operation starts clean. Every guard still open belongs to the abandoned transaction.
    void abandonTransaction() const;
    // Drops the kept statements, before the handle closes or the attached files change.
    void forgetPrepared() const;
    // Refusals shared by every way of running a statement.
    void refuseInsideAbandoned(const QString &sql) const;
    static void refuseUnstorable(const QString &sql, const QVariantList &values);

    QString m_path;
    QString m_connectionName;
    mutable int m_busyTimeoutMs;
    mutable QList<Attachment> m_attachments;
    mutable int m_savepointDepth = 0;
    // Raised each time a transaction is abandoned; a guard of an older generation holds nothing.
    mutable int m_generation = 0;
    // Guards of an abandoned transaction not yet destroyed: until they are, every statement is refused,
    // so that nothing of their operation is written outside a transaction.
    mutable int m_abandonedGuards = 0;
    mutable std::vector<PendingCheck> m_checks;
    mutable QHash<QString, std::shared_ptr<Statement>> m_prepared;
};

// One statement prepared once and run many times with new values: bulk writes inside one
// transaction, without preparing the statement again for every row.
class Statement {
public:
    Statement(const Database &db, const QString &sql);
    // Runs once with the given values; throws DatabaseError on failure.
    void run(const QVariantList &values);

private:
    const Database &m_db;
    QSqlQuery m_query;
    QString m_sql;
};

// Rolls back everything done since its creation unless commit() was called. Guards nest: an inner
// guard is a savepoint inside the outer one. The outermost commit first runs the checks added by every
// guard that was not rolled back; a refusal turns the commit into a rollback. A commit that fails
// leaves the connection clean: nothing of the operation is kept and the error is thrown.
class Transaction {
public:
    // Gives why the commit must not happen, in words for the user, or nothing when all is well.
    using Check = std::function<std::optional<QString>(const Database &)>;

    explicit Transaction(const Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void addCheck(Check check);
    // Throws DatabaseError (Reason::Refused with the check's words when a check refused); nothing of
    // the outermost operation is stored then.
    void commit();

private:
    void rollback();
    bool belongsToConnection() const { return m_generation == m_db.m_generation; }

    const Database &m_db;
    int m_depth;
    int m_generation;
    QString m_name;
    bool m_done = false;
};

} // namespace qalvor
