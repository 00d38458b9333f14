/*
 * Tests the teachers page from the outside, by typing, clicking and reading its widgets by name. A
 * case prepares teachers or the serial counter in the fixture's year, acts on the page, then
 * compares the visible panels, the messages kept by the scripted prompter and the stored rows. The
 * prompter gathers messages until it is cleared, so the order of actions and clears decides what a
 * comparison sees.
 */
#include "core/prompter.h"
#include "pagefixture.h"
#include "platform/widgets/barcodelabel.h"
#include "support/reportcapture.h"
#include "support/testregistry.h"
#include "teachers/teachertexts.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace qalvor;
using namespace qalvor::teachers;
using qalvor::test::teachers::Page;

class ProfesseursPageTest : public QObject {
    Q_OBJECT
private slots:
    void theTopBarAloneShowsAtFirst()
    {
        const Page t;
        QVERIFY(t.shown("Picture2"));
        for (const char *hidden : {"Picture4", "SSTab2", "Picture13"})
            QVERIFY2(!t.shown(hidden), hidden);
    }

    void aTypedSerialOpensTheTeachersRecord()
    {
        const Page t;
        t.year.teacher(QStringLiteral("0000012"), QStringLiteral("سالم"));
        // The short form is enough: 12 finds the teacher stored as 0000012.
        t.openSerial(QStringLiteral("12"));
        QVERIFY(t.prompter().shown.isEmpty());
        QVERIFY(t.shown("SSTab2") && t.shown("Picture8"));
        // Opening a teacher lands on the record tab, index 1; the registers inside the other tab
        // stay hidden until asked for.
        QCOMPARE(t.child<QTabWidget>("SSTab2")->currentIndex(), 1);
        QVERIFY(!t.shown("SSTab3"));
        QCOMPARE(t.child<QLabel>("Label37")->text(), QStringLiteral("0000012"));
        QCOMPARE(t.child<QLabel>("Label38")->text(), QStringLiteral("سالم"));
        QCOMPARE(t.child<QLineEdit>("Text9")->text(), QStringLiteral("سالم"));
        QCOMPARE(t.child<QDateEdit>("DT2")->date(), QDate(2012, 9, 20));
        QCOMPARE(t.child<BarcodeLabel>("BarcodeX2")->serial(), QStringLiteral("0000012"));
        // Any change of the serial box hides the panels again.
        QTest::keyClicks(t.child<QLineEdit>("Text1"), "3");
        QVERIFY(!t.shown("SSTab2"));
    }

    // An unknown serial is told with the exclamation icon, empties the box and keeps the last teacher.
    void anUnknownSerialIsRefused()
    {
        const Page t;
        t.year.teacher(QStringLiteral("0000012"), QStringLiteral("سالم"));
        // The last argument is the state field: 0 marks a deleted teacher, whose row still exists
        // but whose serial is refused like an unknown one.
        t.year.teacher(QStringLiteral("0000013"), QStringLiteral("محذوف"), QStringLiteral("0"));
        t.openSerial(QStringLiteral("12"));
        t.openSerial(QStringLiteral("0000013"));
        QCOMPARE(t.prompter().last().text, texts::kSerialNotStored);
        QCOMPARE(t.prompter().last().icon, Prompter::Icon::Warning);
        QVERIFY(t.child<QLineEdit>("Text1")->text().isEmpty());
        QVERIFY(!t.shown("SSTab2"));
        // The header still holds the teacher opened before, although the panels around it are
        // hidden.
        QCOMPARE(t.child<QLabel>("Label37")->text(), QStringLiteral("0000012"));
        // Enter in the empty box does nothing.
        t.prompter().clear();
        QTest::keyClick(t.child<QLineEdit>("Text1"), Qt::Key_Return);
        QVERIFY(t.prompter().shown.isEmpty());
    }

    void theListOpensATeacherFromItsLastColumn()
    {
        const Page t;
        t.year.teacher(QStringLiteral("0000020"), QStringLiteral("الثاني"));
        t.year.teacher(QStringLiteral("0000003"), QStringLiteral("الأول"));
        t.year.teacher(QStringLiteral("0000004"), QStringLiteral("محذوف"), QStringLiteral("0"));
        t.click("Command15");
        QVERIFY(t.shown("Picture13"));
        // Rows come by serial, not in the order written, and the deleted 0000004 is left out. The
        // texts start at column 1, so the seventh field, the show cell, is column 7.
        QCOMPARE(t.rows("grd6"), (QStringList{"0000003|الأول|0550|رياضيات|20/09/2012||عرض",
                                              "0000020|الثاني|0550|رياضيات|20/09/2012||عرض"}));
        // A click on the name in column 2 leaves the list open; the show cell in column 7 of the
        // same row opens the teacher and closes the list.
        t.clickCell("grd6", 1, 2);
        QVERIFY(t.shown("Picture13"));
        t.clickCell("grd6", 1, 7);
        QVERIFY(!t.shown("Picture13"));
        QCOMPARE(t.child<QLabel>("Label38")->text(), QStringLiteral("الثاني"));
    }

