/*
 * Runs one SQLite statement directly on a Database's connection and hands out its cells row by
 * row. The constructor prepares the statement and binds the values, next() must have returned true
 * before a cell is read, and the destructor releases the statement. Failures to prepare, bind or
 * step are thrown with SQLite's message and code.
 */
#include "core/bulkreader.h"

#include "core/database.h"
#include "core/sqlitehandle.h"

#include <QVariant>

#include <algorithm>

#include <sqlite3.h>

namespace qalvor {

BulkReader::BulkReader(const Database &db, const QString &sql, const QVariantList &values)
    : m_db(db)
    , m_sql(sql)
{
    db.refuseInsideAbandoned(sql);
    sqlite3 *connection = sqliteHandle(db.handle());
    if (!connection)
        throw DatabaseError(QStringLiteral("no SQLite connection for: ") + sql);
    const QByteArray utf8 = sql.toUtf8();
    // A failed prepare leaves the statement null, so there is nothing to release before throwing.
    if (sqlite3_prepare_v2(connection, utf8.constData(), int(utf8.size()), &m_statement, nullptr) != SQLITE_OK)
        throw statementFailure(sql, QString::fromUtf8(sqlite3_errmsg(connection)), sqlite3_extended_errcode(connection));
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        int result = SQLITE_OK;
        if (value.isNull()) {
            result = sqlite3_bind_null(m_statement, i + 1);
        } else if (value.typeId() == QMetaType::QString) {
            const QByteArray text = value.toString().toUtf8();
            // SQLite numbers parameters from 1. It must take its own copy of the text, because the
            // byte array is gone at the end of this block.
            result = sqlite3_bind_text(m_statement, i + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        } else {
            bool whole = false;
            const qint64 number = value.toLongLong(&whole);
            // A value that does not convert gets an SQLite error code, so the check below treats
            // it like a failed bind.
            result = whole ? sqlite3_bind_int64(m_statement, i + 1, number) : SQLITE_MISMATCH;
        }
        if (result != SQLITE_OK) {
            // The destructor does not run when a constructor throws, so the statement is released
            // here.
            sqlite3_finalize(m_statement);
            throw statementFailure(sql, QString::fromUtf8(sqlite3_errstr(result)), result);
        }
    }
}

BulkReader::~BulkReader()
{
    sqlite3_finalize(m_statement);
}

bool BulkReader::next()
{
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    sqlite3 *connection = sqlite3_db_handle(m_statement);
    throw statementFailure(m_sql, QString::fromUtf8(sqlite3_errmsg(connection)), sqlite3_extended_errcode(connection));
}

QString BulkReader::text(int column) const
{
    QString out;
    readText(column, out);
    return out;
}

void BulkReader::readText(int column, QString &into) const
{
    // The text is asked for before its size, since this call may convert the cell and the size
    // must be that of the converted text.
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    if (!utf8 || size == 0) {
        // Empties the text but leaves its buffer for the next row.
        into.resize(0);
        return;
    }
    // Marks and averages are short and plain: copied byte for byte, the rest decoded. Checked first so
    // that a decoded text does not grow the old buffer only to drop it.
    const auto *bytes = reinterpret_cast<const unsigned char *>(utf8);
    if (std::any_of(bytes, bytes + size, [](unsigned char byte) { return byte >= 0x80; })) {
        into = QString::fromUtf8(utf8, size);
        return;
    }
    // Below 0x80 each byte is one character, so the four bytes of "12.5" become four characters.
    into.resize(size);
    QChar *out = into.data();
    for (int i = 0; i < size; ++i)
        out[i] = QChar(bytes[i]);
}

void BulkReader::readDriverText(int column, QString &into) const
{
    // The type is asked first, because SQLite leaves it undefined once a text call has converted
    // the cell.
    if (sqlite3_column_type(m_statement, column) == SQLITE_FLOAT)
        into = QVariant(sqlite3_column_double(m_statement, column)).toString();
    else
        readText(column, into);
}

std::string_view BulkReader::utf8(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    return text ? std::string_view(text, std::size_t(sqlite3_column_bytes(m_statement, column))) : std::string_view();
}

int BulkReader::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

QString BulkReader::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_statement, column));
}

qint64 BulkReader::integer(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

} // namespace qalvor
