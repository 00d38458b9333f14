/*
 * Drives the archives page as a user would, by clicking its widgets, and checks the lists, the
 * messages and the session afterwards. Page joins an ArchivesFixture with a shown ArchivesPage;
 * widgets are found by object name, and messages are read from the scripted prompter, which
 * records them instead of opening dialogs. Most tests follow one path: bring the right tab
 * forward, choose an entry, press the button, then check that the choice was emptied and the lists
 * were refilled. One test reaches the page through the main window's toolbar action instead.
 */
#include "archivesfixture.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/sharedtexts.h"
#include "core/yeardatabase.h"
#include "shell/widgets/mainwindow.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"
#include "years/widgets/archivespage.h"
#include "years/yearerasure.h"
#include "years/yearstexts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;
using qalvor::test::control;

namespace {

QStringList tabTexts(const QTabWidget *tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts << tabs->tabText(i);
    return texts;
}

QStringList items(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Mouse events of an item view belong to its viewport, and visualItemRect() is given in viewport
// coordinates. The row is scrolled into view first, since a click at a position outside the
// visible area would not reach it.
void clickItem(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void click(QWidget *page, const char *button)
{
    QTest::mouseClick(control<QPushButton>(page, button), Qt::LeftButton);
}

// The fixture is declared before the page, so the page is destroyed first, while the context it
// was built on still exists.
struct Page {
    ArchivesFixture f;
    std::unique_ptr<ArchivesPage> page;

    explicit Page(const QStringList &archived = {"2010-2011", "2011-2012"})
        : f(archived)
    {
        open();
    }
    // May be called again to rebuild the page after the data changed behind it. Widget pointers
    // fetched before such a call belong to the old page and must be fetched anew.
    void open()
    {
        page = std::make_unique<ArchivesPage>(f.context(), nullptr);
        page->resize(1200, 680);
        page->show();
    }
    template <class T>
    T *get(const char *name) const
    {
        return control<T>(page.get(), name);
    }
};

} // namespace

class ArchivesPageTest : public QObject {
    Q_OBJECT
private slots:
    // The page opens on the backup tab, its inner strips on their last tab, every list filled from the
    // year list as stored.
    void theFrameAndItsLists()
    {
        Page p;
        QCOMPARE(p.page->objectName(), QStringLiteral("archives"));
        const auto *outer = p.get<QTabWidget>("SSTab1");
        QCOMPARE(tabTexts(outer), QStringList({texts::kTabBackup, texts::kTabBring, texts::kTabErase, texts::kTabView,
                                                texts::kTabRestoreDeleted}));
        QCOMPARE(outer->currentIndex(), 0);
        const auto *bring = p.get<QTabWidget>("SSTab2");
        QCOMPARE(tabTexts(bring), QStringList({texts::kTabBringTeachers, texts::kTabBringStudents, texts::kTabBringClasses}));
        QCOMPARE(bring->currentIndex(), 2);
        const auto *deleted = p.get<QTabWidget>("SSTab3");
        QCOMPARE(tabTexts(deleted), QStringList({texts::kTabErasedYears, texts::kTabDeletedTeachers, texts::kTabDeletedStudents}));
        QCOMPARE(deleted->currentIndex(), 2);

        // List1 starts with the year in use, followed by the archived ones. List2, from which a
        // year is chosen for erasing, leaves the year in use out.
        QCOMPARE(items(p.get<QListWidget>("List1")), QStringList({"2012-2013", "2010-2011", "2011-2012"}));
        QCOMPARE(items(p.get<QListWidget>("List2")), QStringList({"2010-2011", "2011-2012"}));
        for (const char *source : {"Combo1", "Combo2", "Combo3"}) {
            QCOMPARE(items(p.get<QComboBox>(source)), QStringList({"2010-2011", "2011-2012"}));
            // Index -1 means that nothing is chosen: the user has to pick a source year himself.
            QCOMPARE(p.get<QComboBox>(source)->currentIndex(), -1);
        }
        for (const char *target : {"Label13", "Label2", "Label7"})
            QCOMPARE(p.get<QLabel>(target)->text(), QStringLiteral("2012-2013"));
        QCOMPARE(p.get<QLabel>("Label26")->text(), QStringLiteral("Qalvor"));
        QCOMPARE(items(p.get<QComboBox>("Combo4")).first(), QStringLiteral("2011-2012"));
        QCOMPARE(p.get<QComboBox>("Combo4")->currentIndex(), -1);
        QVERIFY(p.get<QLabel>("Label1")->text().isEmpty());
        QVERIFY(p.get<QLabel>("Label14")->text().isEmpty());
        // Opening the page on sound data must not show a message.
        QVERIFY(p.f.prompter().shown.isEmpty());
    }

    // An unreadable year list is told once; the lists stay empty.
    void anUnreadableYearList()
    {
        // Page is not used here because its constructor opens the page at once, and the year list
        // has to be spoiled before that.
        ArchivesFixture f;
        QFile list(f.file("ANNEES.mdb"));
        QVERIFY(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // A run of 'x' lacks the header that a SQLite file begins with, so the list exists but
        // cannot be read as a database.
        list.write(QByteArray(2048, 'x'));
        list.close();
        ArchivesPage page(f.context(), nullptr);
        QCOMPARE(f.prompter().shown.size(), 1);
        // The file name is wrapped by leftToRight() in the message, so the expected text needs the
        // same wrapping. Just the beginning is compared, as more text may follow.
        QVERIFY(f.prompter().last().text.startsWith(texts::kYearListUnreadable.arg(leftToRight("ANNEES.mdb"))));
        QCOMPARE(control<QListWidget>(&page, "List1")->count(), 0);
    }

    // Choosing a year and erasing it from the page refills every list and empties the choice.
    // A deleted student chosen in his list: his class and name, holding numbers of several parts, read
    // as they are written.
    void deletedStudentNamesKeepTheirNumbers()
    {
        Page p;
        // The row is added after the page was built; pressing Command12 below is what brings it
        // into the grid.
        p.f.context().year().cont1().run(
            QStringLiteral("INSERT INTO Tetudiants (cla, num, nom, ser, act) VALUES ('قسم 2-1', '1000000', 'تلميذ 1-3', '0000001', '1')"));
        auto *pages = p.get<QTabWidget>("SSTab1");
        // The tab is found by the widget it contains and not by a fixed number, so the test does
        // not depend on the order of the tabs. It has to be in front before its button and grid
        // can be clicked.
        for (int tab = 0; tab < pages->count(); ++tab) {
            if (pages->widget(tab)->isAncestorOf(p.get<QWidget>("Picture10")))
                pages->setCurrentIndex(tab);
        }
        click(p.page.get(), "Command12");
        test::clickGridCell(p.get<QTableWidget>("grd9"), 0, 1);
        for (const auto &[label, seen] : {std::pair{"Label95", "2-1"}, std::pair{"Label96", "1-3"}}) {
            // The check reads the text as laid out on screen, because text() would give the stored
            // order in any case. Within Arabic text, numbers joined by a hyphen can change places
            // when drawn, so that 2-1 would be seen as 1-2.
            const QString shown = test::linesSeen(p.get<QLabel>(label)).join(u'\n');
            QVERIFY2(shown.contains(QLatin1String(seen)), qPrintable(shown));
        }
    }

    void erasingFromThePage()
    {
        Page p;
        // The erase tab must be in front before its list takes a click.
        p.get<QTabWidget>("SSTab1")->setCurrentIndex(2);
        clickItem(p.get<QListWidget>("List2"), 0);
        QCOMPARE(p.get<QLabel>("Label1")->text(), QStringLiteral("2010-2011"));
        click(p.page.get(), "Command1");
        QCOMPARE(p.f.prompter().last().text, texts::kEraseDonePrefix + leftToRight("2010-2011") + texts::kEraseDoneSuffix);
        QVERIFY(p.get<QLabel>("Label1")->text().isEmpty());
        QCOMPARE(items(p.get<QListWidget>("List2")), QStringList({"2011-2012"}));
        // The erased year also leaves the viewing list and the source boxes, not just the list it
        // was chosen from.
        QCOMPARE(items(p.get<QListWidget>("List1")), QStringList({"2012-2013", "2011-2012"}));
        QCOMPARE(items(p.get<QComboBox>("Combo1")), QStringList({"2011-2012"}));
        // The choice was emptied by the first erasure, so pressing the button again asks for a
        // year and erases nothing more.
        click(p.page.get(), "Command1");
        QCOMPARE(p.f.prompter().last().text, texts::kChooseYearToErase);
    }

    // Viewing from the page switches the working year and empties the choice; the button is enabled
    // again.
    void viewingFromThePage()
    {
        Page p;
        p.get<QTabWidget>("SSTab1")->setCurrentIndex(3);
        // Row 2 is 2011-2012, because the year in use takes row 0 of List1.
        clickItem(p.get<QListWidget>("List1"), 2);
        QCOMPARE(p.get<QLabel>("Label14")->text(), QStringLiteral("2011-2012"));
        click(p.page.get(), "Command5");
        // The working year is kept in the session in two parts, its name and its kind; both have
        // to change together.
        QCOMPARE(p.f.context().session().panel(Session::Year), QStringLiteral("2011-2012"));
        QCOMPARE(p.f.context().session().panel(Session::YearKind), sharedtexts::kYearKindArchive);
        QVERIFY(p.get<QLabel>("Label14")->text().isEmpty());
        QVERIFY(p.get<QPushButton>("Command5")->isEnabled());
        // With the choice emptied, a second press asks for a year. This also shows that the button
        // still responds.
        click(p.page.get(), "Command5");
        QCOMPARE(p.f.prompter().last().text, texts::kChooseYearToView);
    }

    // The erased years: listed, one chosen and brought back under a new name; the popup ends with
    // the success message and every list shown again.
    void restoringAnErasedYearFromThePage()
    {
        Page p;
        // The year is erased by a direct call, which the open page knows nothing about, so the
        // page is rebuilt before it is used.
        QCOMPARE(eraseYear(p.f.context(), "2010-2011"), Erasure::Erased);
        p.open();
        p.get<QTabWidget>("SSTab1")->setCurrentIndex(4);
        p.get<QTabWidget>("SSTab3")->setCurrentIndex(0);
        auto *grid = p.get<QTableWidget>("grd11");
        // The grid of erased years is filled by this button and not by opening the tab.
        click(p.page.get(), "Command15");
        QCOMPARE(test::gridRows(grid, 1), QStringList({QStringLiteral("2010-2011|2010-2011_1|01/10/2012|10:30:15")}));
        // The erased year's name reads left to right on the screen, where "1_2010-2011" came out before.
        const QString shown = test::linesSeen(grid->viewport()).join(u'\n');
        QVERIFY2(shown.contains(QStringLiteral("2010-2011_1")) && !shown.contains(QStringLiteral("1_2010-2011")), qPrintable(shown));
        test::clickGridCell(grid, 0, 1);
        QCOMPARE(p.get<QLabel>("Label24")->text(), QStringLiteral("2010-2011"));
        auto *names = p.get<QComboBox>("Combo4");
        // findText() returns -1 for a missing name, which would leave the box without a choice and
        // make the restore below fail the test.
        names->setCurrentIndex(names->findText("2014-2015"));
        // Earlier messages are dropped so that texts() holds just the question and the answer of
        // this restore, in that order.
        p.f.prompter().clear();
        click(p.page.get(), "Command16");
        QCOMPARE(p.f.prompter().texts(), QStringList({texts::kConfirmUnerase, sharedtexts::kDone}));
        QCOMPARE(grid->rowCount(), 0);
        QVERIFY(p.get<QLabel>("Label24")->text().isEmpty());
        // The year comes back as 2014-2015; its old name, 2010-2011, does not return to the list.
        QCOMPARE(items(p.get<QListWidget>("List2")), QStringList({"2011-2012", "2014-2015"}));
        QCOMPARE(names->currentIndex(), -1);

        // While an archived year is viewed, the list refuses.
        p.f.context().session().setPanel(Session::YearKind, sharedtexts::kYearKindArchive);
        click(p.page.get(), "Command15");
        QCOMPARE(p.f.prompter().last().text, texts::kArchiveMode);
    }

    // The backup asks where, the restore takes the folder chosen beside its instructions, and a
    // restore that went through starts the program again.
    void backupAndRestoreFromThePage()
    {
        Page p;
        QTemporaryDir place;
        // A folder that does not exist yet, inside a temporary one that is removed with its
        // contents when the test ends.
        const QString target = QDir(place.path()).filePath("Qalvor");
        p.f.prompter().fileAnswers = {target};
        click(p.page.get(), "Command9");
        QCOMPARE(p.f.prompter().last().text, texts::kSucceeded);
        QVERIFY(QFile::exists(QDir(target).filePath("ANNEES.mdb")));

        // No folder has been chosen for the restore yet. The backup's target is not carried over,
        // so this attempt has to fail.
        click(p.page.get(), "Command10");
        QCOMPARE(p.f.prompter().last().text, texts::kRestoreFailed);
        // The next file question, the one asked by the browse button, gets the backup folder as
        // its answer.
        p.f.prompter().fileAnswers = {target};
        click(p.page.get(), "browse");
        QCOMPARE(p.get<QLineEdit>("Drive1")->text(), target);
        int startedAgain = 0;
        // The hook counts the calls in place of a real restart, which would end the test run.
        p.f.context().setStartAgain([&startedAgain] { ++startedAgain; });
        p.f.prompter().clear();
        click(p.page.get(), "Command10");
        // Two messages are expected: a yes/no question before anything is restored, then the
        // success text, followed by more on a new line.
        QCOMPARE(p.f.prompter().shown.size(), 2);
        QCOMPARE(p.f.prompter().shown.first().kind, ScriptedPrompter::Kind::YesNo);
        QVERIFY(p.f.prompter().last().text.startsWith(texts::kSucceeded + u'\n'));
        QCOMPARE(startedAgain, 1);
    }

    // The toolbar key "arch" opens the page for a user with the archives right.
    void theArchivesKeyOpensThePage()
    {
        ArchivesFixture f;
        f.context().year().cont1().run("UPDATE Tseries SET dat = '2012-09-16'");
        shell::MainWindow window(f.context());
        test::logIn(f.context());
        window.findChild<QAction *>("arch")->trigger();
        // The slide is stepped by hand instead of waiting for a timer. The limit of eight steps
        // keeps the test from hanging if the slide never ends.
        for (int i = 0; i < 8 && window.isSliding(); ++i)
            window.slideStep();
        // Checked first because the next line dereferences the pointer; a failed QVERIFY leaves
        // the test here.
        QVERIFY(window.currentPage());
        QCOMPARE(window.currentPage()->objectName(), QStringLiteral("archives"));
        QVERIFY(qobject_cast<ArchivesPage *>(window.currentPage()));
    }
};

QALVOR_TEST(ArchivesPageTest)
#include "archivespage_test.moc"
