/*
 * Runs the archive operations on a folder of school year databases and compares what they leave
 * behind: file bytes, year list rows, session panels and the messages shown. Viewing copies
 * R2010-2011.mdb to 2010-2011.mdb, erasing moves it to 2010-2011_1.txt, restoring brings it back
 * as an R file, and clearing keeps a stamped pair of copies before emptying the working year. The
 * refusal tests follow one order: build the fixture, damage it, take a snapshot, call the
 * operation, then compare with the snapshot. Expected names, dates and stamps rest on the
 * fixture's clock reading 2012-10-01 10:30:15.
 */
#include "archivesfixture.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/sharedtexts.h"
#include "core/userstorage.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "support/testregistry.h"
#include "years/archivelists.h"
#include "years/erasedyears.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"
#include "years/yearstexts.h"
#include "years/yearview.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <algorithm>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;
using Icon = Prompter::Icon;

namespace {

// The tests also spell this year out in file names such as R2010-2011.mdb and 2010-2011_1.txt, so
// a change of the constant has to be carried into those strings.
const QString kArchived = QStringLiteral("2010-2011");
const QString kOther = QStringLiteral("2011-2012");

// The year written inside the database, which need not agree with the file's name: a year restored
// under another name keeps its old mark.
QString yearMark(const QString &path)
{
    // Opens the file by path, apart from the context's own connection, so the answer comes from
    // that file whatever year the session is on.
    return Database::open(path)->value("SELECT ann FROM Tseries").toString();
}

// The year being viewed, as the session shows it.
QStringList viewed(AppContext &context)
{
    // The order matters to the callers, which compare the whole list: start year, year panel, then
    // the kind of year (archive or in use).
    const Session &s = context.session();
    return {s.startYear(), s.panel(Session::Year), s.panel(Session::YearKind)};
}

// Withdraws the right behind the session's back: the user stays logged in and only the database
// changes. A denial afterwards shows that the operation does not rely on what was true at login.
void takeArchivesRight(ArchivesFixture &f)
{
    // There is no WHERE clause, so the right goes for every user and the helper need not know who
    // is logged in.
    f.context().year().cont1().run("UPDATE Tutilisateurs SET Arc = 0");
}

// Leaves the year list present but unreadable, which is a different case from a missing file. A
// failed QVERIFY here returns from this helper alone; the calling test goes on, though it is
// marked as failed.
void breakYearList(ArchivesFixture &f)
{
    // The file object is local, so its destructor closes it and writes out the bytes before the
    // caller runs its operation.
    QFile list(f.file(yearfiles::kYearList));
    QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The list is truncated first, so nothing of the old database remains: the file is 4096
    // letters and holds no valid header.
    list.write(QByteArray(4096, 'x'));
}

} // namespace

// Every test function builds its own ArchivesFixture, so nothing done to one folder reaches the
// next test or the next data row. Qt Test runs a function once for each row of the function of the
// same name ending in _data.
class YearOperationsTest : public QObject {
    Q_OBJECT
private slots:
    // The page's lists: live years in the year list's order, the archived ones apart, erased years
    // nowhere, the year in use where data is brought to.
    void listsFollowTheYearList()
    {
        // The fields are year, in use, erased. The second 2009-2010 row is both in use and erased:
        // it must appear in no list and must not be taken for the year in use, so the erased mark
        // outweighs the other.
        const QList<YearListRow> rows = {{"2010-2011", "0", "0"}, {"2012-2013", "1", "0"}, {"2009-2010", "0", "1"},
                                         {"2009-2010", "1", "1"}, {"2011-2012", "0", "0"}};
        const ArchiveLists lists = archiveListsOf(rows);
        // Five rows give three live years: both 2009-2010 rows drop out, and the rest keep the
        // order of the rows, which here is not the order of the years.
        QCOMPARE(lists.liveYears, QStringList({"2010-2011", "2012-2013", "2011-2012"}));
        // The live years less 2012-2013, which is in use.
        QCOMPARE(lists.archivedYears, QStringList({"2010-2011", "2011-2012"}));
        QCOMPARE(lists.yearInUse, QStringLiteral("2012-2013"));
        // With the year in use as the only row, there is nothing archived and the list is empty.
        QCOMPARE(archiveListsOf({{"2012-2013", "1", "0"}}).archivedYears, QStringList());
    }

