#pragma once

#include <QString>

// The floor of every measured action: the same reads and writes done with plain SQLite statements on
// a connection of its own, with none of the program's layers around them.
namespace qalvor::bench::floor {

class PlainConnection {
public:
    // The year's file with its cards file attached, committed with a full disk sync as the program does.
    PlainConnection(const QString &yearFile, const QString &cardsFile);
    ~PlainConnection();
    PlainConnection(const PlainConnection &) = delete;
    PlainConnection &operator=(const PlainConnection &) = delete;

    void openYear();                                     // the counters and the classes
    void classRoster(const QString &cla);                // the class's live students
    void studentMarks(const QString &cla, const QString &num);
    void syncedCommit(bool withCards);                   // a page written in the year (and cards) file, one commit
    void recomputeAll();                                 // every value the recomputation reads
    void classList(const QString &cla);                  // the class list rows read and restaged
    // The class's report cards: the coefficients and the class number read, every card read with its
    // absence hours and rewritten, the class ranked, one commit, then the cards read back for printing.
    void classCards(const QString &cla, const QString &today);
    void yearMovement(const QString &from, const QString &to, const QString &cashIn);
    // The active teacher of a serial typed without its zeros, found through the serial index, with
    // every line of his registers.
    void openTeacher(long long serial);
    // A teacher's lines of one kind dated within a period.
    void registerPeriod(const QString &ser, const QString &kind, const QString &from, const QString &to);

    // A student found by the value of his serial, with his account lines, receipts and print rows.
    void studentAccount(long long serial);
    // Every receipt dated within a period.
    void receiptsOfPeriod(const QString &from, const QString &to);
    // A class's live students and the numbers in class that have a line for the month.
    void owingOf(const QString &cla, const QString &month);

private:
    QString m_name;
};

} // namespace qalvor::bench::floor