    void aNewTeacherIsSavedUnderTheShownSerial()
    {
        const Page t;
        t.year.setCounter(41);
        t.click("Command1");
        QVERIFY(t.shown("Picture4"));
        QCOMPARE(t.child<BarcodeLabel>("BarcodeX1")->serial(), QStringLiteral("0000041"));
        // Both boxes are empty, yet one message comes: the phone is checked before the name and
        // the first failure ends the save.
        t.click("Command5");
        QCOMPARE(t.prompter().texts(), QStringList{texts::kEnterPhone});
        t.setText("Text3", QStringLiteral("0661"));
        t.setText("Text2", QStringLiteral("   "));
        t.click("Command5");
        // A name made of blanks counts as empty, and the refusal also clears its box.
        QCOMPARE(t.prompter().last().text, texts::kEnterName);
        QVERIFY(t.child<QLineEdit>("Text2")->text().isEmpty());
        t.setText("Text2", QStringLiteral(" ليلى "));
        t.prompter().clear();
        // Enter in the name box saves just as the button does.
        QTest::keyClick(t.child<QLineEdit>("Text2"), Qt::Key_Return);
        QCOMPARE(t.prompter().texts(), QStringList{texts::kDone});
        // The name is stored without its outer blanks, the date is the context's today and the
        // last field, 1, marks an active teacher.
        QCOMPARE(t.year.teachers(), QStringList{"0000041|ليلى|0661||" + t.year.context->today().toString(Qt::ISODate) + "||1"});
        // The counter holds the next free serial: 41 was shown and used, so the save moves it to
        // 42.
        QCOMPARE(t.year.counter(), 42);
        // The stored teacher stays on screen, locked, until the next one.
        QVERIFY(!t.child<QLineEdit>("Text2")->isEnabled());
        QVERIFY(!t.child<QPushButton>("Command5")->isEnabled());
        t.click("Command31");
        QCOMPARE(t.child<BarcodeLabel>("BarcodeX1")->serial(), QStringLiteral("0000042"));
        QVERIFY(t.child<QLineEdit>("Text2")->isEnabled() && t.child<QLineEdit>("Text2")->text().isEmpty());
        t.click("Command6");
        QVERIFY(!t.shown("Picture4"));
    }

    void noNewTeacherAtTheSerialLimit()
    {
        const Page t;
        t.year.setCounter(99999999);
        // The limit is tested before the panel opens, so the user never fills a form that cannot
        // be saved.
        t.click("Command1");
        QCOMPARE(t.prompter().texts(), QStringList{texts::kSerialLimit});
        QCOMPARE(t.prompter().last().icon, Prompter::Icon::Error);
        QVERIFY(!t.shown("Picture4"));
    }

    // A new name shows in the register header at once; the lines keep the name they were written with.
    void aRecordSaveRenamesTheHeader()
    {
        const Page t;
        t.year.teacher(QStringLiteral("0000005"), QStringLiteral("قديم"));
        const qint64 line = t.year.line(QStringLiteral("0000005"), "h", QDate(2013, 1, 5), "A", "100", "2", "08", "10");
        const QString before = t.year.lineText(line);
        t.openSerial(QStringLiteral("5"));
        t.setText("Text9", QStringLiteral("جديد"));
        // Outer blanks are trimmed from the address, but the line break inside it must survive the
        // save.
        t.child<QPlainTextEdit>("Text7")->setPlainText(QStringLiteral(" شارع 1\nالطابق 2 "));
        t.click("Command3");
        QCOMPARE(t.prompter().texts(), QStringList{texts::kDone});
        QCOMPARE(t.child<QLabel>("Label38")->text(), QStringLiteral("جديد"));
        QCOMPARE(t.year.teachers(), QStringList{"0000005|جديد|0550|رياضيات|2012-09-20|شارع 1\nالطابق 2|1"});
        // The register line is compared whole, so the rename may not touch its name or any other
        // field.
        QCOMPARE(t.year.lineText(line), before);
        // The cancel brings back the record as saved.
        t.setText("Text6", QString());
        t.click("Command2");
        QCOMPARE(t.child<QLineEdit>("Text6")->text(), QStringLiteral("0550"));
    }

    void deletingAsksFirstThenHidesEverything()
    {
        const Page t;
        t.year.teacher(QStringLiteral("0000005"), QStringLiteral("سعيد"));
        t.openSerial(QStringLiteral("5"));
        // Answers are used in order: the first click is declined, the second confirmed.
        t.prompter().yesNoAnswers = {false, true};
        t.click("Command7");
        QCOMPARE(t.prompter().texts(), QStringList{texts::kConfirmDelete});
        // After the refusal the state field is still 1, and the question is the only message so
        // far.
        QCOMPARE(t.year.teachers().first().section(u'|', -1), QStringLiteral("1"));
        t.click("Command7");
        QCOMPARE(t.prompter().texts(), (QStringList{texts::kConfirmDelete, texts::kConfirmDelete, texts::kDone}));
        // Deleting keeps the row and turns its state from 1 to 0; the list opened below then
        // leaves the teacher out.
        QCOMPARE(t.year.teachers().first().section(u'|', -1), QStringLiteral("0"));
        QVERIFY(t.child<QLineEdit>("Text1")->text().isEmpty());
        QVERIFY(!t.shown("SSTab2"));
        t.click("Command15");
        QVERIFY(t.rows("grd6").isEmpty());
    }

    void theListPrintsTheTeachersShown()
    {
        const Page t;
        t.year.teacher(QStringLiteral("0000002"), QStringLiteral("الثاني"));
        t.year.teacher(QStringLiteral("0000001"), QStringLiteral("الأول"));
        // The capture has to exist before the print button is clicked, or it would have nothing to
        // receive the document.
        test::CapturedReports reports(*t.year.context);
        t.click("Command15");
        t.click("Command27");
        QCOMPARE(int(reports.documents.size()), 1);
        QCOMPARE(reports.documents.front().name, QStringLiteral("Tprofesseurs"));
        // The button must be usable again once the print is over.
        QVERIFY(t.child<QPushButton>("Command27")->isEnabled());
    }
};

QALVOR_TEST(ProfesseursPageTest)
#include "professeurspage_test.moc"