    // An archived year is viewed through a fresh copy of its archived database; the year in use
    // through its own, with no copy.
    void viewingAnArchivedYearAndComingBack()
    {
        ArchivesFixture f;
        // Taken before the first view, as the reference for both the working copy and the archived
        // file through the rest of the test.
        const QByteArray archived = test::bytesOf(f.file("R2010-2011.mdb"));
        QVERIFY(viewYear(f.context(), kArchived));
        QCOMPARE(viewed(f.context()), QStringList({kArchived, kArchived, sharedtexts::kYearKindArchive}));
        // The copy takes the plain year name while the archived database keeps its R prefix, so
        // the two stand side by side in the folder.
        QCOMPARE(test::bytesOf(f.file("2010-2011.mdb")), archived);
        QCOMPARE(f.prompter().last().text, texts::kViewDonePrefix + leftToRight(kArchived) + texts::kViewDoneSuffix);
        QCOMPARE(f.prompter().last().icon, Icon::Information);
        // The context's connection has moved to the copy, so the update that follows lands there
        // and not in the year in use.
        QCOMPARE(f.context().year().cont1().value("SELECT ann FROM Tseries").toString(), kArchived);

        // Work done on the copy stays with it when the office moves on to another archived year.
        f.context().year().cont1().run("UPDATE Tseries SET eco = 'written while viewed'");
        QVERIFY(viewYear(f.context(), kOther));
        QCOMPARE(viewed(f.context()), QStringList({kOther, kOther, sharedtexts::kYearKindArchive}));
        // Read through a new connection to the file, which proves that the change reached the disk
        // when the view moved on.
        QCOMPARE(Database::open(f.file("2010-2011.mdb"))->value("SELECT eco FROM Tseries").toString(),
                 QStringLiteral("written while viewed"));
        // The update went to 2010-2011.mdb alone; the archived file has not changed by a byte.
        QCOMPARE(test::bytesOf(f.file("R2010-2011.mdb")), archived);

        // Taken before coming back, because a return that copied R-style over the year in use
        // would destroy live work.
        const QByteArray inUse = test::bytesOf(f.file("2012-2013.mdb"));
        QVERIFY(viewYear(f.context(), f.year()));
        QCOMPARE(viewed(f.context()), QStringList({f.year(), f.year(), sharedtexts::kYearKindInUse}));
        QCOMPARE(test::bytesOf(f.file("2012-2013.mdb")), inUse);
        // The record of work in progress must be gone once an operation has ended, otherwise the
        // next start would find work to finish.
        QVERIFY(!QFile::exists(f.file(".qalvor-pending")));

        // Viewing it again copies afresh.
        QVERIFY(viewYear(f.context(), kArchived));
        // The equality also means that the text written into the first copy is lost: a new view
        // replaces the old working copy.
        QCOMPARE(test::bytesOf(f.file("2010-2011.mdb")), archived);
    }

