/*
 * Exercises the classes page from outside: the class register with its adding, renaming and
 * switching, and the subjects panel with its coefficients and subject count. Each test opens its
 * own OpenPage over a fresh year, acts through clicks and typed text, and compares the grids, the
 * class list, the messages of the scripted prompter and the stored rows. Saves are stored at once,
 * while their success message comes at the end of a progress ramp; with a time scale of 0 that
 * needs no help from the test, and in stepped mode the test moves the ramp itself to look at the
 * moments in between.
 */
#include "classes/classstorage.h"
#include "classes/subjectstorage.h"
#include "classes/widgets/classespage.h"
#include "classfixture.h"
#include "core/appcontext.h"
#include "core/database.h"
#include "core/yeardatabase.h"
#include "platform/widgets/progressramp.h"
#include "students/widgets/classespagebuild.h"
#include "support/scriptedprompter.h"
#include "support/testfolder.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QSqlRecord>
#include <QTest>

using namespace qalvor;
using qalvor::test::TestFolder;
using Icon = Prompter::Icon;

namespace {

// A classes page over a fresh year, shown, with its scripted prompter.
struct OpenPage {
    // The order of the members is also their order of construction, and they are destroyed in
    // reverse: the page goes first, then the context it uses, then the folder with the files.
    TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();
    // A reference into the context, bound once when the struct is built, so it is valid only as
    // long as the context is.
    const Database &db = context->year().cont1();
    std::unique_ptr<ClassesPage> page;

    // Classes stored before the page opens, as (name, act). With `stepped` the success popups wait on
    // timers too slow to fire during a test, and the test moves them with ramp(...).step().
    explicit OpenPage(std::initializer_list<std::pair<QString, QString>> classes = {}, bool stepped = false)
    {
        // Set before the page is built and before anything is saved. With 0 the success message
        // follows the save directly; 1000 stretches the timers so far that only step() moves a
        // ramp.
        context->setTimeScale(stepped ? 1000 : 0);
        // Stored before the page exists, so the tests also show that the page reads the classes
        // when it opens.
        for (const auto &[name, act] : classes)
            test::storeClass(db, name, act);
        page = std::unique_ptr<ClassesPage>(newClassesPage(*context));
        page->resize(1000, 650);
        page->show();
        // Clicks need a window that is really shown. A throw ends the test here, whereas QVERIFY
        // in a helper would return only from the helper and let the test go on.
        if (!QTest::qWaitForWindowExposed(page.get()))
            throw std::runtime_error("page not shown");
    }

    // Holds the messages in the order shown, and hands out the prepared yes/no and input answers
    // in the order they were listed.
    ScriptedPrompter &prompter() { return test::prompterOf(*context); }

    template <class T>
    T *child(const char *name)
    {
        return test::control<T>(page.get(), name);
    }

    // The ramp is a child object of its progress bar. The pointer is dereferenced unchecked, so
    // barName must name a bar that has one.
    ProgressRamp &ramp(const char *barName) { return *child<QProgressBar>(barName)->findChild<ProgressRamp *>(); }

    // Runs the ramp's ticks until it finishes, as its timer would.
    void finish(ProgressRamp &ramp)
    {
        for (int tick = 0; tick < 20 && ramp.isRunning(); ++tick)
            ramp.step();
    }

    // Sends a real mouse click, so unlike a call of click() it depends on the button being in a
    // shown window.
    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }

    void showTab(int index)
    {
        // Changing the index only queues part of the work; the pending events are handled here so
        // that the new tab is laid out before the next click lands on it.
        child<QTabWidget>("SSTab1")->setCurrentIndex(index);
        QCoreApplication::processEvents();
    }

    // The text finds the row and the column says where to click in it, and the two need not agree:
    // "A" with column 2 clicks the state of class A. Columns are counted with the hidden column 0,
    // so the name is 1 and the state 2. The match is on the whole text, so "A" does not find
    // "1AS".
    void clickCell(const char *gridName, const QString &text, int column)
    {
        auto *grid = child<QTableWidget>(gridName);
        const auto found = grid->findItems(text, Qt::MatchExactly);
        if (found.isEmpty())
            throw std::runtime_error("no such row");
        test::clickGridCell(grid, found.first()->row(), column);
    }

