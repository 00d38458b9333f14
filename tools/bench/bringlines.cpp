/*
 * Times listing a source class and bringing a past year's students into the working year, each
 * beside plain SQL on connections of its own. measureBring() first makes sure the archived year
 * exists and has changed serials, then collects the students into one pick list that feeds both
 * sides of the second measurement. Every bring run is followed by an untimed delete of the rows it
 * added, so the next run starts from the same receiving year.
 */
#include "bringlines.h"

#include "plainsqlite.h"
#include "schoolgenerator.h"
#include "timing.h"

#include "core/appcontext.h"
#include "core/database.h"
#include "core/schema.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "years/bringrecords.h"
#include "years/bringstudents.h"
#include "years/picklist.h"

#include <QFile>

#include <stdexcept>

namespace qalvor::bench {
namespace {

void require(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(std::string("bring: ") + what);
}

const QString kSource = QStringLiteral("2011-2012");

// A year's file opened as the program opens it; the program keeps each year it read open.
std::unique_ptr<plain::Connection> openYearFile(const QString &file)
{
    auto db = std::make_unique<plain::Connection>(file);
    db->exec("PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA");
    return db;
}

// The number limit matches the one in the highest-number query of plainBring(), and the schema
// supplies the ordering text that ends the statement.
QString liveStudentsSql()
{
    return QStringLiteral("SELECT aut, num, nom, ser, tel, adr FROM Tetudiants WHERE cla = ? AND CAST(num AS INTEGER) < 1000000")
           + schema::readingOrder(schema::Kind::Year, QStringLiteral("Tetudiants"));
}

// The bring's reads and writes: each waiting student's row read from the source year, the receiving
// year's serials read, then for each student the class's highest number and his row written with
// his photograph's bytes, in one synced commit.
void plainBring(const plain::Connection &source, const plain::Connection &year, const QString &cla,
                const QStringList &serials)
{
    // Photographs are collected before the transaction on the receiving year begins. Each serial
    // adds exactly one entry, which lets photos.at(i) and serials.at(i) describe the same student
    // later.
    QList<QByteArray> photos;
    for (const QString &ser : serials) {
        photos << source.firstBytes(QStringLiteral("SELECT pho, aut, cla, num, nom, sex, tel, adr, ser, dat, act FROM Tetudiants "
                                               "WHERE ser = ? ORDER BY rowid LIMIT 1"),
                                {ser});
    }
    year.exec("BEGIN");
    year.readAll(QStringLiteral("SELECT ser, cla FROM Tetudiants WHERE ser IS NOT NULL ORDER BY rowid"));
    plain::Statement highest(year, QStringLiteral("SELECT max(CAST(num AS INTEGER)) FROM Tetudiants WHERE cla = ? "
                                                  "AND CAST(num AS INTEGER) < 1000000"));
    plain::Statement insert(year, QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, pho, sex, tel, adr, ser, dat, act) "
                                                 "VALUES (?, ?, 'plain', ?, '', '', '', ?, '2020-01-01', '1')"));
    // The highest number is queried for each student but its result is not used: the number
    // written is 1000 + i, so three students get 1000, 1001 and 1002. That stays under the 1000000
    // limit, so each new row counts in the next query.
    for (int i = 0; i < serials.size(); ++i) {
        highest.run({cla});
        insert.run({cla, QString::number(1000 + i), plain::Value::blob(photos.at(i)), serials.at(i)});
    }
    year.exec("COMMIT");
}

} // namespace

void measureBring(const QString &folder, Lines &lines)
{
    const QString listLine = QStringLiteral("bring: the list of a source class");
    const QString bringLine = QStringLiteral("bring: every student of a past year");
    // Leaving here, before the context is built, means that no archived year is created when
    // neither line is wanted.
    if (!lines.wanted(listLine) && !lines.wanted(bringLine))
        return;
    const auto context = schoolContext(folder);
    const QString year = context->session().workingYear();
    const QString sourceFile = yearfiles::archivedYearDatabase(folder, kSource);
    const QString yearFile = yearfiles::yearDatabase(folder, year);
    // The copy and its entry in the year list are made once; a later run on the same folder finds
    // the file and skips both.
    if (!QFile::exists(sourceFile)) {
        require(QFile::copy(yearFile, sourceFile), "archived year not made");
        addArchivedYear(*openYearList(folder), kSource);
    }
    // The first character of each serial is replaced by 9, so '0123' becomes '9123'. Running it
    // again on '9123' changes nothing, which matters because this statement also runs on an
    // archive kept from an earlier run. A null serial stays null.
    Database::open(sourceFile)->run(QStringLiteral("UPDATE Tetudiants SET ser = '9' || substr(ser, 2)"));
    const auto classes = years::showClasses(*context, kSource, year);
    require(classes && !classes->first.isEmpty(), "source classes not shown");
    // This name serves twice: as the source class whose list is timed, and as the receiving class
    // in the working year.
    const QString cla = classes->first.first();

    const auto plainSource = openYearFile(sourceFile);
    const auto plainYear = openYearFile(yearFile);
    lines.measure(
        listLine, [&] { return timedMs([&] { require(years::sourceClassStudents(*context, kSource, cla).has_value(), "no list"); }); },
        [&] { return timedMs([&] { plainSource->readAll(liveStudentsSql(), {cla}); }); }, Goal{50, 0});

    // Every student of the past year, picked into the first class; what a run brought goes between runs.
    years::PickList picked(years::kStudentSerialCell);
    for (const QString &name : classes->first) {
        const auto students = years::sourceClassStudents(*context, kSource, name);
        require(students.has_value(), "no list");
        for (const auto &student : *students)
            years::pickStudent(*context, cla, picked, student);
    }
    // pendingRows() gives indexes into rows(). Taking the serials from the pending rows makes the
    // plain side bring the same students as the program.
    QStringList serials;
    for (const int row : picked.pendingRows())
        serials << picked.rows().at(row).cells.value(years::kStudentSerialCell);
    // Rows are told apart by key alone: with 540 as the highest aut before a run, everything from
    // 541 up is deleted. The key must therefore be read just before each run, and nothing else may
    // add students in between. An empty table gives 0, so every positive key goes.
    const auto undo = [&](qint64 lastKept) {
        context->year().cont1().run(QStringLiteral("DELETE FROM Tetudiants WHERE aut > ?"), {lastKept});
    };
    const auto lastKey = [&] { return context->year().cont1().value(QStringLiteral("SELECT max(aut) FROM Tetudiants")).toLongLong(); };
    lines.measure(
        bringLine,
        [&] {
            // Each run works on its own copy, because a finished bring leaves no pending rows and
            // a second run on the same list would have nothing to do. The copy, the key lookup and
            // the undo stay outside the timer.
            years::PickList list = picked;
            const qint64 kept = lastKey();
            const double ms = timedMs([&] {
                years::bringStudents(*context, kSource, year, cla, list);
                require(list.pendingRows().isEmpty(), "students not brought");
            });
            undo(kept);
            return ms;
        },
        [&] {
            const qint64 kept = lastKey();
            // plainBring() commits before it returns, so the undo, which goes through the
            // program's own connection, sees the new rows and is not held up by an open write.
            const double ms = timedMs([&] { plainBring(*plainSource, *plainYear, cla, serials); });
            undo(kept);
            return ms;
        },
        Goal{3000, 0});
}

} // namespace qalvor::bench