    // Each refusal shows its message and changes nothing: no panel, no file.
    void viewRefusals_data()
    {
        // An empty damage leaves the folder as the fixture made it. The icon is stored as an int
        // and compared as one.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("nothing chosen") << QString() << QString() << texts::kChooseYearToView << int(Icon::Error);
        QTest::newRow("the working year") << "2012-2013" << QString()
                                          << texts::kAlreadyWorkingOn + leftToRight("2012-2013") << int(Icon::Error);
        QTest::newRow("archived file missing") << kArchived << "missing" << texts::kYearFileMissing << int(Icon::Warning);
        // A year unknown to the list gets the same answer as a listed year whose file is gone.
        QTest::newRow("not in the list, no file") << "2008-2009" << QString() << texts::kYearFileMissing << int(Icon::Warning);
        QTest::newRow("copy fails") << kArchived << "folder" << texts::kViewFailed.arg(leftToRight(kArchived))
                                    << int(Icon::Error);
        QTest::newRow("year list unreadable") << kArchived << "list"
                                              << texts::kYearListUnreadable.arg(leftToRight("ANNEES.mdb")) << int(Icon::Error);
    }
    void viewRefusals()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, damage);
        QFETCH(QString, message);
        QFETCH(int, icon);
        ArchivesFixture f;
        if (damage == QLatin1String("missing"))
            QFile::remove(f.file("R2010-2011.mdb"));
        // A folder with the archived file's name gets past the test for a missing file, yet cannot
        // be copied as a file. That is how the failed copy is reached without touching disk
        // permissions.
        if (damage == QLatin1String("folder")) {
            QFile::remove(f.file("R2010-2011.mdb"));
            QDir().mkdir(f.file("R2010-2011.mdb"));
        }
        // The archived file is still there in this case, so the refusal can come from the list
        // alone.
        if (damage == QLatin1String("list"))
            breakYearList(f);
        // Both snapshots are taken after the damage, so the damage belongs to the expected state
        // and only what viewYear does can make a difference.
        const QStringList before = viewed(f.context());
        const auto files = f.files();
        QVERIFY(!viewYear(f.context(), chosen));
        // Only the start of the message is compared, which leaves room for details after it.
        QVERIFY2(f.prompter().last().text.startsWith(message), qPrintable(f.prompter().last().text));
        QCOMPARE(int(f.prompter().last().icon), icon);
        QCOMPARE(viewed(f.context()), before);
        QCOMPARE(f.files(), files);
    }

    // Erasing moves the archived database to the erased year's file, byte for byte, and the year
    // list records it; restoring it under its own name brings back the same bytes and rows.
    void eraseThenRestoreUnderTheSameName()
    {
        ArchivesFixture f;
        const QByteArray archived = test::bytesOf(f.file("R2010-2011.mdb"));
        const QByteArray cards = test::bytesOf(f.file("C2010-2011.mdb"));
        QCOMPARE(eraseYear(f.context(), kArchived), Erasure::Erased);
        // The confirmation is the first thing shown and the outcome the last, so the two checks
        // together also fix their order.
        QCOMPARE(f.prompter().shown.first().text, texts::kConfirmEraseQuestion);
        QCOMPARE(f.prompter().shown.first().caption, Prompter::kMainCaption);
        QCOMPARE(f.prompter().last().text, texts::kEraseDonePrefix + leftToRight(kArchived) + texts::kEraseDoneSuffix);
        // The year's row stays in its place with its erased mark set. The last entry is the record
        // of the erasure: number 1, the year, and the file name without its extension, made of
        // year and number.
        QCOMPARE(f.yearListState(), QStringList({"2012-2013|1|0", "2010-2011|0|1", "2011-2012|0|0", "1|2010-2011|2010-2011_1"}));
        QVERIFY(!QFile::exists(f.file("R2010-2011.mdb")));
        QCOMPARE(test::bytesOf(f.file("2010-2011_1.txt")), archived);
        // An erasure leaves the cards database where it is; only the R file moves.
        QCOMPARE(test::bytesOf(f.file("C2010-2011.mdb")), cards);
        const auto erased = listErasedYears(f.context());
        QVERIFY(erased && erased->size() == 1);
        // Date and time come from the fixture's clock. They are stored year first and shown day
        // first, so 2012-10-01 becomes 01/10/2012.
        QCOMPARE(erased->first().date, QStringLiteral("2012-10-01"));
        QCOMPARE(erased->first().time, QStringLiteral("10:30:15"));
        QCOMPARE(shownDate(erased->first()), QStringLiteral("01/10/2012"));

        // The arguments are the erasure's name, the year it was, and the name to give it. Here the
        // last two agree.
        QVERIFY(unerase(f.context(), "2010-2011_1", kArchived, kArchived));
        // The erased mark is back to 0 and the record of the erasure is gone, so the list reads as
        // it did before the erasure.
        QCOMPARE(f.yearListState(), QStringList({"2012-2013|1|0", "2010-2011|0|0", "2011-2012|0|0"}));
        QCOMPARE(test::bytesOf(f.file("R2010-2011.mdb")), archived);
        QVERIFY(!QFile::exists(f.file("2010-2011_1.txt")));
        QCOMPARE(test::bytesOf(f.file("C2010-2011.mdb")), cards);

        // The next erasure gets the next number, never one used before.
        QCOMPARE(eraseYear(f.context(), kArchived), Erasure::Erased);
        // The record of erasure 1 left the list with the restoration, yet this file is number 2:
        // the number cannot be worked out from the records still present.
        QVERIFY(QFile::exists(f.file("2010-2011_2.txt")));
        QVERIFY(!QFile::exists(f.file(".qalvor-pending")));
    }

    // The outcome column separates YearInUse from the plain Refused, as the caller gets a
    // different value for the year in use.
    void eraseRefusals_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("outcome");
        QTest::newRow("nothing chosen") << QString() << QString() << texts::kChooseYearToErase << int(Icon::Error)
                                        << int(Erasure::Refused);
        // When the answer is no, nothing follows the question, so the question itself is the last
        // message and its icon is the one compared.
        QTest::newRow("answered no") << kArchived << "no" << texts::kConfirmEraseQuestion << int(Icon::Information)
                                     << int(Erasure::Refused);
        QTest::newRow("being viewed") << kArchived << "viewing" << texts::kYearBeingViewed << int(Icon::Information)
                                      << int(Erasure::Refused);
        // An archived year is put on view first, so that 2012-2013 is in use without being the
        // year viewed. That keeps this refusal apart from the one in the row above.
        QTest::newRow("in use") << "2012-2013" << "viewing" << texts::kYearInUse << int(Icon::Information)
                                << int(Erasure::YearInUse);
        QTest::newRow("archived file missing") << kArchived << "missing" << texts::kYearFileMissing << int(Icon::Warning)
                                               << int(Erasure::Refused);
        QTest::newRow("already erased") << "2009-2010" << QString() << texts::kYearFileMissing << int(Icon::Warning)
                                        << int(Erasure::Refused);
        // The first erasure in a fresh folder gets number 1, so the name it will want is known
        // beforehand and can be occupied.
        QTest::newRow("erased file name taken") << kArchived << "taken" << texts::kFileTaken.arg(leftToRight("2010-2011_1.txt"))
                                                << int(Icon::Error) << int(Erasure::Refused);
        QTest::newRow("right taken away") << kArchived << "right" << texts::kDenied << int(Icon::Error) << int(Erasure::Refused);
        QTest::newRow("logged out") << kArchived << "logout" << texts::kDenied << int(Icon::Error) << int(Erasure::Refused);
        QTest::newRow("year list unreadable") << kArchived << "list" << texts::kYearListUnreadable.arg(leftToRight("ANNEES.mdb"))
                                              << int(Icon::Error) << int(Erasure::Refused);
    }
    // Applies one situation, then checks the return value, the last message, its icon and the
    // files of the folder. An empty situation changes nothing beforehand.
    void eraseRefusals()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, situation);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(int, outcome);
        ArchivesFixture f;
        // A successful view adds its own message and its working copy, which is why the messages
        // are read from the end and the files are listed only afterwards.
        if (situation == QLatin1String("viewing"))
            QVERIFY(viewYear(f.context(), kArchived));
        if (situation == QLatin1String("missing"))
            QFile::remove(f.file("R2010-2011.mdb"));
        if (situation == QLatin1String("taken"))
            QFile::copy(f.file("R2011-2012.mdb"), f.file("2010-2011_1.txt"));
        if (situation == QLatin1String("right"))
            takeArchivesRight(f);
        if (situation == QLatin1String("logout"))
            f.context().session().logOut();
        if (situation == QLatin1String("list"))
            breakYearList(f);
        if (situation == QLatin1String("no"))
            f.prompter().yesNoAnswers = {false};
        // Listed after the situation is set up, so a removed, added or broken file counts as the
        // starting point.
        const auto files = f.files();
        QCOMPARE(int(eraseYear(f.context(), chosen)), outcome);
        QVERIFY2(f.prompter().last().text.startsWith(message), qPrintable(f.prompter().last().text));
        QCOMPARE(int(f.prompter().last().icon), icon);
        QCOMPARE(f.files(), files);
        // A refusal is told before any question: the office is asked only about an erase that can be done.
        const bool asked = std::any_of(f.prompter().shown.cbegin(), f.prompter().shown.cend(),
                                       [](const ScriptedPrompter::Shown &s) { return s.kind == ScriptedPrompter::Kind::YesNo; });
        // Of all the rows, only the one answered no may have met a yes or no question.
        QCOMPARE(asked, situation == QLatin1String("no"));
    }

    // Under another name the year comes back as a new archived row with its cards; a name whose
    // rows are all erased is brought back rather than added.
    void restoringUnderOtherNames()
    {
        // Three archived years, so that two can be erased while 2011-2012 stays live as a row that
        // must not change.
        ArchivesFixture f({kArchived, kOther, "2013-2014"});
        QCOMPARE(eraseYear(f.context(), kArchived), Erasure::Erased);
        // The numbers run across years, not within each: this second erasure becomes 2013-2014_2.
        QCOMPARE(eraseYear(f.context(), "2013-2014"), Erasure::Erased);
        const QByteArray cards = test::bytesOf(f.file("C2010-2011.mdb"));
        // With its cards database removed, 2013-2014 later comes back with no cards to bring
        // along.
        QVERIFY(QFile::remove(f.file("C2013-2014.mdb")));

        QVERIFY(unerase(f.context(), "2010-2011_1", kArchived, "2014-2015"));
        // The new row is added at the end, 2010-2011 keeps its erased mark, and only the record of
        // erasure 2 remains.
        QCOMPARE(f.yearListState(), QStringList({"2012-2013|1|0", "2010-2011|0|1", "2011-2012|0|0", "2013-2014|0|1",
                                                 "2014-2015|0|0", "2|2013-2014|2013-2014_2"}));
        // The file has a new name but its contents are those of the erased year, mark included.
        QCOMPARE(yearMark(f.file("R2014-2015.mdb")), kArchived);
        // The cards are copied, not moved: C2010-2011.mdb is still there for the check at the end
        // of the test.
        QCOMPARE(test::bytesOf(f.file("C2014-2015.mdb")), cards);

        QVERIFY(unerase(f.context(), "2013-2014_2", "2013-2014", kArchived));
        // The only row of 2010-2011 was an erased one, so its mark is cleared in place and the
        // list stays at five rows. The row of 2013-2014 remains erased, as it came back under
        // another name.
        QCOMPARE(f.yearListState(), QStringList({"2012-2013|1|0", "2010-2011|0|0", "2011-2012|0|0", "2013-2014|0|1",
                                                 "2014-2015|0|0"}));
        QCOMPARE(yearMark(f.file("R2010-2011.mdb")), QStringLiteral("2013-2014"));
        // The year had no cards database of its own: the one of the name it takes stays.
        QCOMPARE(test::bytesOf(f.file("C2010-2011.mdb")), cards);
        // Feeds the real list through the function that fills the page: the name brought back and
        // the name added both count as archived, and the erased 2013-2014 does not.
        QCOMPARE(archiveListsOf(readYearList(f.folder())).archivedYears, QStringList({kArchived, kOther, "2014-2015"}));
    }

    // Each row starts from a folder where 2010-2011 is already erased, which is why its own name
    // is free to take while those of 2011-2012 and 2012-2013 are not.
    void restoreRefusals_data()
    {
        QTest::addColumn<QString>("erasure");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing chosen") << "2010-2011_1" << QString() << kArchived << QString() << texts::kChooseErasedYear;
        QTest::newRow("no name") << "2010-2011_1" << kArchived << QString() << QString() << texts::kChooseNewName;
        QTest::newRow("answered no") << "2010-2011_1" << kArchived << kArchived << "no" << texts::kConfirmUnerase;
        QTest::newRow("name of an archived year") << "2010-2011_1" << kArchived << kOther << QString() << texts::kNameTaken;
        QTest::newRow("name of the year in use") << "2010-2011_1" << kArchived << "2012-2013" << QString() << texts::kNameTaken;
        QTest::newRow("erased file gone") << "2010-2011_1" << kArchived << kArchived << "gone" << texts::kErasedFileMissing;
        // Number 7 was never given out, so there is neither a record nor a file; the answer is the
        // same as for a file that has gone.
        QTest::newRow("no such erasure") << "2010-2011_7" << kArchived << kArchived << QString() << texts::kErasedFileMissing;
        // No row of the list uses 2014-2015, so the name looks free; the file already on disk is
        // what stops the restoration from overwriting it.
        QTest::newRow("archived file of the name there")
            << "2010-2011_1" << kArchived << "2014-2015" << "orphan" << texts::kFileTaken.arg(leftToRight("R2014-2015.mdb"));
        QTest::newRow("cards of the name there")
            << "2010-2011_1" << kArchived << "2014-2015" << "cards" << texts::kFileTaken.arg(leftToRight("C2014-2015.mdb"));
        QTest::newRow("right taken away") << "2010-2011_1" << kArchived << kArchived << "right" << texts::kDenied;
    }
    void restoreRefusals()
    {
        QFETCH(QString, erasure);
        QFETCH(QString, year);
        QFETCH(QString, name);
        QFETCH(QString, situation);
        QFETCH(QString, message);
        ArchivesFixture f;
        // The erasure has to come before the situations: it needs the archives right and a yes to
        // its own question, both of which are withdrawn below.
        QCOMPARE(eraseYear(f.context(), kArchived), Erasure::Erased);
        if (situation == QLatin1String("gone"))
            QFile::remove(f.file("2010-2011_1.txt"));
        if (situation == QLatin1String("orphan"))
            QFile::copy(f.file("R2011-2012.mdb"), f.file("R2014-2015.mdb"));
        if (situation == QLatin1String("cards"))
            QFile::copy(f.file("C2011-2012.mdb"), f.file("C2014-2015.mdb"));
        if (situation == QLatin1String("right"))
            takeArchivesRight(f);
        if (situation == QLatin1String("no"))
            f.prompter().yesNoAnswers = {false};
        // The year list is compared as rows as well as through the files, so a failure shows which
        // row changed.
        const QStringList state = f.yearListState();
        const auto files = f.files();
        QVERIFY(!unerase(f.context(), erasure, year, name));
        QCOMPARE(f.prompter().last().text, message);
        // The unanswered wish is a question with an information icon; every other row of the table
        // ends in an error.
        QCOMPARE(f.prompter().last().icon, situation == QLatin1String("no") ? Icon::Information : Icon::Error);
        QCOMPARE(f.yearListState(), state);
        QCOMPARE(f.files(), files);
    }

    // The list of erased years refuses while an archived year is viewed; it is sorted by year.
    void erasedYearsList()
    {
        // 2011-2012 is erased first and gets number 1, 2010-2011 gets number 2. The expected order
        // is therefore 2 then 1, which a list in order of erasure would fail.
        ArchivesFixture f({kOther, kArchived});
        QCOMPARE(eraseYear(f.context(), kOther), Erasure::Erased);
        QCOMPARE(eraseYear(f.context(), kArchived), Erasure::Erased);
        const auto rows = listErasedYears(f.context());
        QVERIFY(rows);
        QCOMPARE(rows->size(), 2);
        QCOMPARE(rows->at(0).name, QStringLiteral("2010-2011_2"));
        QCOMPARE(rows->at(1).name, QStringLiteral("2011-2012_1"));
        QCOMPARE(calendarNames(f.context()).first(), QStringLiteral("2011-2012"));

        // Only the panel is set and no year is really opened, so the refusal must follow from the
        // panel's value.
        f.context().session().setPanel(Session::YearKind, sharedtexts::kYearKindArchive);
        QVERIFY(!listErasedYears(f.context()));
        QCOMPARE(f.prompter().last().text, texts::kArchiveMode);
    }

    // Clearing keeps the year's two databases byte for byte under the stamp, then the year goes on
    // empty with its users (who still log in), the counters that keep serials and receipts unique, and
    // its name, institution and percent.
    void clearingKeepsACopyAndTheUsers()
    {
        ArchivesFixture f;
        // Values unlike one another, so that a counter lost or swapped in the move to the empty
        // database shows in the comparison below.
        f.context().year().cont1().run("UPDATE Tseries SET num = 41, mtr = 7, nes = 1000003, rec = 88, ord = 120, dat = '2012-09-16', "
                                       "dtf = '2013-06-30', eco = 'مدرسة الغد', pou = '12.5'");
        f.context().year().cont1().run("INSERT INTO Tclasses (cla, num, act) VALUES ('قسم 1', 1, '1')");
        // A second user besides the one logged in, so that keeping only the current user would not
        // pass.
        f.context().year().cont1().run("INSERT INTO Tutilisateurs (uti, mot, Dir, par, cla, etu, pro, cai, com, Arc) "
                                       "VALUES ('second', 'hash', 0, 0, 0, 0, 0, 0, 0, 1)");
        // Closed before the files are read, so that the reference bytes include the three changes
        // above.
        f.context().year().close();
        const QByteArray year = test::bytesOf(f.file("2012-2013.mdb"));
        const QByteArray cards = test::bytesOf(f.file("C2012-2013.mdb"));
        const QStringList users = userNames(*Database::open(f.file("2012-2013.mdb")));

        QVERIFY(clearWorkingYear(f.context()));
        // Day, month, year, hour, minute and second of the clock, without leading zeros: 1 October
        // gives 1-10, not 01-10.
        const QString stamp = QStringLiteral("1-10-2012-10-30-15");
        QCOMPARE(f.prompter().shown.first().text, texts::kConfirmClear);
        QCOMPARE(f.prompter().shown.first().caption, Prompter::kMainCaption);
        QCOMPARE(f.prompter().last().text, texts::kClearDonePrefix + leftToRight(stamp));
        QCOMPARE(f.prompter().last().icon, Icon::None);
        QCOMPARE(f.prompter().last().caption, Prompter::kCaption);
        QCOMPARE(test::bytesOf(f.file(stamp + ".mdb")), year);
        QCOMPARE(test::bytesOf(f.file("C" + stamp + ".mdb")), cards);
        // The working cards database is now the template's, byte for byte; the old cards live on
        // only under the stamp.
        QCOMPARE(test::bytesOf(f.file("C2012-2013.mdb")), test::bytesOf(f.file("AAC.mdb")));

        // Fetched after the clear, so that the queries below read the emptied year.
        const Database &db = f.context().year().cont1();
        QCOMPARE(db.value("SELECT count(*) FROM Tclasses").toInt(), 0);
        // The same year of the same institution, its start date to be confirmed before the pages open,
        // its own days kept to be proposed.
        QCOMPARE(db.value("SELECT eco || '|' || ann || '|' || pou || '|' || dat FROM Tseries").toString(),
                 QStringLiteral("مدرسة الغد|2012-2013|12.5|Rien"));
        // The old start day, 2012-09-16, has moved from dat to rsv, while the end day stays in
        // dtf.
        QCOMPARE(db.value("SELECT rsv || '|' || dtf FROM Tseries").toString(), QStringLiteral("2012-09-16|2013-06-30"));
        // Joining with || gives NULL if any part is NULL, so a single missing counter fails the
        // whole comparison.
        QCOMPARE(db.value("SELECT num || ',' || mtr || ',' || nes || ',' || rec || ',' || ord FROM Tseries").toString(),
                 QStringLiteral("41,7,1000003,88,120"));
        QCOMPARE(userNames(db), users);
        // Names alone would not show that the passwords came across; this checks that the user's
        // old password still matches.
        QVERIFY(userMatching(db, test::TestFolder::kUser, test::TestFolder::kPassword));
        QCOMPARE(f.yearListState(), QStringList({"2012-2013|1|0", "2010-2011|0|0", "2011-2012|0|0"}));
        QVERIFY(!QFile::exists(f.file(".qalvor-pending")));
    }

    // While an archived year is viewed, its working copy is what is cleared; its archived database
    // stays as it was.
    void clearingAViewedYear()
    {
        ArchivesFixture f;
        QVERIFY(viewYear(f.context(), kArchived));
        const QByteArray archived = test::bytesOf(f.file("R2010-2011.mdb"));
        const QByteArray inUse = test::bytesOf(f.file("2012-2013.mdb"));
        QVERIFY(clearWorkingYear(f.context()));
        // The working copy was fresh and unwritten when it was cleared, so the copy kept under the
        // stamp equals the archived database.
        QCOMPARE(test::bytesOf(f.file("1-10-2012-10-30-15.mdb")), archived);
        QCOMPARE(test::bytesOf(f.file("R2010-2011.mdb")), archived);
        // The stamp and the emptying apply to the year on view; the year in use is not touched.
        QCOMPARE(test::bytesOf(f.file("2012-2013.mdb")), inUse);
        // The cleared copy goes on as the year it was, not as the template's year.
        QCOMPARE(yearMark(f.file("2010-2011.mdb")), kArchived);
    }

    void clearRefusals_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("answered no") << "no" << texts::kConfirmClear;
        QTest::newRow("right taken away") << "right" << texts::kDenied;
        // The clock stands still, so the stamp is known beforehand and a file of that name plays
        // the part of an earlier clear.
        QTest::newRow("cleared this very second") << "twice" << texts::kFileTaken.arg(leftToRight("1-10-2012-10-30-15.mdb"));
        QTest::newRow("template missing") << "template" << texts::kClearFailed.arg(leftToRight("2012-2013"));
        QTest::newRow("cards missing") << "cards" << texts::kYearFileMissing;
    }
    // Whatever stops the clear, the folder must end as it began, with no stamped copy left over.
    void clearRefusals()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        ArchivesFixture f;
        if (situation == QLatin1String("no"))
            f.prompter().yesNoAnswers = {false};
        if (situation == QLatin1String("right"))
            takeArchivesRight(f);
        // Only the name of this file matters, not what it contains.
        if (situation == QLatin1String("twice"))
            QFile::copy(f.file("AAI.mdb"), f.file("1-10-2012-10-30-15.mdb"));
        if (situation == QLatin1String("template"))
            QFile::remove(f.file("AAI.mdb"));
        if (situation == QLatin1String("cards"))
            QFile::remove(f.file("C2012-2013.mdb"));
        // Closed so that the files are listed at rest, and again after the call, since the attempt
        // may have opened the database anew.
        f.context().year().close();
        const auto files = f.files();
        QVERIFY(!clearWorkingYear(f.context()));
        QVERIFY2(f.prompter().last().text.startsWith(message), qPrintable(f.prompter().last().text));
        f.context().year().close();
        QCOMPARE(f.files(), files);
    }
};

// Enters the class in the test registry. The .moc include after it is needed because a class with
// Q_OBJECT is declared in a .cpp file.
QALVOR_TEST(YearOperationsTest)
#include "yearoperations_test.moc"