    // The grid's rows, each as its visible cells joined with "|".
    QStringList rows(const char *gridName) { return test::gridRows(child<QTableWidget>(gridName), 1); }

    QStringList comboItems()
    {
        auto *combo = child<QComboBox>("Combo1");
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // Chooses the class as the office does: opens the list and clicks the name.
    void chooseClass(const QString &name)
    {
        auto *combo = child<QComboBox>("Combo1");
        const int index = combo->findText(name);
        if (index < 0)
            throw std::runtime_error("no such class in the list");
        combo->showPopup();
        QAbstractItemView *list = combo->view();
        // The open list is a window of its own and must be on screen before its rows have a place
        // to click.
        if (!QTest::qWaitForWindowExposed(list->window()))
            throw std::runtime_error("class list not shown");
        // The rectangle is in the coordinates of the list's viewport, so the click goes to the
        // viewport and not to the list itself.
        const QRect cell = list->visualRect(combo->model()->index(index, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        // Makes sure the click landed on the wanted row; otherwise the rest of the test would work
        // on the wrong class.
        if (combo->currentIndex() != index)
            throw std::runtime_error("class not chosen");
    }
};

// Sends each character as its own key press, so blanks and letters pass through the box's key
// handling, which setText goes round. The key code is unknown and only the text counts, so
// characters without a key of their own work as well.
void typeInto(QLineEdit *box, const QString &text)
{
    box->setFocus();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(box, &press);
    }
}

// A failed QCOMPARE returns from this helper only: the failure is recorded but the calling test
// continues.
void compareShown(const ScriptedPrompter::Shown &shown, const QString &text, Icon icon)
{
    QCOMPARE(shown.text, text);
    QCOMPARE(shown.icon, icon);
    QCOMPARE(shown.caption, QStringLiteral("Qalvor6"));
}

} // namespace

// Qt Test runs the private slots, using those that end in _data to supply rows for the slot of the
// same name.
class ClassesPageTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheClassRegisterWithTheHeadings()
    {
        OpenPage p;
        QCOMPARE(p.page->objectName(), QStringLiteral("classes"));
        auto *tabs = p.child<QTabWidget>("SSTab1");
        QCOMPARE(tabs->count(), 4);
        // The tabs stand in this order from index 0, so the register is the last one, 3, and the
        // subjects are 2. The other tests pass these numbers to showTab.
        const QStringList captions{"جلب اسماء التلاميذ من صفحة اكسل", "الجدول الزمني", "المواد", "الأقسام"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(tabs->tabText(i), captions.at(i));
        QCOMPARE(tabs->currentIndex(), 3);
        QVERIFY(tabs->widget(0)->findChild<QWidget *>("Picture10"));
        QVERIFY(tabs->widget(1)->findChild<QWidget *>("Picture11"));
        QVERIFY(tabs->widget(2)->findChild<QWidget *>("Picture3"));
        QVERIFY(tabs->widget(3)->findChild<QWidget *>("Picture1"));
        for (const char *name : {"Label11", "Label15"})
            QCOMPARE(p.child<QLabel>(name)->text(), QStringLiteral("مدرسة النجاح"));
        for (const char *name : {"Label14", "Label12"})
            QCOMPARE(p.child<QLabel>(name)->text(), QStringLiteral("2012-2013"));
        // No classes yet: header rows only, nothing to choose.
        QCOMPARE(p.child<QTableWidget>("grd1")->rowCount(), 0);
        QVERIFY(p.comboItems().isEmpty());
        // An empty year is a normal state and must open without any message.
        QVERIFY(p.prompter().shown.isEmpty());
    }

