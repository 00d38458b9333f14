/*
 * A thin layer over the SQLite C interface that gives the measurements their floor. Each query
 * goes through the same path: prepare, bind, step to the end while touching the cells, finalize.
 * Connection prepares anew for every call, while Statement keeps one prepared statement and binds
 * it again for each run. Any SQLite error becomes an exception carrying SQLite's own message, and
 * a statement already prepared is finalized on that way out too.
 */
#include "plainsqlite.h"

#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace qalvor::bench::plain {
namespace {

// Builds the message before anything else is called on the connection, since a later call could
// replace SQLite's last error.
[[noreturn]] void fail(sqlite3 *db, const QString &what)
{
    throw std::runtime_error(("plain SQLite: " + what + ": " + QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}

// The caller owns the statement and must finalize it.
sqlite3_stmt *prepare(sqlite3 *db, const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        fail(db, sql);
    return statement;
}

// Values are bound with SQLITE_STATIC, so SQLite reads the caller's memory without copying it: the
// list must stay alive and unchanged until the stepping is over.
void bind(sqlite3 *db, sqlite3_stmt *statement, const QList<Value> &values)
{
    // A statement that has been stepped must be reset before it can be bound again. The reset
    // keeps old bindings, so a run given fewer values than the one before would still use the
    // former ones at the end.
    sqlite3_reset(statement);
    for (int i = 0; i < values.size(); ++i) {
        const Value &value = values.at(i);
        // SQLite numbers its parameters from 1, so the value at index 0 goes to the first mark. A
        // number is recognised before a blob, and anything else is bound as UTF-8 text.
        const int done = value.isNumber ? sqlite3_bind_int64(statement, i + 1, value.number)
            : value.isBlob ? sqlite3_bind_blob(statement, i + 1, value.text.constData(), int(value.text.size()), SQLITE_STATIC)
                           : sqlite3_bind_text(statement, i + 1, value.text.constData(), int(value.text.size()), SQLITE_STATIC);
        if (done != SQLITE_OK)
            fail(db, QStringLiteral("bind"));
    }
}

QString textOf(sqlite3_stmt *statement, int column)
{
    // The text is fetched before its length, because this call may convert the cell and so change
    // the byte count. A NULL cell gives an empty string.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(statement, column));
}

// What a reader keeps of the rows beside touching every cell.
struct Kept {
    QStringList *firstColumn = nullptr; // the first cell of every row, as text
    QStringList *firstRow = nullptr;    // the first `count` cells of the first row, as text
    int count = 0;
};

enum class Cell { Text, Blob, Key };

// How each column is read, decided once for the statement: a column declared as a blob as its bytes,
// with `keyed` the first as a whole number, and any other as text.
std::vector<Cell> cellsOf(sqlite3_stmt *statement, bool keyed)
{
    std::vector<Cell> cells;
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        // An expression such as COUNT(*) has no declared type and gives a null pointer, so it is
        // read as text.
        const char *declared = sqlite3_column_decltype(statement, column);
        // Tested first, so the first column is read as a number even if it is declared as a blob.
        if (column == 0 && keyed)
            cells.push_back(Cell::Key);
        else if (declared && sqlite3_stricmp(declared, "BLOB") == 0)
            cells.push_back(Cell::Blob);
        else
            cells.push_back(Cell::Text);
    }
    return cells;
}

// Steps through every row, touching every cell as a reader of the rows does.
int drain(sqlite3 *db, sqlite3_stmt *statement, bool keyed = false, const Kept &kept = {})
{
    int rows = 0;
    const std::vector<Cell> cells = cellsOf(statement, keyed);
    const int columns = int(cells.size());
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        for (int column = 0; column < columns; ++column) {
            switch (cells[column]) {
            case Cell::Key:
                // The value is discarded; the call is made for the work of reading the cell.
                sqlite3_column_int64(statement, column);
                break;
            case Cell::Blob:
                sqlite3_column_blob(statement, column);
                break;
            case Cell::Text:
                sqlite3_column_text(statement, column);
                break;
            }
        }
        if (kept.firstColumn)
            *kept.firstColumn << textOf(statement, 0);
        // The rows == 0 test limits this to the first row. The count must not exceed the number of
        // columns in the result.
        for (int column = 0; rows == 0 && kept.firstRow && column < kept.count; ++column)
            *kept.firstRow << textOf(statement, column);
        ++rows;
    }
    // The loop also ends on an error such as a lock that lasted too long, and rows read up to then
    // must not pass for a full result.
    if (step != SQLITE_DONE)
        fail(db, QString::fromUtf8(sqlite3_sql(statement)));
    return rows;
}

} // namespace

