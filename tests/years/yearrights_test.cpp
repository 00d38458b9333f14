/*
 * Runs thirteen year operations against a fresh archive folder each, once with the right held,
 * once after a logout and once after the right was set to 0. The table built by operations()
 * supplies a prepare step and a run step for each, and the data function crosses its indexes with
 * the three situations. The test prepares with the right in place, changes the situation, takes a
 * snapshot with written(), clears the prompter, runs the operation, then judges the text it gave
 * and a second snapshot.
 */
#include "archivesfixture.h"

#include "administration/annualdecisions.h"
#include "core/database.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "support/testregistry.h"
#include "years/backup.h"
#include "years/backuprestore.h"
#include "years/bringrecords.h"
#include "years/bringstudents.h"
#include "years/erasedyears.h"
#include "years/newyear.h"
#include "years/picklist.h"
#include "years/undelete.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"
#include "years/yearview.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;

namespace {

const QString kArchived = QStringLiteral("2010-2011");
const QString kSource = QStringLiteral("2011-2012");
const QString kYear = QStringLiteral("2012-2013");

// A year operation: `prepare` readies what it works on (with every right), `run` runs it and gives the
// refusal the office was shown.
struct Operation {
    const char *name;
    const char *rightColumn; // the right of the page it belongs to, as the users table names it
    // May be empty, so the test checks it before calling. `elsewhere` is the path of a temporary
    // folder outside the data folder, shared with `run`, so a backup made here can be restored
    // there.
    std::function<void(ArchivesFixture &, const QString &elsewhere)> prepare;
    std::function<QString(ArchivesFixture &, const QString &elsewhere)> run;
};

// The test clears the prompter between `prepare` and `run`, so the text read here belongs to the
// operation under test and not to a message left over from its preparation.
QString shown(ArchivesFixture &f)
{
    return f.prompter().last().text;
}

const QList<Operation> &operations()
{
    // Built once, on the first call. The data rows carry only an index into this list, so its
    // order must stay the same between the data function and the test.
    static const QList<Operation> all = {
        {"view an archived year", "Arc", {},
         [](ArchivesFixture &f, const QString &) {
             viewYear(f.context(), kArchived);
             return shown(f);
         }},
        {"bring classes", "Arc", {},
         [](ArchivesFixture &f, const QString &) {
             PickList list(0);
             list.pick({QStringLiteral("قسم 9")});
             bringClasses(f.context(), kSource, list);
             return shown(f);
         }},
        {"bring teachers", "Arc", {},
         [](ArchivesFixture &f, const QString &) {
             PickList list(0);
             list.pick({QStringLiteral("0000050"), QStringLiteral("أستاذ"), QStringLiteral("0550"), QStringLiteral("رياضيات"), {}});
             bringTeachers(f.context(), kSource, list);
             return shown(f);
         }},
        {"bring students",  "Arc",
         [](ArchivesFixture &f, const QString &) {
             Database::open(f.file(yearfiles::archivedYearName(kSource)))
                 ->run("INSERT INTO Tetudiants (cla, num, nom, ser, act) VALUES ('1AS', '1', 'S1', '0000101', '1')");
             QVERIFY(showClasses(f.context(), kSource, kYear));
         },
         [](ArchivesFixture &f, const QString &) {
             PickList list(kStudentSerialCell);
             // The name S1 and serial 0000101 are those of the row that `prepare` put in the
             // archived file of kSource; change them together.
             list.pick({QString(), QStringLiteral("*"), QStringLiteral("S1"), QStringLiteral("0000101")});
             bringStudents(f.context(), kSource, kYear, QStringLiteral("5AS"), list);
             return shown(f);
         }},
        {"restore a deleted student", "Arc",
         [](ArchivesFixture &f, const QString &) {
             // The two deletions start from opposite values: the student to restore has act '1',
             // the teacher below has act '0'.
             f.context().year().cont1().run("INSERT INTO Tetudiants (cla, num, nom, ser, act) VALUES ('1AS', '1000001', 'S', '0000009', '1')");
         },
         [](ArchivesFixture &f, const QString &) {
             undeleteStudent(f.context(), f.context().year().cont1().value("SELECT aut FROM Tetudiants").toLongLong());
             return shown(f);
         }},
        {"restore a deleted teacher", "Arc",
         [](ArchivesFixture &f, const QString &) {
             f.context().year().cont1().run("INSERT INTO Tprofesseurs (ser, nom, tel, act) VALUES ('0000007', 'T', '1', '0')");
         },
         [](ArchivesFixture &f, const QString &) {
             undeleteTeacher(f.context(), f.context().year().cont1().value("SELECT aut FROM Tprofesseurs").toLongLong());
             return shown(f);
         }},
        {"annual decisions", "Dir",
         [](ArchivesFixture &f, const QString &) {
             f.context().year().withCards().run("INSERT INTO cards.Tbulletin (cla, mtr, nom, moy) VALUES ('1AS', '1', 'S', '12')");
         },
         [](ArchivesFixture &f, const QString &) {
             // This operation returns its refusal instead of leaving it with the prompter, so the
             // text comes from the result. Success gives a null string, which the held case
             // accepts because it is not the denial text.
             const auto refusal = administration::writeAnnualDecisions(f.context(), QStringLiteral("10"), QStringLiteral("5"));
             return refusal ? refusal->message : QString();
         }},
        {"backup", "Arc", {},
         [](ArchivesFixture &f, const QString &elsewhere) {
             // The answer is set here and not in `prepare`, because the test clears the prompter
             // between the two steps.
             f.prompter().fileAnswers = {QDir(elsewhere).filePath(QStringLiteral("backup"))};
             backUp(f.context(), true, {});
             return shown(f);
         }},
        {"new year", "com", {},
         [](ArchivesFixture &f, const QString &) {
             const QString next = QStringLiteral("2013-2014");
             openNewYear(f.context(), {kYear, next, next, QDate(2013, 10, 1)}, CarriedBalances{});
             return shown(f);
         }},
        {"erase an archived year", "Arc", {},
         [](ArchivesFixture &f, const QString &) {
             eraseYear(f.context(), kArchived);
             return shown(f);
         }},
        {"restore an erased year", "Arc",
         [](ArchivesFixture &f, const QString &) { QCOMPARE(eraseYear(f.context(), kArchived), Erasure::Erased); },
         [](ArchivesFixture &f, const QString &) {
             // The erasure's name is read back from the year list, since `prepare` does not hand
             // it over. With an empty list, value(0) gives a default entry instead of reading out
             // of range.
             const QString erasure = erasures(*openYearList(f.folder())).value(0).name;
             unerase(f.context(), erasure, kArchived, kArchived);
             return shown(f);
         }},
        {"clear the year", "Arc", {},
         [](ArchivesFixture &f, const QString &) {
             clearWorkingYear(f.context());
             return shown(f);
         }},
        {"restore a backup", "Arc",
         [](ArchivesFixture &f, const QString &elsewhere) {
             f.context().year().close();
             QVERIFY(backUpFolder(f.folder(), QDir(elsewhere).filePath(QStringLiteral("backup")), true).ok());
             // Added after the backup was taken, so the folder differs from it. Without this row a
             // restoration could put back the same contents, and the held case would see no
             // change.
             f.context().year().cont1().run("INSERT INTO Tclasses (cla, num, act) VALUES ('قسم 1', 1, '1')");
         },
         [](ArchivesFixture &f, const QString &elsewhere) {
             restoreBackup(f.context(), QDir(elsewhere).filePath(QStringLiteral("backup")), true, {});
             return shown(f);
         }},
    };
    return all;
}

// What an operation may write: the data folder's files and the place a backup goes.
QMap<QString, QByteArray> written(ArchivesFixture &f, const QString &elsewhere)
{
    // The year's databases are closed before their files are read. They open again on the next
    // use, as the preparation of "restore a backup" relies on when it inserts a class after
    // closing.
    f.context().year().close();
    QMap<QString, QByteArray> files = f.files();
    // Just the names count here, with empty contents: a new backup shows up as the key
    // "elsewhere/backup". The prefix keeps such a key apart from a data file of the same name.
    for (const QString &name : QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        files.insert(QStringLiteral("elsewhere/") + name, {});
    return files;
}

} // namespace

// Every year operation reads the user's right again before it writes: a user logged out, or whose
// right was taken away while the page stayed open, is refused and nothing is written. With the right,
// each writes, so the refusals are the check's and nothing else's.
class YearRightsTest : public QObject {
    Q_OBJECT
private slots:
    void everyOperationChecksItsRight_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("situation");
        for (int i = 0; i < operations().size(); ++i) {
            for (const char *situation : {"held", "logged out", "taken away"})
                QTest::addRow("%s, %s", operations().at(i).name, situation) << i << QString::fromLatin1(situation);
        }
    }
    void everyOperationChecksItsRight()
    {
        QFETCH(int, operation);
        QFETCH(QString, situation);
        const Operation &op = operations().at(operation);
        ArchivesFixture f;
        const QTemporaryDir elsewhere;
        if (op.prepare)
            op.prepare(f, elsewhere.path());
        // A failed QVERIFY or QCOMPARE inside `prepare` returns from that lambda alone, so the
        // test has to stop here itself.
        if (QTest::currentTestFailed())
            return;
        if (situation == QLatin1String("logged out"))
            f.context().session().logOut();
        // Here the session stays logged in and just the stored right changes, so an operation that
        // relied on what the session knew at login would fail the test. The column name is spliced
        // in because SQL cannot bind an identifier. With no WHERE clause, the update reaches all
        // users.
        if (situation == QLatin1String("taken away"))
            f.context().year().cont1().run(QStringLiteral("UPDATE Tutilisateurs SET %1 = 0").arg(QLatin1String(op.rightColumn)));
        // Taken after the situation is set up, so the update of the users table does not count as
        // something the operation wrote.
        const auto before = written(f, elsewhere.path());
        f.prompter().clear();

        const QString told = op.run(f, elsewhere.path());
        if (situation == QLatin1String("held")) {
            QVERIFY2(told != sharedtexts::kDenied, op.name);
            QVERIFY2(written(f, elsewhere.path()) != before, op.name);
            return;
        }
        QCOMPARE(told, sharedtexts::kDenied);
        QVERIFY2(written(f, elsewhere.path()) == before, op.name);
    }
};

QALVOR_TEST(YearRightsTest)
#include "yearrights_test.moc"
