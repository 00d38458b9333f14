#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

// SQLite through its own interface, with none of Qt's layers: UTF-8 texts, prepared statements, each
// cell read as SQLite hands it (a blob as its bytes). The floor every measured action is held against.
namespace qalvor::bench::plain {

// A value bound to a statement: a text, a whole number when `isNumber`, or bytes when `isBlob`.
struct Value {
    static Value blob(const QByteArray &bytes)
    {
        Value value("");
        value.text = bytes;
        value.isBlob = true;
        return value;
    }
    Value(const QString &text) : text(text.toUtf8()) {}
    Value(const char *text) : text(text) {}
    Value(long long number) : number(number), isNumber(true) {}
    Value(int number) : number(number), isNumber(true) {}
    QByteArray text;
    long long number = 0;
    bool isNumber = false;
    bool isBlob = false;
};

class Statement;

// One connection. Throws std::runtime_error on any failure.
class Connection {
public:
    explicit Connection(const QString &file);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Runs every statement of the text, reading no rows.
    void exec(const char *sql) const;
    // Runs one statement with its values and reads every cell of every row; gives the rows read.
    int readAll(const QString &sql, const QList<Value> &values = {}) const;
    // The same with the first cell of each row read as a whole number (a key, an operation number).
    int readKeyed(const QString &sql, const QList<Value> &values = {}) const;
    // The first column of every row, as text.
    QStringList column(const QString &sql, const QList<Value> &values = {}) const;
    // The first column of the first row as bytes, every cell of that row read; empty without a row.
    QByteArray firstBytes(const QString &sql, const QList<Value> &values = {}) const;
    sqlite3 *handle() const { return m_db; }

private:
    int read(const QString &sql, const QList<Value> &values, bool keyed) const;

    sqlite3 *m_db = nullptr;
};

// A statement prepared once and run for many rows.
class Statement {
public:
    Statement(const Connection &connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    // Binds the values, runs it and reads every cell of every row; gives the rows read.
    int run(const QList<Value> &values);
    // The same; gives the first `count` cells of the first row as text, none without a row.
    QStringList firstCells(const QList<Value> &values, int count);

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_statement = nullptr;
};

} // namespace qalvor::bench::plain