Connection::Connection(const QString &file)
{
    // Without the create flag a missing file is an error and not a new empty database.
    if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(m_db, file);
    // Waits up to 10 seconds for a lock held by another connection before giving up.
    sqlite3_busy_timeout(m_db, 10000);
}

Connection::~Connection()
{
    sqlite3_close_v2(m_db);
}

void Connection::exec(const char *sql) const
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(m_db, QString::fromUtf8(sql));
}

int Connection::readAll(const QString &sql, const QList<Value> &values) const
{
    return read(sql, values, false);
}

// Differs from readAll only in reading the first column as a whole number.
int Connection::readKeyed(const QString &sql, const QList<Value> &values) const
{
    return read(sql, values, true);
}

int Connection::read(const QString &sql, const QList<Value> &values, bool keyed) const
{
    sqlite3_stmt *statement = prepare(m_db, sql);
    try {
        bind(m_db, statement, values);
        const int rows = drain(m_db, statement, keyed);
        sqlite3_finalize(statement);
        return rows;
    } catch (...) {
        // The exception already holds its message as text, so finalizing here cannot spoil it.
        sqlite3_finalize(statement);
        throw;
    }
}

// Every cell of every row is still touched; only the first of each row is kept, as text. No rows
// gives an empty list.
QStringList Connection::column(const QString &sql, const QList<Value> &values) const
{
    sqlite3_stmt *statement = prepare(m_db, sql);
    QStringList first;
    try {
        bind(m_db, statement, values);
        drain(m_db, statement, false, {&first});
    } catch (...) {
        sqlite3_finalize(statement);
        throw;
    }
    sqlite3_finalize(statement);
    return first;
}

QByteArray Connection::firstBytes(const QString &sql, const QList<Value> &values) const
{
    sqlite3_stmt *statement = prepare(m_db, sql);
    QByteArray bytes;
    try {
        bind(m_db, statement, values);
    } catch (...) {
        sqlite3_finalize(statement);
        throw;
    }
    // Steps once, so further rows are never read.
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW) {
        // The bytes are copied because SQLite's pointer is no longer valid after the finalize. The
        // result is empty when there is no row.
        bytes = QByteArray(static_cast<const char *>(sqlite3_column_blob(statement, 0)), sqlite3_column_bytes(statement, 0));
        for (int column = 1; column < sqlite3_column_count(statement); ++column)
            sqlite3_column_text(statement, column);
    }
    sqlite3_finalize(statement);
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        fail(m_db, sql);
    return bytes;
}

// Prepares once for many runs. The connection is borrowed and must stay open as long as the
// statement is used.
Statement::Statement(const Connection &connection, const QString &sql)
    : m_db(connection.handle())
    , m_statement(prepare(m_db, sql))
{
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

// Steps to the end, so a write outside a transaction is committed before this returns. A statement
// that gives no rows returns 0.
int Statement::run(const QList<Value> &values)
{
    bind(m_db, m_statement, values);
    return drain(m_db, m_statement);
}

// Gives the first count cells of the first row, or an empty list if there is none; the remaining
// rows are still read through.
QStringList Statement::firstCells(const QList<Value> &values, int count)
{
    bind(m_db, m_statement, values);
    QStringList cells;
    drain(m_db, m_statement, false, {nullptr, &cells, count});
    return cells;
}

} // namespace qalvor::bench::plain
