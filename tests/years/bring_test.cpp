/*
 * Tests bringing classes, teachers and students from an archived year into the year in use, and
 * restoring deleted students and teachers. The database tests write rows straight into the year
 * files with plain SQL, call the functions under test through the fixture's context, then read the
 * files back and compare the texts the prompter recorded. A bring goes through a PickList: reset
 * fills it with what the receiving year holds, picking adds waiting rows, and the bring function
 * writes those and turns them into held ones. Since reading the source year changes the year at
 * work for a while, many tests also check that the working year is back afterwards.
 */
#include "archivesfixture.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "students/enrolment.h"
#include "students/identitystorage.h"
#include "students/studentrecord.h"
#include "support/testregistry.h"
#include "years/bringrecords.h"
#include "years/bringstudents.h"
#include "years/picklist.h"
#include "years/undelete.h"
#include "years/yearstexts.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;

namespace {

// The archived year the fixture is built with; rows are brought out of it.
const QString kSource = QStringLiteral("2011-2012");
// The year in use. The fixture chooses it without being given this constant, so the two must
// agree: workingYearIsBack and the file name in Bring::target both rest on it.
const QString kTarget = QStringLiteral("2012-2013");

// Runs the statements in list order on a connection of its own. The order matters: tests tell
// seeded rows from brought ones by the key aut, which grows with each insert.
void runAll(const QString &path, const QList<std::pair<QString, QVariantList>> &statements)
{
    const auto db = Database::open(path);
    for (const auto &[sql, values] : statements)
        db->run(sql, values);
}

// Telephone and address are built from the serial, so a row that arrives with another student's
// cells shows at once. The joining date 2011-10-01 differs from the 2012-10-01 expected after a
// bring, which tells a new date from a copied one.
std::pair<QString, QVariantList> student(const QString &cla, const QString &num, const QString &nom, const QString &ser,
                                         const QVariant &pho = QByteArrayLiteral("01"), const QString &sex = QString("ذكر"))
{
    return {QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, pho, sex, tel, adr, ser, dat, act) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, '2011-10-01', '1')"),
            {cla, num, nom, pho, sex, "tel-" + ser, "adr-" + ser, ser}};
}

// The state is passed as text and stored as given, so a test can also seed an odd value such as "1
// ". The fixed date 2011-09-01 lets a test see whether a brought teacher got a new one.
std::pair<QString, QVariantList> teacher(const QString &ser, const QString &nom, const QString &tel, const QString &act)
{
    return {QStringLiteral("INSERT INTO Tprofesseurs (ser, nom, tel, mat, dat, adr, act) VALUES (?, ?, ?, 'math', "
                           "'2011-09-01', 'adr', ?)"),
            {ser, nom, tel, act}};
}

// The number is fixed at 99, far from any key these small tables reach, so that a brought class
// whose number equals its key cannot have got it by copying.
std::pair<QString, QVariantList> schoolClass(const QString &cla, const QString &act = QStringLiteral("1"))
{
    return {QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES (?, 99, ?)"), {cla, act}};
}

// Gives each row as its cells joined by a bar, in the order the SQL asks for; without ORDER BY a
// test should expect one row or not depend on the order. NULL and empty text both come out as an
// empty cell, and a comparison in the SELECT reads as 1 or 0.
QStringList rowsOf(const QString &path, const QString &sql)
{
    const auto db = Database::open(path);
    QSqlQuery query = db->run(sql);
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int c = 0; c < query.record().count(); ++c)
            cells << query.value(c).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// A waiting row ends in "|+", a held one does not, so one string comparison covers content, order
// and state.
QStringList shownRows(const PickList &list)
{
    QStringList rows;
    for (const PickRow &row : list.rows())
        rows << row.cells.join(u'|') + (row.pending ? QStringLiteral("|+") : QString());
    return rows;
}

// Students made here share the number "1" and differ by name and serial. That is enough for
// picking, where the serial is the key, and the bring gives out numbers of its own.
students::storage::ListedStudent listed(const QString &nom, const QString &ser)
{
    return {0, QStringLiteral("1"), nom, ser, QString(), QString()};
}

// One fixture with the paths of both year files. The archived year and the year in use follow
// different file naming rules, hence the two helpers.
struct Bring {
    ArchivesFixture f{{kSource}};
    QString source() const { return f.file(yearfiles::archivedYearName(kSource)); }
    QString target() const { return f.file(yearfiles::yearDatabaseName(kTarget)); }
    // Checks both the session's start year and the year shown on its panel, since one could be put
    // back without the other. A failed QCOMPARE here leaves this helper alone: the calling test is
    // marked failed but runs on.
    void workingYearIsBack()
    {
        QCOMPARE(f.context().session().startYear(), kTarget);
        QCOMPARE(f.context().session().panel(Session::Year), kTarget);
    }
};

} // namespace