    // Every class with its state in the grid's generic order; only the active ones, in table order and
    // with none chosen, in the subjects tab's list.
    void listsShowTheStoredClasses()
    {
        // The four classes are picked for the order: the grid puts 9 before 10 as numbers and the
        // letters after them, while the list has 10 before 9. C has an empty act and is shown as
        // switched off, just like B with "0", and neither is offered in the list.
        OpenPage p({{"10", "1"}, {"9", "1"}, {"B", "0"}, {"C", ""}});
        auto *grid = p.child<QTableWidget>("grd1");
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("الأقسام"));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("الحالة"));
        QCOMPARE(p.rows("grd1"), QStringList({"9|تشغيل", "10|تشغيل", "B|تعطيل", "C|تعطيل"}));
        QCOMPARE(p.comboItems(), QStringList({"10", "9"}));
        // With no class chosen at the start, a subject cannot be saved into whichever class
        // happens to be first.
        QCOMPARE(p.child<QComboBox>("Combo1")->currentIndex(), -1);
    }

    void addAClass()
    {
        OpenPage p({{"2AS", "1"}});
        auto *name = p.child<QLineEdit>("Text1");
        // The blanks around the name are dropped before it is stored: the grid shows 1AS. It also
        // comes before 2AS in both lists although it was stored later.
        typeInto(name, "  1AS ");
        p.click("Command1");
        compareShown(p.prompter().last(), "تمت العملية بنجاح", Icon::Information);
        QCOMPARE(name->text(), QString());
        QCOMPARE(p.rows("grd1"), QStringList({"1AS|تشغيل", "2AS|تشغيل"}));
        QCOMPARE(p.comboItems(), QStringList({"1AS", "2AS"}));

        // Blanks alone count as no name at all, and the box is emptied.
        name->setText("   ");
        p.click("Command1");
        compareShown(p.prompter().last(), "ادخل القسم", Icon::Error);
        QCOMPARE(name->text(), QString());

        // A name already taken is refused but stays in the box, so the office can correct it
        // without typing it again.
        typeInto(name, "2AS");
        p.click("Command1");
        compareShown(p.prompter().last(), "غير ممكن لقد تم حجز اسم 2AS لقسم آخر سابقا", Icon::Warning);
        QCOMPARE(name->text(), QStringLiteral("2AS"));
        QCOMPARE(classes::allClasses(p.db).size(), 2);

        // A pasted control character: the database refuses the text and the office is told why.
        name->setText("3\x01" "AS");
        // The literal is split in two because a hexadecimal escape takes in every hex digit that
        // follows: \x01 directly before the A would be read as another character.
        p.click("Command1");
        QCOMPARE(p.prompter().last().icon, Icon::Error);
        QVERIFY(p.prompter().last().text.contains(QStringLiteral("رمز غير صالح")));
        QCOMPARE(classes::allClasses(p.db).size(), 2);
    }

    // Enter in a form's field presses the form's save.
    void enterInAFieldSaves_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QStringList>("rows");
        // For the subject, the grid row shows only the name and the coefficient; the 5 typed as
        // the class's subject count is not part of it.
        QTest::newRow("class") << 3 << QStringList{"Text1"} << "grd1" << QStringList({"1AS|تشغيل", "A|تشغيل"});
        QTest::newRow("subject") << 2 << QStringList({"Text2", "Text3", "Text4"}) << "grd2" << QStringList{"1AS|2"};
    }
    void enterInAFieldSaves()
    {
        QFETCH(int, tab);
        QFETCH(QStringList, fields);
        QFETCH(QString, grid);
        QFETCH(QStringList, rows);
        OpenPage p({{"A", "1"}});
        p.showTab(tab);
        // A subject is saved into the chosen class, so one must be chosen before the fields are
        // filled; the class register needs no choice.
        if (tab == 2)
            p.chooseClass("A");
        // Handed out by position: the class form uses only "1AS", while the subject form takes 1AS
        // as the name, 2 as the coefficient and 5 as the count.
        const QStringList values{"1AS", "2", "5"};
        for (int i = 0; i < fields.size(); ++i)
            p.child<QLineEdit>(qPrintable(fields.at(i)))->setText(values.at(i));
        QTest::keyClick(p.child<QLineEdit>(qPrintable(fields.first())), Qt::Key_Return);
        // The full list is compared, so Enter must save once and not twice.
        QCOMPARE(p.prompter().texts(), QStringList{"تمت العملية بنجاح"});
        QCOMPARE(p.rows(qPrintable(grid)), rows);
    }

    void renameThePickedClass()
    {
        OpenPage p({{"A", "1"}, {"B", "1"}});
        // A student in class A, to show that a rename carries the class's students along.
        test::storeStudent(p.db, "A", "1");
        auto *name = p.child<QLineEdit>("Text1");
        // A click on the name puts it in the box and turns the next save into a rename, without a
        // message.
        p.clickCell("grd1", "A", 1);
        QVERIFY(p.prompter().shown.isEmpty());
        QCOMPARE(name->text(), QStringLiteral("A"));

        name->setText("C");
        // Taken in turn: No for the first save, Yes for the second.
        p.prompter().yesNoAnswers = {false, true};
        p.click("Command1");
        compareShown(p.prompter().last(), "لقد قمت بتعديل اسم القسم A إلى C هل تريد الاستمرار؟", Icon::Information);
        // After No nothing is stored, but the new name and the picked class are both kept, so the
        // second click asks the same question again.
        QCOMPARE(p.rows("grd1"), QStringList({"A|تشغيل", "B|تشغيل"}));
        QCOMPARE(name->text(), QStringLiteral("C"));

        p.click("Command1");
        compareShown(p.prompter().last(), "تمت العملية بنجاح", Icon::Information);
        QCOMPARE(p.rows("grd1"), QStringList({"B|تشغيل", "C|تشغيل"}));
        // The student stored under A is now found under C.
        QCOMPARE(test::rowsNaming(p.db, "Tetudiants", "C"), 1);

        // The popup returned the register to adding.
        p.prompter().clear();
        // If the page were still renaming, this save would ask about changing C to D. It gives
        // only the success message, and the classes are B, C and D.
        typeInto(name, "D");
        p.click("Command1");
        QCOMPARE(p.prompter().texts(), QStringList{"تمت العملية بنجاح"});
        QCOMPARE(classes::allClasses(p.db).size(), 3);
    }

    // The refresh button ends a popup under way without its message; the save stays stored.
    void refreshStopsTheRunningPopup_data()
    {
        QTest::addColumn<bool>("subjects");
        QTest::newRow("class register") << false;
        QTest::newRow("subjects") << true;
    }

    void refreshStopsTheRunningPopup()
    {
        QFETCH(bool, subjects);
        // Stepped mode: the popup must still be under way when refresh is pressed, and at a time
        // scale of 0 it would already be over.
        OpenPage p({{"A", "1"}}, true);
        auto *bar = p.child<QProgressBar>(subjects ? "ProgressBar2" : "ProgressBar1");
        ProgressRamp &ramp = p.ramp(subjects ? "ProgressBar2" : "ProgressBar1");
        auto *name = p.child<QLineEdit>(subjects ? "Text2" : "Text1");
        // The subject form needs its tab in front, a class and the other two fields before its
        // save goes through.
        if (subjects) {
            p.showTab(2);
            p.chooseClass("A");
            p.child<QLineEdit>("Text3")->setText("2");
            p.child<QLineEdit>("Text4")->setText("5");
        }
        name->setText("B");
        p.click(subjects ? "Command6" : "Command1");
        // One tick brings the bar above zero, which proves that the popup is running and not
        // merely about to start.
        ramp.step();
        QVERIFY(bar->value() > 0);
        p.click(subjects ? "Command4" : "Command3");
        QCOMPARE(bar->value(), 0);
        QCOMPARE(name->text(), QString());
        QVERIFY(!ramp.isRunning());
        // Steps the stopped ramp far beyond its length: a late tick must neither show the message
        // nor move the bar.
        for (int tick = 0; tick < 20; ++tick)
            ramp.step();
        QVERIFY(p.prompter().shown.isEmpty());
        QCOMPARE(bar->value(), 0);
        // Refresh cancels only the message. The row was stored by the click on save and is still
        // there.
        if (subjects)
            QCOMPARE(p.rows("grd2"), QStringList{"B|2"});
        else
            QCOMPARE(p.rows("grd1"), QStringList({"A|تشغيل", "B|تشغيل"}));
    }

    // A second save while the popup runs joins it: both are stored, one message is shown.
    void savesWithinThePopupShowOneMessage()
    {
        OpenPage p({}, true);
        ProgressRamp &ramp = p.ramp("ProgressBar1");
        auto *name = p.child<QLineEdit>("Text1");
        name->setText("A");
        p.click("Command1");
        // The second save comes after the first tick, in the middle of the popup, so it must join
        // a ramp that is already moving.
        ramp.step();
        name->setText("B");
        p.click("Command1");
        QVERIFY(p.prompter().shown.isEmpty());
        p.finish(ramp);
        QCOMPARE(p.prompter().texts(), QStringList{"تمت العملية بنجاح"});
        // Further ticks after the end must not bring a second message for the second save.
        for (int tick = 0; tick < 20; ++tick)
            ramp.step();
        QCOMPARE(p.prompter().texts(), QStringList{"تمت العملية بنجاح"});
        QCOMPARE(p.rows("grd1"), QStringList({"A|تشغيل", "B|تشغيل"}));
        QCOMPARE(p.child<QProgressBar>("ProgressBar1")->value(), 0);
    }

    // A success popup under way waits while a question is open: it neither lands on the question nor
    // empties the name the question is about; it comes once the question is answered.
    void successPopupWaitsForTheQuestion()
    {
        // The 1 converts to true, so this is stepped mode, not a time scale of 1.
        OpenPage p({{"A", "1"}}, 1);
        auto *name = p.child<QLineEdit>("Text1");
        auto *ramp = p.child<QProgressBar>("ProgressBar1")->findChild<ProgressRamp *>();
        QVERIFY(ramp);
        name->setText("B");
        p.click("Command1");
        QVERIFY(ramp->isRunning());
        QStringList shownWhileAsked;
        QString nameWhileAsked;
        // The answer is No, so the only message that may follow is the success of the earlier save
        // of B, not one about class A.
        p.prompter().yesNoAnswers = {false};
        // Runs while the question is open and gives the ramp more ticks than finish ever does. The
        // state is only noted here and compared afterwards, since a failed QCOMPARE inside the
        // lambda would leave just the lambda.
        p.prompter().whileShown = [&] {
            for (int tick = 0; tick < 20; ++tick)
                ramp->step();
            shownWhileAsked = p.prompter().texts();
            nameWhileAsked = name->text();
        };
        p.clickCell("grd1", "A", 2);
        // Removed before the ramp goes on; otherwise the success message would run the hook too
        // and overwrite what was noted during the question.
        p.prompter().whileShown = nullptr;
        QCOMPARE(shownWhileAsked, QStringList{"هل تريد حقا إلغاء تشغيل القسم A"});
        // The click on the state cell put the class's name in the box. A popup that finished now
        // would empty it under the open question.
        QCOMPARE(nameWhileAsked, QStringLiteral("A"));
        // With the question answered, the ramp can run to its end and the delayed message appears
        // second.
        for (int tick = 0; tick < 20 && ramp->isRunning(); ++tick)
            ramp->step();
        QCOMPARE(p.prompter().texts(), QStringList({"هل تريد حقا إلغاء تشغيل القسم A", "تمت العملية بنجاح"}));
        QCOMPARE(p.rows("grd1"), QStringList({"A|تشغيل", "B|تشغيل"}));
    }

    void refreshReturnsToAdding()
    {
        OpenPage p({{"A", "1"}});
        auto *name = p.child<QLineEdit>("Text1");
        p.clickCell("grd1", "A", 1);
        p.click("Command3");
        QCOMPARE(name->text(), QString());
        // Without the refresh this would be a rename of A to B and would ask first. The single
        // success message and the two rows show that a class was added.
        typeInto(name, "B");
        p.click("Command1");
        QCOMPARE(p.prompter().texts(), QStringList{"تمت العملية بنجاح"});
        QCOMPARE(p.rows("grd1"), QStringList({"A|تشغيل", "B|تشغيل"}));
    }

    void switchAClassWithItsStudents()
    {
        OpenPage p({{"A", "1"}, {"B", "1"}});
        test::storeStudent(p.db, "A", "1");
        // Yes for switching the class off, then No for switching it on again.
        p.prompter().yesNoAnswers = {true, false};
        p.clickCell("grd1", "A", 2);
        // Exactly two messages, the question and the success; the second answer is not used up by
        // this click.
        QCOMPARE(p.prompter().shown.size(), 2);
        compareShown(p.prompter().shown.at(0), "هل تريد حقا إلغاء تشغيل القسم A", Icon::Information);
        compareShown(p.prompter().shown.at(1), "تمت العملية بنجاح", Icon::Information);
        QCOMPARE(p.rows("grd1"), QStringList({"A|تعطيل", "B|تشغيل"}));
        // A class that is switched off leaves the subjects tab's list at once, and its student is
        // switched off with it.
        QCOMPARE(p.comboItems(), QStringList{"B"});
        QCOMPARE(p.db.value("SELECT act FROM Tetudiants").toString(), QStringLiteral("0"));

        p.prompter().clear();
        p.clickCell("grd1", "A", 2);
        // For a class that is off the question is worded the other way round, so the page goes by
        // the state it shows.
        compareShown(p.prompter().last(), "هل تريد حقا إلغاء تعطيل القسم A", Icon::Information);
        // After No the name box is empty again, so the click on the state has not left the page
        // renaming the class.
        QCOMPARE(p.child<QLineEdit>("Text1")->text(), QString());
        QCOMPARE(p.rows("grd1"), QStringList({"A|تعطيل", "B|تشغيل"}));
    }

    void renameWithoutTheCardsDatabaseTellsWhy()
    {
        OpenPage p({{"A", "1"}});
        // A rename also reaches the cards database. With its file gone the rename must fail as a
        // whole.
        test::removeCardsFile(*p.context);
        p.clickCell("grd1", "A", 1);
        p.child<QLineEdit>("Text1")->setText("C");
        p.click("Command1");
        QCOMPARE(p.prompter().last().icon, Icon::Error);
        // The message names the file, and the class is still called A, so no half of the rename
        // was kept.
        QVERIFY(p.prompter().last().text.contains("C2012-2013.mdb"));
        QCOMPARE(classes::allClasses(p.context->year().cont1()).first().name, QStringLiteral("A"));
    }

    void subjectsOfAClass()
    {
        OpenPage p({{"A", "1"}});
        p.showTab(2);
        auto *subject = p.child<QLineEdit>("Text2");
        auto *coefficient = p.child<QLineEdit>("Text3");
        auto *count = p.child<QLineEdit>("Text4");
        auto *changeCount = p.child<QPushButton>("Command8");
        // There is no count to change until a class with stored subjects is chosen.
        QVERIFY(!changeCount->isEnabled());

        // The checks answer one at a time and in this order: the class, the subject, then the
        // number of subjects.
        p.click("Command6");
        compareShown(p.prompter().last(), "قم باختيار القسم", Icon::Error);
        p.chooseClass("A");
        QCOMPARE(p.child<QTableWidget>("grd2")->horizontalHeaderItem(1)->text(), QStringLiteral("المادة"));
        p.click("Command6");
        compareShown(p.prompter().last(), "ادخل المادة", Icon::Error);

        subject->setText("  رياضيات ");
        coefficient->setText("2 ");
        p.click("Command6");
        compareShown(p.prompter().last(), "ادخل عدد مواد هذا القسم", Icon::Error);
        // The name is trimmed in the box even though this save was refused; the other fields do
        // not have to be typed again.
        QCOMPARE(subject->text(), QStringLiteral("رياضيات"));
        typeInto(count, "2");
        p.click("Command6");
        compareShown(p.prompter().last(), "تمت العملية بنجاح", Icon::Information);
        QCOMPARE(subject->text(), QString());
        // The count belongs to the class and not to the subject, so it stays when the name is
        // cleared. Once the first subject is stored it is locked, and only Command8 can change it.
        QCOMPARE(count->text(), QStringLiteral("2"));
        QVERIFY(!count->isEnabled());
        QVERIFY(changeCount->isEnabled());

        subject->setText("عربية");
        coefficient->setText("3");
        p.click("Command6");
        subject->setText("فيزياء");
        coefficient->setText("1");
        p.click("Command6");
        // The count of 2 is a limit: the third subject is refused and the grid keeps the two.
        compareShown(p.prompter().last(), "عدد المواد المسموح به انتهى", Icon::Error);
        QCOMPARE(p.rows("grd2"), QStringList({"رياضيات|2", "عربية|3"}));

        // Modify the clicked subject.
        p.clickCell("grd2", "عربية", 1);
        QCOMPARE(subject->text(), QStringLiteral("عربية"));
        QCOMPARE(coefficient->text(), QStringLiteral("3"));
        coefficient->setText("4");
        // The class is already at its limit of 2, yet this save goes through, because it replaces
        // the picked subject and adds none.
        p.click("Command6");
        compareShown(p.prompter().last(), "تمت العملية بنجاح", Icon::Information);
        QCOMPARE(p.rows("grd2"), QStringList({"رياضيات|2", "عربية|4"}));
    }

    void deleteASubject()
    {
        OpenPage p({{"A", "1"}});
        const Database &db = p.context->year().withCards();
        // Both rows carry the class's count, 3, in nbr; it is repeated in each subject of the
        // class.
        db.run("INSERT INTO Tmatiers (cla, mat, cof, nbr, nme) VALUES ('A', 'm1', '1', 3, 1), ('A', 'm2', '1', 3, 1)");
        p.showTab(2);
        p.chooseClass("A");
        // Nothing is picked yet, so there is nothing to delete and the page asks for a click on a
        // row.
        p.click("Command5");
        compareShown(p.prompter().last(), "قم بالضغط على البيانات المراد حذفها", Icon::Error);

        p.clickCell("grd2", "m1", 1);
        // After the No both subjects remain and so does the pick: the second click on delete asks
        // again without a new click in the grid.
        p.prompter().yesNoAnswers = {false, true};
        p.click("Command5");
        compareShown(p.prompter().last(), "هل تريد الحذف حقا ", Icon::Information);
        QCOMPARE(p.rows("grd2").size(), 2);
        p.click("Command5");
        compareShown(p.prompter().last(), "تمت العملية بنجاح", Icon::Information);
        QCOMPARE(p.rows("grd2"), QStringList{"m2|1"});
    }

    // A subject picked under one class is never saved into another, and every choice of a class,
    // the same one again included, or the refresh button, returns the panel to adding.
    void leavingModifyMode_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("another class") << "B";
        QTest::newRow("the same class again") << "A";
        // The empty text stands for the refresh button, since no class has that name.
        QTest::newRow("refresh button") << "";
    }

    void leavingModifyMode()
    {
        QFETCH(QString, chosen);
        OpenPage p({{"A", "1"}, {"B", "1"}});
        p.db.run("INSERT INTO Tmatiers (cla, mat, cof, nbr, nme) VALUES ('A', 'm1', '1', 3, 1)");
        p.showTab(2);
        p.chooseClass("A");
        // The click picks m1 and sets the panel to modify it; what follows must undo that.
        p.clickCell("grd2", "m1", 1);
        if (chosen.isEmpty())
            p.click("Command4");
        else
            p.chooseClass(chosen);
        p.child<QLineEdit>("Text2")->setText("m2");
        p.child<QLineEdit>("Text3")->setText("2");
        // Class B has no subjects and so no stored count, and the save would be refused without
        // one. Class A brings its count of 3 from the row stored above.
        if (chosen == "B")
            p.child<QLineEdit>("Text4")->setText("2");
        p.click("Command6");
        compareShown(p.prompter().last(), "تمت العملية بنجاح", Icon::Information);
        // If the panel were still modifying, m1 would have become m2. It is still the first
        // subject of A, and m2 was added to the class chosen at the time of the save.
        QCOMPARE(classes::subjectsOfClass(p.db, "A").first().name, QStringLiteral("m1"));
        const QString added = chosen == "B" ? "B" : "A";
        QCOMPARE(classes::subjectsOfClass(p.db, added).last().name, QStringLiteral("m2"));
    }

    void changeTheCount()
    {
        OpenPage p({{"A", "1"}});
        // Two subjects under a count of 3: enough to make a lower count impossible and to show
        // that a change reaches both rows.
        p.db.run("INSERT INTO Tmatiers (cla, mat, cof, nbr, nme) VALUES ('A', 'm1', '1', 3, 1), ('A', 'm2', '1', 3, 1)");
        p.showTab(2);
        p.chooseClass("A");
        auto *count = p.child<QLineEdit>("Text4");
        QCOMPARE(count->text(), QStringLiteral("3"));
        // One answer for each click on Command8: 1 is below the two stored subjects and is
        // refused, 6 is taken with its blanks dropped, and nullopt is a cancelled box.
        p.prompter().inputAnswers = {QString("1"), QString(" 6 "), std::nullopt};
        p.click("Command8");
        QCOMPARE(p.prompter().shown.at(0).kind, ScriptedPrompter::Kind::Input);
        QCOMPARE(p.prompter().shown.at(0).text, QStringLiteral("ادخل العدد"));
        QCOMPARE(p.prompter().shown.at(0).caption, QStringLiteral("عدد مواد القسم"));
        compareShown(p.prompter().last(), "للتمكن من وضع هذا العدد يجب حذف بعض المواد الموجودة", Icon::Error);
        p.click("Command8");
        QCOMPARE(count->text(), QStringLiteral("6"));
        // The count is kept in each of the class's rows, so a change must be written to both or
        // they would disagree.
        QCOMPARE(p.db.value("SELECT count(*) FROM Tmatiers WHERE nbr = 6").toInt(), 2);
        p.prompter().clear();
        p.click("Command8");
        // Cancelling shows the input box and nothing after it, and the count stays 6.
        QCOMPARE(p.prompter().shown.size(), 1);
        QCOMPARE(count->text(), QStringLiteral("6"));
    }

    void keyFilters_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // What the rows expect: a refused character is left out while the typing goes on, so in
        // "1.2.3" the second point disappears and the 3 still arrives, giving 1.23. In "2.755" the
        // third decimal is dropped.
        QTest::newRow("coefficient: no point first") << "Text3" << ".5" << "5";
        QTest::newRow("coefficient: one point") << "Text3" << "1.2.3" << "1.23";
        QTest::newRow("coefficient: two decimals") << "Text3" << "2.755" << "2.75";
        QTest::newRow("coefficient: no letters or blanks") << "Text3" << "a1 b" << "1";
        QTest::newRow("count: digits only") << "Text4" << "1a.2 -3" << "123";
    }

    void keyFilters()
    {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        OpenPage p;
        p.showTab(2);
        auto *edit = p.child<QLineEdit>(qPrintable(box));
        // Typed key by key, since the filter works on key presses and text set from code would
        // pass unchecked.
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), shown);
        // Backspace must pass the filter as well, also when the box is full to its two decimals:
        // 2.75 becomes 2.7.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), shown.chopped(1));
    }
};

// Adds the class to the test program's list of tests; without this the slots would compile but not
// be run.
QALVOR_TEST(ClassesPageTest)
#include "classespage_test.moc"
