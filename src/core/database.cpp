#include "core/database.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

#include <atomic>

namespace qalvor {
namespace {

QString describe(const QSqlError &error)
{
    // The driver's own words and code, never the translated text.
    return error.databaseText() + QStringLiteral(" (") + error.nativeErrorCode() + u')';
}

std::atomic<int> connectionCounter{0};

} // namespace

DatabaseError::DatabaseError(const QString &what)
    : std::runtime_error(what.toStdString())
{
}

Database::Database(QString path, QString connectionName)
    : m_path(std::move(path))
    , m_connectionName(std::move(connectionName))
{
}

std::unique_ptr<Database> Database::open(const QString &path, Mode mode)
{
    if (mode == Mode::ExistingOnly && !QFileInfo(path).isFile())
        throw DatabaseError(QStringLiteral("missing database file: ") + path);
    const QString name = QStringLiteral("qalvor-%1").arg(++connectionCounter);
    std::unique_ptr<Database> db(new Database(path, name));
    {
        QSqlDatabase handle = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        handle.setDatabaseName(path);
        if (!handle.open())
            throw DatabaseError(QStringLiteral("cannot open ") + path + QStringLiteral(": ") + describe(handle.lastError()));
    }
    try {
        // A file that is not SQLite opens silently and fails at its first query.
        db->run(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        db->run(QStringLiteral("PRAGMA journal_mode=DELETE"));
        db->run(QStringLiteral("PRAGMA synchronous=FULL"));
    } catch (const DatabaseError &) {
        throw DatabaseError(QStringLiteral("not a database of this program: ") + path);
    }
    return db;
}

Database::~Database()
{
    {
        QSqlDatabase handle = QSqlDatabase::database(m_connectionName, false);
        if (handle.isOpen())
            handle.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QSqlQuery Database::run(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw DatabaseError(sql + QStringLiteral(": ") + describe(query.lastError()));
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw DatabaseError(sql + QStringLiteral(": ") + describe(query.lastError()));
    return query;
}

std::optional<QSqlRecord> Database::firstRow(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query = run(sql, values);
    if (!query.next())
        return std::nullopt;
    return query.record();
}

QVariant Database::value(const QString &sql, const QVariantList &values) const
{
    QSqlQuery query = run(sql, values);
    return query.next() ? query.value(0) : QVariant();
}

qint64 Database::insert(const QString &sql, const QVariantList &values) const
{
    return run(sql, values).lastInsertId().toLongLong();
}

void Database::attach(const QString &path, const QString &alias) const
{
    if (!QFileInfo(path).isFile())
        throw DatabaseError(QStringLiteral("missing database file: ") + path);
    run(QStringLiteral("ATTACH DATABASE ? AS ") + alias, {path});
    try {
        run(QStringLiteral("SELECT count(*) FROM ") + alias + QStringLiteral(".sqlite_master"));
    } catch (const DatabaseError &) {
        run(QStringLiteral("DETACH DATABASE ") + alias);
        throw DatabaseError(QStringLiteral("not a database of this program: ") + path);
    }
}

void Database::detach(const QString &alias) const
{
    run(QStringLiteral("DETACH DATABASE ") + alias);
}

bool Database::isAttached(const QString &alias) const
{
    QSqlQuery query = run(QStringLiteral("PRAGMA database_list"));
    while (query.next()) {
        if (query.value(1).toString() == alias)
            return true;
    }
    return false;
}

bool Database::hasTable(const QString &table, const QString &schema) const
{
    return value(QStringLiteral("SELECT count(*) FROM ") + schema
                     + QStringLiteral(".sqlite_master WHERE type='table' AND name=?"),
                 {table})
               .toInt()
        > 0;
}

int Database::userVersion(const QString &schema) const
{
    return value(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".user_version")).toInt();
}

void Database::setUserVersion(int version, const QString &schema) const
{
    run(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".user_version=") + QString::number(version));
}

Statement::Statement(const Database &db, const QString &sql)
    : m_query(db.handle())
    , m_sql(sql)
{
    if (!m_query.prepare(sql))
        throw DatabaseError(sql + QStringLiteral(": ") + describe(m_query.lastError()));
}

void Statement::run(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values.at(i));
    if (!m_query.exec())
        throw DatabaseError(m_sql + QStringLiteral(": ") + describe(m_query.lastError()));
}

Transaction::Transaction(const Database &db)
    : m_db(db)
    , m_name(QStringLiteral("qalvor_sp%1").arg(++db.m_savepointDepth))
{
    try {
        m_db.run(QStringLiteral("SAVEPOINT ") + m_name);
    } catch (...) {
        --m_db.m_savepointDepth;
        throw;
    }
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            m_db.run(QStringLiteral("ROLLBACK TO ") + m_name);
            m_db.run(QStringLiteral("RELEASE ") + m_name);
        } catch (const DatabaseError &error) {
            qWarning("rollback failed: %s", error.what());
        }
    }
    --m_db.m_savepointDepth;
}

void Transaction::commit()
{
    m_db.run(QStringLiteral("RELEASE ") + m_name);
    m_done = true;
}

} // namespace qalvor

