/*
 * Checks which button Enter would press in the yes/no questions listed in its table. Each entry
 * holds the expected text, the expected default and a function that builds its own school or
 * archive installation, brings the question up and returns what the scripted prompter recorded.
 * The test slot runs once per entry, keeps the yes/no questions from that record and compares text
 * and default. The answers given are scripted and separate from the defaults checked, and they
 * must be queued before the step that asks.
 */
#include "administration/partnerstorage.h"
#include "administration/staffstorage.h"
#include "cashdesk/cashfixture.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/session.h"
#include "core/sharedtexts.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "fees/feestexts.h"
#include "ledger/ledgertexts.h"
#include "shell/shelltexts.h"
#include "shell/widgets/mainwindow.h"
#include "shell/widgets/pagefactory.h"
#include "shellfixture.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"
#include "years/archivesfixture.h"
#include "years/backup.h"
#include "years/backuprestore.h"
#include "years/bringrecords.h"
#include "years/bringstudents.h"
#include "years/erasedyears.h"
#include "years/newyear.h"
#include "years/newyearpanel.h"
#include "years/newyeartexts.h"
#include "years/picklist.h"
#include "years/undelete.h"
#include "years/widgets/newyearpanel.h"
#include "years/yearclearing.h"
#include "years/yearerasure.h"
#include "years/yearstexts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace qalvor;
using Answer = Prompter::Answer;
using Shown = ScriptedPrompter::Shown;

namespace {

// Ties the rows of School() together: the class, its subject, the student, the absence and the
// register line carry this name, and the subject case finds it in a list by its text.
const QString kClass = QStringLiteral("الأولى");
// The year that the erasing and restoring cases work on; kSource below is the one that classes,
// teachers and students are brought from.
const QString kArchived = QStringLiteral("2010-2011");
const QString kSource = QStringLiteral("2011-2012");

// A school with a row of everything the office can be asked about, logged in with every right, whose
// pages open as the toolbar opens them. Every question is answered No.
struct School {
    // Declared first because context refers into it. Members are destroyed in reverse order, so
    // the page goes before the context it was created with.
    test::CashFixture cash;
    AppContext &context = *cash.context;
    std::unique_ptr<QWidget> page;

    School()
    {
        const Database &db = cash.db();
        cash.openWith(QStringLiteral("1000"));
        db.run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES (?, 1, '1')"), {kClass});
        db.run(QStringLiteral("INSERT INTO Tmatiers (cla, mat, cof, nbr, nme) VALUES (?, 'رياضيات', '2', 1, 1)"), {kClass});
        // The serial is stored with seven digits, while the cases type 123; the page has to find
        // 0000123 from that. The teacher's 0000002, typed as 2, works the same way.
        db.run(QStringLiteral("INSERT INTO Tetudiants (ser, cla, num, nom, tel, act) VALUES ('0000123', ?, '2', 'أحمد', '0611', '1')"),
               {kClass});
        // Class, number and name repeat those of the student above, so that the absence is his.
        db.run(QStringLiteral("INSERT INTO Tabsences (cla, num, nom, dat, hr1, hr2, nbr, mat, rem) "
                              "VALUES (?, '2', 'أحمد', '2012-10-08', '08', '10', '2', 'رياضيات', '')"),
               {kClass});
        db.run(QStringLiteral("INSERT INTO Tprofesseurs (ser, nom, tel, mat, dat, adr, act) "
                              "VALUES ('0000002', 'سالم', '0550', 'رياضيات', '2012-09-20', '', '1')"));
        // Serial and name repeat the teacher's row, and mois 10 agrees with the date 2012-10-03;
        // keep them in step when changing either.
        db.run(QStringLiteral("INSERT INTO Tpresences (ser, nom, cas, he1, he2, nbr, cla, mon, tot, dat, moi, prm, rtr, mois) "
                              "VALUES ('0000002', 'سالم', 'm', '', '', '1', ?, '3000', '3000', '2012-10-03', 'اكتوبر', '0', '0', 10)"),
               {kClass});
        administration::addStaffMember(db, QStringLiteral("علي"), QStringLiteral("22334455"), QStringLiteral("حارس"));
        administration::addPartner(db, QStringLiteral("محمد"), QStringLiteral("40"), QStringLiteral("0550"));
        test::addUser(context, QStringLiteral("second"), QStringLiteral("pw"), QStringLiteral("11111111"));
        // The expected texts of the deletion cases end in these amounts: 600 for the expense, 40
        // for the deposit, 50 for the partner and 100 for the teacher. A change here needs the
        // same change in the table.
        for (const auto &[operation, amount] : {std::pair{ledger::Operation::Expense, "600"}, {ledger::Operation::BankDeposit, "40"},
                                                {ledger::Operation::PartnerPaidByCash, "50"},
                                                {ledger::Operation::TeacherPayment, "100"}}) {
            // A refused booking only prints a warning, so cases that do not need it still run; a
            // case that looks for its amount fails by itself.
            if (!cash.post(operation, QString::fromLatin1(amount)).done())
                qWarning("the school's %s was not booked", amount);
        }
        Session &session = context.session();
        session.setPanel(Session::Year, cash.folder.year());
        for (int n = 1; n <= 8; ++n)
            session.setPanel(n, QStringLiteral("1"));
        session.setPanel(Session::User, test::TestFolder::kUser);
        session.setLoggedIn(true);
        context.setTimeScale(0);
        // The cases that need a Yes replace this list; they do not add to it.
        prompter().yesNoAnswers = {false, false};
    }