// Qt Test runs the private slots, and a slot with a matching _data slot runs once per row. Each
// test builds its own fixture or list, so none relies on what another left behind.
class BringTest : public QObject {
    Q_OBJECT
private slots:
    // Picking into a receiving list: a key the list holds is not picked again, a row is picked once,
    // and only a waiting row is taken back.
    void pickingRules_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("picks");
        // Row indexes, applied after all the picks and one after another, so each index refers to
        // the list as the previous take back left it.
        QTest::addColumn<QList<int>>("takeBacks");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("already present") << QStringList{"A"} << QStringList{"A"} << QList<int>{} << QStringList{"A"};
        QTest::newRow("picked twice") << QStringList{"A"} << QStringList{"B", "B"} << QList<int>{} << QStringList{"A", "B|+"};
        // Keys compare exactly: "a" differs from "A" by case and "A " by its trailing space, so
        // both are accepted as new rows.
        QTest::newRow("exact key") << QStringList{"A"} << QStringList{"a", "A "} << QList<int>{}
                                   << QStringList{"A", "a|+", "A |+"};
        // Before the take back the list is A, B, C; removing row 1 takes B away and C moves up
        // into its place.
        QTest::newRow("taken back") << QStringList{"A"} << QStringList{"B", "C"} << QList<int>{1}
                                    << QStringList{"A", "C|+"};
        // Row 0 is held and row 5 lies past the end: both requests are ignored and B, at row 1,
        // goes on waiting.
        QTest::newRow("present stays") << QStringList{"A"} << QStringList{"B"} << QList<int>{0, 5}
                                       << QStringList{"A", "B|+"};
        // The pick runs before the take back, so B stands at row 0 when it is taken back and the
        // list ends empty.
        QTest::newRow("picked after take back") << QStringList{} << QStringList{"B"} << QList<int>{0}
                                                << QStringList{};
    }
    void pickingRules()
    {
        QFETCH(QStringList, present);
        QFETCH(QStringList, picks);
        QFETCH(QList<int>, takeBacks);
        QFETCH(QStringList, rows);
        // The argument is the index of the cell that serves as key, here the only cell.
        PickList list(0);
        QList<QStringList> held;
        for (const QString &key : present)
            held << QStringList{key};
        list.reset(held);
        for (const QString &key : picks)
            list.pick({key});
        for (const int row : takeBacks)
            list.takeBack(row);
        QCOMPARE(shownRows(list), rows);
    }

    // Classes of both years, sorted; the waiting ones brought as new active classes numbered by their
    // own key, counted; a second confirm brings none. The working year is back after each step.
    void classesBrought()
    {
        Bring b;
        // The source classes are inserted out of order and 3AS is inactive, so the test sees both
        // the sorting and that an inactive class is offered too.
        runAll(b.source(), {schoolClass("2AS"), schoolClass("1AS"), schoolClass("3AS", "0")});
        runAll(b.target(), {schoolClass("1AS")});
        const auto shown = showClasses(b.f.context(), kSource, kTarget);
        QVERIFY(shown);
        b.workingYearIsBack();
        QCOMPARE(shown->first, QStringList({"1AS", "2AS", "3AS"}));
        QCOMPARE(shown->second, QStringList({"1AS"}));
        PickList list(0);
        list.reset({{"1AS"}});
        // All three shown classes are picked, but 1AS is already held, so two wait and the count
        // told is 2.
        for (const QString &name : shown->first)
            list.pick({name});
        bringClasses(b.f.context(), kSource, list);
        QCOMPARE(b.f.prompter().texts(), QStringList({texts::kConfirmBringClasses, texts::kBroughtPrefix + "2" + texts::kClassesBrought}));
        // The seeded number was 99, so num = aut reading 1 shows that the number comes from the
        // new row's key. 3AS was inactive in the source and arrives active.
        QCOMPARE(rowsOf(b.target(), "SELECT cla, num = aut, act FROM Tclasses WHERE cla <> '1AS' ORDER BY cla"),
                 QStringList({"2AS|1|1", "3AS|1|1"}));
        // Brought rows stop waiting. This is what makes the second confirm below harmless: it
        // still asks its question, then finds nothing to bring.
        QVERIFY(list.pendingRows().isEmpty());
        b.f.prompter().clear();
        bringClasses(b.f.context(), kSource, list);
        QCOMPARE(b.f.prompter().texts(), QStringList({texts::kConfirmBringClasses, texts::kNoClassBrought}));
        b.workingYearIsBack();
    }

    // Teachers are brought under their serial, active, joining today; the serial counter stays.
    void teachersBrought()
    {
        Bring b;
        runAll(b.source(), {teacher("0000007", "T7", "22", "0"), teacher("0000001", "T1", "11", "1")});
        // The same teacher is active in the source and inactive here. He still counts as held, so
        // he is neither brought again nor made active.
        runAll(b.target(), {teacher("0000001", "T1", "11", "0")});
        const QStringList counter = rowsOf(b.target(), "SELECT mtr FROM Tseries");
        const auto shown = showTeachers(b.f.context(), kSource, kTarget);
        QVERIFY(shown);
        QCOMPARE(shown->first.size(), 2);
        QCOMPARE(shown->first.first().ser, QStringLiteral("0000001"));
        PickList list(0);
        QList<QStringList> held;
        for (const auto &row : shown->second)
            held << teacherCells(row);
        list.reset(held);
        for (const auto &row : shown->first)
            list.pick(teacherCells(row));
        // Row 0 is the held teacher 0000001, whose pick was refused; row 1 is 0000007, the one
        // waiting.
        QCOMPARE(list.pendingRows(), QList<int>({1}));
        bringTeachers(b.f.context(), kSource, list);
        QCOMPARE(b.f.prompter().last().text, texts::kBroughtPrefix + "1" + texts::kTeachersBrought);
        // Seeded inactive with the date 2011-09-01, the teacher arrives active and dated
        // 2012-10-01, while name, telephone, subject and address are copied.
        QCOMPARE(rowsOf(b.target(), "SELECT ser, nom, tel, mat, dat, adr, act FROM Tprofesseurs WHERE ser = '0000007'"),
                 QStringList({"0000007|T7|22|math|2012-10-01|adr|1"}));
        // The teacher keeps the serial he had, so no new one may be drawn from the counter.
        QCOMPARE(rowsOf(b.target(), "SELECT mtr FROM Tseries"), counter);
        b.workingYearIsBack();
    }

    // Students take the numbers after the highest live number of the class, one each, with their
    // photographs byte for byte; the serial counter and the source year stay as they were.
    void studentsNumberedWithTheirPhotographs()
    {
        Bring b;
        // Multiplying by 7 runs through all 256 byte values before repeating, since 7 and 256
        // share no factor: 0, 7, 14, and 3 at index 37. Zero bytes therefore stand inside the
        // picture, and a copy that passed through text or stopped at a zero would differ.
        QByteArray picture(3000, '\0');
        for (int i = 0; i < picture.size(); ++i)
            picture[i] = char(i * 7);
        // The numbers do not follow the insertion order: sorted by number the students are S2, S3,
        // S1, and that is the order in which they receive new numbers. S3 has a null sex, to see
        // that a missing value does not stop the bring.
        runAll(b.source(), {student("1AS", "3", "S1", "0000101", picture), student("1AS", "1", "S2", "0000102"),
                            student("1AS", "2", "S3", "0000103", QByteArrayLiteral("x"), QString())});
        // The highest live number in 5AS is 11, so the first free one is 12. Each other row would
        // lead a wrong rule astray: "2" is above "11" as text, 1000009 belongs to a deleted
        // student, and 40 to another class.
        runAll(b.target(), {student("5AS", "11", "T1", "0000001"), student("5AS", "2", "T2", "0000002"),
                            student("5AS", "1000009", "Gone", "0000003"), student("6AS", "40", "Other", "0000004")});
        const QByteArray sourceBefore = test::bytesOf(b.source());
        const QStringList counter = rowsOf(b.target(), "SELECT num FROM Tseries");

        QVERIFY(showClasses(b.f.context(), kSource, kTarget));
        const auto sourceStudents = sourceClassStudents(b.f.context(), kSource, "1AS");
        QVERIFY(sourceStudents);
        QStringList numbers;
        for (const auto &s : *sourceStudents)
            numbers << s.num;
        QCOMPARE(numbers, QStringList({"1", "2", "3"}));
        const auto targetStudents = targetClassStudents(b.f.context(), kSource, kTarget, "5AS");
        QVERIFY(targetStudents);
        // T1 and T2; the deleted student and the one in 6AS are left out.
        QCOMPARE(targetStudents->size(), 2);
        b.workingYearIsBack();

        // Students are keyed by serial, not by number, since numbers repeat between years and
        // classes.
        PickList list(kStudentSerialCell);
        QList<QStringList> held;
        for (const auto &s : *targetStudents)
            held << studentCells(s);
        list.reset(held);
        for (const auto &s : *sourceStudents)
            pickStudent(b.f.context(), "5AS", list, s);
        bringStudents(b.f.context(), kSource, kTarget, "5AS", list);
        QCOMPARE(b.f.prompter().texts(), QStringList({texts::kConfirmBringStudents, texts::kBroughtPrefix + "3" + texts::kStudentsBrought}));
        // The four seeded rows hold the keys 1 to 4, so aut > 4 selects the brought ones. The two
        // bars in a row in the line of S3 are his missing sex.
        QCOMPARE(rowsOf(b.target(), "SELECT num, nom, ser, sex, tel, adr, dat, act FROM Tetudiants WHERE aut > 4 ORDER BY aut"),
                 QStringList({"12|S2|0000102|ذكر|tel-0000102|adr-0000102|2012-10-01|1",
                              "13|S3|0000103||tel-0000103|adr-0000103|2012-10-01|1",
                              "14|S1|0000101|ذكر|tel-0000101|adr-0000101|2012-10-01|1"}));
        const auto db = Database::open(b.target());
        // Photographs are compared as byte arrays, because rowsOf would turn them into text.
        QCOMPARE(db->value("SELECT pho FROM Tetudiants WHERE ser = '0000101'").toByteArray(), picture);
        QCOMPARE(db->value("SELECT pho FROM Tetudiants WHERE ser = '0000102'").toByteArray(), QByteArrayLiteral("01"));
        QCOMPARE(db->value("SELECT pho FROM Tetudiants WHERE ser = '0000103'").toByteArray(), QByteArrayLiteral("x"));
        QCOMPARE(rowsOf(b.target(), "SELECT num FROM Tseries"), counter);
        // Comparing the whole file catches any write to the source year, not just a changed
        // student.
        QCOMPARE(test::bytesOf(b.source()), sourceBefore);
        QVERIFY(list.pendingRows().isEmpty());
        // The list shows the number given in the receiving class: the last row is S1, who had 3 in
        // the source and now has 14.
        QCOMPARE(list.rows().last().cells.value(kStudentNumberCell), QStringLiteral("14"));
        b.workingYearIsBack();
    }

    // A waiting student whose serial the receiving year holds, here a deleted student of another
    // class, stops the bring there: the students above him are brought and counted, the rest wait.
    void aHeldSerialStopsTheBring()
    {
        Bring b;
        runAll(b.source(), {student("1AS", "1", "A", "0000201"), student("1AS", "2", "B", "0000202"),
                            student("1AS", "3", "C", "0000203")});
        // The held serial is stored as "202" and the incoming one is "0000202": they must be
        // matched by value, as a text comparison would let the duplicate in.
        runAll(b.target(), {student("2AS", "1000004", "B", "202")});
        QVERIFY(showClasses(b.f.context(), kSource, kTarget));
        b.f.prompter().clear();
        PickList list(kStudentSerialCell);
        // The first element has to name std::pair, as the type of the whole list is deduced from
        // it.
        for (const auto &[nom, ser] : {std::pair{"A", "0000201"}, {"B", "0000202"}, {"C", "0000203"}})
            pickStudent(b.f.context(), "5AS", list, listed(nom, ser));
        bringStudents(b.f.context(), kSource, kTarget, "5AS", list);
        // The question comes first, then the refusal naming the serial and the class that holds
        // it, then the count of those brought before the stop.
        QCOMPARE(b.f.prompter().texts(),
                 QStringList({texts::kConfirmBringStudents,
                              texts::kSerialHeld1 + leftToRight("0000202") + texts::kSerialHeld2 + "2AS" + texts::kSerialHeld3,
                              texts::kBroughtPrefix + "1" + texts::kStudentsBrought}));
        QCOMPARE(b.f.prompter().shown.at(1).icon, Prompter::Icon::Error);
        QCOMPARE(rowsOf(b.target(), "SELECT cla, num, ser FROM Tetudiants WHERE cla = '5AS'"), QStringList({"5AS|1|0000201"}));
        // A, at row 0, is brought and no longer waits. C's serial is free, yet he waits with B
        // because the bring ends at the first held serial.
        QCOMPARE(list.pendingRows(), QList<int>({1, 2}));
        b.workingYearIsBack();
    }

    // The refusals before anything is read or written.
    void bringRefusals()
    {
        Bring b;
        PickList list(kStudentSerialCell);
        // Without a class the pick is refused and adds nothing. The list is thus still empty for
        // the two brings below: the first is stopped by the missing source year, the second by
        // having no students.
        pickStudent(b.f.context(), QString(), list, listed("A", "1"));
        bringStudents(b.f.context(), QString(), kTarget, "5AS", list);
        bringStudents(b.f.context(), kSource, kTarget, "5AS", list);
        QVERIFY(!sourceClassStudents(b.f.context(), QString(), "1AS"));
        QVERIFY(!showClasses(b.f.context(), QString(), kTarget));
        // One text per call, in call order, with no confirm question among them: the refusals come
        // before the office is asked anything.
        QCOMPARE(b.f.prompter().texts(), QStringList({texts::kChooseTargetClass, texts::kChooseSourceYear, texts::kNoStudents,
                                                      texts::kChooseSourceYear, texts::kChooseSourceYear}));
        b.f.prompter().clear();
        // The year is named correctly but its file is gone, which is told as a warning, unlike the
        // error given for a file that cannot be read.
        QVERIFY(QFile::remove(b.source()));
        QVERIFY(!showTeachers(b.f.context(), kSource, kTarget));
        QCOMPARE(b.f.prompter().last().text, texts::kYearFileMissing);
        QCOMPARE(b.f.prompter().last().icon, Prompter::Icon::Warning);
        b.workingYearIsBack();
    }

    // A source year that cannot be read is told, and the year in use is the working year again.
    void anUnreadableSourceYear()
    {
        Bring b;
        QFile file(b.source());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file exists, so the check for a missing one passes, but it lacks the header of an
        // SQLite database and reading it fails.
        file.write(QByteArray(4096, 'x'));
        file.close();
        QVERIFY(!showClasses(b.f.context(), kSource, kTarget));
        QCOMPARE(b.f.prompter().last().icon, Prompter::Icon::Error);
        b.workingYearIsBack();
        QVERIFY(rowsOf(b.target(), "SELECT count(*) FROM Tclasses") == QStringList({"0"}));
    }

    // While an archived year is viewed, the shows, the class and teacher confirms and the lists of
    // deleted rows refuse, and nothing is written.
    void archiveModeRefusals()
    {
        Bring b;
        // Setting this panel text is all it takes for the calls below to refuse.
        b.f.context().session().setPanel(Session::YearKind, sharedtexts::kYearKindArchive);
        PickList classes(0);
        // Both lists hold a waiting row, so a refusal comes from the archive mode and not from
        // having nothing to bring.
        classes.pick({"9AS"});
        PickList teachersList(0);
        teachersList.pick({"0000009", "T", "", "", ""});
        QVERIFY(!showClasses(b.f.context(), kSource, kTarget));
        QVERIFY(!showTeachers(b.f.context(), kSource, kTarget));
        bringClasses(b.f.context(), kSource, classes);
        bringTeachers(b.f.context(), kSource, teachersList);
        QVERIFY(!listDeletedStudents(b.f.context()));
        QVERIFY(!listDeletedTeachers(b.f.context()));
        // Six calls, six identical texts: no confirm question is asked before the refusal.
        QCOMPARE(b.f.prompter().texts(), QStringList(6, texts::kArchiveMode));
        // UNION ALL keeps both counts; a plain UNION would merge the two equal zeros into one row.
        QCOMPARE(rowsOf(b.target(), "SELECT count(*) FROM Tclasses UNION ALL SELECT count(*) FROM Tprofesseurs"),
                 QStringList({"0", "0"}));
    }

    // A restored student takes one above the highest live number of his class; gaps are not filled,
    // numbers compare by value and deleted students do not count.
    void undeleteNumbering_data()
    {
        QTest::addColumn<QStringList>("numbers");
        QTest::addColumn<QString>("given");
        // The answer is 8 and not 3: the gap between 2 and 7 stays.
        QTest::newRow("after the highest") << QStringList{"1", "2", "7"} << "8";
        QTest::newRow("empty class") << QStringList{} << "1";
        // As text "9" is above "10" and the answer would be 10, a number already taken.
        QTest::newRow("by value") << QStringList{"9", "10"} << "11";
        // The live number 3 gives 4; counting the deleted 1000001 would give 1000002.
        QTest::newRow("deleted ones aside") << QStringList{"3", "1000001"} << "4";
    }
    void undeleteNumbering()
    {
        QFETCH(QStringList, numbers);
        QFETCH(QString, given);
        Bring b;
        // Back is the student to restore. Elsewhere, with number 30 in another class, must not
        // influence the number given.
        QList<std::pair<QString, QVariantList>> rows{student("4AS", "1000005", "Back", "0000500"),
                                                     student("7AS", "30", "Elsewhere", "0000501")};
        for (const QString &num : numbers)
            rows << student("4AS", num, "N" + num, "1" + num);
        // The marks and absences his deletion filed under his deleted number.
        rows << std::pair<QString, QVariantList>{"INSERT INTO Tnotes (cla, num, mat) VALUES ('4AS', '1000005', 'Maths')", {}}
             << std::pair<QString, QVariantList>{"INSERT INTO Tabsences (cla, num) VALUES ('4AS', '1000005')", {}};
        runAll(b.target(), rows);
        const auto deleted = listDeletedStudents(b.f.context());
        QVERIFY(deleted);
        // In the row with 1000001 two students are deleted; the check on the name Back below also
        // requires him to be listed first.
        const qint64 key = deleted->first().aut;
        QVERIFY(undeleteStudent(b.f.context(), key));
        QCOMPARE(rowsOf(b.target(), QString("SELECT num, cla, nom FROM Tetudiants WHERE aut = %1").arg(key)),
                 QStringList({given + "|4AS|Back"}));
        // Marks and absences are tied to a student by class and number, not by serial, so they
        // must move from 1000005 to the new number with him or they would no longer be his.
        QCOMPARE(rowsOf(b.target(), "SELECT num FROM Tnotes WHERE mat = 'Maths'"), QStringList({given}));
        QCOMPARE(rowsOf(b.target(), "SELECT num FROM Tabsences"), QStringList({given}));
        // A second restore of the same row writes nothing.
        QVERIFY(!undeleteStudent(b.f.context(), key));
        QCOMPARE(rowsOf(b.target(), QString("SELECT num FROM Tetudiants WHERE aut = %1").arg(key)), QStringList({given}));
    }

    // A student enrolled with his place and date of birth, deleted and restored, comes back with them:
    // the deletion files his identity row under his deleted number, out of his class's lists, and the
    // restore gives it his new number.
    void undeleteBringsTheIdentityBack()
    {
        Bring b;
        runAll(b.target(), {schoolClass("4AS"), student("4AS", "1", "First", "0000301")});
        YearDatabase &year = b.f.context().year();
        const auto serial = students::nextSerial(year).serial;
        QVERIFY(serial);
        const students::EnrolmentForm form{"4AS", "2", "Back", "ذكر", "0550", "88", "وهران", "01/02/2006",
                                           QDate(2012, 10, 1)};
        QCOMPARE(students::enrol(year, form, *serial, QByteArrayLiteral("01")), students::EnrolOutcome::Done);
        const auto enrolled = students::record::openStudent(year, *serial);
        QVERIFY(enrolled && enrolled->identity);
        QCOMPARE(students::record::deleteStudent(year, enrolled->row.aut).outcome, students::record::DeleteOutcome::Done);
        // First was inserted by plain SQL and has no identity row, so an empty list means that the
        // deletion took Back's row out of the class.
        QCOMPARE(students::storage::identityListOf(year, "4AS").size(), 0);

        // The newcomer takes the number 2 that the deletion freed. Without him Back would get 2
        // again, and an identity row left with its old number could not be told from one that
        // followed him.
        runAll(b.target(), {student("4AS", "2", "Newcomer", "0000302")});
        QVERIFY(undeleteStudent(b.f.context(), enrolled->row.aut));
        const auto restored = students::record::openStudent(year, *serial);
        QVERIFY(restored && restored->identity);
        QCOMPARE(restored->row.num, QStringLiteral("3"));
        QCOMPARE(restored->identity->liu, QStringLiteral("وهران"));
        QCOMPARE(restored->identity->dat, QStringLiteral("01/02/2006"));
        // The cards database is a separate file that repeats class and number. It must hold a
        // single row with the new number 3, neither the old one nor a second row.
        QCOMPARE(rowsOf(b.f.file(yearfiles::cardsDatabaseName(kTarget)), "SELECT ser, cla, num, nni FROM Tnni"),
                 QStringList{*serial + "|4AS|3|88"});
        const auto identities = students::storage::identityListOf(year, "4AS");
        QCOMPARE(identities.size(), 1);
        QCOMPARE(identities.first().num, QStringLiteral("3"));
    }

    // A student brought over from a past year has no identity row there: the first save of his record
    // gives him one with the place and date of birth typed.
    void aBroughtStudentGetsHisIdentityAtHisFirstSave()
    {
        Bring b;
        runAll(b.source(), {student("1AS", "1", "S1", "0000101")});
        runAll(b.target(), {schoolClass("5AS")});
        QVERIFY(showClasses(b.f.context(), kSource, kTarget));
        PickList list(kStudentSerialCell);
        pickStudent(b.f.context(), "5AS", list, listed("S1", "0000101"));
        bringStudents(b.f.context(), kSource, kTarget, "5AS", list);
        b.workingYearIsBack();

        YearDatabase &year = b.f.context().year();
        const auto brought = students::record::openStudent(year, "0000101");
        // He is found under the serial he had in the source year, but without an identity.
        QVERIFY(brought && !brought->identity);
        // The entry keeps the number the bring gave him, so the save adds the identity without
        // renumbering him.
        const students::record::RecordEntry entry{"5AS", brought->row.num, "S1", "ذكر", "0550", "88", "وهران",
                                                  "01/02/2006", QDate(2012, 10, 1), "01"};
        QCOMPARE(students::record::saveRecord(year, brought->row.aut, entry), students::record::SaveOutcome::Done);
        const auto saved = students::record::openStudent(year, "0000101");
        QVERIFY(saved && saved->identity);
        QCOMPARE(saved->identity->liu, QStringLiteral("وهران"));
        QCOMPARE(saved->identity->dat, QStringLiteral("01/02/2006"));
        // The first save also writes his row in the cards database, under the serial, class and
        // number of the year in use.
        QCOMPARE(rowsOf(b.f.file(yearfiles::cardsDatabaseName(kTarget)), "SELECT ser, cla, num, nni FROM Tnni"),
                 QStringList{"0000101|5AS|" + brought->row.num + "|88"});
    }

    // The deleted lists are sorted as the grids sort; a restore goes by the row's key, not its serial,
    // and asks for a choice first.
    void undeleteByKey()
    {
        Bring b;
        // The twins share a serial, so a restore by serial could not tell them apart. The state "1
        // " is not "0", so Odd is not among the deleted.
        runAll(b.target(), {teacher("0000009", "Active twin", "30", "1"), teacher("0000009", "Deleted twin", "100", "0"),
                            teacher("0000008", "Other", "9", "0"), teacher("0000010", "Odd", "x", "1 ")});
        const auto deleted = listDeletedTeachers(b.f.context());
        QVERIFY(deleted);
        QCOMPARE(deleted->size(), 2);
        // Other comes first, which makes the last entry, used below, the deleted twin.
        QCOMPARE(deleted->first().tel, QStringLiteral("9"));
        QVERIFY(!undeleteTeacher(b.f.context(), std::nullopt));
        QCOMPARE(b.f.prompter().last().text, texts::kChooseDeletedTeacher);
        // The single prepared answer is a no. The first restore uses it up and writes nothing; the
        // second, with none prepared, goes through.
        b.f.prompter().yesNoAnswers = {false};
        QVERIFY(!undeleteTeacher(b.f.context(), deleted->last().aut));
        QVERIFY(undeleteTeacher(b.f.context(), deleted->last().aut));
        // Sorted by key the rows stand in seeding order. One row has changed, the deleted twin;
        // the odd state keeps its trailing space.
        QCOMPARE(rowsOf(b.target(), "SELECT nom, act FROM Tprofesseurs ORDER BY aut"),
                 QStringList({"Active twin|1", "Deleted twin|1", "Other|0", "Odd|1 "}));
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it; without that include its meta-object would be missing and the slots could not run.
QALVOR_TEST(BringTest)
#include "bring_test.moc"
