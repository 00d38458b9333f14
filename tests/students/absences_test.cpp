/*
 * Tests the storage rules of student absences and their export to a spreadsheet, without any
 * widgets. Absences are saved, corrected and deleted through the absences functions on a temporary
 * year database, then read back through the register, which supplies the hours of a row and the
 * total. A save takes an optional row key: without one it adds a row, with one it corrects that
 * student's row. The export tests write a sheet from given texts and read the file again to check
 * places, cell kinds and refusals.
 */
#include "core/database.h"
#include "core/yeardatabase.h"
#include "platform/xlsxreader.h"
#include "students/absences.h"
#include "students/absencesheet.h"
#include "students/absencestexts.h"
#include "platform/ziptools.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QSqlRecord>
#include <QTest>

using namespace qalvor;
namespace absn = qalvor::students::absences;
using absn::SaveOutcome;

namespace {

// The two students share a class and differ in number, so the tests would notice a row matched by
// class alone.
const absn::StudentKey kAmine{QStringLiteral("1A"), QStringLiteral("3"), QStringLiteral("أمين")};
const absn::StudentKey kSara{QStringLiteral("1A"), QStringLiteral("4"), QStringLiteral("سارة")};

absn::AbsenceEntry entry(const QString &from, const QString &to, const QString &subject = QStringLiteral("رياضيات"),
                        QDate date = QDate(2012, 10, 8), const QString &remark = QString())
{
    return {date, from, to, subject, remark};
}

// The context comes from the folder, so the folder must stay declared first: it is then built
// before the context and destroyed after it.
struct AbsenceFixture {
    test::TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();
    const Database &db() { return context->year().cont1(); }
    // Joins each register row as date|from|to|hours|subject|remark. An empty remark leaves a
    // closing bar, which the expected strings have to include.
    QStringList rows(const absn::StudentKey &student)
    {
        QStringList texts;
        for (const auto &row : absn::registerOf(context->year(), student.cla, student.num).rows)
            texts << QStringList{absn::shownDate(row), row.from, row.to, row.hours, row.subject, row.remark}.join(u'|');
        return texts;
    }
    // Gives the row's key when the student has exactly one absence and -1 otherwise, so it has to
    // be read before a second one is saved.
    qint64 onlyKey(const absn::StudentKey &student)
    {
        const auto reg = absn::registerOf(context->year(), student.cla, student.num);
        return reg.rows.size() == 1 ? reg.rows.first().aut : -1;
    }
};

} // namespace