    ScriptedPrompter &prompter() { return test::prompterOf(context); }

    // The page of that name, shown, on the tabs named "strip=index".
    void open(const QString &name, const QStringList &tabs = {})
    {
        page.reset(shell::createPage(name, context, nullptr));
        page->resize(1366, 740);
        page->show();
        for (const QString &shown : tabs) {
            // "SSTab1=6" is split into the strip SSTab1 and the index 6, its seventh tab, as Qt
            // counts from 0. The list is applied in order, so an outer strip belongs before one
            // inside it.
            const QStringList parts = shown.split(u'=');
            at<QTabWidget>(qPrintable(parts.at(0)))->setCurrentIndex(parts.at(1).toInt());
        }
    }
    template <class T>
    T *at(const char *name) const
    {
        // Needs open() to have run: until then page is null.
        return test::control<T>(page.get(), name);
    }
    // click() does nothing on a disabled button, so a case whose earlier steps failed to enable it
    // ends without the question, and the test reports that.
    void click(const char *button) const { at<QPushButton>(button)->click(); }
    void enter(const char *box, const QString &text) const
    {
        at<QLineEdit>(box)->setText(text);
        // setText alone does not emit returnPressed; the key press does what a user's Return
        // would.
        QTest::keyClick(at<QLineEdit>(box), Qt::Key_Return);
    }
    void choose(const char *box, const QString &text) const
    {
        auto *combo = at<QComboBox>(box);
        combo->setCurrentIndex(combo->findText(text));
        // Changing the index from code does not emit activated, so the signal is sent by hand for
        // pages that listen for a user's choice.
        emit combo->activated(combo->currentIndex());
    }
    void clickCell(const char *grid, int row, int column) const { test::clickGridCell(at<QTableView>(grid), row, column); }
    // The last row of a grid, clicked in that column.
    void clickLastRow(const char *grid, int column) const
    {
        auto *view = at<QTableView>(grid);
        // Rows count from 0, so a grid of three rows is clicked in row 2. An empty grid would give
        // -1: the case must have booked a line first.
        test::clickGridCell(view, view->model()->rowCount() - 1, column);
    }

    // Opens the fee corner on student 123 and adds his first month as a line waiting for the save.
    void addFeeLine()
    {
        open(QStringLiteral("caisse"), {"SSTab1=6", "SSTab2=1"});
        enter("Text3", QStringLiteral("123"));
        click("Command5");
        choose("Combo2", fees::texts::kComplete);
        at<QLineEdit>("Text4")->setText(QStringLiteral("1000"));
        at<QLineEdit>("Text5")->setText(QStringLiteral("500"));
        click("Command8");
        // Has to be waiting before the cell below is clicked, as the prompter takes its reply from
        // here when it is asked for input.
        prompter().inputAnswers = {QStringLiteral("1000")};
        clickCell("grd2", 0, 0);
    }

