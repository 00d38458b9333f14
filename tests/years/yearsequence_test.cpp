/*
 * Drives the year operations through 32 random steps per seed and checks them against Model, a
 * plain in-memory account of the folder. A step picks an operation and its arguments, works out
 * from the model whether it should succeed, calls the real code, and changes the model only on
 * expected success. The year list, the viewed year and the archived and erased files are then
 * compared with the model. Backups store a copy of the model beside the folder copy, so that
 * restoring one brings both back to the same moment.
 */
#include "archivesfixture.h"

#include "core/database.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "support/testregistry.h"
#include "years/backup.h"
#include "years/backuprestore.h"
#include "years/erasedyears.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"
#include "years/yearview.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <random>

using namespace qalvor;
using namespace qalvor::years;
using namespace qalvor::yearfiles;
using qalvor::test::ArchivesFixture;

namespace {

struct Row {
    // act "1" marks the year in use and sup "1" an erased one. The values stay text because the
    // comparison is made on text.
    QString ann, act, sup;
};
struct ErasureEntry {
    qint64 number;
    QString year, name;
};

// What the folder should hold after each operation: the year list's rows and erasures, the archived
// and erased files with the year each was made from, the cards databases, the year being viewed.
struct Model {
    QList<Row> rows;
    QList<ErasureEntry> erasures;
    // Kept apart from the list because restoring an erased year removes its entry without freeing
    // its number: after erasures 1 and 2, restoring 2 still makes the next one 3.
    qint64 lastNumber = 0;
    QMap<QString, QString> marked; // R<year>.mdb and <nom>.txt -> the year its content came from
    QSet<QString> cards;           // C<year>.mdb
    // Neither this set nor `cards` is compared with the disk; they serve to predict whether a
    // view, a clearing or a restoration succeeds.
    QSet<QString> working;         // <year>.mdb
    QString viewing;

    // Must match the fixture's yearListState() string for string and in order, rows first and
    // erasures after. An archived year reads "2010-2011|0|0", and "2010-2011|0|1" once erased.
    QStringList state() const
    {
        QStringList s;
        for (const Row &r : rows)
            s << r.ann + u'|' + r.act + u'|' + r.sup;
        for (const ErasureEntry &e : erasures)
            s << QString::number(e.number) + u'|' + e.year + u'|' + e.name;
        return s;
    }
    // Null when the year has no row. The pointer goes into `rows`, so it must not be kept across a
    // change to that list.
    const Row *firstRow(const QString &ann) const
    {
        for (const Row &r : rows) {
            if (r.ann == ann)
                return &r;
        }
        return nullptr;
    }
    bool live(const QString &ann) const
    {
        return std::any_of(rows.cbegin(), rows.cend(), [&](const Row &r) { return r.ann == ann && r.sup == "0"; });
    }
    // Unlike live(), this leaves out the year in use, which cannot be erased.
    bool liveArchived(const QString &ann) const
    {
        return std::any_of(rows.cbegin(), rows.cend(),
                           [&](const Row &r) { return r.ann == ann && r.sup == "0" && r.act != "1"; });
    }
    bool inUse(const QString &ann) const
    {
        return std::any_of(rows.cbegin(), rows.cend(), [&](const Row &r) { return r.ann == ann && r.act == "1"; });
    }
    const ErasureEntry *erasure(const QString &name) const
    {
        for (const ErasureEntry &e : erasures) {
            if (e.name == name)
                return &e;
        }
        return nullptr;
    }
};

// Reads the year stored inside the database itself. It stays with the content when the file is
// renamed, so it shows which year's data a file really holds, even after a restoration under
// another name.
QString markOf(const QString &path)
{
    return Database::open(path)->value("SELECT ann FROM Tseries").toString();
}

} // namespace

