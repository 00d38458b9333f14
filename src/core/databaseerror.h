#pragma once

#include <QString>

#include <stdexcept>

namespace qalvor {

// A failed database step. text() is for the log: the statement and the driver's words, never a bound
// value (a password hash, a typed text). userText() says in Arabic what went wrong when the database
// layer knows it (a missing, busy, damaged or newer file, a text that cannot be stored, a refused
// commit); it is empty when only the page knows what it was doing.
class DatabaseError : public std::runtime_error {
public:
    enum class Reason {
        Failed,      // a statement failed
        Missing,     // the file is not there
        Locked,      // another program holds the file
        NotOurs,     // not a database of this program, or damaged
        Newer,       // written by a newer version of the program
        Incomplete,  // a table is missing
        InvalidText, // a text the database cannot hold
        Refused,     // a check before the commit refused it
        Unreadable,  // the system would not read the file: it may well be sound
    };
    explicit DatabaseError(const QString &what);
    DatabaseError(Reason reason, const QString &what, QString userText);
    // A file that cannot be used (Missing, Locked, NotOurs, Newer, Incomplete; Failed when it cannot be
    // opened), told to the user by the file's name. Unreadable ones are told with the system's words
    // (unreadableFile).
    static DatabaseError aboutFile(Reason reason, const QString &path, const QString &detail);
    // A file the system would not read, told by its name and the system's words `why`.
    static DatabaseError unreadableFile(const QString &path, const QString &why);
    QString text() const { return QString::fromStdString(what()); }
    Reason reason() const { return m_reason; }
    const QString &userText() const { return m_userText; }

private:
    Reason m_reason = Reason::Failed;
    QString m_userText;
};

// What to show the user for a failed step: the database layer's own words when it has them, else
// the page's.
QString userMessage(const DatabaseError &error, const QString &pageText);

} // namespace qalvor