    // Returns a copy, so the record outlives the School that each case destroys on its return.
    QList<Shown> shown() { return prompter().shown; }
};

// An installation with archived years beside the year in use; every question answered No.
struct Archives {
    test::ArchivesFixture f{{kArchived, kSource}};
    // A folder outside the installation for the backup case to write to; it is removed with the
    // fixture.
    QTemporaryDir elsewhere;

    Archives() { f.prompter().yesNoAnswers = {false, false}; }
    AppContext &context() { return f.context(); }
    QList<Shown> shown() { return f.prompter().shown; }
};

// A question the office is asked, and how the test brings it: each gives what the prompter showed.
struct Question {
    // Becomes the name of the test row, so it should stay distinct from the others.
    const char *name;
    QString text; // the question's text, or its start when an amount or years follow
    // The button expected to hold the focus, not the answer given: the new year's warning expects
    // Yes here and is still answered No.
    Answer byDefault;
    // Builds its fixture anew on each call, so the cases share no data and can run alone or in
    // another order.
    std::function<QList<Shown>()> ask;
};

const QList<Question> &questions()
{
    using ledger::Operation;
    // Built on the first call, not at program start, so the text constants copied into it are
    // initialised by then. The test rows refer to entries by their index.
    static const QList<Question> all = {
        {"log out", shell::texts::kLogOutQuestion, Answer::No,
         [] {
             School s;
             shell::MainWindow window(s.context);
             window.findChild<QAction *>(QStringLiteral("sort"))->trigger();
             return s.shown();
         }},
        {"close the program", shell::texts::kCloseQuestion, Answer::No,
         [] {
             School s;
             shell::MainWindow window(s.context);
             window.show();
             window.close();
             return s.shown();
         }},
        {"delete a user", sharedtexts::kConfirmDelete, Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("direction"), {"SSTab1=1"});
             // The signal is emitted directly, so the cell need not be on the visible part of the
             // grid. Rows and columns count from 0: this is the second row, there because School()
             // adds a second user.
             emit s.at<QTableWidget>("grd1")->cellClicked(1, 1);
             s.click("Command6");
             return s.shown();
         }},
        {"delete a staff member", sharedtexts::kConfirmDelete, Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("direction"), {"SSTab1=3"});
             // The click on this cell asks by itself; no button follows as it does for a user.
             emit s.at<QTableWidget>("grd6")->cellClicked(0, 4);
             return s.shown();
         }},
        {"delete a code", sharedtexts::kConfirmDelete, Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("caisse"), {"SSTab1=0"});
             emit s.at<QTableWidget>("grd6")->cellClicked(0, 1);
             s.click("Command1");
             return s.shown();
         }},
        {"delete a subject", sharedtexts::kConfirmDelete, Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("classes"), {"SSTab1=2"});
             // The subject that School() adds is filed under this class, so the class is chosen
             // before the first row is clicked.
             s.choose("Combo1", kClass);
             emit s.at<QTableWidget>("grd2")->cellClicked(0, 1);
             s.click("Command5");
             return s.shown();
         }},
        {"rename a class", QStringLiteral("لقد قمت بتعديل اسم القسم "), Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("classes"), {"SSTab1=3"});
             emit s.at<QTableWidget>("grd1")->cellClicked(0, 1);
             // The new name differs from kClass, so there is a change to ask about. Only the start
             // of the question is compared, as the rest depends on the names.
             s.at<QLineEdit>("Text1")->setText(QStringLiteral("الثانية"));
             s.click("Command1");
             return s.shown();
         }},
        {"switch a class off with its students", QStringLiteral("هل تريد حقا إلغاء "), Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("classes"), {"SSTab1=3"});
             // Column 2 asks at once, whereas the rename above clicks column 1 of the same grid
             // and then needs a button.
             emit s.at<QTableWidget>("grd1")->cellClicked(0, 2);
             return s.shown();
         }},
        {"delete a student", sharedtexts::kConfirmDelete, Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("etudiants"));
             s.enter("Text1", QStringLiteral("123"));
             s.click("Command26");
             return s.shown();
         }},
        {"delete an absence", sharedtexts::kConfirmDelete, Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("etudiants"));
             s.enter("Text1", QStringLiteral("123"));
             s.at<QTabWidget>("SSTab2")->setCurrentIndex(0);
             s.click("Command24");
             s.clickCell("grd2", 0, 2);
             s.click("Command25");
             return s.shown();
         }},
        {"delete a teacher", sharedtexts::kConfirmDelete, Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("professeurs"));
             s.enter("Text1", QStringLiteral("2"));
             s.click("Command7");
             return s.shown();
         }},
        {"delete a register line", sharedtexts::kConfirmDelete, Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("professeurs"));
             s.enter("Text1", QStringLiteral("2"));
             s.at<QTabWidget>("SSTab2")->setCurrentIndex(0);
             s.click("Command13");
             s.at<QTabWidget>("SSTab3")->setCurrentIndex(1);
             s.at<QCheckBox>("Check5")->setChecked(true);
             s.clickCell("grd2", 0, 3);
             s.click("Command19");
             return s.shown();
         }},
        {"remove a fee line before the save", fees::texts::kRemoveLine, Answer::No,
         [] {
             School s;
             s.addFeeLine();
             // The line has not been saved yet, which is why this question has its own text and
             // not that of a receipt's deletion.
             s.clickCell("grd3", 0, 0);
             return s.shown();
         }},
        {"delete a receipt", ledger::texts::kConfirmDelete, Answer::No,
         [] {
             School s;
             s.addFeeLine();
             // Saves the waiting line: without it there would be no receipt in grd7 to delete.
             s.click("Command6");
             s.at<QTabWidget>("SSTab2")->setCurrentIndex(0);
             s.at<QTabWidget>("SSTab3")->setCurrentIndex(1);
             s.click("Command11");
             // Both questions are asked: the deletion, then what it gives back.
             s.prompter().yesNoAnswers = {true, false};
             s.clickCell("grd7", 0, 5);
             return s.shown();
         }},
        {"delete a bank operation", ledger::texts::kConfirmAmountDelete + QStringLiteral("40"), Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("caisse"), {"SSTab1=2"});
             // The expected text ends in 40, the deposit booked by School(), so this also checks
             // that the last row is that deposit.
             s.clickLastRow("grd21", 4);
             return s.shown();
         }},
        {"delete a cash movement", ledger::texts::kConfirmAmountDelete, Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("caisse"), {"SSTab1=1"});
             s.click("Command36");
             // No amount is expected in this text, so the case does not depend on which booking
             // comes last in the grid.
             s.clickLastRow("grd22", 9);
             return s.shown();
         }},
        {"delete an expense", ledger::texts::kConfirmAmountDelete + QStringLiteral("600"), Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("caisse"), {"SSTab1=3"});
             s.clickCell("grd19", 0, 6);
             return s.shown();
         }},
        {"delete a partner's movement", ledger::texts::kConfirmAmountDelete + QStringLiteral("50"), Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("caisse"), {"SSTab1=4"});
             s.clickCell("grd16", 0, 1);
             // Follows the click in grd16, where the partner is picked; the 50 in the expected
             // text is the amount School() booked for him.
             s.clickCell("grd17", 0, 3);
             return s.shown();
         }},
        {"take back a teacher's payment", ledger::texts::kConfirmAmountDelete + QStringLiteral("100"), Answer::No,
         [] {
             School s;
             s.open(QStringLiteral("caisse"), {"SSTab1=5"});
             s.enter("Text7", QStringLiteral("2"));
             s.click("Command14");
             s.click("Command25");
             s.clickCell("grd14", 0, 4);
             return s.shown();
         }},
        {"take a picked class back", years::texts::kRemoveLine, Answer::No,
         [] {
             Archives a;
             // Puts a class into the archived year's own file before the page is created, so that
             // there is one to pick from that year.
             Database::open(a.f.file(yearfiles::archivedYearName(kSource)))
                 ->run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES ('1AS', 1, '1')"));
             // This installation does not go through School(), which fills the session's panels,
             // so the right to the archives is given here.
             a.f.context().session().setPanel(Session::RightArchives, QStringLiteral("1"));
             std::unique_ptr<QWidget> page(shell::createPage(QStringLiteral("archives"), a.context(), nullptr));
             page->resize(1366, 740);
             page->show();
             test::control<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(1);
             test::control<QTabWidget>(page.get(), "SSTab2")->setCurrentIndex(2);
             auto *source = test::control<QComboBox>(page.get(), "Combo1");
             source->setCurrentIndex(source->findText(kSource));
             test::control<QPushButton>(page.get(), "Command8")->click();
             test::clickGridCell(test::control<QTableWidget>(page.get(), "grd1"), 0, 0);
             // The click in grd1 picked the class; this one, on the picked line in grd2, asks
             // whether to take it back.
             test::clickGridCell(test::control<QTableWidget>(page.get(), "grd2"), 0, 0);
             return a.shown();
         }},
        {"clear the current year", years::texts::kConfirmClear, Answer::No,
         [] {
             Archives a;
             // This case and those after it call the years code without a page; the questions
             // reach the prompter through the context.
             years::clearWorkingYear(a.context());
             return a.shown();
         }},
        {"erase an archived year", years::texts::kConfirmEraseQuestion, Answer::No,
         [] {
             Archives a;
             years::eraseYear(a.context(), kArchived);
             return a.shown();
         }},
        {"restore an erased year", years::texts::kConfirmUnerase, Answer::No,
         [] {
             Archives a;
             // The erasure has to go through for there to be something to restore, so this first
             // question is answered Yes.
             a.f.prompter().yesNoAnswers = {true};
             years::eraseYear(a.context(), kArchived);
             // Forgets the erasure's own question. The test compares the first question recorded,
             // which must be the one about restoring.
             a.f.prompter().clear();
             a.f.prompter().yesNoAnswers = {false};
             // The erased year is found by the name its erasure was recorded under; value(0) gives
             // an empty record instead of failing when there is none.
             const QString erasure = erasures(*openYearList(a.f.folder())).value(0).name;
             years::unerase(a.context(), erasure, kArchived, kArchived);
             return a.shown();
         }},
        {"restore a backup", years::texts::kConfirmRestore.section(u'%', 0, 0), Answer::No,
         [] {
             Archives a;
             // Closes the year before its folder is copied and restored, so that neither step
             // works on files held open here.
             a.context().year().close();
             const QString backup = QDir(a.elsewhere.path()).filePath(QStringLiteral("backup"));
             if (!years::backUpFolder(a.f.folder(), backup, true).ok())
                 qWarning("no backup to restore");
             years::restoreBackup(a.context(), backup, true, {});
             return a.shown();
         }},
        {"bring classes", years::texts::kConfirmBringClasses, Answer::No,
         [] {
             Archives a;
             // The number is the index of a cell in the picked row: 0 is the class name here and
             // the serial for teachers. Students pass kStudentSerialCell, as their serial stands
             // further along.
             years::PickList list(0);
             list.pick({QStringLiteral("قسم 9")});
             years::bringClasses(a.context(), kSource, list);
             return a.shown();
         }},
        {"bring teachers", years::texts::kConfirmBringTeachers, Answer::No,
         [] {
             Archives a;
             years::PickList list(0);
             list.pick({QStringLiteral("0000050"), QStringLiteral("أستاذ"), QStringLiteral("0550"), QStringLiteral("رياضيات"), {}});
             years::bringTeachers(a.context(), kSource, list);
             return a.shown();
         }},
        {"bring students", years::texts::kConfirmBringStudents, Answer::No,
         [] {
             Archives a;
             years::PickList list(years::kStudentSerialCell);
             list.pick({QString(), QStringLiteral("*"), QStringLiteral("S1"), QStringLiteral("0000101")});
             years::bringStudents(a.context(), kSource, a.f.year(), QStringLiteral("5AS"), list);
             return a.shown();
         }},
        {"restore a deleted student", years::texts::kConfirmUndeleteStudent, Answer::No,
         [] {
             Archives a;
             const Database &db = a.context().year().cont1();
             // insert() gives the new row's number, by which the restore below finds it. Writing
             // the row straight into cont1() saves playing a deletion first.
             const qint64 aut = db.insert(QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, ser, act) "
                                                         "VALUES ('1AS', '1000001', 'S', '0000009', '1')"));
             years::undeleteStudent(a.context(), aut);
             return a.shown();
         }},
        {"restore a deleted teacher", years::texts::kConfirmUndeleteTeacher, Answer::No,
         [] {
             Archives a;
             const Database &db = a.context().year().cont1();
             const qint64 aut = db.insert(QStringLiteral("INSERT INTO Tprofesseurs (ser, nom, tel, act) VALUES ('0000007', 'T', '1', '0')"));
             years::undeleteTeacher(a.context(), aut);
             return a.shown();
         }},
        {"open a new year under another name", years::newyeartexts::kOtherYear1, Answer::No,
         [] {
             Archives a;
             a.context().year().close();
             // The two labels differ, 2014-2015 against 2013-2014, and that difference is what
             // this question is about.
             const years::NewYearChoice choice{a.f.year(), QStringLiteral("2014-2015"), QStringLiteral("2013-2014"),
                                               QDate(2014, 10, 1)};
             years::openNewYear(a.context(), choice, years::CarriedBalances{});
             return a.shown();
         }},
        // Only the panel of the new year follows a Yes, where the opening is still to be confirmed.
        {"go on to the new year with balances open", years::newyeartexts::kWarningIntro, Answer::Yes,
         [] {
             Archives a;
             years::NewYearPanel panel(a.context(), {}, {}, nullptr);
             years::OpenBalances figures;
             // One open balance is set, so that the panel has something to warn about when it
             // starts.
             figures.teachersDues = QStringLiteral("300");
             panel.start(figures);
             return a.shown();
         }},
    };
    return all;
}

} // namespace

