#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace qalvor {

class Database;
class Session;
namespace schema {
struct UpgradeReport;
}

// The shared opener: one connection to the working year's database, kept open and reconnected only
// when the working year changes or a year operation closed it. Every read sees the stored rows, since
// the program is the only writer.
class YearDatabase {
public:
    YearDatabase(QString folder, const Session &session);
    ~YearDatabase();

    // Makes the connection point at the working year (the start panel's label, else panel 9) and checks
    // that every shared table is there. Throws DatabaseError when the year name is not a year, its file
    // is missing or not ours, or a table is missing; the connection is then closed.
    const Database &cont1();
    // cont1() with the year's cards database attached as "cards", so that one transaction covers both.
    const Database &withCards();

    bool isOpen() const { return m_db != nullptr; }
    // How long a statement waits for another program's lock before it fails; applies to the open
    // connection and to every later one.
    void setBusyTimeout(int milliseconds);
    // The year of the open connection.
    const QString &year() const { return m_year; }
    // What the upgrades of the files opened so far set aside, for the office to read; each told once.
    QStringList takeUpgradeNotices();
    // Closes the connection so that a year's files can be copied, replaced or renamed.
    void close();

private:
    void noteUpgrade(const schema::UpgradeReport &report);

    QString m_folder;
    const Session &m_session;
    std::unique_ptr<Database> m_db;
    QString m_year;
    int m_busyTimeoutMs;
    QStringList m_upgradeNotices;
};

} // namespace qalvor
