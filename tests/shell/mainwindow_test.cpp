/*
 * Presses the toolbar keys of a real main window and checks what follows: the page, the refusal
 * banner, the login panel, the prompts and the session. A fresh folder, context and window are
 * built for each test, so no state passes from one to the next. Most tests write the rights
 * straight into the session; a single one goes through the login panel. Slides and banner are
 * moved by calling their step methods, which lets a test stop at an exact step without waiting.
 */
#include "core/session.h"
#include "platform/reportservice.h"
#include "platform/widgets/reportpreview.h"
#include "platform/widgets/reportpreviews.h"
#include "shell/clocktext.h"
#include "shell/widgets/denialbanner.h"
#include "shell/widgets/loginpanel.h"
#include "shell/widgets/mainwindow.h"
#include "shellfixture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolBar>

using namespace qalvor;
using namespace qalvor::shell;
using qalvor::test::prompterOf;
using qalvor::test::TestFolder;

namespace {

const QString kStartDate = QStringLiteral("للتمكن من دخول هذه الصفحة يرجى تحديد تاريخ بدء السنة الدراسية أولا");
// The order is that of the right panels 1 to 8: "dirc" goes with panel 1, "classe" with panel 3,
// "arch" with panel 8.
const QStringList kPageKeys = {"dirc", "part", "classe", "etud", "prof", "caiss", "comp", "arch"};

// Clicks a toolbar button by its key, as the user does.
void click(MainWindow &window, const QString &key)
{
    // The key is the object name of an action and must exist, as the pointer is used unchecked.
    // trigger() runs the connected slots before it returns, so callers can check the outcome on
    // the next line.
    window.findChild<QAction *>(key)->trigger();
}

// A slide takes eight steps, and the bound keeps a slide that never ends from hanging the test.
// With no slide running it does nothing, so it may follow a refused click too. The last step also
// runs the start date check, so the page can be gone afterwards.
void finishSlide(MainWindow &window)
{
    for (int i = 0; i < 8 && window.isSliding(); ++i)
        window.slideStep();
}

// No banner counts as not shown. isVisible() also needs the window itself to be on screen, which
// is why init() shows it.
bool bannerShown(const MainWindow &window)
{
    return window.banner() && window.banner()->isVisible();
}

// Stands in for a login without touching the users table. The character at position n - 1 goes to
// panel n, so "00100000" puts "1" in panel 3 and "0" in the other seven. A shorter string leaves
// the remaining panels empty, which grants nothing.
void logInWithRights(AppContext &context, const QString &rights)
{
    Session &session = context.session();
    for (int n = 1; n <= 8; ++n)
        session.setPanel(n, rights.mid(n - 1, 1));
    session.setPanel(Session::User, QStringLiteral("someone"));
    session.setLoggedIn(true);
}

} // namespace

