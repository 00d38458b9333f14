/*
 * Drives the absences tab through its widgets, as a user would, and checks the grid, the total,
 * the messages and the stored rows. The fixture opens a student by his serial and brings up the
 * tab; the tests then fill the editors, click the buttons and read the results. Much depends on
 * the chosen row: a click in the grid loads it into the editors and makes the next save a
 * correction, while a save, a cancel or another student clears the choice. The last tests follow
 * the hours to the marks tab, the register to the exported file and a typed date to the database.
 */
#include "classes/subjectstorage.h"
#include "core/database.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "platform/xlsxreader.h"
#include "students/absencestexts.h"
#include "students/widgets/absencespanel.h"
#include "studentsfixture.h"
#include "support/datetypings.h"
#include "support/testregistry.h"

#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QLineEdit>
#include <QTableWidget>

using namespace qalvor;
namespace texts = qalvor::students::absences::texts;

namespace {

// Two students of 1A, whose class has two subjects, on the absences tab.
struct AbsencesFixture : test::StudentsPageFixture {
    // The subjects are stored before the student is opened, so they are there when the panel fills
    // its subject list. The second class has a subject of its own, which shows whether the list
    // follows the student.
    AbsencesFixture()
        : StudentsPageFixture({{"1A", "1"}, {"2B", "1"}})
    {
        classes::insertSubject(db(), QStringLiteral("1A"), QStringLiteral("رياضيات"), QStringLiteral("2"), 1, 1);
        classes::insertSubject(db(), QStringLiteral("1A"), QStringLiteral("لغة"), QStringLiteral("1"), 1, 1);
        classes::insertSubject(db(), QStringLiteral("2B"), QStringLiteral("تاريخ"), QStringLiteral("1"), 1, 2);
        // The export takes its institution and year from these two session texts; they are
        // expected later in cells C3 and F3.
        context->session().setPanel(Session::Institution, QStringLiteral("مدرسة النور"));
        context->session().setPanel(Session::Year, QStringLiteral("2012-2013"));
        // Reached as the office reaches it: the student opened by his serial, then the tab.
        test::addStudent(db(), QStringLiteral("1A"), QStringLiteral("3"), QString(), QStringLiteral("أمين"),
                         QStringLiteral("0000001"));
        // Setting the text is not enough: the Return key is what opens the student with this
        // serial.
        auto *serial = child<QLineEdit>("Text1");
        serial->setText(QStringLiteral("0000001"));
        QTest::keyClick(serial, Qt::Key_Return);
        child<QTabWidget>("SSTab2")->setCurrentIndex(0);
        click("Command24");
    }
    // Switches the panel directly, without the serial box, so a test can name a student who has
    // not been added to the database.
    void open(const QString &cla, const QString &num, const QString &nom)
    {
        page->findChild<AbsencesPanel *>()->showStudent(cla, num, nom);
    }
    // Sets the three lists and the remark but leaves the date and the chosen row alone. The remark
    // is overwritten even when none is given, so an earlier one does not carry over.
    void enter(const QString &from, const QString &to, const QString &subject, const QString &remark = QString())
    {
        choose("Combo7", from);
        choose("Combo8", to);
        choose("Combo9", subject);
        child<QLineEdit>("Text10")->setText(remark);
    }
    QStringList listed() { return test::gridRows(child<QTableWidget>("grd2"), 1); }
    QString total() { return child<QLabel>("Label74")->text(); }
    // Reads the table itself, in key order, with class, number and name in each row. This shows
    // whose absence was stored, which the grid of one student cannot. The loop bound has to match
    // the seven selected columns.
    QStringList stored()
    {
        QStringList rows;
        QSqlQuery query = db().run(QStringLiteral("SELECT cla, num, nom, hr1, hr2, nbr, mat FROM Tabsences ORDER BY aut"));
        while (query.next()) {
            QStringList cells;
            for (int i = 0; i < 7; ++i)
                cells << query.value(i).toString();
            rows << cells.join(u'|');
        }
        return rows;
    }
};

} // namespace

