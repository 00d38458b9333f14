/*
 * Exercises the student record against real year and cards databases: opening by typed serial,
 * choosing a class and number, saving, moving and deleting. The fixture builds two students with
 * rows attached in several tables, and the tests compare those tables as lines of text joined with
 * "|". Saves and deletions take the student's aut, while marks, absences and report cards follow
 * his class and number, so much of the checking is that these rows move together. Refused or
 * failing writes are checked by comparing a snapshot of the contents taken before with one taken
 * after.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "recordfixture.h"
#include "students/studentimport.h"
#include "students/studentrecord.h"
#include "students/studentstexts.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
namespace texts = qalvor::students::texts;
using namespace qalvor::students::record;
using qalvor::test::recordfixture::Student;
using qalvor::test::recordfixture::Year;

// QTest columns and QFETCH carry values in a QVariant, which needs the enum declared as a
// metatype.
Q_DECLARE_METATYPE(qalvor::students::record::SaveOutcome)

namespace {

// Ali, number 3 of class A with serial 0000123, with an identity row, two marks, an absence and a
// report card; Sara, number 4 of class A.
struct AliAndSara : Year {
    // These initializers run after the Year base is built and before the constructor body, so both
    // students exist when their rows are added. The values kept are the aut keys that saveRecord
    // and deleteStudent take.
    qint64 ali = student({"A", "3", "Ali", "0000123"});
    qint64 sara = student({"A", "4", "Sara", "0000124", "0551", "2012-10-01", texts::kGirl});

    // Identity rows and report cards start with class number 0, as in "0000124|A|4|0". A move
    // writes the real class number, so a test can tell a rewritten row from an untouched one.
    AliAndSara()
    {
        identity("0000123", "A", "3");
        identity("0000124", "A", "4");
        mark("A", "3", "math");
        mark("A", "3", "music");
        mark("A", "4", "math");
        absence("A", "3");
        reportCard("A", "3", "0000123");
        reportCard("A", "4", "0000124");
    }

    // Gives Ali's details under any class and number. With "A" and "3" he stays where he is;
    // anything else makes the save a move.
    RecordEntry entryOf(const QString &cla, const QString &num) const
    {
        return {cla, num, "Ali", texts::kBoy, "0550", "77", "Oran", "1.1.2005", QDate(2012, 10, 1), "01"};
    }
};

} // namespace

class StudentRecordTest : public QObject {
    Q_OBJECT

private slots:
    void opensByTypedSerial_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("opened"); // the name, empty when nothing opens
        QTest::newRow("without zeros") << "123" << "Ali";
        QTest::newRow("as stored") << "0000123" << "Ali";
        QTest::newRow("more zeros") << "000000123" << "Ali";
        // Here the stored serial is the short one: "9" is found from a typed "0000009", so zeros
        // are disregarded on both sides.
        QTest::newRow("stored without zeros") << "0000009" << "Imported";
        QTest::newRow("unknown") << "125" << "";
        QTest::newRow("deleted") << "0000130" << "";
        QTest::newRow("disabled class") << "0000131" << "";
        // Empty text opens nobody and does not fall back to some first student.
        QTest::newRow("empty") << "" << "";
    }
    void opensByTypedSerial()
    {
        QFETCH(QString, typed);
        QFETCH(QString, opened);
        AliAndSara year;
        year.student({"A", "9", "Imported", "9"});
        // A number of 1000000 or more marks a student as deleted, so 1000004 hides him although
        // his serial is still stored.
        year.student({"A", "1000004", "Deleted", "0000130"});
        year.student({"C", "1", "Disabled", "0000131", "0550", "2012-10-01", texts::kBoy, "0"});
        const auto student = openStudent(year.context->year(), typed);
        QCOMPARE(student ? student->row.nom : QString(), opened);
    }

    void openReadsTheIdentityRowWhenThereIsOne()
    {
        AliAndSara year;
        year.student({"B", "1", "Imported", "0000200"});
        const auto ali = openStudent(year.context->year(), "123");
        QVERIFY(ali && ali->identity);
        QCOMPARE(ali->identity->liu, QString("Oran"));
        QCOMPARE(ali->row.aut, year.ali);
        const auto imported = openStudent(year.context->year(), "200");
        // A missing identity row does not prevent opening; the record comes back with its identity
        // empty, and callers must test it before reading it.
        QVERIFY(imported && !imported->identity);
    }

    // The proposal is the highest live number plus one. Class B holds 1, 2, 5 and the deleted
    // 1000001, so it gives 5 + 1 = 6: the gap at 3 and 4 is not filled, and the deleted number
    // does not push the result to 1000002.
    void classChoiceProposesTheNextLiveNumber()
    {
        AliAndSara year;
        year.student({"B", "1", "x", "1"});
        year.student({"B", "2", "x", "2", "0", "2012-10-01", texts::kBoy, "0"});
        year.student({"B", "5", "x", "5"});
        year.student({"B", "1000001", "deleted", "6"});
        const ClassChoice b = chooseClass(year.context->year(), "B");
        QCOMPARE(b.proposedNumber, QString("6"));
        QCOMPARE(b.classNumber, std::optional<qint64>(year.classB));
        // With no live student in the class the numbering starts at 1.
        QCOMPARE(chooseClass(year.context->year(), "C").proposedNumber, QString("1"));
        // An unknown class is reported through an empty class number, not through an exception.
        QVERIFY(!chooseClass(year.context->year(), "Z").classNumber);
    }

    // Several rows break more than one rule at once, and the expected outcome names the check that
    // must come first. The class is checked before the number, and the number before the name and
    // sex.
    void saveChecksInOrder_data()
    {
        QTest::addColumn<QString>("cla");
        QTest::addColumn<QString>("num");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("sex");
        QTest::addColumn<SaveOutcome>("outcome");
        // Everything is blank here, yet the missing class is what gets reported.
        QTest::newRow("no class") << "" << "" << "" << "" << SaveOutcome::NoClass;
        QTest::newRow("no number") << "A" << "" << "" << "" << SaveOutcome::NoNumber;
        QTest::newRow("zero") << "A" << "0" << "Ali" << texts::kBoy << SaveOutcome::ZeroNumber;
        // The number is judged by value, so "00" is refused as zero just like "0".
        QTest::newRow("zeros") << "A" << "00" << "Ali" << texts::kBoy << SaveOutcome::ZeroNumber;
        // Live numbers end at 999999, because 1000000 is the first number given to deleted
        // students. The next row checks that the limit itself is accepted.
        QTest::newRow("seven digits") << "A" << "1000000" << "Ali" << texts::kBoy << SaveOutcome::NumberTooLarge;
        QTest::newRow("six digits") << "A" << "999999" << "Ali" << texts::kBoy << SaveOutcome::Done;
        QTest::newRow("no name") << "A" << "3" << "" << texts::kBoy << SaveOutcome::NoName;
        QTest::newRow("no sex") << "A" << "3" << "Ali" << "" << SaveOutcome::NoSex;
        QTest::newRow("unknown sex") << "A" << "3" << "Ali" << "?" << SaveOutcome::NoSex;
        QTest::newRow("taken") << "A" << "4" << "Ali" << texts::kBoy << SaveOutcome::NumberTaken;
        // "04" has the value 4, which Sara holds, so zeros in front cannot be used to give two
        // students one number.
        QTest::newRow("taken by value") << "A" << "04" << "Ali" << texts::kBoy << SaveOutcome::NumberTaken;
        QTest::newRow("unknown class") << "Z" << "3" << "Ali" << texts::kBoy << SaveOutcome::NoClass;
        // Ali already holds number 3; his own row must not count as a clash, or no record could be
        // saved without moving.
        QTest::newRow("unchanged") << "A" << "3" << "Ali" << texts::kBoy << SaveOutcome::Done;
    }
    void saveChecksInOrder()
    {
        QFETCH(QString, cla);
        QFETCH(QString, num);
        QFETCH(QString, nom);
        QFETCH(QString, sex);
        QFETCH(SaveOutcome, outcome);
        AliAndSara year;
        RecordEntry entry = year.entryOf(cla, num);
        entry.nom = nom;
        entry.sex = sex;
        const QStringList before = year.everything();
        QCOMPARE(saveRecord(year.context->year(), year.ali, entry), outcome);
        // A refused save must have written nothing in either database, so the contents are
        // compared with the snapshot.
        if (outcome != SaveOutcome::Done)
            QCOMPARE(year.everything(), before);
        // The message is empty exactly when the outcome is Done, so callers can show it whenever
        // it holds text.
        QCOMPARE(messageFor(outcome).isEmpty(), outcome == SaveOutcome::Done);
    }

    // One save updates the student's row and his identity row together. The serial is not part of
    // this entry; it is the link that finds the row in cards.Tnni.
    void saveWritesBothRows()
    {
        AliAndSara year;
        RecordEntry entry = year.entryOf("A", "3");
        entry.nom = "Ali Ben";
        entry.tel = "0661";
        entry.nni = "88";
        entry.liu = "Alger";
        // The first byte lies outside ASCII, so the comparison below would fail if the photo
        // passed through a text conversion.
        entry.photo = "\x89PNG bytes";
        QCOMPARE(saveRecord(year.context->year(), year.ali, entry), SaveOutcome::Done);
        const auto ali = openStudent(year.context->year(), "123");
        QVERIFY(ali && ali->identity);
        QCOMPARE(ali->row.nom, QString("Ali Ben"));
        QCOMPARE(ali->row.tel, QString("0661"));
        // The entry's nni is stored twice: in adr of the student's row and in nni of his identity
        // row, and the two must agree.
        QCOMPARE(ali->row.adr, QString("88"));
        QCOMPARE(ali->row.pho, QByteArray("\x89PNG bytes"));
        QCOMPARE(ali->identity->liu, QString("Alger"));
        QCOMPARE(year.db.value("SELECT nni FROM cards.Tnni WHERE ser = '0000123'").toString(), QString("88"));
        // Nothing moved: his rows stay under his class and number.
        QCOMPARE(year.marks(), QStringList({"A|3|math", "A|3|music", "A|4|math"}));
    }

    // Ali goes from A 3 to B 7, and his marks, absence, report card and identity must follow under
    // the new class and number. Sara's rows in the old class must stay as they were.
    void aMoveCarriesHisRowsAndFreesHisNumber()
    {
        AliAndSara year;
        QCOMPARE(saveRecord(year.context->year(), year.ali, year.entryOf("B", "7")), SaveOutcome::Done);
        const QString b = QString::number(year.classB);
        // Marks of subjects class B lacks move with him too.
        QCOMPARE(year.marks(), QStringList({"A|4|math", "B|7|math", "B|7|music"}));
        // The marks also carry the number of their class in nme, which must change along with cla.
        QCOMPARE(year.db.value("SELECT count(*) FROM Tnotes WHERE cla = 'B' AND nme = ?", {b}).toInt(), 2);
        QCOMPARE(year.absences(), QStringList({"B|7"}));
        QCOMPARE(year.reportCards(), QStringList({"A|4|0|0000124", "B|7|" + b + "|0000123"}));
        QCOMPARE(year.identities(), QStringList({"0000123|B|7|" + b, "0000124|A|4|0"}));

        // His old number is proposed again, and the student who gets it inherits nothing.
        QCOMPARE(chooseClass(year.context->year(), "A").proposedNumber, QString("5"));
        RecordEntry sara = year.entryOf("A", "3");
        sara.nom = "Sara";
        sara.sex = texts::kGirl;
        QCOMPARE(saveRecord(year.context->year(), year.sara, sara), SaveOutcome::Done);
        // Sara's single mark now stands under number 3. Had Ali's marks stayed behind, she would
        // show his music mark here as well.
        QCOMPARE(year.marks(), QStringList({"A|3|math", "B|7|math", "B|7|music"}));
        QCOMPARE(year.reportCards(), QStringList({"A|3|" + QString::number(year.classA) + "|0000124", "B|7|" + b + "|0000123"}));
        // With Sara on 3 the highest live number in class A is 3, so the proposal drops to 4.
        QCOMPARE(chooseClass(year.context->year(), "A").proposedNumber, QString("4"));
    }

    // "03" equals the stored 3 by value, so the save is no move and the marks keep "A|3" instead
    // of being refiled under "A|03".
    void aNumberTypedWithZerosIsTheSameNumber()
    {
        AliAndSara year;
        QCOMPARE(saveRecord(year.context->year(), year.ali, year.entryOf("A", "03")), SaveOutcome::Done);
        QCOMPARE(year.marks(), QStringList({"A|3|math", "A|3|music", "A|4|math"}));
    }

    // The number given is the largest of three: the counter nes, the first deletion number
    // 1000000, and the highest deleted number plus one. With the counter at 1000002 and 1000010
    // already stored, that is max(1000002, 1000000, 1000011) = 1000011.
    void deletionNumbers_data()
    {
        QTest::addColumn<qlonglong>("nes");
        QTest::addColumn<QString>("deletedBefore"); // the number of a student deleted before, or none
        QTest::addColumn<qlonglong>("given");
        QTest::newRow("counter") << 1000007LL << "" << 1000007LL;
        QTest::newRow("counter below the first") << 5LL << "" << 1000000LL;
        QTest::newRow("counter behind the deleted") << 1000002LL << "1000010" << 1000011LL;
        QTest::newRow("counter below, deleted stored") << 12LL << "1000000" << 1000001LL;
    }
    void deletionNumbers()
    {
        QFETCH(qlonglong, nes);
        QFETCH(QString, deletedBefore);
        QFETCH(qlonglong, given);
        AliAndSara year;
        year.setNextDeleted(nes);
        // The earlier deletion is in class B while Ali is in class A, so deletion numbers must be
        // unique across classes and not merely within one.
        if (!deletedBefore.isEmpty())
            year.student({"B", deletedBefore, "Gone", "0000099"});
        const Deletion deletion = deleteStudent(year.context->year(), year.ali);
        QCOMPARE(deletion.outcome, DeleteOutcome::Done);
        QCOMPARE(deletion.number, given);
        const QString n = QString::number(given);
        QCOMPARE(year.db.value("SELECT num FROM Tetudiants WHERE aut = ?", {year.ali}).toString(), n);
        // The counter is left one past the number given, even where it lagged: starting from 5,
        // the student gets 1000000 and nes becomes 1000001.
        QCOMPARE(year.db.value("SELECT nes FROM Tseries").toLongLong(), given + 1);
        // Marks, absences and identity are refiled under his deleted number; his report card is gone.
        QCOMPARE(year.marks(), QStringList({"A|" + n + "|math", "A|" + n + "|music", "A|4|math"}));
        QCOMPARE(year.absences(), QStringList({"A|" + n}));
        QCOMPARE(year.reportCards(), QStringList({"A|4|0|0000124"}));
        // A deletion changes the number in the identity row but leaves its class number at 0,
        // unlike a move.
        QCOMPARE(year.identities(), QStringList({"0000123|A|" + n + "|0", "0000124|A|4|0"}));
        QVERIFY(!openStudent(year.context->year(), "123"));
        // The freed number goes to the next student with nothing attached, and deleting again is refused.
        QCOMPARE(chooseClass(year.context->year(), "A").proposedNumber, QString("5"));
        // The student's row still exists under its deletion number, but he no longer counts as
        // stored, so no second number is used up.
        QCOMPARE(deleteStudent(year.context->year(), year.ali).outcome, DeleteOutcome::NotStored);
    }

    // Setting the counter back to 3 imitates one that has fallen behind. The second deletion finds
    // Ali on 1000000 and takes 1000001.
    void consecutiveDeletionsNeverShareANumber()
    {
        AliAndSara year;
        year.setNextDeleted(3);
        QCOMPARE(deleteStudent(year.context->year(), year.ali).number, 1000000LL);
        year.setNextDeleted(3);
        QCOMPARE(deleteStudent(year.context->year(), year.sara).number, 1000001LL);
    }

    void aStudentWithoutSerialTouchesNoOtherRows()
    {
        AliAndSara year;
        const qint64 blank = year.student({"B", "1", "Blank", ""});
        // This identity row has an empty serial too. Matching on the empty serial would tie it to
        // the blank student, and his save or deletion would then change somebody else's row.
        year.identity("", "B", "9");
        const QStringList before = year.everything();
        QCOMPARE(deleteStudent(year.context->year(), blank).outcome, DeleteOutcome::NoSerial);
        QCOMPARE(year.everything(), before);
        RecordEntry entry = year.entryOf("B", "2");
        // Without a serial the student's own row can still be saved, but no identity row is
        // created or changed for him.
        QCOMPARE(saveRecord(year.context->year(), blank, entry), SaveOutcome::Done);
        QCOMPARE(year.identities(), QStringList({"0000123|A|3|0", "0000124|A|4|0", "|B|9|0"}));
    }

    // A student imported from a spreadsheet comes without identity row: the save of his record gives
    // him one with what the panel holds, and later saves rewrite that row. A failing write of it leaves
    // his record as it was.
    void aSaveGivesAnImportedStudentHisIdentity()
    {
        // The plain Year is used because it adds no identity rows, so the queries below can expect
        // exactly one.
        Year year;
        students::studentimport::saveImportedStudents(year.context->year(), {{"A", "5", "Nour", "0550", "0000777"}},
                                                      QDate(2012, 10, 1));
        const auto imported = openStudent(year.context->year(), "777");
        QVERIFY(imported && !imported->identity);
        RecordEntry entry{"A", "5", "Nour", texts::kGirl, "0550", "88", "Oran", "3/4/2006", QDate(2012, 10, 1), "01"};

        // The trigger makes the insert of the identity row fail. The exception alone is not
        // enough: the student's row must be back as it was too.
        year.db.run("CREATE TRIGGER cards.refuse BEFORE INSERT ON Tnni BEGIN SELECT RAISE(ABORT, 'no'); END");
        const QStringList before = year.everything();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, saveRecord(year.context->year(), imported->row.aut, entry));
        QCOMPARE(year.everything(), before);
        // With the trigger gone the same entry goes through, so the refusal came from the trigger
        // and not from the entry.
        year.db.run("DROP TRIGGER cards.refuse");

        QCOMPARE(saveRecord(year.context->year(), imported->row.aut, entry), SaveOutcome::Done);
        const QString identity = "SELECT ser, nni, liu, dat, cla, num, dti, nom, sex, tel, ncla FROM cards.Tnni";
        const QString classA = QString::number(year.classA);
        QCOMPARE(test::recordfixture::rowsOf(year.db, identity),
                 QStringList{"0000777|88|Oran|3/4/2006|A|5|2012-10-01|Nour|" + texts::kGirl + "|0550|" + classA});
        auto saved = openStudent(year.context->year(), "777");
        QVERIFY(saved && saved->identity);
        QCOMPARE(saved->identity->liu, QString("Oran"));
        QCOMPARE(saved->identity->dat, QString("3/4/2006"));

        entry.liu = "Alger";
        entry.num = "6";
        // The second save moves him from number 5 to 6 and must rewrite the existing identity row;
        // a second insert would show up as two lines.
        QCOMPARE(saveRecord(year.context->year(), imported->row.aut, entry), SaveOutcome::Done);
        QCOMPARE(test::recordfixture::rowsOf(year.db, identity),
                 QStringList{"0000777|88|Alger|3/4/2006|A|6|2012-10-01|Nour|" + texts::kGirl + "|0550|" + classA});
    }

    // Each row refuses one write, in the main database or in the attached cards database, during a
    // move or a deletion. SQLite keeps a trigger in the database of its table, hence the cards
    // prefix on some of them.
    void aFailedWriteLeavesBothDatabasesUnchanged_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("deleting");
        QTest::newRow("move, report card refused")
            << "CREATE TRIGGER cards.refuse BEFORE UPDATE ON Tbulletin BEGIN SELECT RAISE(ABORT, 'no'); END" << false;
        QTest::newRow("move, absence refused")
            << "CREATE TRIGGER refuse BEFORE UPDATE ON Tabsences BEGIN SELECT RAISE(ABORT, 'no'); END" << false;
        QTest::newRow("deletion, identity refused")
            << "CREATE TRIGGER cards.refuse BEFORE UPDATE ON Tnni BEGIN SELECT RAISE(ABORT, 'no'); END" << true;
        QTest::newRow("deletion, marks refused")
            << "CREATE TRIGGER refuse BEFORE UPDATE ON Tnotes BEGIN SELECT RAISE(ABORT, 'no'); END" << true;
    }
    void aFailedWriteLeavesBothDatabasesUnchanged()
    {
        QFETCH(QString, trigger);
        QFETCH(bool, deleting);
        AliAndSara year;
        year.db.run(trigger);
        const QStringList before = year.everything();
        // The two calls return different types, so both are cast to void to let the conditional
        // expression compile.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, deleting ? (void)deleteStudent(year.context->year(), year.ali)
                                                         : (void)saveRecord(year.context->year(), year.ali,
                                                                            year.entryOf("B", "7")));
        // The comparison spans both databases, so a change kept in one while the other was rolled
        // back would be noticed.
        QCOMPARE(year.everything(), before);
    }
};

QALVOR_TEST(StudentRecordTest)
#include "studentrecord_test.moc"
