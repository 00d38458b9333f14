/*
 * Drives the whole students page through its widgets, as a user would, and checks what opens or
 * closes. The fixture stores one student, and every test builds its own page, so nothing carries
 * over from one to the next. A serial typed with Return, or a click in the class list, should show
 * the record; deletion or an unknown serial should leave it closed. The outcome is read from the
 * visible widgets and from the messages the scripted prompter has collected.
 */
#include "core/database.h"
#include "students/studentstexts.h"
#include "studentsfixture.h"
#include "support/testregistry.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

using namespace qalvor;
using qalvor::test::StudentsPageFixture;
using Icon = Prompter::Icon;
namespace texts = qalvor::students::texts;

namespace {

// A students page whose class B holds Ali, serial 0000123.
struct PageWithAli : StudentsPageFixture {
    PageWithAli()
        : StudentsPageFixture({{"B", "1"}})
    {
        // The base constructor has already created class B, to which this row belongs.
        test::addStudent(db(), "B", "4", texts::kBoy, "Ali", "0000123");
    }
    QLineEdit *serial() { return child<QLineEdit>("Text1"); }
    void enter(const QString &typed)
    {
        // setText replaces the old content without key events, so Return is the one key the box
        // receives.
        serial()->setText(typed);
        QTest::keyClick(serial(), Qt::Key_Return);
    }
    // isVisible is true when the widget and its parents are all shown, so a record on a hidden tab
    // does not count.
    bool studentShown() { return child<QWidget>("Picture6")->isVisible(); }
};

} // namespace

class RecordPageTest : public QObject {
    Q_OBJECT

private slots:
    void enterInTheSerialBoxOpensTheRecord()
    {
        PageWithAli f;
        // Return in an empty box is ignored: no record opens and no message appears.
        f.enter("");
        QVERIFY(!f.studentShown());
        QVERIFY(f.prompter().shown.isEmpty());

        // The page is moved to the first tab so that index 2 below proves that opening the record
        // switched tabs. The short entry "123" must find the stored serial 0000123.
        f.child<QTabWidget>("SSTab2")->setCurrentIndex(0);
        f.enter("123");
        QVERIFY(f.studentShown());
        QCOMPARE(f.child<QTabWidget>("SSTab2")->currentIndex(), 2);
        QCOMPARE(f.child<QLineEdit>("Text7")->text(), QString("Ali"));
        QCOMPARE(f.child<QLineEdit>("Text6")->text(), QString("4"));
        // Typing in the serial box closes the view at the first key.
        QTest::keyClick(f.serial(), Qt::Key_5);
        QVERIFY(!f.studentShown());
    }

    void anUnknownSerialEmptiesTheSerialBox()
    {
        PageWithAli f;
        f.enter("124");
        QCOMPARE(f.prompter().last().text, QString("الرقم التسلسلي المدخل غير مخزن .. يرجى التأكد منه"));
        QCOMPARE(f.prompter().last().icon, Icon::Warning);
        QCOMPARE(f.serial()->text(), QString());
        QVERIFY(!f.studentShown());
    }

    void aClickInTheClassListOpensTheStudent()
    {
        PageWithAli f;
        f.choose("Combo5", "B");
        auto *list = f.child<QTableWidget>("grd25");
        QCOMPARE(list->rowCount(), 1);
        test::clickGridCell(list, 0, 1);
        QCOMPARE(f.serial()->text(), QString("0000123"));
        QVERIFY(f.studentShown());
    }

    void deletionClosesTheStudent()
    {
        PageWithAli f;
        f.enter("0000123");
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        f.prompter().yesNoAnswers = {true};
        f.click("Command26");
        QCOMPARE(f.prompter().last().text, texts::kDone);
        QCOMPARE(f.serial()->text(), QString());
        QVERIFY(!f.studentShown());
        // Entering the same serial again shows that the student can no longer be found, not merely
        // that the view was closed.
        f.enter("0000123");
        QVERIFY(!f.studentShown());
    }

    void numberAndPhoneTakeDigitsOnly_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("number") << "Text6";
        QTest::newRow("phone") << "Text8";
    }
    void numberAndPhoneTakeDigitsOnly()
    {
        QFETCH(QString, box);
        PageWithAli f;
        f.enter("123");
        auto *edit = f.child<QLineEdit>(qPrintable(box));
        edit->clear();
        // The letter, blank, minus sign and point are dropped and the two digits stay, which gives
        // "12". The box was cleared first because it already held the student's own value.
        QTest::keyClicks(edit, "1a -.2");
        QCOMPARE(edit->text(), QString("12"));
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its generated moc code has to be included after
// the class.
QALVOR_TEST(RecordPageTest)
#include "recordpage_test.moc"