class YearSequenceTest : public QObject {
    Q_OBJECT
private slots:
    // A seeded random run of views, erasures, restorations of erased years, clearings, backups and
    // restores of backups: after every step the year list and the files are what the rules say.
    void randomSequences_data()
    {
        QTest::addColumn<unsigned>("seed");
        // std::mt19937 gives the same numbers for the same seed on every platform, so a failing
        // row can be replayed exactly.
        for (const unsigned seed : {1u, 23u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
    }
    void randomSequences()
    {
        QFETCH(unsigned, seed);
        std::mt19937 random(seed);
        ArchivesFixture f({"2010-2011", "2011-2012", "2013-2014"});
        f.useTickingClock();
        const QString inUse = f.year();
        Model m;
        m.rows = {{inUse, "1", "0"}, {"2010-2011", "0", "0"}, {"2011-2012", "0", "0"}, {"2013-2014", "0", "0"}};
        for (const QString &y : {"2010-2011", "2011-2012", "2013-2014"}) {
            m.marked.insert(archivedYearName(y), y);
            m.cards << cardsDatabaseName(y);
        }
        m.cards << cardsDatabaseName(inUse);
        m.working << yearDatabaseName(inUse);
        m.viewing = inUse;
        // Puts the session back on the year in use. The model does the same with `viewing` after a
        // backup is restored.
        f.context().setStartAgain([&f, &inUse] {
            f.context().session().setStartYear(inUse);
            f.context().session().setPanel(Session::Year, inUse);
            f.context().session().setPanel(Session::YearKind, sharedtexts::kYearKindInUse);
        });

        // Includes years the folder does not hold, so views meet names without a row and
        // restorations can take new ones.
        QStringList calendar;
        for (int y = 2011; y <= 2020; ++y)
            calendar << yearName(y);
        // QTemporaryDir deletes its folder when destroyed, so the backups' places are held until
        // the test ends; a later step may restore any of them.
        std::vector<std::unique_ptr<QTemporaryDir>> places;
        std::vector<std::pair<QString, Model>> backups;
        // The list must not be empty, since its size is the divisor.
        const auto pick = [&random](const QStringList &from) { return from.at(int(random() % from.size())); };
        QStringList done;

        for (int step = 0; step < 32; ++step) {
            switch (random() % 6) {
            case 0: {
                QStringList names = calendar;
                for (const Row &r : m.rows)
                    names << r.ann;
                const QString year = pick(names);
                const Row *row = m.firstRow(year);
                const bool archived = row && row->act != "1";
                // The row decides which file is needed: the archived one if act is not "1",
                // otherwise the working one. An erased year keeps its row with act "0", so it is
                // refused for lack of its archived file, even if an earlier view left a working
                // database.
                const bool expected = year != m.viewing
                    && (archived ? m.marked.contains(archivedYearName(year)) : m.working.contains(yearDatabaseName(year)));
                QCOMPARE(viewYear(f.context(), year), expected);
                if (expected) {
                    m.viewing = year;
                    if (archived)
                        m.working << yearDatabaseName(year);
                }
                done << "view " + year + (expected ? "" : " refused");
                break;
            }
            case 1: {
                QStringList names;
                for (const Row &r : m.rows)
                    names << r.ann;
                const QString year = pick(names);
                const qint64 number = m.lastNumber + 1;
                const QString name = erasureName(year, number);
                years::Erasure expected = years::Erasure::Erased;
                // The order of these tests matters: the year in use gives Refused while it is
                // being viewed, and YearInUse only when another year is on screen.
                if (year == m.viewing)
                    expected = years::Erasure::Refused;
                else if (m.inUse(year))
                    expected = years::Erasure::YearInUse;
                else if (!m.liveArchived(year) || !m.marked.contains(archivedYearName(year))
                         || m.marked.contains(erasedYearFileName(name)))
                    expected = years::Erasure::Refused;
                QCOMPARE(eraseYear(f.context(), year), expected);
                if (expected == years::Erasure::Erased) {
                    for (Row &r : m.rows) {
                        if (r.ann == year && r.sup == "0" && r.act != "1")
                            r.sup = "1";
                    }
                    m.erasures.append({number, year, name});
                    m.lastNumber = number;
                    // take() removes the old key and returns its mark, so the file changes name in
                    // the model while its content stays tied to the same year.
                    m.marked.insert(erasedYearFileName(name), m.marked.take(archivedYearName(year)));
                }
                done << "erase " + year + (expected == years::Erasure::Erased ? "" : " refused");
                break;
            }
            case 2: {
                // Leaves the switch and the checks below for the next step, so a step with nothing
                // to restore still counts among the 32.
                if (m.erasures.isEmpty())
                    continue;
                const ErasureEntry e = m.erasures.at(int(random() % m.erasures.size()));
                const QString name = pick(calendar);
                // Cards matter only when the year comes back under a different name. A cards
                // database already standing under that name then makes the restoration fail.
                const bool cardsMove = e.year != name && m.cards.contains(cardsDatabaseName(e.year));
                const bool expected = !m.live(name) && m.marked.contains(erasedYearFileName(e.name))
                    && !m.marked.contains(archivedYearName(name)) && !(cardsMove && m.cards.contains(cardsDatabaseName(name)));
                QCOMPARE(unerase(f.context(), e.name, e.year, name), expected);
                if (expected) {
                    bool reused = false;
                    // An erased row of the chosen name is revived; otherwise a row is added at the
                    // end. When 2010-2011 comes back under another name, its own row stays erased.
                    for (Row &r : m.rows) {
                        if (!reused && r.ann == name && r.sup == "1") {
                            r.sup = "0";
                            reused = true;
                        }
                    }
                    if (!reused)
                        m.rows.append({name, "0", "0"});
                    m.erasures.removeIf([&e](const ErasureEntry &x) { return x.name == e.name; });
                    m.marked.insert(archivedYearName(name), m.marked.take(erasedYearFileName(e.name)));
                    if (cardsMove)
                        m.cards << cardsDatabaseName(name);
                }
                done << "restore " + e.name + " as " + name + (expected ? "" : " refused");
                break;
            }
            case 3: {
                // Clearing needs the viewed year's cards database. The model changes nothing here,
                // so the checks below also require the year list and the archived files to be
                // untouched.
                const bool expected = m.cards.contains(cardsDatabaseName(m.viewing));
                QCOMPARE(clearWorkingYear(f.context()), expected);
                done << "clear " + m.viewing + (expected ? "" : " refused");
                break;
            }
            case 4: {
                places.push_back(std::make_unique<QTemporaryDir>());
                const QString target = QDir(places.back()->path()).filePath("Qalvor");
                QVERIFY(backUpFolder(f.folder(), target, true).ok());
                backups.emplace_back(target, m);
                done << "backup";
                break;
            }
            default: {
                if (backups.empty())
                    continue;
                const auto &[source, saved] = backups.at(random() % backups.size());
                QVERIFY(restoreBackup(f.context(), source, true, {}));
                // The folder holds the backup's files and nothing else.
                Model restored = saved;
                // The saved model may have been viewing another year, but the session starts again
                // on the year in use. The rest, lastNumber included, returns to its value at the
                // backup.
                restored.viewing = inUse;
                m = restored;
                done << "restore a backup";
                break;
            }
            }
            const QString trail = done.join(", ");
            QVERIFY2(f.yearListState() == m.state(), qPrintable(trail + "\n" + f.yearListState().join(' ') + "\n" + m.state().join(' ')));
            QCOMPARE(f.context().session().panel(Session::Year), m.viewing);
            for (auto it = m.marked.cbegin(); it != m.marked.cend(); ++it)
                QVERIFY2(markOf(f.file(it.key())) == it.value(), qPrintable(trail + ": " + it.key()));
            QStringList onDisk;
            // Hidden files are listed too, so that one whose name starts with ".qalvor" is caught
            // if a step leaves it behind.
            for (const QString &name : QDir(f.folder()).entryList(QDir::Files | QDir::Hidden)) {
                const Family family = familyOf(name);
                if (family == Family::Archived || family == Family::Erased)
                    onDisk << name;
                QVERIFY2(!name.startsWith(".qalvor"), qPrintable(trail + ": " + name));
            }
            QStringList expectedOnDisk = m.marked.keys();
            // Both lists go through the same sort, so the order of the directory listing cannot
            // make them differ.
            onDisk.sort();
            expectedOnDisk.sort();
            QVERIFY2(onDisk == expectedOnDisk, qPrintable(trail));
        }
        qInfo("%s", qPrintable(done.join(", ")));
    }
};

QALVOR_TEST(YearSequenceTest)
#include "yearsequence_test.moc"
