#include "core/database.h"

#include "core/commitlanding.h"
#include "core/displaytext.h"
#include "core/openconnections.h"
#include "core/searchfolding.h"
#include "core/sharedtexts.h"
#include "core/sqlitehandle.h"
#include "core/storabletext.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>

#include <sqlite3.h>

#include <atomic>

namespace qalvor {
namespace {

using Reason = DatabaseError::Reason;

std::atomic<int> connectionCounter{0};

QString describe(const QSqlError &error)
{
    // The driver's own words and code, never the translated text.
    return error.databaseText() + QStringLiteral(" (") + error.nativeErrorCode() + u')';
}

// SQLITE_BUSY and SQLITE_LOCKED, extended codes included: another connection holds a lock the
// statement needs.
bool isLockCode(int code)
{
    return (code & 0xff) == 5 || (code & 0xff) == 6;
}

bool isLockError(const QSqlError &error)
{
    return isLockCode(error.nativeErrorCode().toInt());
}

// SQLITE_IOERR, extended codes included: the system failed a call on the file.
bool isIoErrorCode(int code)
{
    return (code & 0xff) == SQLITE_IOERR;
}

// The user's words for each way a file can fail.
QString fileText(Reason reason, const QString &path)
{
    const QString name = leftToRight(QFileInfo(path).fileName());
    switch (reason) {
    case Reason::Missing:
        return QStringLiteral("الملف %1 غير موجود.").arg(name);
    case Reason::Locked:
        return QStringLiteral("الملف %1 مستعمل من طرف برنامج آخر، أغلق ذلك البرنامج ثم أعد المحاولة.").arg(name);
    case Reason::NotOurs:
        return QStringLiteral("الملف %1 تالف أو ليس قاعدة بيانات لهذا البرنامج.").arg(name);
    case Reason::Newer:
        return QStringLiteral("الملف %1 أنشئ بإصدار أحدث من البرنامج، ولا يمكن فتحه بهذا الإصدار.").arg(name);
    case Reason::Incomplete:
        return QStringLiteral("الملف %1 ناقص: لا يحتوي على كل جداول البرنامج.").arg(name);
    case Reason::Failed:
    case Reason::InvalidText:
    case Reason::Refused:
    case Reason::Unreadable:
        break;
    }
    return QStringLiteral("تعذر فتح الملف %1.").arg(name);
}

const QString kBusyText = QStringLiteral("قاعدة البيانات مستعملة من طرف برنامج آخر، أعد المحاولة بعد غلقه.");
const QString kInvalidText =
    QStringLiteral("يحتوي أحد النصوص على رمز غير صالح (رمز تحكم أو حرف غير مكتمل)، لذلك لم يتم حفظ أي شيء.");
// The same, for a text a search or a lookup was given: nothing was to be saved.
const QString kInvalidSearchText = QStringLiteral("يحتوي النص المكتوب على رمز غير صالح (رمز تحكم أو حرف غير مكتمل).");
const QString kNotSavedPrefix = QStringLiteral("لم يتم حفظ العملية: ");
const QString kWriteFailedText = QStringLiteral("تعذرت الكتابة في قاعدة البيانات.");

DatabaseError statementError(const QString &sql, const QSqlError &error)
{
    return statementFailure(sql, error.databaseText(), error.nativeErrorCode().toInt());
}

// A file that was found but cannot be used: held by another program, not readable, or not ours.
DatabaseError fileError(const QSqlDatabase &db, const QString &schema, const QString &path, const QSqlError &error)
{
    if (isLockError(error))
        return DatabaseError::aboutFile(Reason::Locked, path, describe(error));
    if (const QString why = refusedReadWords(sqliteHandle(db), schema, error.nativeErrorCode().toInt()); !why.isEmpty())
        return DatabaseError::unreadableFile(path, why);
    const Reason reason = error.nativeErrorCode() == QLatin1String("14") ? Reason::Failed // SQLITE_CANTOPEN
                                                                          : Reason::NotOurs;
    return DatabaseError::aboutFile(reason, path, describe(error));
}

// Runs a statement that tells whether the file is usable; gives its error, if any.
std::optional<QSqlError> probe(const QSqlDatabase &handle, const QString &sql)
{
    QSqlQuery query(handle);
    if (query.exec(sql))
        return std::nullopt;
    return query.lastError();
}

DatabaseError notSaved(const DatabaseError &cause)
{
    const QString what = QStringLiteral("commit failed: ") + cause.text();
    if (cause.reason() == Reason::Locked)
        return DatabaseError(Reason::Locked, what, kNotSavedPrefix + kBusyText);
    return DatabaseError(Reason::Failed, what, kNotSavedPrefix + kWriteFailedText);
}

} // namespace

DatabaseError::DatabaseError(const QString &what)
    : std::runtime_error(what.toStdString())
{
}

DatabaseError::DatabaseError(Reason reason, const QString &what, QString userText)
    : std::runtime_error(what.toStdString())
    , m_reason(reason)
    , m_userText(std::move(userText))
{
}

DatabaseError DatabaseError::aboutFile(Reason reason, const QString &path, const QString &detail)
{
    return DatabaseError(reason, path + QStringLiteral(": ") + detail, fileText(reason, path));
}

DatabaseError DatabaseError::unreadableFile(const QString &path, const QString &why)
{
    return DatabaseError(Reason::Unreadable, path + QStringLiteral(": ") + why,
                         sharedtexts::unreadableFile(QFileInfo(path).fileName(), why));
}

QString userMessage(const DatabaseError &error, const QString &pageText)
{
    return error.userText().isEmpty() ? pageText : error.userText();
}

DatabaseError statementFailure(const QString &sql, const QString &driverText, int nativeCode)
{
    const QString what = sql + QStringLiteral(": ") + driverText + QStringLiteral(" (") + QString::number(nativeCode) + u')';
    if (isLockCode(nativeCode))
        return DatabaseError(Reason::Locked, what, kBusyText);
    return DatabaseError(what);
}

Database::Database(QString path, QString connectionName, int busyTimeoutMs)
    : m_path(std::move(path))
    , m_connectionName(std::move(connectionName))
    , m_busyTimeoutMs(busyTimeoutMs)
{
}

std::unique_ptr<Database> Database::open(const QString &path, Mode mode, int busyTimeoutMs)
{
    if (mode != Mode::CreateIfMissing && !QFileInfo(path).isFile())
        throw DatabaseError::aboutFile(Reason::Missing, path, QStringLiteral("missing database file"));
    const QString name = QStringLiteral("qalvor-%1").arg(++connectionCounter);
    std::unique_ptr<Database> db(new Database(path, name, busyTimeoutMs));
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    connection.setDatabaseName(path);
    if (mode == Mode::ReadOnly)
        connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db->connect();
    return db;
}

namespace {

void searchFold(sqlite3_context *context, int, sqlite3_value **arguments)
{
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto *text = static_cast<const char16_t *>(sqlite3_value_text16(arguments[0]));
    const int bytes = sqlite3_value_bytes16(arguments[0]);
    const QString folded = foldForSearch(QStringView(text, bytes / 2));
    sqlite3_result_text16(context, folded.utf16(), int(folded.size() * 2), SQLITE_TRANSIENT);
}

// search_fold(text): the text as the search compares it (see foldForSearch).
void addSearchFold(const QSqlDatabase &db, const QString &path)
{
    sqlite3 *connection = sqliteHandle(db);
    if (!connection
        || sqlite3_create_function_v2(connection, "search_fold", 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr,
                                      &searchFold, nullptr, nullptr, nullptr)
            != SQLITE_OK)
        throw DatabaseError::aboutFile(Reason::Failed, path, QStringLiteral("cannot add the search function"));
}

// A rollback journal, so that a commit over the year and cards files is atomic. EXTRA syncs the folder
// after the journal is deleted: without it a power cut can bring the journal back and roll back a
// commit already reported done. Each attached file needs its own setting.
void applyDurability(const QSqlDatabase &db, const QString &schema, const QString &path)
{
    for (const QString &pragma : {QStringLiteral("journal_mode=DELETE"), QStringLiteral("synchronous=EXTRA")}) {
        if (const auto error = probe(db, QStringLiteral("PRAGMA ") + schema + u'.' + pragma))
            throw fileError(db, schema, path, *error);
    }
}

// The change counters of a connection's files when its outermost transaction began, kept on the
// connection's driver so that they live exactly as long as the connection.
const char *const kMarksProperty = "qalvorCommitMarks";

void keepMarks(const QSqlDatabase &db, const QList<commitlanding::FileMark> &marks)
{
    QVariantList kept;
    for (const commitlanding::FileMark &mark : marks)
        kept.append(QVariant(QVariantList{mark.path, mark.counter ? QVariant(*mark.counter) : QVariant()}));
    db.driver()->setProperty(kMarksProperty, kept);
}

QList<commitlanding::FileMark> keptMarks(const QSqlDatabase &db)
{
    QList<commitlanding::FileMark> marks;
    for (const QVariant &kept : db.driver()->property(kMarksProperty).toList()) {
        const QVariantList pair = kept.toList();
        const QVariant counter = pair.value(1);
        marks.append({pair.value(0).toString(), counter.isValid() ? std::optional<quint32>(counter.toUInt()) : std::nullopt});
    }
    return marks;
}

// Starts the outermost transaction holding the main file's write lock, so that a lock held by another
// program is waited for (the busy timeout); a deferred start would meet it only when upgrading after a
// read, and fail at once. An attached file is locked when first written: locking them all at the start,
// as BEGIN IMMEDIATE does, makes every commit a commit of several files, with a master journal and its
// extra syncs, even when the main file alone was written. A delete that matches no row takes the lock
// and writes nothing; its table is looked up before the start, since a read inside the transaction would
// make the lock an upgrade again.
void beginOnMainFile(const Database &db, const QSqlDatabase &handle)
{
    const QString table = db.value(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table' "
                                                  "AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY rowid LIMIT 1"))
                              .toString();
    if (table.isEmpty()) {
        db.run(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    db.run(QStringLiteral("BEGIN"));
    try {
        db.run(QStringLiteral("DELETE FROM main.\"%1\" WHERE 0").arg(QString(table).replace(u'"', QStringLiteral("\"\""))));
    } catch (...) {
        probe(handle, QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace

void Database::connect() const
{
    QSqlDatabase db = handle();
    if (!db.open()) {
        // The driver closed the connection again: only SQLite's result code tells a refused read.
        if (isIoErrorCode(db.lastError().nativeErrorCode().toInt()))
            throw DatabaseError::unreadableFile(m_path, db.lastError().databaseText());
        throw DatabaseError::aboutFile(Reason::Failed, m_path, describe(db.lastError()));
    }
    addSearchFold(db, m_path);
    setBusyTimeout(m_busyTimeoutMs);
    // A file that is not SQLite opens silently and fails at its first query.
    if (const auto error = probe(db, QStringLiteral("SELECT count(*) FROM sqlite_master")))
        throw fileError(db, QStringLiteral("main"), m_path, *error);
    applyDurability(db, QStringLiteral("main"), m_path);
    openconnections::opened(*this, QStringLiteral("main"), m_path);
}

Database::~Database()
{
    openconnections::closed(*this);
    forgetPrepared();
    {
        QSqlDatabase db = handle();
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QVariant Database::driverHandle() const
{
    return handle().driver()->handle();
}

QSqlDatabase Database::handle() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QString Database::fileOf(const QString &schema) const
{
    for (const Attachment &attachment : m_attachments) {
        if (attachment.alias == schema)
            return attachment.path;
    }
    return m_path;
}

void Database::setBusyTimeout(int milliseconds) const
{
    m_busyTimeoutMs = milliseconds;
    execute(QStringLiteral("PRAGMA busy_timeout=") + QString::number(milliseconds));
}

QSqlQuery Database::run(const QString &sql, const QVariantList &values) const
{
    refuseInsideAbandoned(sql);
    return execute(sql, values);
}

void Database::refuseInsideAbandoned(const QString &sql) const
{
    if (m_abandonedGuards > 0)
        throw DatabaseError(Reason::Failed, QStringLiteral("statement inside an abandoned transaction: ") + sql,
                            kNotSavedPrefix + kWriteFailedText);
}

void Database::refuseUnstorable(const QString &sql, const QVariantList &values)
{
    for (const QVariant &v : values) {
        if (v.typeId() == QMetaType::QString && !isStorableText(v.toString())) {
            const bool reads = sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
            throw DatabaseError(Reason::InvalidText, QStringLiteral("a bound text cannot be stored: ") + sql,
                                reads ? kInvalidSearchText : kInvalidText);
        }
    }
}

QSqlQuery Database::execute(const QString &sql, const QVariantList &values) const
{
    refuseUnstorable(sql, values);
    QSqlQuery query(handle());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw statementError(sql, query.lastError());
    for (const QVariant &v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw statementError(sql, query.lastError());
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

void Database::runPrepared(const QString &sql, const QVariantList &values) const
{
    refuseInsideAbandoned(sql);
    auto kept = m_prepared.constFind(sql);
    if (kept == m_prepared.cend())
        kept = m_prepared.insert(sql, std::make_shared<Statement>(*this, sql));
    (*kept)->run(values);
}

void Database::forgetPrepared() const
{
    m_prepared.clear();
}

void Database::attach(const QString &path, const QString &alias) const
{
    if (!QFileInfo(path).isFile())
        throw DatabaseError::aboutFile(Reason::Missing, path, QStringLiteral("missing database file"));
    attachFile(path, alias);
    m_attachments.append({alias, path});
}

void Database::attachFile(const QString &path, const QString &alias) const
{
    forgetPrepared();
    try {
        execute(QStringLiteral("ATTACH DATABASE ? AS ") + alias, {path});
    } catch (const DatabaseError &error) {
        // A damaged file can fail already here: it is named, like any file that cannot be used.
        const Reason reason = error.reason() == Reason::Locked ? Reason::Locked
            : QFileInfo(path).isReadable()                     ? Reason::NotOurs
                                                               : Reason::Failed;
        throw DatabaseError::aboutFile(reason, path, error.text());
    }
    try {
        if (const auto error = probe(handle(), QStringLiteral("SELECT count(*) FROM ") + alias + QStringLiteral(".sqlite_master")))
            throw fileError(handle(), alias, path, *error);
        applyDurability(handle(), alias, path);
    } catch (const DatabaseError &) {
        execute(QStringLiteral("DETACH DATABASE ") + alias);
        throw;
    }
    openconnections::opened(*this, alias, path);
}

void Database::detach(const QString &alias) const
{
    forgetPrepared();
    run(QStringLiteral("DETACH DATABASE ") + alias);
    openconnections::detached(*this, alias);
    m_attachments.removeIf([&alias](const Attachment &attachment) { return attachment.alias == alias; });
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

void Database::abandonTransaction() const
{
    m_checks.clear();
    m_abandonedGuards += m_savepointDepth;
    m_savepointDepth = 0;
    ++m_generation;
    if (!probe(handle(), QStringLiteral("ROLLBACK")))
        return;
    // Closing the connection discards what the rollback could not.
    qWarning("rollback failed, reopening %s", qPrintable(m_path));
    forgetPrepared();
    handle().close();
    try {
        connect();
        for (const Attachment &attachment : std::as_const(m_attachments))
            attachFile(attachment.path, attachment.alias);
    } catch (const DatabaseError &error) {
        // Every later statement fails on the closed or partial connection; none is lost silently.
        qWarning("reopening failed: %s", error.what());
    }
}

Statement::Statement(const Database &db, const QString &sql)
    : m_db(db)
    , m_query(db.handle())
    , m_sql(sql)
{
    if (!m_query.prepare(sql))
        throw statementError(sql, m_query.lastError());
}

void Statement::run(const QVariantList &values)
{
    m_db.refuseInsideAbandoned(m_sql);
    Database::refuseUnstorable(m_sql, values);
    for (int i = 0; i < values.size(); ++i)
        m_query.bindValue(i, values.at(i));
    if (!m_query.exec())
        throw statementError(m_sql, m_query.lastError());
}

Transaction::Transaction(const Database &db)
    : m_db(db)
    , m_depth(db.m_savepointDepth + 1)
    , m_generation(db.m_generation)
    , m_name(QStringLiteral("qalvor_sp%1").arg(m_depth))
{
    if (m_depth == 1) {
        beginOnMainFile(m_db, m_db.handle());
        QList<commitlanding::OpenFile> files{{QStringLiteral("main"), m_db.m_path}};
        for (const Database::Attachment &attachment : std::as_const(m_db.m_attachments))
            files.append({attachment.alias, attachment.path});
        keepMarks(m_db.handle(), commitlanding::markFiles(m_db.handle(), files));
    } else {
        m_db.run(QStringLiteral("SAVEPOINT ") + m_name);
    }
    m_db.m_savepointDepth = m_depth;
}

Transaction::~Transaction()
{
    if (belongsToConnection() && !m_done)
        rollback();
    if (belongsToConnection())
        --m_db.m_savepointDepth;
    else
        --m_db.m_abandonedGuards;
}

void Transaction::addCheck(Check check)
{
    if (!belongsToConnection())
        throw DatabaseError(Reason::Failed, QStringLiteral("check added to an abandoned transaction"),
                            kNotSavedPrefix + kWriteFailedText);
    m_db.m_checks.push_back({m_depth, std::move(check)});
}

void Transaction::rollback()
{
    std::erase_if(m_db.m_checks, [this](const Database::PendingCheck &pending) { return pending.depth >= m_depth; });
    try {
        if (m_depth == 1) {
            m_db.run(QStringLiteral("ROLLBACK"));
        } else {
            m_db.run(QStringLiteral("ROLLBACK TO ") + m_name);
            m_db.run(QStringLiteral("RELEASE ") + m_name);
        }
    } catch (const DatabaseError &error) {
        qWarning("rollback failed: %s", error.what());
        m_db.abandonTransaction();
    }
}

void Transaction::commit()
{
    if (!belongsToConnection())
        throw DatabaseError(Reason::Failed, QStringLiteral("commit of an abandoned transaction"),
                            kNotSavedPrefix + kWriteFailedText);
    if (m_depth > 1) {
        m_db.run(QStringLiteral("RELEASE ") + m_name);
        // The outer guard's commit runs this guard's checks; its rollback drops them.
        for (Database::PendingCheck &pending : m_db.m_checks) {
            if (pending.depth == m_depth)
                pending.depth = m_depth - 1;
        }
        m_done = true;
        return;
    }
    try {
        const std::vector<Database::PendingCheck> checks = m_db.m_checks;
        for (const Database::PendingCheck &pending : checks) {
            if (const auto refusal = pending.check(m_db))
                throw DatabaseError(Reason::Refused, QStringLiteral("refused before the commit: ") + *refusal, *refusal);
        }
    } catch (const DatabaseError &error) {
        rollback();
        m_done = true;
        if (error.reason() == Reason::Refused)
            throw;
        throw notSaved(error);
    } catch (...) {
        rollback();
        m_done = true;
        throw;
    }
    try {
        m_db.run(QStringLiteral("COMMIT"));
    } catch (const DatabaseError &error) {
        const QList<commitlanding::FileMark> marks = keptMarks(m_db.handle());
        rollback();
        m_done = true;
        // A sync that failed after the commit point leaves the operation stored: say so, so that
        // nobody saves it a second time.
        if (error.reason() != Reason::Locked && commitlanding::landedSince(marks)) {
            qWarning("commit reported a failure but was stored: %s", error.what());
            m_db.m_checks.clear();
            return;
        }
        throw notSaved(error);
    }
    m_db.m_checks.clear();
    m_done = true;
}

} // namespace qalvor
