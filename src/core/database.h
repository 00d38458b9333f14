#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <stdexcept>

class QSqlRecord;

namespace qalvor {

// A failed database step. The text is for the log and for a plain error message; it never carries
// a bound value (a password hash, a typed text), only the statement and the driver's words.
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString &what);
    QString text() const { return QString::fromStdString(what()); }
};

// One connection to one SQLite file. All statements take bound values only.
class Database {
public:
    enum class Mode { ExistingOnly, CreateIfMissing };
    // Throws DatabaseError when the file is missing (ExistingOnly), cannot be opened, or is not a
    // SQLite database.
    static std::unique_ptr<Database> open(const QString &path, Mode mode = Mode::ExistingOnly);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    const QString &path() const { return m_path; }

    // Runs one statement; throws DatabaseError on failure.
    QSqlQuery run(const QString &sql, const QVariantList &values = {}) const;
    // The first row of a query, if any.
    std::optional<QSqlRecord> firstRow(const QString &sql, const QVariantList &values = {}) const;
    // The first column of the first row; an invalid QVariant when there is no row.
    QVariant value(const QString &sql, const QVariantList &values = {}) const;
    // Runs an INSERT and gives the new row's rowid (its automatic number).
    qint64 insert(const QString &sql, const QVariantList &values = {}) const;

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
    Database(QString path, QString connectionName);
    QSqlDatabase handle() const;

    QString m_path;
    QString m_connectionName;
    mutable int m_savepointDepth = 0;
};

// One statement prepared once and run many times with new values: bulk writes inside one
// transaction, without preparing the statement again for every row.
class Statement {
public:
    Statement(const Database &db, const QString &sql);
    // Runs once with the given values; throws DatabaseError on failure.
    void run(const QVariantList &values);

private:
    QSqlQuery m_query;
    QString m_sql;
};

// Rolls back everything done since its creation unless commit() was called. Guards nest: an inner
// guard is a savepoint inside the outer one.
class Transaction {
public:
    explicit Transaction(const Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    const Database &m_db;
    QString m_name;
    bool m_done = false;
};

} // namespace qalvor
