/*
 * Drives the five-tab direction page through its controls and checks what the institution
 * settings, users, partners, staff and annual report tabs show and store. A test puts its rows in
 * the year database, opens the page through Fixture::open(), finds controls by object name, and
 * then checks the recorded messages, the focus and the stored rows. Rows that the page should list
 * have to be written before open(), whereas the triggers that force a failure are created after
 * it. Each test has its own folder, context and page, so that messages and stored rows do not leak
 * between tests.
 */
#include "administration/widgets/directionpage.h"
#include "core/database.h"
#include "core/displaytext.h"
#include "core/password.h"
#include "core/settingsstorage.h"
#include "core/yeardatabase.h"
#include "directionpagedriver.h"
#include "platform/widgets/entrytexts.h"
#include "platform/widgets/progressramp.h"
#include "platform/widgets/refusalhint.h"
#include "support/testfolder.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using namespace qalvor::administration;
using qalvor::test::TestFolder;
using qalvor::test::prompterOf;

namespace {

// The eight rights as the users grid words them.
const QStringList kRightWords = {
    QStringLiteral("المؤسسة"), QStringLiteral("الشركاء"), QStringLiteral("الأقسام"), QStringLiteral("التلاميذ"),
    QStringLiteral("الأساتذة"), QStringLiteral("الصندوق"), QStringLiteral("المحاسبة"), QStringLiteral("الارشيف")};

using Kind = ScriptedPrompter::Kind;
using Icon = Prompter::Icon;

// A data folder, a context over it and the page opened on it.
struct Fixture {
    // Must stay above context, which is built over it, so that the folder outlives the context at
    // destruction.
    TestFolder folder;
    std::unique_ptr<AppContext> context = folder.context();

    // The connection used both to prepare rows and to read back what the page stored.
    const Database &db() { return context->year().cont1(); }
    // Stands in for real message boxes: it records each message in shown and answers yes/no
    // questions from yesNoAnswers, so a click never blocks the test.
    ScriptedPrompter &prompter() { return prompterOf(*context); }

    std::unique_ptr<DirectionPage> open()
    {
        // The page has no parent, so the returned unique_ptr is its owner. It refers to the
        // fixture's context, so a test declares the fixture first and the page after it.
        auto page = std::make_unique<DirectionPage>(*context, nullptr);
        page->show();
        page->activateWindow();
        // QApplication::focusWidget() reports a widget only while the application has an active
        // window, and several tests compare it. Failing to become active only warns here, because
        // many tests do not look at the focus.
        if (!QTest::qWaitForWindowActive(page.get()))
            qWarning("the page did not become active");
        return page;
    }
};

// Finds a control by type and object name together, so a control of another type under the same
// name counts as missing. qFatal aborts the run, which is why callers use the pointer without a
// null check.
template <class T>
T *part(QWidget *page, const QString &name)
{
    T *found = page->findChild<T *>(name);
    if (!found)
        qFatal("no control %s", qPrintable(name));
    return found;
}

QString cell(QTableWidget *grid, int row, int column)
{
    // A cell without an item reads as an empty string, so a comparison with QString() accepts both
    // a missing item and an empty one.
    const auto *item = grid->item(row, column);
    return item ? item->text() : QString();
}

bool shown(const ScriptedPrompter &prompter, const QString &text, Icon icon)
{
    // Searches the whole list of messages, not just the last one, and needs text, icon and caption
    // to match in the same message.
    for (const auto &s : prompter.shown) {
        if (s.text == text && s.icon == icon && s.caption == QStringLiteral("Qalvor6"))
            return true;
    }
    return false;
}

QString ltr(const QString &text)
{
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Without them, a range such as
    // 2012-2013 inside an Arabic sentence could be displayed with its two years swapped.
    return QChar(0x2066) + text + QChar(0x2069);
}

} // namespace

