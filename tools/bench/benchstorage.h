#pragma once

#include "plainsqlite.h"

#include <QString>

#include <memory>

// The floor of every measured action: the same reads and writes done with plain SQLite statements
// through SQLite's own interface, on a connection of its own with the program's journal mode, sync
// and attached cards file, and none of the program's layers around them.
namespace qalvor::bench::floor {

class PlainConnection {
public:
    // The year's file with its cards file attached, committed with a full disk sync as the program does.
    PlainConnection(const QString &yearFile, const QString &cardsFile);
    ~PlainConnection();

    // Closes and opens the files again: SQLite's own cache of pages is gone, as in a new process.
    void reopen();

    void openYear();                                     // the counters and the classes
    void countYear();                                    // every row the start panel counts
    void classRoster(const QString &cla);                // the class's live students
    // The student whose serial has this value, through the serial index, with his identity and marks;
    // its statements are prepared on the first call and kept until the connection closes.
    void openStudent(long long serial);
    void syncedCommit(bool withCards);                   // a page written in the year (and cards) file, one commit
    // A coefficient changed, every value the recomputation reads read, and as many marks rows and
    // report cards rewritten as it rewrote, in one commit.
    void recomputeAfterChange(int marksRows, int reportCards);
    void classList(const QString &cla);                  // the class list rows read and restaged
    // The class's report cards: the coefficients and the class number read, every card read with its
    // absence hours and rewritten, the class ranked, one commit, then the cards read back for printing.
    void classCards(const QString &cla, const QString &today);
    void yearMovement(const QString &from, const QString &to, const QString &cashIn);
    // The period's lines copied into the print's staging table in one commit, then the rows of a first
    // page read back.
    void movementPrint(const QString &from, const QString &to, int firstRows);
    // The active teacher of a serial typed without its zeros, found through the serial index, with
    // every line of his registers.
    void openTeacher(long long serial);
    // A teacher's lines of one kind dated within a period.
    void registerPeriod(const QString &ser, const QString &kind, const QString &from, const QString &to);
    // The open connection, for the floors of a page's own lines (reopen() replaces it).
    const plain::Connection &connection() const { return *m_db; }

private:
    struct StudentStatements;

    QString m_yearFile;
    QString m_cardsFile;
    std::unique_ptr<plain::Connection> m_db;
    std::unique_ptr<StudentStatements> m_student;
};

} // namespace qalvor::bench::floor