class AbsencesPanelTest : public QObject {
    Q_OBJECT
private slots:
    void registerShowsTheStudentWithHisListsAndTotal()
    {
        AbsencesFixture f;
        QVERIFY(f.child<QWidget>("Picture12")->isVisible());
        QCOMPARE(f.items("Combo7").size(), 17);
        QCOMPARE(f.items("Combo8").last(), QStringLiteral("00"));
        // Both subjects of 1A are listed and the one of 2B is not.
        QCOMPARE(f.items("Combo9"), QStringList({"رياضيات", "لغة"}));
        QCOMPARE(f.child<QLabel>("Label81")->text(), QStringLiteral("1A"));
        QCOMPARE(f.child<QLabel>("Label80")->text(), QStringLiteral("3"));
        QCOMPARE(f.child<QLabel>("Label76")->text(), QStringLiteral("أمين"));
        QCOMPARE(f.total(), QStringLiteral("0"));
        QCOMPARE(f.listed(), QStringList());
        // With no absences in the register the export ends in an error message.
        f.click("Command45");
        QCOMPARE(f.prompter().last().text, texts::kNoData);
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Error);
    }

    void saveCorrectDeleteThroughTheTab()
    {
        AbsencesFixture f;
        f.child<QDateEdit>("DT3")->setDate(QDate(2012, 10, 8));
        // From 22 to 00 is 2 hours, as 00 counts as 24.
        f.enter("22", "00", "رياضيات", "مرض");
        f.click("Command22");
        QCOMPARE(f.prompter().texts(), QStringList{texts::kDone});
        QCOMPARE(f.listed(), QStringList({"08/10/2012|22|00|2|رياضيات|مرض"}));
        QCOMPARE(f.total(), QStringLiteral("2"));
        // The editors keep what was saved: saving them again is refused.
        f.click("Command22");
        // The refusal also shows that the save left no row chosen: with its own key the same date
        // and hours would have passed as a correction.
        QCOMPARE(f.prompter().last().text, texts::kAlreadySaved);
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Error);
        QCOMPARE(f.stored().size(), 1);

        // This clears the remark box, so the remark found after the click below must have come
        // from the grid row.
        f.enter("08", "10", "لغة");
        f.click("Command22");
        test::clickGridCell(f.child<QTableWidget>("grd2"), 0, 2);
        QCOMPARE(f.child<QComboBox>("Combo7")->currentText(), QStringLiteral("22"));
        QCOMPARE(f.child<QLineEdit>("Text10")->text(), QStringLiteral("مرض"));
        // The chosen row is corrected in place: 20 to 00 gives 4 hours, and with the 2 of the
        // other row the total becomes 6.
        f.choose("Combo7", QStringLiteral("20"));
        f.click("Command22");
        QCOMPARE(f.listed(), QStringList({"08/10/2012|20|00|4|رياضيات|مرض", "08/10/2012|08|10|2|لغة|"}));
        QCOMPARE(f.total(), QStringLiteral("6"));

        // The popup emptied the key: nothing to delete until a row is clicked; No deletes nothing.
        f.click("Command25");
        QCOMPARE(f.prompter().last().text, texts::kChooseRowToDelete);
        test::clickGridCell(f.child<QTableWidget>("grd2"), 1, 2);
        // The answer has to be set before the click, because the question is put while the click
        // is being handled.
        f.prompter().yesNoAnswers = {false};
        f.click("Command25");
        QCOMPARE(f.prompter().last().text, texts::kConfirmDelete);
        QCOMPARE(f.prompter().last().kind, ScriptedPrompter::Kind::YesNo);
        QCOMPARE(f.listed().size(), 2);
        f.prompter().yesNoAnswers = {true};
        f.click("Command25");
        QCOMPARE(f.prompter().last().text, texts::kDone);
        QCOMPARE(f.listed(), QStringList({"08/10/2012|20|00|4|رياضيات|مرض"}));
        // The 2 hours of the deleted row are gone from the total, 6 - 2 = 4.
        QCOMPARE(f.total(), QStringLiteral("4"));
    }

    void cancelForgetsTheRowAndThePicks()
    {
        AbsencesFixture f;
        f.enter("08", "10", "لغة", "r");
        f.click("Command22");
        test::clickGridCell(f.child<QTableWidget>("grd2"), 0, 2);
        f.click("Command23");
        // Index -1 means that nothing is picked, so the hours and the subject have to be chosen
        // again before a save.
        QCOMPARE(f.child<QComboBox>("Combo7")->currentIndex(), -1);
        QCOMPARE(f.child<QComboBox>("Combo9")->currentIndex(), -1);
        // The remark is the one editor checked here that cancel leaves filled.
        QCOMPARE(f.child<QLineEdit>("Text10")->text(), QStringLiteral("r"));
        f.click("Command25");
        QCOMPARE(f.prompter().last().text, texts::kChooseRowToDelete);
    }

    void openingAnotherStudentResetsTheTab()
    {
        AbsencesFixture f;
        f.enter("08", "10", "لغة");
        f.click("Command22");
        test::clickGridCell(f.child<QTableWidget>("grd2"), 0, 2);
        // Another student of another class: his register, his total, his subjects, no chosen row.
        f.open(QStringLiteral("2B"), QStringLiteral("3"), QStringLiteral("سارة"));
        QCOMPARE(f.listed(), QStringList());
        QCOMPARE(f.total(), QStringLiteral("0"));
        QCOMPARE(f.items("Combo9"), QStringList({"تاريخ"}));
        // The key clicked for the first student must not survive the switch, or a deletion here
        // would start from his row.
        f.click("Command25");
        QCOMPARE(f.prompter().last().text, texts::kChooseRowToDelete);
        f.enter("08", "10", "تاريخ");
        f.click("Command22");
        // The second save adds a row and leaves the first student's row as it was, although date
        // and hours are the same.
        QCOMPARE(f.stored(), QStringList({"1A|3|أمين|08|10|2|لغة", "2B|3|سارة|08|10|2|تاريخ"}));
        QCOMPARE(f.total(), QStringLiteral("2"));
        f.open(QStringLiteral("1A"), QStringLiteral("3"), QStringLiteral("أمين"));
        QCOMPARE(f.listed().size(), 1);
        // The date is left out of the comparison because this test never sets the date box. The
        // closing bar is the empty remark.
        QVERIFY(f.listed().first().endsWith(QStringLiteral("|08|10|2|لغة|")));
        QCOMPARE(f.total(), QStringLiteral("2"));
    }

    void openingByTheSerialBoxFollowsTheStudent()
    {
        // Uses the plain page fixture because the absences have to be stored before any student is
        // opened.
        test::StudentsPageFixture f({{"1A", "1"}});
        test::addStudent(f.db(), QStringLiteral("1A"), QStringLiteral("3"), QString(), QStringLiteral("أمين"),
                         QStringLiteral("0000001"));
        test::addStudent(f.db(), QStringLiteral("1A"), QStringLiteral("4"), QString(), QStringLiteral("سارة"),
                         QStringLiteral("0000002"));
        namespace absn = students::absences;
        absn::saveAbsence(f.context->year(), {"1A", "3", "أمين"}, std::nullopt, {QDate(2012, 10, 8), "08", "10", "م", ""});
        absn::saveAbsence(f.context->year(), {"1A", "4", "سارة"}, std::nullopt, {QDate(2012, 10, 8), "09", "12", "م", ""});
        auto *serial = f.child<QLineEdit>("Text1");
        // Does not click Command24, so a second call shows whether a panel that is already open
        // follows the serial box by itself.
        const auto open = [&](const QString &typed) {
            serial->setText(typed);
            QTest::keyClick(serial, Qt::Key_Return);
            f.child<QTabWidget>("SSTab2")->setCurrentIndex(0);
        };
        open(QStringLiteral("0000001"));
        // The student's hours reach his marks tab.
        QCOMPARE(f.child<QLabel>("Label73")->text(), QStringLiteral("2"));
        f.click("Command24");
        QCOMPARE(f.child<QLabel>("Label74")->text(), QStringLiteral("2"));
        // A row is chosen before the switch so that the deletion at the end can show that the
        // choice was dropped.
        test::clickGridCell(f.child<QTableWidget>("grd2"), 0, 2);
        // Created after the first student was opened, so it records the switch alone: one signal,
        // carrying the 3 hours from 09 to 12.
        QSignalSpy counted(f.page->findChild<AbsencesPanel *>(), &AbsencesPanel::hoursCounted);
        open(QStringLiteral("0000002"));
        QCOMPARE(f.child<QLabel>("Label76")->text(), QStringLiteral("سارة"));
        QCOMPARE(f.child<QLabel>("Label74")->text(), QStringLiteral("3"));
        QCOMPARE(counted.size(), 1);
        QCOMPARE(counted.last().first().toString(), QStringLiteral("3"));
        // The marks tab shows the new total as well, although the absences panel is the one in
        // view.
        QCOMPARE(f.child<QLabel>("Label73")->text(), QStringLiteral("3"));
        QCOMPARE(test::gridRows(f.child<QTableWidget>("grd2"), 1), QStringList({"08/10/2012|09|12|3|م|"}));
        f.click("Command25");
        QCOMPARE(f.prompter().last().text, texts::kChooseRowToDelete);
    }

    void exportWritesTheRegisterAndOpensIt()
    {
        AbsencesFixture f;
        QStringList opened;
        // Replaces the opener so that the test records the path it is given and starts no
        // spreadsheet program.
        f.context->setOpener([&](const QString &path) { opened << path; });
        f.child<QDateEdit>("DT3")->setDate(QDate(2012, 10, 8));
        f.enter("08", "10", "لغة", "=SUM(A1)");
        f.click("Command22");
        // The date stays at 8 October from the first entry, and the remark is cleared.
        f.enter("14", "15", "رياضيات");
        f.click("Command22");
        f.click("Command45");
        QCOMPARE(opened, QStringList{f.context->path(QStringLiteral("Absences.xlsx"))});
        const XlsxSheet sheet = XlsxSheet::readFirstSheet(opened.first());
        QCOMPARE(sheet.text(QStringLiteral("C3")), QStringLiteral("مدرسة النور"));
        QCOMPARE(sheet.text(QStringLiteral("F3")), QStringLiteral("2012-2013"));
        QCOMPARE(sheet.text(QStringLiteral("C5")), QStringLiteral("أمين"));
        QCOMPARE(sheet.text(QStringLiteral("F5")), QStringLiteral("1A"));
        QCOMPARE(sheet.text(QStringLiteral("A7")), texts::kDateHeader);
        QCOMPARE(sheet.text(QStringLiteral("F7")), texts::kRemarkHeader);
        QCOMPARE(sheet.text(QStringLiteral("A8")), QStringLiteral("08/10/2012"));
        // The remark comes back as the text that was typed, not as the result of a formula.
        QCOMPARE(sheet.text(QStringLiteral("F8")), QStringLiteral("=SUM(A1)"));
        QCOMPARE(sheet.text(QStringLiteral("E9")), QStringLiteral("رياضيات"));
        // The second absence is in row 9, below the header in row 7 and the first absence in row
        // 8: 14 to 15 is 1 hour.
        QCOMPARE(sheet.text(QStringLiteral("D9")), QStringLiteral("1"));
        // The button has to be usable again once the export is over.
        QVERIFY(f.child<QPushButton>("Command45")->isEnabled());
    }

    // An absence is dated as its box showed when the save ran, or not saved: typed over with dates of
    // every kind, the typing ended by a click on the save button, by Enter, or by Tab and a click.
    void absenceSavesTheDateShown_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("end");
        // Pairs each typing with each way of ending it. An empty stored text marks a typing that
        // must not be saved, and the ending travels as an int that the test casts back.
        for (const test::DateTyping &typing : test::dateTypings()) {
            for (const test::TypingEnd end : test::kTypingEnds)
                QTest::addRow("%s, %s", typing.name, test::nameOf(end)) << typing.keys << typing.stored << int(end);
        }
    }
    void absenceSavesTheDateShown()
    {
        QFETCH(QString, keys);
        QFETCH(QString, stored);
        QFETCH(int, end);
        AbsencesFixture f;
        // The test depends on keyboard focus, so it waits until the window is exposed before it
        // types.
        QVERIFY(QTest::qWaitForWindowExposed(f.page.get()));
        // The other editors are filled first, so that the typed date is the last thing entered
        // before the save.
        f.enter("08", "10", "لغة");
        auto *box = f.child<QDateEdit>("DT3");
        QStringList shownAtPress;
        test::typeThenEnd(box, keys, test::TypingEnd(end), f.child<QPushButton>("Command22"), shownAtPress);
        // One comparison covers three results: a single row gives its date, no row gives NULL and
        // so an empty text, and two rows give dates joined by a comma, which match no expected
        // value.
        QSqlQuery query = f.db().run(QStringLiteral("SELECT group_concat(dat) FROM Tabsences"));
        QVERIFY(query.next());
        const QString dated = query.value(0).toString();
        QVERIFY2(dated == stored, qPrintable(f.prompter().texts().join(u'|')));
        // The box must have shown the saved date in its own format, so 2012-10-08 is expected as
        // 08/10/2012. A refused typing expects an empty list.
        QCOMPARE(shownAtPress, stored.isEmpty() ? QStringList()
                                                : QStringList{QDate::fromString(stored, Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy"))});
        // A refusal stands beside the box exactly when nothing was saved.
        QCOMPARE(test::refusalShownBeside(box).isEmpty(), !stored.isEmpty());
        // Focus stays in the box after a refusal, ready for another try, and after Enter, which
        // does not move it. A save by click takes it away.
        QCOMPARE(box->hasFocus(), stored.isEmpty() || test::TypingEnd(end) == test::TypingEnd::Enter);
    }
};

QALVOR_TEST(AbsencesPanelTest)
#include "absencespanel_test.moc"