class AbsencesTest : public QObject {
    Q_OBJECT
private slots:
    void hoursAndRefusals_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("outcome");
        // An empty text means that the save is refused and nothing is stored. "0" is different:
        // the absence is saved and lasts no time.
        QTest::addColumn<QString>("hours");
        QTest::newRow("08-10") << "08" << "10" << "م" << int(SaveOutcome::Done) << "2";
        QTest::newRow("22-00 counts 00 as 24") << "22" << "00" << "م" << int(SaveOutcome::Done) << "2";
        // With 00 taken as 24 this is 24 - 8 = 16 hours.
        QTest::newRow("08-00") << "08" << "00" << "م" << int(SaveOutcome::Done) << "16";
        QTest::newRow("equal hours") << "10" << "10" << "م" << int(SaveOutcome::Done) << "0";
        QTest::newRow("00-00") << "00" << "00" << "م" << int(SaveOutcome::Done) << "0";
        // 00 is 24 as a start too, so 08 lies before it. The same reading makes 00-00 above 24 -
        // 24 = 0, which is saved.
        QTest::newRow("00-08 end before start") << "00" << "08" << "م" << int(SaveOutcome::EndBeforeStart) << "";
        QTest::newRow("15-09 end before start") << "15" << "09" << "م" << int(SaveOutcome::EndBeforeStart) << "";
        // All three choices are missing and the start hour is the one reported. The rows below fix
        // the rest of the sequence: end hour, subject, then the order of the hours.
        QTest::newRow("no from, checked first") << "" << "" << "" << int(SaveOutcome::NoFrom) << "";
        QTest::newRow("no to") << "08" << "" << "" << int(SaveOutcome::NoTo) << "";
        QTest::newRow("no subject before the order") << "10" << "08" << "" << int(SaveOutcome::NoSubject) << "";
        // An hour that is not in the list counts as no choice at all.
        QTest::newRow("not an hour of the list") << "07" << "08" << "م" << int(SaveOutcome::NoFrom) << "";
    }
    void hoursAndRefusals()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, subject);
        QFETCH(int, outcome);
        QFETCH(QString, hours);
        AbsenceFixture f;
        // The null key asks for a new absence. Outcomes are compared as int because the data
        // column carries them that way.
        QCOMPARE(int(absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry(from, to, subject))), outcome);
        const auto reg = absn::registerOf(f.context->year(), kAmine.cla, kAmine.num);
        QCOMPARE(reg.rows.size(), hours.isEmpty() ? 0 : 1);
        if (!hours.isEmpty())
            QCOMPARE(reg.rows.first().hours, hours);
    }

    void messagesInTheirWords()
    {
        QCOMPARE(absn::messageFor(SaveOutcome::NoFrom), absn::texts::kChooseFrom);
        QCOMPARE(absn::messageFor(SaveOutcome::NoTo), absn::texts::kChooseTo);
        QCOMPARE(absn::messageFor(SaveOutcome::NoSubject), absn::texts::kChooseSubject);
        QCOMPARE(absn::messageFor(SaveOutcome::EndBeforeStart), absn::texts::kEndBeforeStart);
        QCOMPARE(absn::messageFor(SaveOutcome::SameHoursSaved), absn::texts::kAlreadySaved);
        // 00 closes the list because it stands for the end of the day, hour 24.
        QCOMPARE(absn::hourTexts().size(), 17);
        QCOMPARE(absn::hourTexts().last(), QStringLiteral("00"));
    }

    void sameDateAndHoursIsRefusedForTheSameStudentOnly()
    {
        AbsenceFixture f;
        QCOMPARE(absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry("08", "10")), SaveOutcome::Done);
        // The immediate second save of unchanged editors, whatever the subject or remark.
        QCOMPARE(absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry("08", "10")), SaveOutcome::SameHoursSaved);
        QCOMPARE(absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry("08", "10", "فيزياء", QDate(2012, 10, 8), "x")),
                 SaveOutcome::SameHoursSaved);
        // Overlapping hours are no collision: 08-11 covers 08-10 and is still saved. A refusal
        // needs the same date, the same start and the same end.
        QCOMPARE(absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry("08", "11")), SaveOutcome::Done);
        QCOMPARE(absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry("08", "10", "م", QDate(2012, 10, 9))),
                 SaveOutcome::Done);
        QCOMPARE(absn::saveAbsence(f.context->year(), kSara, std::nullopt, entry("08", "10")), SaveOutcome::Done);
        QCOMPARE(f.rows(kAmine).size(), 3);
        QCOMPARE(f.rows(kSara).size(), 1);
        // The three saved rows give 2 + 3 + 2 = 7 hours; the refused saves add nothing.
        QCOMPARE(absn::registerOf(f.context->year(), kAmine.cla, kAmine.num).totalHours, QStringLiteral("7"));
        // A number without absences gets a total of 0, not an empty text.
        QCOMPARE(absn::registerOf(f.context->year(), QStringLiteral("1A"), QStringLiteral("9")).totalHours, QStringLiteral("0"));
    }

    void correctingRewritesOnlyTheChosenRowOfTheStudent()
    {
        AbsenceFixture f;
        QCOMPARE(absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry("08", "10")), SaveOutcome::Done);
        // Taken while the student has a single row; after the next save onlyKey would return -1.
        const qint64 first = f.onlyKey(kAmine);
        QCOMPARE(absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry("14", "16")), SaveOutcome::Done);
        // Unchanged date and hours do not collide with the row itself.
        QCOMPARE(absn::saveAbsence(f.context->year(), kAmine, first, entry("08", "10", "لغة", QDate(2012, 10, 8), "مرض")),
                 SaveOutcome::Done);
        // Hours of the student's other absence are refused.
        QCOMPARE(absn::saveAbsence(f.context->year(), kAmine, first, entry("14", "16")), SaveOutcome::SameHoursSaved);
        // The corrected row keeps its first place and takes the new subject and remark. The
        // refused move to 14-16 has left its hours at 08-10.
        QCOMPARE(f.rows(kAmine), QStringList({"08/10/2012|08|10|2|لغة|مرض", "08/10/2012|14|16|2|رياضيات|"}));
        // Another student's key never rewrites this row: his save is added as new.
        QCOMPARE(absn::saveAbsence(f.context->year(), kSara, first, entry("09", "12")), SaveOutcome::Done);
        QCOMPARE(f.rows(kAmine).size(), 2);
        QCOMPARE(f.rows(kSara), QStringList({"08/10/2012|09|12|3|رياضيات|"}));
        // Finds the row by key alone, past the register's choice of class and number, to show that
        // it still carries the first student's name.
        const auto stored = f.db().firstRow(QStringLiteral("SELECT nom, cla, num FROM Tabsences WHERE aut = ?"), {first});
        QCOMPARE(stored->value(0).toString(), kAmine.nom);
    }

    void aDeletedChosenRowIsAddedAgain()
    {
        AbsenceFixture f;
        absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry("08", "10"));
        const qint64 key = f.onlyKey(kAmine);
        QCOMPARE(absn::deleteAbsence(f.context->year(), kAmine, key), absn::DeleteOutcome::Done);
        // Gone answers a key whose row no longer exists, NoneChosen a call without any key.
        QCOMPARE(absn::deleteAbsence(f.context->year(), kAmine, key), absn::DeleteOutcome::Gone);
        QCOMPARE(absn::deleteAbsence(f.context->year(), kAmine, std::nullopt), absn::DeleteOutcome::NoneChosen);
        // A correction whose row has vanished turns into an insert, so what was entered is still
        // stored: 08 to 12 gives 4 hours.
        QCOMPARE(absn::saveAbsence(f.context->year(), kAmine, key, entry("08", "12")), SaveOutcome::Done);
        QCOMPARE(f.rows(kAmine), QStringList({"08/10/2012|08|12|4|رياضيات|"}));
    }

    void deletionTouchesOnlyTheStudentsRow()
    {
        AbsenceFixture f;
        absn::saveAbsence(f.context->year(), kSara, std::nullopt, entry("08", "10"));
        // The key exists but belongs to the other student, and the answer is the same as for a
        // missing row.
        QCOMPARE(absn::deleteAbsence(f.context->year(), kAmine, f.onlyKey(kSara)), absn::DeleteOutcome::Gone);
        QCOMPARE(f.rows(kSara).size(), 1);
    }

    void aFailedWriteLeavesNothing()
    {
        AbsenceFixture f;
        absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry("08", "10"));
        // SQLite aborts inserts into this table from here on, so the row that must survive has to
        // be saved before the trigger exists.
        f.db().run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tabsences BEGIN "
                                  "SELECT RAISE(ABORT, 'refused'); END"));
        // A database failure leaves saveAbsence as an exception and not as a SaveOutcome, so
        // callers have to handle both.
        QVERIFY_THROWS_EXCEPTION(DatabaseError, absn::saveAbsence(f.context->year(), kAmine, std::nullopt, entry("10", "12")));
        QCOMPARE(f.rows(kAmine).size(), 1);
    }

    // The sheet reads from the right like the register on screen: the date in A at the right, the
    // remark in F, each value after its caption.
    void exportPutsEachCellInItsPlace()
    {
        AbsenceFixture f;
        const QString path = f.folder.file(absn::kAbsenceSheetFile);
        // The rows are chosen for their cell kinds: a remark that begins like a formula, an
        // absence ending at 00, a duration of 0 and digits with leading zeros.
        absn::AbsenceSheet sheet{QStringLiteral("مدرسة النور"),
                                QStringLiteral("2012-2013"),
                                kAmine.nom,
                                kAmine.cla,
                                {"التاريخ", "من", "إلى", "عدد الساعات", "المادة", "الملاحظة"},
                                {{"08/10/2012", "08", "10", "2", "رياضيات", "=1+1"},
                                 {"09/10/2012", "22", "00", "2", "لغة", ""},
                                 {"10/10/2012", "10", "10", "0", "فيزياء", "0012"}}};
        QCOMPARE(absn::writeAbsenceSheet(path, sheet), absn::SheetOutcome::Done);
        const XlsxSheet read = XlsxSheet::readFirstSheet(path);
        // The sheet direction is read from the raw XML. A missing entry becomes an empty text and
        // fails the check.
        QVERIFY(test::zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml")).value_or("").contains("rightToLeft=\"1\""));
        QCOMPARE(read.text(QStringLiteral("C3")), sheet.institution);
        QCOMPARE(read.text(QStringLiteral("F3")), sheet.year);
        QCOMPARE(read.text(QStringLiteral("C5")), sheet.name);
        QCOMPARE(read.text(QStringLiteral("F5")), sheet.cla);
        // A caption sits one column before its value, B before C and E before F, which is on the
        // value's right in a right-to-left sheet.
        QCOMPARE(read.text(QStringLiteral("B3")), QStringLiteral("المؤسسة"));
        QCOMPARE(read.text(QStringLiteral("E5")), QStringLiteral("القسم"));
        const QStringList columns{"A", "B", "C", "D", "E", "F"};
        // The header goes in front of the rows so that one loop covers the table: index 0 is sheet
        // row 7 and index 3 is row 10.
        QList<QStringList> expected{sheet.header};
        expected += sheet.rows;
        for (int r = 0; r < expected.size(); ++r)
            for (int c = 0; c < 6; ++c)
                QCOMPARE(read.text(columns.at(c) + QString::number(7 + r)), expected.at(r).at(c));
        QCOMPARE(read.lastRow(), 10);
        // A remark that looks like a formula or a number with zeros, and the hours of the day, are kept
        // as typed; the hours of absence, which the office adds up, are number cells.
        QCOMPARE(read.cell(QStringLiteral("F8")).kind, XlsxCell::Kind::Text);
        QCOMPARE(read.cell(QStringLiteral("B8")).kind, XlsxCell::Kind::Text);
        for (const char *hours : {"D8", "D9", "D10"})
            QCOMPARE(read.cell(QString::fromLatin1(hours)).kind, XlsxCell::Kind::Number);
        QCOMPARE(read.text(QStringLiteral("F10")), QStringLiteral("0012"));
        // The file names a student and lists his absences, so neither the group nor others may
        // read it.
        QVERIFY(!(QFile::permissions(path) & (QFile::ReadGroup | QFile::ReadOther)));
    }

    void exportRefusesAnEmptyRegisterAndAHeldFile()
    {
        AbsenceFixture f;
        const QString path = f.folder.file(absn::kAbsenceSheetFile);
        absn::AbsenceSheet sheet{{}, {}, {}, {}, {"h1", "h2", "h3", "h4", "h5", "h6"}, {}};
        // A header without rows is not enough for a sheet, and the refusal must not leave a file
        // behind.
        QCOMPARE(absn::writeAbsenceSheet(path, sheet), absn::SheetOutcome::NoData);
        QVERIFY(!QFile::exists(path));
        sheet.rows = {{"d", "08", "10", "2", "m", "r"}};
        QCOMPARE(absn::writeAbsenceSheet(path, sheet), absn::SheetOutcome::Done);
        // The name LibreOffice gives its lock file while Absences.xlsx is open. It is closed again
        // below because its presence on disk, not an open handle, is what stops the export.
        QFile lock(f.folder.file(QStringLiteral(".~lock.Absences.xlsx#")));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        lock.close();
        // A different first cell would make an overwrite visible: A8 must still read "d" after the
        // refusal.
        sheet.rows = {{"other", "08", "10", "2", "m", "r"}};
        QCOMPARE(absn::writeAbsenceSheet(path, sheet), absn::SheetOutcome::Refused);
        QCOMPARE(XlsxSheet::readFirstSheet(path).text(QStringLiteral("A8")), QStringLiteral("d"));
    }
};

QALVOR_TEST(AbsencesTest)
#include "absences_test.moc"