class QuestionDefaultsTest : public QObject {
    Q_OBJECT
private slots:
    // Enter answers a question with the button that holds the focus: No wherever Yes destroys or
    // replaces data, so that a stray Enter loses nothing; Yes only where Yes is harmless.
    void enterAnswersNoWhereYesDestroys_data()
    {
        QTest::addColumn<int>("question");
        // Each row carries only an index into questions(), so the entries with their functions
        // need not be passed through Qt's test data.
        for (int i = 0; i < questions().size(); ++i)
            QTest::newRow(questions().at(i).name) << i;
    }
    void enterAnswersNoWhereYesDestroys()
    {
        QFETCH(int, question);
        const Question &q = questions().at(question);
        const QList<Shown> shown = q.ask();
        QList<Shown> asked;
        for (const Shown &s : shown) {
            // Leaves out messages and input prompts, such as the amount asked for while a fee line
            // is added; the order of the questions is kept.
            if (s.kind == ScriptedPrompter::Kind::YesNo)
                asked << s;
        }
        // When no question came, the last thing shown is printed, as it often tells why. The empty
        // list is tested first because last() must not be called on one.
        QVERIFY2(!asked.isEmpty(), qPrintable(QStringLiteral("nothing asked; shown: ") + (shown.isEmpty() ? QString() : shown.last().text)));
        // The expected text goes through isolateNumbers so that its amounts have the form expected
        // in the recorded text. Comparing only the start leaves room for the names, amounts or
        // years that follow.
        QVERIFY2(asked.first().text.startsWith(isolateNumbers(q.text)), qPrintable(asked.first().text));
        // Goes through all the questions and not just the first: deleting a receipt asks two, and
        // both must default to No.
        for (const Shown &s : asked) {
            // A question put without a stated default fails here. QVERIFY leaves the function on
            // failure, so the next line does not read an empty value.
            QVERIFY(s.byDefault);
            QVERIFY2(*s.byDefault == q.byDefault, qPrintable(s.text));
        }
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QALVOR_TEST(QuestionDefaultsTest)
#include "questiondefaults_test.moc"