// Qt Test runs init() and cleanup() around each test, and around each row of a test that has data,
// so the rows of one table do not affect each other either.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The order is folder, context, window, since each is made from the one before it.
    void init()
    {
        m_folder = std::make_unique<TestFolder>();
        m_context = m_folder->context();
        m_window = std::make_unique<MainWindow>(*m_context);
        // The start panel writes the year once the window exists.
        m_context->session().setPanel(Session::Year, m_folder->year());
        m_window->resize(1200, 700);
        m_window->show();
    }
    // Torn down in the reverse order, because the window was given a reference to the context. A
    // test may already have destroyed the window; resetting an empty pointer does nothing.
    void cleanup()
    {
        m_window.reset();
        m_context.reset();
        m_folder.reset();
    }

    // Building the window is enough to fill these panels; nothing is clicked. The clock can be
    // compared to the second because the test context does not run on the real time. Labels are
    // found by name, "panel" followed by the panel number.
    void loadShowsYearKindInstitutionAndClock()
    {
        const Session &session = m_context->session();
        QCOMPARE(m_window->objectName(), QStringLiteral("face"));
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Qalvor"));
        QCOMPARE(session.panel(Session::YearKind), QStringLiteral("السنة الدراسية"));
        QCOMPARE(session.panel(Session::Institution), QStringLiteral("مدرسة النجاح"));
        QCOMPARE(session.panel(Session::Clock), QStringLiteral("الاثنين 1 اكتوبر 2012 : 10:30:15"));
        QCOMPARE(m_window->findChild<QLabel *>("panel15")->text(), session.panel(Session::Clock));
        QCOMPARE(m_window->findChild<QLabel *>("panel13")->text(), QStringLiteral("مدرسة النجاح"));
        for (int n = 1; n <= 8; ++n)
            QVERIFY(session.panel(n).isEmpty());
        QVERIFY(!session.loggedIn());
        // Rights and cash balance never show.
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 16})
            QVERIFY(!m_window->findChild<QLabel *>(QStringLiteral("panel%1").arg(n)));
        // A user name may hold markup characters. In Qt's default automatic format the label would
        // render this one as a bold x instead of showing it as typed.
        m_context->session().setPanel(Session::User, QStringLiteral("<b>x</b>"));
        QCOMPARE(m_window->findChild<QLabel *>("panel11")->textFormat(), Qt::PlainText);
    }

    // Every key of the toolbar shows whole, down to a window 680 pixels high.
    void toolbarKeepsEveryKey_data()
    {
        QTest::addColumn<int>("height");
        QTest::newRow("full screen") << 740;
        QTest::newRow("low window") << 680;
    }
    void toolbarKeepsEveryKey()
    {
        QFETCH(int, height);
        m_window->resize(1016, height);
        // The new size reaches the toolbar's layout through events, so these must run before any
        // button is measured.
        QCoreApplication::processEvents();
        auto *bar = m_window->findChild<QToolBar *>(QStringLiteral("tbToolBar"));
        QVERIFY(bar);
        QCOMPARE(bar->actions().size(), 14);
        for (QAction *key : bar->actions()) {
            // A toolbar that is too short hides the keys that do not fit behind an extension
            // button, which the visibility check catches. The rectangle check catches a key that
            // is shown but cut off at the edge.
            QWidget *button = bar->widgetForAction(key);
            QVERIFY2(button && button->isVisible(), qPrintable(key->objectName()));
            QVERIFY2(bar->rect().contains(button->geometry()), qPrintable(key->objectName()));
        }
    }

    void beforeLoginOnlyHelpAndLogin()
    {
        for (const QString &key : kPageKeys) {
            click(*m_window, key);
            QVERIFY2(bannerShown(*m_window), qPrintable(key));
            QVERIFY(!m_window->currentPage());
        }
        // Help needs neither a login nor a right, and it opens although the refusals before it
        // left a banner.
        click(*m_window, "con");
        QVERIFY(m_window->isSliding());
        finishSlide(*m_window);
        QCOMPARE(m_window->currentPage()->objectName(), QStringLiteral("contact"));
        QCOMPARE(m_window->currentPage()->x(), 0);
        click(*m_window, "entrer");
        QVERIFY(!m_window->currentPage());
        QVERIFY(m_window->loginPanel() && m_window->loginPanel()->isVisible());
        // Refusals go through the banner alone; none of these keys may raise a message box.
        QVERIFY(prompterOf(*m_context).shown.isEmpty());
    }

    void rightsOpenExactlyTheirPages()
    {
        // Without a start date the classes page would be closed again at the end of its slide, and
        // the test could not tell that from a missing right.
        test::setStartDate(*m_context, QStringLiteral("2012-09-15"));
        logInWithRights(*m_context, QStringLiteral("00100000"));
        for (const QString &key : kPageKeys) {
            // The previous key's banner is removed first, so that a banner found below belongs to
            // this key. Deleting it also makes banner() return null, which the check for "classe"
            // relies on.
            if (m_window->banner())
                delete m_window->banner();
            click(*m_window, key);
            finishSlide(*m_window);
            if (key == QLatin1String("classe")) {
                QVERIFY(m_window->currentPage());
                QCOMPARE(m_window->currentPage()->objectName(), QStringLiteral("classes"));
                QVERIFY(!m_window->banner());
            } else {
                QVERIFY2(bannerShown(*m_window), qPrintable(key));
                // Holds for "etud" too, which comes right after "classe": a refused click still
                // closes the page that was open.
                QVERIFY(!m_window->currentPage());
            }
        }
        // These two keys are refused whatever the rights are.
        for (const char *key : {"rech", "prog"}) {
            delete m_window->banner();
            click(*m_window, key);
            QVERIFY(bannerShown(*m_window));
        }
        QVERIFY(prompterOf(*m_context).shown.isEmpty());
    }

    // The preview is held by the window's collection and not by the page from which it was opened,
    // so moving to another page leaves it on screen.
    void reportStaysWhenItsPageCloses()
    {
        test::setStartDate(*m_context, QStringLiteral("2012-09-15"));
        logInWithRights(*m_context, QStringLiteral("00100000"));
        click(*m_window, "classe");
        finishSlide(*m_window);
        QVERIFY(m_window->currentPage());
        QVERIFY(reports::open(*m_context, QStringLiteral("Tetudiants")));
        click(*m_window, "con");
        finishSlide(*m_window);
        QCOMPARE(m_window->currentPage()->objectName(), QStringLiteral("contact"));
        QCOMPARE(m_window->reportPreviews().windows().size(), 1);
        QVERIFY(m_window->reportPreviews().windows().front()->isVisible());
        QVERIFY(prompterOf(*m_context).shown.isEmpty());
        // The context outlives the window here, so the window has to take its report viewer back
        // out of the context as it goes; otherwise the context would keep a pointer to a destroyed
        // object.
        m_window.reset();
        QVERIFY(!m_context->reportViewer());
    }

    // The direction page is used because it needs no start date, so it is still there after the
    // last step.
    void pageSlidesInFromTheRight()
    {
        logInWithRights(*m_context, QStringLiteral("10000000"));
        click(*m_window, "dirc");
        QWidget *page = m_window->currentPage();
        QCOMPARE(page->objectName(), QStringLiteral("direction"));
        QCOMPARE(page->parentWidget(), m_window->centralWidget());
        int previous = page->x();
        // The page starts at the right edge of the central widget or beyond it, with one pixel of
        // tolerance.
        QVERIFY(previous >= m_window->centralWidget()->width() - 1);
        // Seven steps each bring the page closer without reaching the left edge; the eighth puts
        // it exactly over the central widget and ends the slide.
        for (int i = 0; i < 7; ++i) {
            m_window->slideStep();
            QVERIFY(page->x() < previous);
            QVERIFY(page->x() > 0);
            previous = page->x();
        }
        m_window->slideStep();
        QVERIFY(!m_window->isSliding());
        QCOMPARE(page->geometry(), m_window->centralWidget()->rect());
    }

    void startDateGate_data()
    {
        // The second column tells whether the page is still open after the eighth step in a year
        // with no start date.
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("stays");
        QTest::newRow("administration") << "dirc" << true;
        QTest::newRow("help") << "con" << true;
        // A clear made by mistake is undone from a backup on the archives page.
        QTest::newRow("archives") << "arch" << true;
        for (const char *key : {"part", "classe", "etud", "prof", "caiss", "comp"})
            QTest::newRow(key) << QString::fromLatin1(key) << false;
    }
    void startDateGate()
    {
        QFETCH(QString, key);
        QFETCH(bool, stays);
        // All eight rights are given, so only the missing start date can close a page.
        logInWithRights(*m_context, QStringLiteral("11111111"));
        // The key pressed from the keyboard, as a user without a mouse does.
        QToolBar *bar = m_window->findChild<QToolBar *>();
        QWidget *keyButton = bar->widgetForAction(m_window->findChild<QAction *>(key));
        // Qt reports a focus widget only for the active window, so the focus check at the end
        // would fail without this.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        keyButton->setFocus();
        click(*m_window, key);
        QVERIFY(m_window->currentPage());
        // The check comes only once the page has slid in.
        for (int i = 0; i < 7; ++i)
            m_window->slideStep();
        QVERIFY(prompterOf(*m_context).shown.isEmpty());
        // The eighth step ends the slide and runs the check within the same call, so the prompt
        // can be read at once.
        m_window->slideStep();
        if (stays) {
            QVERIFY(m_window->currentPage());
            QVERIFY(prompterOf(*m_context).shown.isEmpty());
            return;
        }
        QVERIFY(!m_window->currentPage());
        QCOMPARE(prompterOf(*m_context).shown.size(), 1);
        QCOMPARE(prompterOf(*m_context).last().text, kStartDate);
        QCOMPARE(prompterOf(*m_context).last().icon, Prompter::Icon::Error);
        QCOMPARE(prompterOf(*m_context).last().caption, QStringLiteral("Qalvor6"));
        // The refused page gives the focus back to the key that opened it.
        QCOMPARE(QApplication::focusWidget(), keyButton);
    }

    void clickDuringSlideClosesThatPage()
    {
        logInWithRights(*m_context, QStringLiteral("11111111"));
        click(*m_window, "classe");
        // A QPointer turns null when its object is destroyed, so this shows that the old page is
        // gone as soon as the click returns.
        const QPointer<QWidget> first = m_window->currentPage();
        m_window->slideStep();
        m_window->slideStep();
        click(*m_window, "dirc");
        QVERIFY(first.isNull());
        // The new page starts its own slide from the right; the closed page's gate never runs.
        QCOMPARE(m_window->currentPage()->objectName(), QStringLiteral("direction"));
        QVERIFY(m_window->currentPage()->x() >= m_window->centralWidget()->width() - 1);
        finishSlide(*m_window);
        QVERIFY(prompterOf(*m_context).shown.isEmpty());
        QVERIFY(m_window->currentPage());

        // The students page would raise the start date error at the end of its slide. Closing it
        // in mid-slide has to cancel that, and a late step with no slide running must be harmless.
        click(*m_window, "etud");
        click(*m_window, "ferm");
        QVERIFY(!m_window->currentPage());
        QVERIFY(!m_window->isSliding());
        m_window->slideStep();
        QVERIFY(prompterOf(*m_context).shown.isEmpty());
    }

    // The panel is emptied and the login panel destroyed by the click itself, whichever page
    // follows; help is used because it opens without a login.
    void everyClickEmptiesCashPanelAndClosesLogin()
    {
        click(*m_window, "entrer");
        const QPointer<LoginPanel> login = m_window->loginPanel();
        QVERIFY(login);
        m_context->session().setPanel(Session::CashBalance, QStringLiteral("1500"));
        click(*m_window, "con");
        QVERIFY(login.isNull());
        QCOMPARE(m_context->session().panel(Session::CashBalance), QString());
    }

    // The click still closes the open page, but a logged-in user gets no login panel in its place.
    void enterWhileLoggedInOpensNothing()
    {
        logInWithRights(*m_context, QStringLiteral("10000000"));
        click(*m_window, "dirc");
        finishSlide(*m_window);
        click(*m_window, "entrer");
        QVERIFY(!m_window->currentPage());
        QVERIFY(!m_window->loginPanel());
    }

    void logOut()
    {
        logInWithRights(*m_context, QStringLiteral("11111111"));
        ScriptedPrompter &prompter = prompterOf(*m_context);
        click(*m_window, "dirc");
        finishSlide(*m_window);

        // The answer has to be in place before the click, because the question is asked while the
        // action is being triggered.
        prompter.yesNoAnswers = {false};
        click(*m_window, "sort");
        // The page closes before the question is answered, so answering no keeps the login and the
        // rights but does not bring the page back.
        QVERIFY(!m_window->currentPage());
        QCOMPARE(prompter.last().kind, ScriptedPrompter::Kind::YesNo);
        QCOMPARE(prompter.last().text, QStringLiteral(" هل تريد غلق صفحات البرنامج "));
        QCOMPARE(prompter.last().icon, Prompter::Icon::Information);
        QCOMPARE(prompter.last().caption, QStringLiteral("Qalvor"));
        QVERIFY(m_context->session().loggedIn());
        QCOMPARE(m_context->session().panel(Session::RightAdministration), QStringLiteral("1"));

        prompter.yesNoAnswers = {true};
        click(*m_window, "sort");
        const Session &session = m_context->session();
        QVERIFY(!session.loggedIn());
        // Logging out empties the eight rights and the user name, while the institution and the
        // year belong to the open year and stay.
        for (int n = 1; n <= 8; ++n)
            QVERIFY(session.panel(n).isEmpty());
        QCOMPARE(session.panel(Session::User), QString());
        QCOMPARE(session.panel(Session::Institution), QStringLiteral("مدرسة النجاح"));
        QCOMPARE(session.panel(Session::Year), m_folder->year());
        QVERIFY(m_window->isVisible());

        click(*m_window, "dirc");
        QVERIFY(bannerShown(*m_window));
        click(*m_window, "entrer");
        QVERIFY(m_window->loginPanel());
    }

    void loginThroughTheToolbar()
    {
        click(*m_window, "entrer");
        LoginPanel *login = m_window->loginPanel();
        QCOMPARE(login->parentWidget(), m_window->centralWidget());
        // The first entry of the list is expected to be the folder's test user, whose password
        // follows.
        login->findChild<QComboBox *>("Combo1")->setCurrentIndex(0);
        login->findChild<QLineEdit *>("Text1")->setText(TestFolder::kPassword);
        login->check();
        QVERIFY(m_context->session().loggedIn());
        QCOMPARE(m_window->findChild<QLabel *>("panel11")->text(), TestFolder::kUser);
        // Checked while the page is still sliding. No start date is set here, so finishing the
        // slide would close it.
        click(*m_window, "classe");
        QVERIFY(m_window->currentPage());
    }

    void bannerRunsItsCourseAndRestarts()
    {
        click(*m_window, "rech");
        DenialBanner *banner = m_window->banner();
        auto *text = banner->findChild<QLabel *>("Label1");
        QCOMPARE(banner->objectName(), QStringLiteral("message"));
        QCOMPARE(text->text(), QStringLiteral("عفوا ...هذا المستخدم غير مسموح له بدخول هذه الصفحة"));
        QVERIFY(!text->isVisible());
        const int startX = banner->x();
        // Forty steps move the banner well away from its start, so the checks after the second
        // refusal can tell a restart from a banner that was never moved.
        for (int i = 0; i < 40; ++i)
            banner->step();
        QVERIFY(banner->x() < startX);

        // A second refusal starts it again from the right; a page click does not close it.
        click(*m_window, "prog");
        // A running banner is reused: the pointer stays the same while the step counter, the left
        // value and the position go back to their starting values.
        QCOMPARE(m_window->banner(), banner);
        QCOMPARE(banner->steps().counter(), 0);
        QCOMPARE(banner->steps().left(), 15000);
        QCOMPARE(banner->x(), startX);
        click(*m_window, "ferm");
        QVERIFY(banner->isVisible());

        // The count starts from the restart. The text is visible after step 71, hidden after step
        // 72, and the banner itself is hidden once step 84 is done.
        for (int i = 0; i < 71; ++i)
            banner->step();
        QVERIFY(text->isVisible());
        banner->step();
        QVERIFY(!text->isVisible());
        const QPointer<DenialBanner> alive(banner);
        for (int i = 0; i < 12; ++i)
            banner->step();
        QVERIFY(banner->isHidden());
        // The banner is hidden first and deleted later from the event loop, so the test has to
        // wait for the pointer to turn null.
        QTRY_VERIFY(alive.isNull());
    }

    // A refusal that comes as the banner closes brings a banner of its own, not the closing one.
    void refusalAsTheBannerClosesShowsANewOne()
    {
        click(*m_window, "rech");
        const QPointer<DenialBanner> first = m_window->banner();
        // Stops at the step that closes the banner, while the object still exists and waits for
        // its deletion.
        while (!first->steps().closed())
            first->step();
        click(*m_window, "prog");
        // Runs the pending deletions now. Had the second refusal reused the closing banner, it
        // would be destroyed here and the checks below would fail.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(bannerShown(*m_window));
        QCOMPARE(m_window->banner()->steps().counter(), 0);
        QCOMPARE(m_window->banner()->steps().left(), 15000);
    }

    // close() returns false when the window rejects the close event, so a no leaves the window
    // open and sends no signal; a yes closes it and sends endRequested once.
    void closingAsksFirst()
    {
        ScriptedPrompter &prompter = prompterOf(*m_context);
        QSignalSpy ended(m_window.get(), &MainWindow::endRequested);
        prompter.yesNoAnswers = {false};
        QVERIFY(!m_window->close());
        QVERIFY(m_window->isVisible());
        QCOMPARE(ended.count(), 0);
        QCOMPARE(prompter.last().text, QStringLiteral(" هل تريد الخروج من البرنامج نهائيا "));
        QCOMPARE(prompter.last().icon, Prompter::Icon::Information);
        QCOMPARE(prompter.last().caption, QStringLiteral("Qalvor"));
        prompter.yesNoAnswers = {true};
        QVERIFY(m_window->close());
        QCOMPARE(ended.count(), 1);
    }

private:
    // Members are destroyed from last to first, so this order also takes the window down before
    // the context and the folder.
    std::unique_ptr<TestFolder> m_folder;
    std::unique_ptr<AppContext> m_context;
    std::unique_ptr<MainWindow> m_window;
};

// The class has Q_OBJECT inside a .cpp file, so its moc output must be included after the class
// definition.
QALVOR_TEST(MainWindowTest)
#include "mainwindow_test.moc"