class DirectionPageTest : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheInstitutionTabOfFive()
    {
        Fixture f;
        const auto page = f.open();
        QCOMPARE(page->objectName(), QStringLiteral("direction"));
        auto *tabs = part<QTabWidget>(page.get(), "SSTab1");
        const QStringList captions = {QStringLiteral("التقرير السنوي العام"), QStringLiteral("بيانات المستخدمين"), QStringLiteral("بيانات الشركاء"), QStringLiteral("بيانات الموظفين"),
                                      QStringLiteral("بيانات المؤسسة")};
        QCOMPARE(tabs->count(), 5);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(tabs->tabText(i), captions.at(i));
        // The captions run from the annual report at index 0 to the institution at index 4, so the
        // page opens on its last tab, not on its first.
        QCOMPARE(tabs->currentIndex(), 4);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("Picture1"));
        QVERIFY(f.prompter().shown.isEmpty());
    }

    // A fresh year: the stored year is chosen, the pickers take its years, the start date is unset.
    void freshYearSavesItsSettings()
    {
        Fixture f;
        const auto page = f.open();
        auto *name = part<QPlainTextEdit>(page.get(), "Text1");
        auto *year = part<QComboBox>(page.get(), "Combo1");
        auto *share = part<QLineEdit>(page.get(), "Text(0)");
        auto *teachers = part<QLineEdit>(page.get(), "Text(1)");
        auto *start = part<QDateEdit>(page.get(), "DT1");
        auto *end = part<QDateEdit>(page.get(), "DT2");
        // These values come from the data folder's own year: 2012-2013 is the stored choice,
        // although the list starts one year earlier.
        QCOMPARE(name->toPlainText(), QStringLiteral("مدرسة النجاح"));
        QCOMPARE(year->currentText(), QStringLiteral("2012-2013"));
        QCOMPARE(year->itemText(0), QStringLiteral("2011-2012"));
        QCOMPARE(part<QLabel>(page.get(), "Label3")->text(), QStringLiteral("2012"));
        QCOMPARE(part<QLabel>(page.get(), "Label4")->text(), QStringLiteral("2013"));
        // With no start date stored, the pickers propose 1 October of the first year and 30
        // September of the second.
        QCOMPARE(start->date(), QDate(2012, 10, 1));
        QCOMPARE(end->date(), QDate(2013, 9, 30));
        QVERIFY(year->isEnabled() && start->isEnabled() && end->isEnabled());
        // A fresh year has no share yet, which makes the first save below fail.
        QCOMPARE(share->text(), QString());

        // The share box is required, and takes its focus.
        part<QPushButton>(page.get(), "Command2")->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("ادخل نسبة المؤسسة"));
        QCOMPARE(f.prompter().last().icon, Icon::Error);
        QCOMPARE(QApplication::focusWidget(), share);
        // "Rien" is the stored mark for an unset start date. It is still there, so the dates the
        // pickers show are a proposal until a save succeeds.
        QCOMPARE(readSettings(f.db()).dat, QStringLiteral("Rien"));

        // Letters and a third decimal never reach the box; the complement is exact.
        share->setFocus();
        QTest::keyClicks(share, QStringLiteral("a8.0x45"));
        // Of the typed "a8.0x45", the letters a and x are dropped, 8.04 gets through and the 5 is
        // refused as a third decimal.
        QCOMPARE(share->text(), QStringLiteral("8.04"));
        // 100 - 8.04 must read 91.96, with no trailing digits from binary fractions.
        QCOMPARE(teachers->text(), QStringLiteral("91.96"));

        // The spaces and the newline around the name test trimming: both the box and the stored
        // eco must end up without them.
        name->setPlainText(QStringLiteral("  معهد الأمل \n"));
        f.prompter().clear();
        part<QPushButton>(page.get(), "Command2")->click();
        QCOMPARE(f.prompter().texts(), QStringList{QStringLiteral("تم حفظ البيانات بنجاح")});
        QCOMPARE(f.prompter().last().icon, Icon::Information);
        QCOMPARE(name->toPlainText(), QStringLiteral("معهد الأمل"));
        // Reads the row back from the database: the dates are stored as ISO text, year first, and
        // the share as the text in its box.
        const SettingsRow s = readSettings(f.db());
        QCOMPARE(s.eco, QStringLiteral("معهد الأمل"));
        QCOMPARE(s.ann, QStringLiteral("2012-2013"));
        QCOMPARE(s.pou, QStringLiteral("8.04"));
        QCOMPARE(s.dat, QStringLiteral("2012-10-01"));
        QCOMPARE(s.dtf, QStringLiteral("2013-09-30"));
        // A successful save also updates the name held by the session; the failed-save test below
        // checks the opposite case.
        QCOMPARE(f.context->session().panel(Session::Institution), QStringLiteral("معهد الأمل"));
    }

    void storedYearWithoutStartDateGivesItsDays()
    {
        Fixture f;
        // Only the year and the share change, and the start date stays unset, so the pickers must
        // work from 2014-2015 and not from the fresh folder's year.
        f.db().run(QStringLiteral("UPDATE Tseries SET ann = '2014-2015', pou = '30'"));
        const auto page = f.open();
        QCOMPARE(part<QDateEdit>(page.get(), "DT1")->date(), QDate(2014, 10, 1));
        QCOMPARE(part<QDateEdit>(page.get(), "DT2")->date(), QDate(2015, 9, 30));
        // The teachers' box is not stored on its own but filled on opening as 100 - 30 = 70.
        QCOMPARE(part<QLineEdit>(page.get(), "Text(1)")->text(), QStringLiteral("70"));
        part<QPushButton>(page.get(), "Command2")->click();
        const SettingsRow s = readSettings(f.db());
        // Saving without touching the pickers stores the proposed days.
        QCOMPARE(s.dat, QStringLiteral("2014-10-01"));
        QCOMPARE(s.dtf, QStringLiteral("2015-09-30"));
        QCOMPARE(s.pou, QStringLiteral("30"));
    }

    void storedStartDateShowsAndYearChoiceKeepsDayAndMonth()
    {
        Fixture f;
        // The stored dates differ from the usual 1 October and 30 September, so a page that
        // ignored them would be noticed.
        f.db().run(QStringLiteral("UPDATE Tseries SET pou = '40', dat = '2012-09-16', dtf = '2013-06-30'"));
        const auto page = f.open();
        auto *year = part<QComboBox>(page.get(), "Combo1");
        auto *start = part<QDateEdit>(page.get(), "DT1");
        auto *end = part<QDateEdit>(page.get(), "DT2");
        QCOMPARE(start->date(), QDate(2012, 9, 16));
        QCOMPARE(end->date(), QDate(2013, 6, 30));

        year->setCurrentIndex(year->findText(QStringLiteral("2015-2016")));
        // The start takes the first year of the choice and the end the second, each keeping its
        // own day and month: 16 September moves to 2015 and 30 June to 2016.
        QCOMPARE(start->date(), QDate(2015, 9, 16));
        QCOMPARE(end->date(), QDate(2016, 6, 30));
        QCOMPARE(part<QLabel>(page.get(), "Label3")->text(), QStringLiteral("2015"));

        // The office's change of the first day proposes the last.
        start->setDate(QDate(2015, 10, 1));
        // 29 September 2016 is 364 days after 1 October 2015. The same span in a year without a
        // leap day ends on 30 September, which is why the day differs from the fresh year's
        // proposal.
        QCOMPARE(end->date(), QDate(2016, 9, 29));
    }

    void refusalsNameTheYearLeftToRight()
    {
        Fixture f;
        // A share is stored so that the refusals below come from the dates and the name, not from
        // an empty share box.
        f.db().run(QStringLiteral("UPDATE Tseries SET pou = '40'"));
        const auto page = f.open();
        auto *start = part<QDateEdit>(page.get(), "DT1");
        auto *end = part<QDateEdit>(page.get(), "DT2");
        // 2014 begins after the school year 2012-2013 has ended, so the start date is refused with
        // the year in the message.
        start->setDate(QDate(2014, 1, 1));
        part<QPushButton>(page.get(), "Command2")->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("التاريخ المدخل متأخر عن السنة الدراسية ") + ltr(QStringLiteral("2012-2013")));
        QCOMPARE(f.prompter().last().icon, Icon::Error);

        start->setDate(QDate(2013, 5, 1));
        // Set after the start, because changing the start makes the page propose a new end and
        // would overwrite this one. The end is now one day before the start, with both dates
        // inside the school year.
        end->setDate(QDate(2013, 4, 30));
        part<QPushButton>(page.get(), "Command2")->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("تاريخ بداية السنةالدراسية يجب أن يكون قبل تاريخ نهاية السنةالدراسية"));

        // The dates are still in the wrong order here, yet the answer is about the name, so the
        // name is checked before them.
        part<QPlainTextEdit>(page.get(), "Text1")->setPlainText(QStringLiteral("   "));
        part<QPushButton>(page.get(), "Command2")->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("ادخل اسم المؤسسة"));
        QCOMPARE(part<QPlainTextEdit>(page.get(), "Text1")->toPlainText(), QString());
        QCOMPARE(QApplication::focusWidget(), part<QPlainTextEdit>(page.get(), "Text1"));
        // None of the three refused saves stored a start date.
        QCOMPARE(readSettings(f.db()).dat, QStringLiteral("Rien"));
    }

    // The two percents complement each other to 100 as they are typed; a key that would take either
    // beyond 100 is refused with a word beside the box, never turned into 100 out of sight; the save
    // stores the institution's percent the boxes show.
    void shareBoxesComplementEachOther_data()
    {
        QTest::addColumn<QString>("share");    // typed after a click at the end of the institution's box
        QTest::addColumn<QString>("teachers"); // then typed after a click at the end of the teachers' box
        QTest::addColumn<QString>("shown");    // both boxes, the institution's first
        QTest::addColumn<bool>("refused");
        // The 60 fills the teachers' box with 40. Typing after it would give 404 and then 400,
        // both over 100, so both keys are refused and the boxes stay as they were.
        QTest::newRow("typed after the complement") << "60" << "40" << "60|40" << true;
        // The keys 1 and 5 are accepted, making 15 and its complement 85; the 0 would make 150 and
        // is refused.
        QTest::newRow("beyond 100") << "" << "150" << "85|15" << true;
        // 100 itself is allowed, and its complement is shown as 0, not as an empty box.
        QTest::newRow("100") << "100" << "" << "100|0" << false;
        QTest::newRow("teachers' percent") << "" << "25" << "75|25" << false;
        // Arabic-Indic digits and their decimal mark are turned into 33.5 as they are typed, which
        // counts as a conversion and not as a refusal.
        QTest::newRow("Arabic-Indic with the mark") << "٣٣٫٥" << "" << "33.5|66.5" << false;
        // 12.12 is kept and the last 5 refused. The value is cut at two decimals, not rounded up
        // to 12.13.
        QTest::newRow("third decimal") << "12.125" << "" << "12.12|87.88" << true;
    }
    void shareBoxesComplementEachOther()
    {
        QFETCH(QString, share);
        QFETCH(QString, teachers);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        Fixture f;
        const auto page = f.open();
        auto *institution = part<QLineEdit>(page.get(), "Text(0)");
        auto *teachersBox = part<QLineEdit>(page.get(), "Text(1)");
        // The institution's box comes first, because what is typed there fills the teachers' box
        // before the second pass types into it. An empty text types nothing and leaves the boxes
        // alone.
        for (const auto &[box, typed] : {std::pair{institution, share}, std::pair{teachersBox, teachers}}) {
            QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), box);
            // Typed after what the box shows.
            box->end(false);
            test::typeText(box, typed);
        }
        QCOMPARE(institution->text() + u'|' + teachersBox->text(), shown);
        // The hint label may not exist yet or may be hidden; both count as no refusal and compare
        // as an empty string.
        const auto *hint = page->findChild<QLabel *>(kRefusalHintName);
        QCOMPARE(hint && hint->isVisible() ? hint->text() : QString(), refused ? isolateNumbers(entrytexts::kPercentOnly) : QString());
        part<QPushButton>(page.get(), "Command2")->click();
        // A refused key leaves valid percents behind, so the save succeeds in every row and stores
        // the institution's share.
        QCOMPARE(f.prompter().texts(), QStringList{QStringLiteral("تم حفظ البيانات بنجاح")});
        QCOMPARE(readSettings(f.db()).pou, institution->text());
        // Emptying one box empties the other; an empty percent is not treated as 0 with a
        // complement of 100.
        teachersBox->clear();
        QCOMPARE(institution->text(), QString());
    }

    void yearNotInTheCalendarMustBeChosen()
    {
        Fixture f;
        // The stored year is not among those offered. The share is filled in so that the missing
        // year is the reason for the refusal.
        f.db().run(QStringLiteral("UPDATE Tseries SET ann = '1990-1991', pou = '40'"));
        const auto page = f.open();
        // An unknown year leaves the list without a choice instead of falling back on its first
        // entry.
        QCOMPARE(part<QComboBox>(page.get(), "Combo1")->currentIndex(), -1);
        part<QPushButton>(page.get(), "Command2")->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("قم باختيار السنة الدراسية"));
    }

    // The two rows sit on either side of the limit: 31 counted rows leave the settings open and 32
    // lock them.
    void settingsLockAtThirtyTwoCountedRows_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("locked");
        QTest::newRow("31") << 31 << false;
        QTest::newRow("32") << 32 << true;
    }

    void settingsLockAtThirtyTwoCountedRows()
    {
        QFETCH(int, rows);
        QFETCH(bool, locked);
        Fixture f;
        // The fresh year counts its settings, two coefficient rows, its calendar and its user.
        const int fresh = 4 + f.db().value(QStringLiteral("SELECT count(*) FROM Tannees")).toInt();
        // Adds rows - fresh codes, which brings the counted total to exactly the wanted number.
        for (int i = fresh; i < rows; ++i)
            f.db().run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas) VALUES (?, 'x', 'y')"), {i});
        // A staff row must stay out of the count. If it were counted, the 31-row case would reach
        // 32 and lock.
        f.db().run(QStringLiteral("INSERT INTO Tfonctionnaires (nom) VALUES ('not counted')"));
        f.db().run(QStringLiteral("UPDATE Tseries SET pou = '40'"));
        const auto page = f.open();
        // The lock covers the school year and its two dates; the name, the shares and the save
        // button stay usable.
        for (const char *name : {"Combo1", "DT1", "DT2"})
            QCOMPARE(part<QWidget>(page.get(), name)->isEnabled(), !locked);
        for (const char *name : {"Text1", "Text(0)", "Text(1)", "Command2"})
            QVERIFY(part<QWidget>(page.get(), name)->isEnabled());
        // Saving still works under the lock, so a changed name can be stored without touching the
        // year.
        part<QPlainTextEdit>(page.get(), "Text1")->setPlainText(QStringLiteral("x"));
        part<QPushButton>(page.get(), "Command2")->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("تم حفظ البيانات بنجاح"));
    }

    void failedSaveIsReportedAndChangesNothing()
    {
        Fixture f;
        f.db().run(QStringLiteral("UPDATE Tseries SET pou = '40'"));
        const auto page = f.open();
        // Created after the page has opened. RAISE(ABORT) makes the update of Tseries fail in
        // SQLite, which stands for any database error during the save.
        f.db().run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Tseries BEGIN SELECT RAISE(ABORT, 'no'); END"));
        part<QPlainTextEdit>(page.get(), "Text1")->setPlainText(QStringLiteral("new"));
        // A recognisable value in the session shows whether the failed save changed it: had the
        // page set the new name before the write succeeded, "old" would be gone.
        f.context->session().setPanel(Session::Institution, QStringLiteral("old"));
        part<QPushButton>(page.get(), "Command2")->click();
        QCOMPARE(f.prompter().texts(), QStringList{QStringLiteral("تعذرت العملية بسبب خطأ في قاعدة البيانات, لم يتم حفظ أي تغيير")});
        QCOMPARE(f.prompter().last().icon, Icon::Error);
        QCOMPARE(readSettings(f.db()).eco, QStringLiteral("مدرسة النجاح"));
        QCOMPARE(f.context->session().panel(Session::Institution), QStringLiteral("old"));
    }

    void unreadableYearIsReportedOnce()
    {
        Fixture f;
        // Points the session at a year that cannot be read, before the page is opened.
        f.context->session().setStartYear(QStringLiteral("1990-1991"));
        const auto page = f.open();
        // The whole list is compared, so a second message from another list's failed read would
        // fail the test. The page still opens, on the institution tab.
        QCOMPARE(f.prompter().texts(), QStringList{QStringLiteral("تعذرت قراءة البيانات من قاعدة بيانات السنة الدراسية")});
        QCOMPARE(part<QTabWidget>(page.get(), "SSTab1")->currentIndex(), 4);
    }

    void usersGridShowsRightsNeverPasswords()
    {
        Fixture f;
        // Only the third and the sixth right are set, cla and cai, which match indexes 2 and 5 of
        // kRightWords.
        f.db().run(QStringLiteral("INSERT INTO Tutilisateurs (uti, mot, Dir, par, cla, etu, pro, cai, com, Arc) "
                                  "VALUES ('cashier', 'x', 0, 0, 1, 0, 0, 1, 0, 0)"));
        const auto page = f.open();
        auto *grid = part<QTableWidget>(page.get(), "grd1");
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(grid->columnCount(), 4);
        // Column 0 holds the user's key. It is hidden, but other tests read it to compare with the
        // chosen user.
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("المستخدم"));
        QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("كلمة السر"));
        QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("الصلاحيات"));
        QCOMPARE(cell(grid, 0, 1), TestFolder::kUser);
        QString all;
        // Each word is preceded by a comma, the first one too, so the expected text begins with a
        // comma.
        for (const QString &word : kRightWords)
            all += u',' + word;
        QCOMPARE(cell(grid, 0, 3), all);
        QCOMPARE(cell(grid, 1, 1), QStringLiteral("cashier"));
        QCOMPARE(cell(grid, 1, 3), QStringLiteral(",") + kRightWords[2] + QStringLiteral(",") + kRightWords[5]);
        // The password column has a header, but its cells stay empty, so not even the stored hash
        // appears.
        QCOMPARE(cell(grid, 0, 2), QString());
        QCOMPARE(cell(grid, 1, 2), QString());
        QCOMPARE(part<QLineEdit>(page.get(), "Text5")->echoMode(), QLineEdit::Password);
        QCOMPARE(part<QLineEdit>(page.get(), "Text6")->echoMode(), QLineEdit::Password);
    }

    // A user with every right shows them whole in the grid's rights column, on either screen.
    void usersGridShowsEveryRightWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 700);
        QTest::newRow("1024x680") << QSize(1024, 610);
    }
    void usersGridShowsEveryRightWhole()
    {
        QFETCH(QSize, size);
        Fixture f;
        const auto page = test::openDirectionPage(*f.context, "Picture4");
        page->resize(size);
        auto *grid = part<QTableWidget>(page.get(), "grd1");
        // Eight commas mean eight rights, since each word brings its own comma.
        QCOMPARE(cell(grid, 0, 3).count(u','), 8);
        const QStringList cut = test::cutCells(grid);
        // On failure the cut cells are listed one per line in the message.
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
        // The grid must also lie inside the page. Otherwise it could show its text whole just by
        // growing past the window's edge.
        QVERIFY(page->rect().contains(QRect(grid->mapTo(page.get(), QPoint()), grid->size())));
    }

    void addChooseEditAndDeleteAUser()
    {
        // One long run in which each step starts from the state the previous one left: refusals
        // first, then adding, choosing, editing and deleting the same user.
        Fixture f;
        const auto page = f.open();
        part<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(1);
        auto *name = part<QPlainTextEdit>(page.get(), "Text4");
        auto *pass = part<QLineEdit>(page.get(), "Text5");
        auto *repeat = part<QLineEdit>(page.get(), "Text6");
        auto *grid = part<QTableWidget>(page.get(), "grd1");
        auto *key = part<QLabel>(page.get(), "Label6");
        auto *save = part<QPushButton>(page.get(), "Command4");
        auto *remove = part<QPushButton>(page.get(), "Command6");
        // Counts from 1, so Check3 belongs to kRightWords[2] and Check6 to kRightWords[5].
        const auto check = [&](int n) { return part<QCheckBox>(page.get(), QStringLiteral("Check%1").arg(n)); };
        // The logged-in user keeps the rights read at login, whatever the tab stores.
        const auto panels = [&] {
            QStringList texts;
            for (int n = Session::RightAdministration; n <= Session::User; ++n)
                texts << f.context->session().panel(n);
            return texts;
        };
        // Taken before any change and compared at the very end, after a user has been added,
        // edited and deleted.
        const QStringList panelsBefore = panels();

        // With one user, deleting always answers with the last-user message.
        remove->click();
        // Nobody is chosen at this point either, so the last-user check comes before the one that
        // asks for a choice.
        QCOMPARE(f.prompter().last().text, QStringLiteral("هذا هو المستخدم الوحيد المتبقي , لايمكن حذفه , إذا أردت حذفه فيجب إضافة مستخدم آخر"));
        QCOMPARE(f.prompter().last().icon, Icon::Error);
        QCOMPARE(QApplication::focusWidget(), name);

        // The spaces around the name and the password test trimming, which happens even when the
        // save is refused: the boxes are checked without them right after the message.
        name->setPlainText(QStringLiteral(" علي "));
        pass->setText(QStringLiteral(" pw1 "));
        repeat->setText(QStringLiteral("pw1"));
        save->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("يجب تحديد ولو صلاحية واحدة للمستخدم"));
        QCOMPARE(name->toPlainText(), QStringLiteral("علي"));
        QCOMPARE(pass->text(), QStringLiteral("pw1"));
        check(3)->setChecked(true);
        check(6)->setChecked(true);
        // With a right now ticked, the next refusal is reached: the two passwords differ, and the
        // focus goes to the repeat box.
        repeat->setText(QStringLiteral("pw2"));
        save->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("كلمتا السر غير متطابقتين"));
        QCOMPARE(QApplication::focusWidget(), repeat);
        // The refused saves added no row; the grid still holds the first user alone.
        QCOMPARE(grid->rowCount(), 1);

        f.prompter().clear();
        repeat->setText(QStringLiteral("pw1"));
        save->click();
        QCOMPARE(f.prompter().texts(), QStringList{QStringLiteral("تمت العملية بنجاح")});
        QCOMPARE(f.prompter().last().icon, Icon::Information);
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(cell(grid, 1, 1), QStringLiteral("علي"));
        // A successful save empties the form, so the next user starts without the previous name,
        // password or rights.
        QCOMPARE(name->toPlainText(), QString());
        QCOMPARE(pass->text(), QString());
        QVERIFY(!check(3)->isChecked());
        QCOMPARE(part<QProgressBar>(page.get(), "ProgressBar1")->value(), 0);
        const QString firstHash = f.db().value(QStringLiteral("SELECT mot FROM Tutilisateurs WHERE uti = 'علي'")).toString();
        // The stored value is a hash and cannot be compared as text. It verifies against "pw1",
        // the password without the spaces first typed around it.
        QVERIFY(password::verify(firstHash, QStringLiteral("pw1")));

        // The name taken again, by a new user.
        name->setPlainText(QStringLiteral("علي"));
        pass->setText(QStringLiteral("x"));
        repeat->setText(QStringLiteral("x"));
        check(1)->setChecked(true);
        save->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("لقد تم حجز هذا الاسم سابقا"));
        // The refused entry is still in the form; this button clears it, so the deletion below
        // starts with nobody chosen.
        part<QPushButton>(page.get(), "Command5")->click();
        QVERIFY(!check(1)->isChecked());

        // With two users and none chosen, deleting asks for a choice.
        remove->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("اضغط على اسم المستخدم الذي تريد حذفه"));

        // A click beside the name only sets the tooltip.
        emit grid->cellClicked(1, 3);
        // The rights column gives the tooltip the text of its cell, while the password column
        // clears it because that cell is empty. Neither click chooses the user.
        QCOMPARE(grid->toolTip(), cell(grid, 1, 3));
        QCOMPARE(key->text(), QString());
        emit grid->cellClicked(1, 2);
        QCOMPARE(grid->toolTip(), QString());

        // A click on the name chooses the user; the password boxes stay empty.
        pass->setText(QStringLiteral("left over"));
        emit grid->cellClicked(1, 1);
        QCOMPARE(key->text(), cell(grid, 1, 0));
        QCOMPARE(name->toPlainText(), QStringLiteral("علي"));
        QCOMPARE(pass->text(), QString());
        QCOMPARE(repeat->text(), QString());
        // All eight boxes are checked, so a right left ticked from an earlier user would be
        // noticed as well as a missing one.
        for (int n = 1; n <= 8; ++n)
            QCOMPARE(check(n)->isChecked(), n == 3 || n == 6);

        // Editing needs the password again and stores a new hash.
        save->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("ادخل كلة السر"));
        QCOMPARE(QApplication::focusWidget(), pass);
        pass->setText(QStringLiteral("pw1"));
        repeat->setText(QStringLiteral("pw1"));
        check(8)->setChecked(true);
        save->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("تمت العملية بنجاح"));
        // Still two rows: with a user chosen, the save updates that row instead of adding one.
        // Keeping the user's own name is not refused as a name already taken.
        QCOMPARE(grid->rowCount(), 2);
        QCOMPARE(cell(grid, 1, 3), QStringLiteral(",") + kRightWords[2] + QStringLiteral(",")
                                       + kRightWords[5] + QStringLiteral(",") + kRightWords[7]);
        const QString secondHash = f.db().value(QStringLiteral("SELECT mot FROM Tutilisateurs WHERE uti = 'علي'")).toString();
        // The password is the same but the hash is not, so the hash does not depend on the
        // password alone.
        QVERIFY(secondHash != firstHash);
        QVERIFY(password::verify(secondHash, QStringLiteral("pw1")));
        // Saving also drops the choice, so the user has to be clicked again before the deletion.
        QCOMPARE(key->text(), QString());

        // No keeps the user; Yes deletes it.
        emit grid->cellClicked(1, 1);
        // The answer is set before the click, because the question is asked and answered while
        // click() is still running.
        f.prompter().yesNoAnswers = {false};
        f.prompter().clear();
        remove->click();
        QCOMPARE(f.prompter().shown.size(), 1);
        QCOMPARE(f.prompter().last().kind, Kind::YesNo);
        QCOMPARE(f.prompter().last().text, QStringLiteral("هل تريد الحذف حقا "));
        QCOMPARE(f.prompter().last().icon, Icon::Information);
        QCOMPARE(f.prompter().last().caption, QStringLiteral("Qalvor6"));
        QCOMPARE(grid->rowCount(), 2);
        // After a No the user stays chosen, so the next press of the button can delete without
        // another click on the grid.
        QVERIFY(!key->text().isEmpty());
        f.prompter().yesNoAnswers = {true};
        remove->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("تمت العملية بنجاح"));
        QCOMPARE(grid->rowCount(), 1);
        // The grid could show one row while the table kept two, so the table is counted as well.
        QCOMPARE(f.db().value(QStringLiteral("SELECT count(*) FROM Tutilisateurs")).toInt(), 1);

        // No password was ever shown.
        for (const auto &s : f.prompter().shown)
            QVERIFY(!s.text.contains(QStringLiteral("pw1")));
        // Compared with the snapshot from the start: the session still holds the rights and user
        // it had before the edits.
        QCOMPARE(panels(), panelsBefore);
    }

    void clickOnAUserWhoseRowHasGone()
    {
        Fixture f;
        f.db().run(QStringLiteral("INSERT INTO Tutilisateurs (uti, mot, Dir, par, cla, etu, pro, cai, com, Arc) "
                                  "VALUES ('cashier', 'x', 0, 0, 1, 0, 0, 1, 0, 0)"));
        const auto page = f.open();
        auto *grid = part<QTableWidget>(page.get(), "grd1");
        auto *name = part<QPlainTextEdit>(page.get(), "Text4");
        auto *key = part<QLabel>(page.get(), "Label6");
        emit grid->cellClicked(0, 1);
        const QString adminKey = key->text();
        QCOMPARE(name->toPlainText(), TestFolder::kUser);
        // The first user's rights are ticked here, so the unticked boxes at the end are a visible
        // change and not the starting state.
        QVERIFY(part<QCheckBox>(page.get(), "Check1")->isChecked());

        // Deleted directly in the table, without the page knowing, so the grid still lists the
        // cashier on row 1.
        f.db().run(QStringLiteral("DELETE FROM Tutilisateurs WHERE uti = 'cashier'"));
        emit grid->cellClicked(1, 1);
        // The click finds no row to load: key and name stay with the user chosen before, the
        // rights are unticked and no message appears.
        QCOMPARE(key->text(), adminKey);
        QCOMPARE(name->toPlainText(), TestFolder::kUser);
        for (int n = 1; n <= 8; ++n)
            QVERIFY(!part<QCheckBox>(page.get(), QStringLiteral("Check%1").arg(n))->isChecked());
        QVERIFY(f.prompter().shown.isEmpty());
    }

    // The highlighted row is always the user in the form, whose key the deletion uses: a click on
    // another user's rights shows them without moving either.
    void highlightFollowsTheUserInTheForm()
    {
        Fixture f;
        f.db().run(QStringLiteral("INSERT INTO Tutilisateurs (uti, mot, Dir) VALUES ('cashier', 'x', 1)"));
        const auto page = f.open();
        part<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(1);
        auto *grid = part<QTableWidget>(page.get(), "grd1");
        auto *key = part<QLabel>(page.get(), "Label6");
        // Reads the hidden key column of each selected row, so the result can be compared directly
        // with the key label the deletion uses.
        const auto highlighted = [grid] {
            QStringList keys;
            for (const QModelIndex &index : grid->selectionModel()->selectedRows())
                keys << cell(grid, index.row(), 0);
            return keys;
        };
        // Emitting cellClicked would leave the grid's own selection untouched, so this test clicks
        // through the helper instead. Before anyone is chosen, a click on the rights must
        // highlight nothing.
        test::clickGridCell(grid, 0, 3);
        QCOMPARE(highlighted(), QStringList());
        QCOMPARE(key->text(), QString());
        test::clickGridCell(grid, 0, 1);
        QCOMPARE(highlighted(), QStringList{key->text()});
        const QString first = key->text();
        QVERIFY(!first.isEmpty());
        // The second user's rights appear in the tooltip, but key and highlight stay on the first.
        // If the highlight moved, the deletion would remove a user other than the one marked.
        test::clickGridCell(grid, 1, 3);
        QCOMPARE(grid->toolTip(), cell(grid, 1, 3));
        QCOMPARE(key->text(), first);
        QCOMPARE(highlighted(), QStringList{first});
        test::clickGridCell(grid, 1, 1);
        QCOMPARE(key->text(), cell(grid, 1, 0));
        QCOMPARE(highlighted(), QStringList{cell(grid, 1, 0)});
        // Clearing the form has to clear the highlight too, since no user is in the form any more.
        part<QPushButton>(page.get(), "Command5")->click();
        QCOMPARE(highlighted(), QStringList());
    }

    void failedDeletionIsReportedAndKeepsTheUser()
    {
        Fixture f;
        f.db().run(QStringLiteral("INSERT INTO Tutilisateurs (uti, mot, Dir) VALUES ('cashier', 'x', 1)"));
        const auto page = f.open();
        // Makes the deletion fail inside SQLite after the question has been answered with Yes.
        f.db().run(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Tutilisateurs BEGIN SELECT RAISE(ABORT, 'no'); END"));
        auto *grid = part<QTableWidget>(page.get(), "grd1");
        emit grid->cellClicked(1, 1);
        f.prompter().yesNoAnswers = {true};
        part<QPushButton>(page.get(), "Command6")->click();
        QCOMPARE(f.prompter().last().text, QStringLiteral("تعذرت العملية بسبب خطأ في قاعدة البيانات, لم يتم حفظ أي تغيير"));
        QCOMPARE(f.prompter().last().icon, Icon::Error);
        QVERIFY(!f.prompter().texts().contains(QStringLiteral("تمت العملية بنجاح")));
        QCOMPARE(grid->rowCount(), 2);
        // The user stays chosen after the failure, and both rows remain in the grid and in the
        // table.
        QCOMPARE(part<QLabel>(page.get(), "Label6")->text(), cell(grid, 1, 0));
        QCOMPARE(f.db().value(QStringLiteral("SELECT count(*) FROM Tutilisateurs")).toInt(), 2);
    }

    // Tab moves on from a name box (never typing a tab into the name) and visits the fields in the
    // order they are filled in.
    void tabGoesToTheNextField_data()
    {
        // The tab index comes first because a control on a hidden tab cannot take the focus: 4 is
        // the institution's tab and 1 the users'.
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("institution name") << 4 << "Text1" << "Combo1";
        QTest::newRow("user name") << 1 << "Text4" << "Text5";
        QTest::newRow("password") << 1 << "Text5" << "Text6";
        QTest::newRow("repeat to the first right") << 1 << "Text6" << "Check1";
        QTest::newRow("rights in their order") << 1 << "Check4" << "Check5";
        QTest::newRow("last right to the save") << 1 << "Check8" << "Command4";
    }

    void tabGoesToTheNextField()
    {
        QFETCH(int, tab);
        QFETCH(QString, from);
        QFETCH(QString, to);
        Fixture f;
        const auto page = f.open();
        part<QTabWidget>(page.get(), "SSTab1")->setCurrentIndex(tab);
        auto *start = part<QWidget>(page.get(), from);
        start->setFocus();
        QTest::keyClick(start, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // A QPlainTextEdit inserts a tab character by default, so the name boxes are checked for
        // one. For other controls the cast gives null and the check is skipped.
        if (auto *box = qobject_cast<QPlainTextEdit *>(start))
            QVERIFY(!box->toPlainText().contains(u'\t'));
    }

    void cancelDuringThePopupStopsItButTheSaveStays()
    {
        Fixture f;
        // Timers too slow to fire during the test: only its own steps move the ramp.
        f.context->setTimeScale(1000);
        const auto page = f.open();
        // The ramp is looked up as a child of the progress bar it moves.
        ProgressRamp *ramp = part<QProgressBar>(page.get(), "ProgressBar1")->findChild<ProgressRamp *>();
        part<QPlainTextEdit>(page.get(), "Text4")->setPlainText(QStringLiteral("ali"));
        part<QLineEdit>(page.get(), "Text5")->setText(QStringLiteral("pw"));
        part<QLineEdit>(page.get(), "Text6")->setText(QStringLiteral("pw"));
        part<QCheckBox>(page.get(), "Check2")->setChecked(true);
        part<QPushButton>(page.get(), "Command4")->click();
        // The success message waits for the ramp to finish, so right after the click nothing has
        // been shown yet.
        QVERIFY(f.prompter().shown.isEmpty());
        // One manual step shows that the ramp is under way, so the cancel below has something to
        // stop.
        ramp->step();
        QVERIFY(ramp->isRunning());
        part<QPushButton>(page.get(), "Command5")->click();
        QVERIFY(!ramp->isRunning());
        // Stepping a stopped ramp must neither move the bar nor bring up the message late.
        for (int tick = 0; tick < 20; ++tick)
            ramp->step();
        QVERIFY(f.prompter().shown.isEmpty());
        // The new user is already listed: the row was stored before the ramp started, and
        // cancelling does not take it back.
        QCOMPARE(part<QTableWidget>(page.get(), "grd1")->rowCount(), 2);
        QCOMPARE(part<QProgressBar>(page.get(), "ProgressBar1")->value(), 0);
    }

    void failedUserSaveIsReported()
    {
        Fixture f;
        const auto page = f.open();
        // Only inserts are refused, which is enough because no user is chosen and the save
        // therefore adds a row.
        f.db().run(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tutilisateurs BEGIN SELECT RAISE(ABORT, 'no'); END"));
        part<QPlainTextEdit>(page.get(), "Text4")->setPlainText(QStringLiteral("ali"));
        part<QLineEdit>(page.get(), "Text5")->setText(QStringLiteral("pw"));
        part<QLineEdit>(page.get(), "Text6")->setText(QStringLiteral("pw"));
        part<QCheckBox>(page.get(), "Check2")->setChecked(true);
        part<QPushButton>(page.get(), "Command4")->click();
        QCOMPARE(f.prompter().texts(), QStringList{QStringLiteral("تعذرت العملية بسبب خطأ في قاعدة البيانات, لم يتم حفظ أي تغيير")});
        // The line above compares the texts alone; this one also checks the error icon and the
        // caption.
        QVERIFY(shown(f.prompter(), QStringLiteral("تعذرت العملية بسبب خطأ في قاعدة البيانات, لم يتم حفظ أي تغيير"), Icon::Error));
        // The grid does not list the user that could not be stored.
        QCOMPARE(part<QTableWidget>(page.get(), "grd1")->rowCount(), 1);
    }

    void partnersRegisterAndFreeShares()
    {
        Fixture f;
        f.db().run(QStringLiteral("INSERT INTO Tpartenaires (mtr, nom, pou, tel, act) VALUES (1, 'A', '30', '111', '0')"));
        f.db().run(QStringLiteral("INSERT INTO Tpartenaires (mtr, nom, pou, tel, act) VALUES (2, 'B', '48.6', '222', '0')"));
        const auto page = f.open();
        auto *grid = part<QTableWidget>(page.get(), "grd9");
        QCOMPARE(grid->rowCount(), 2);
        QVERIFY(grid->isColumnHidden(0));
        QCOMPARE(grid->horizontalHeaderItem(1)->text(), QStringLiteral("الشريك"));
        QCOMPARE(cell(grid, 1, 1), QStringLiteral("B"));
        QCOMPARE(cell(grid, 1, 2), QStringLiteral("48.6"));
        QCOMPARE(cell(grid, 1, 3), QStringLiteral("222"));
        // The label adds up the partners' shares: 30 + 48.6 = 78.6.
        QCOMPARE(part<QLabel>(page.get(), "Label9")->text(), QStringLiteral("78.6"));
        auto *free = part<QComboBox>(page.get(), "Combo2");
        // What is left is 100 - 78.6 = 21.4, offered in steps of 0.1 from 0: 214 steps plus the 0
        // itself make 215 entries. Index 10 is therefore 1, written without a decimal.
        QCOMPARE(free->count(), 215);
        QCOMPARE(free->itemText(0), QStringLiteral("0"));
        QCOMPARE(free->itemText(10), QStringLiteral("1"));
        QCOMPARE(free->itemText(214), QStringLiteral("21.4"));
        QCOMPARE(free->currentIndex(), -1);
    }

    void noPartnerLeavesEveryShareFree()
    {
        Fixture f;
        const auto page = f.open();
        QCOMPARE(part<QLabel>(page.get(), "Label9")->text(), QStringLiteral("0"));
        // With nothing taken, the list runs from 0 to 100 in steps of 0.1, which gives 1001
        // entries with 100 at index 1000.
        QCOMPARE(part<QComboBox>(page.get(), "Combo2")->count(), 1001);
        QCOMPARE(part<QComboBox>(page.get(), "Combo2")->itemText(1000), QStringLiteral("100"));
    }

    void staffAndAnnualReportLists()
    {
        Fixture f;
        f.db().run(QStringLiteral("INSERT INTO Tfonctionnaires (nom, tel, foc) VALUES ('S1', '555', 'guard')"));
        // The two codes differ in their cas text, which decides the operation they are offered
        // for: the advance belongs to the first operation and the wages to the second.
        f.db().run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas) VALUES (5, 'salary advance', ?)"), {QStringLiteral("حساب العمال")});
        f.db().run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas) VALUES (6, 'wages', ?)"), {QStringLiteral("المصروفات")});
        // Inserted out of order and with one class whose act is '0'. The list further down must be
        // sorted by name and leave that class out, giving A and B.
        f.db().run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES ('B', 1, '1')"));
        f.db().run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES ('C', 2, '0')"));
        f.db().run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES ('A', 3, '1')"));
        const auto page = f.open();

        auto *staff = part<QTableWidget>(page.get(), "grd6");
        QCOMPARE(staff->rowCount(), 1);
        QCOMPARE(staff->horizontalHeaderItem(0)->text(), QStringLiteral("رقم الموظف"));
        QCOMPARE(cell(staff, 0, 0), QStringLiteral("1"));
        QCOMPARE(cell(staff, 0, 1), QStringLiteral("S1"));
        QCOMPARE(cell(staff, 0, 3), QStringLiteral("guard"));
        QCOMPARE(cell(staff, 0, 4), QStringLiteral("حذف"));
        QCOMPARE(cell(staff, 0, 5), QStringLiteral("عرض"));

        // Visibility within the staff tab, which is not the tab shown.
        auto *tab = part<QWidget>(page.get(), "Picture8");
        auto *operation = part<QComboBox>(page.get(), "Combo3");
        auto *month = part<QComboBox>(page.get(), "Combo4");
        auto *code = part<QComboBox>(page.get(), "Combo8");
        QCOMPARE(operation->count(), 2);
        QCOMPARE(operation->currentText(), QStringLiteral("دفع مبلغ"));
        // The month and its label are of no use to the first operation, so they stay hidden until
        // the second one is chosen.
        QVERIFY(!month->isVisibleTo(tab));
        QVERIFY(!part<QLabel>(page.get(), "Label31(10)")->isVisibleTo(tab));
        QCOMPARE(code->count(), 1);
        QCOMPARE(code->itemText(0), QStringLiteral("salary advance"));
        QCOMPARE(code->currentIndex(), -1);
        QCOMPARE(part<QDateEdit>(page.get(), "DT11")->date(), QDate(2012, 10, 1));

        // Changing the operation shows the month and refills the codes, so the first entry turns
        // from the advance into the wages.
        operation->setCurrentIndex(1);
        QVERIFY(month->isVisibleTo(tab));
        QCOMPARE(month->count(), 12);
        // The months follow the school year, from 10 round to 9, and not the calendar year. None
        // is chosen in advance.
        QCOMPARE(month->itemText(0), QStringLiteral("10"));
        QCOMPARE(month->itemText(11), QStringLiteral("9"));
        QCOMPARE(month->currentIndex(), -1);
        QCOMPARE(code->itemText(0), QStringLiteral("wages"));

        auto *classes = part<QComboBox>(page.get(), "Combo5");
        QCOMPARE(classes->count(), 2);
        QCOMPARE(classes->itemText(0), QStringLiteral("A"));
        QCOMPARE(classes->itemText(1), QStringLiteral("B"));
        QCOMPARE(classes->currentIndex(), -1);
    }

    void codePickerShowsCodeNumbersWhenAsked()
    {
        Fixture f;
        // With cdc set to 1 the picker lists the code's number, 5, instead of its description. It
        // is set before the page opens.
        f.db().run(QStringLiteral("UPDATE Tseries SET cdc = 1"));
        f.db().run(QStringLiteral("INSERT INTO Tcodes (cod, dec, cas) VALUES (5, 'salary advance', ?)"), {QStringLiteral("حساب العمال")});
        const auto page = f.open();
        QCOMPARE(part<QComboBox>(page.get(), "Combo8")->itemText(0), QStringLiteral("5"));
    }
};

QALVOR_TEST(DirectionPageTest)
#include "directionpage_test.moc"
