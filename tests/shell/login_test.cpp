/*
 * Checks logging in at two levels: logIn, which compares a name and password with the stored users
 * and fills the session's panels, and LoginPanel, which collects them and reports refusals through
 * the prompter. The tests share one folder, whose users are added once at the start, but take a
 * context of their own from it, so a login in one test is not seen by the next. What a test writes
 * to the database does stay, and has to be put back.
 */
#include "core/session.h"
#include "shell/login.h"
#include "shell/widgets/loginpanel.h"
#include "shellfixture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace qalvor;
using namespace qalvor::shell;
using qalvor::test::prompterOf;
using qalvor::test::TestFolder;

namespace {

// Two messages cover the refusals: this one when the name or password is empty, the other when
// both are given but do not fit a stored user.
const QString kMissing = QStringLiteral("ادخل اسم المستخدم وكلمة السر المطابقة له");
const QString kMismatch = QStringLiteral("اسم المستخدم و كلمة السر غير متطابقين");

// Takes a copy of the texts of the panels, which are numbered from 1 up to and including
// kPanelCount, so that a test can show that a refused login changed none of them.
QStringList panels(const Session &session)
{
    QStringList texts;
    for (int n = 1; n <= Session::kPanelCount; ++n)
        texts << session.panel(n);
    return texts;
}

// Sends one key press per character with the text carried in the event, so Arabic letters arrive
// as well as Latin ones. The events go straight to the widget, whether or not it has the focus.
void typeInto(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace

class LoginTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_folder = std::make_unique<TestFolder>();
        const auto context = m_folder->context();
        // The last argument holds eight rights, one digit each. The two users are added after
        // TestFolder::kUser, which gives the order the panel tests count on: index 1 is this user
        // and index 2 is Omar.
        test::addUser(*context, QStringLiteral("سعاد"), QStringLiteral("كلمة 1"), QStringLiteral("01100010"));
        test::addUser(*context, QStringLiteral("Omar"), QStringLiteral("Pass"), QStringLiteral("00100000"));
    }

    void successFillsTheSession()
    {
        const auto context = m_folder->context();
        Session &session = context->session();
        // Set before the login and compared again at the end, to show that logging in fills its
        // own panels and leaves this one alone.
        session.setPanel(Session::CashBalance, QStringLiteral("120"));
        const LoginResult result = logIn(*context, QStringLiteral("سعاد"), QStringLiteral("كلمة 1"));
        QCOMPARE(result.outcome, LoginResult::Outcome::LoggedIn);
        QVERIFY(session.loggedIn());
        QCOMPARE(session.panel(Session::User), QStringLiteral("سعاد"));
        QStringList rights;
        // Right n is read from panel n: the stored "01100010" gives "1" in panels 2, 3 and 7 and
        // "0" in the other five.
        for (int n = 1; n <= 8; ++n)
            rights << session.panel(n);
        QCOMPARE(rights, (QStringList{"0", "1", "1", "0", "0", "0", "1", "0"}));
        QCOMPARE(session.panel(Session::Institution), QStringLiteral("مدرسة النجاح"));
        QCOMPARE(session.panel(Session::Year), m_folder->year());
        QCOMPARE(session.panel(Session::CashBalance), QStringLiteral("120"));
    }

    // Blanks around the typed password are taken off, as they were when it was stored.
    void blanksAroundThePassword_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("after") << QStringLiteral("Pass ");
        QTest::newRow("before") << QStringLiteral(" Pass");
        QTest::newRow("tab after") << QStringLiteral("Pass\t");
    }
    void blanksAroundThePassword()
    {
        QFETCH(QString, typed);
        const auto context = m_folder->context();
        QCOMPARE(logIn(*context, QStringLiteral("Omar"), typed).outcome, LoginResult::Outcome::LoggedIn);
    }

    void institutionAsStoredAtLogin()
    {
        const auto context = m_folder->context();
        // The panel starts with an outdated name while the database gets a new one, so the check
        // passes only if the login reads the stored name afresh.
        context->session().setPanel(Session::Institution, QStringLiteral("قديم"));
        context->year().cont1().run(QStringLiteral("UPDATE Tseries SET eco = ?"), {QStringLiteral("مدرسة الغد")});
        QCOMPARE(logIn(*context, QStringLiteral("Omar"), QStringLiteral("Pass")).outcome,
                 LoginResult::Outcome::LoggedIn);
        QCOMPARE(context->session().panel(Session::Institution), QStringLiteral("مدرسة الغد"));
        // The folder is shared, and successFillsTheSession expects this name, so it is put back
        // for the tests to stay independent of their order.
        context->year().cont1().run(QStringLiteral("UPDATE Tseries SET eco = ?"), {QStringLiteral("مدرسة النجاح")});
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("no user chosen") << QString() << QStringLiteral("Pass") << kMissing;
        QTest::newRow("no password") << QStringLiteral("Omar") << QString() << kMissing;
        QTest::newRow("wrong password") << QStringLiteral("Omar") << QStringLiteral("pass") << kMismatch;
        QTest::newRow("name in another case") << QStringLiteral("omar") << QStringLiteral("Pass") << kMismatch;
        // The blanks come off before the test for an empty password, so two spaces count as no
        // password and give kMissing, not kMismatch.
        QTest::newRow("blanks only") << QStringLiteral("Omar") << QStringLiteral("  ") << kMissing;
        QTest::newRow("another user's password") << QStringLiteral("Omar") << QStringLiteral("كلمة 1") << kMismatch;
        // An unknown name gets the same message as a wrong password, so the answer does not tell
        // which of the two was at fault.
        QTest::newRow("unknown user") << QStringLiteral("Ali") << QStringLiteral("Pass") << kMismatch;
    }
    void refusals()
    {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        const auto context = m_folder->context();
        const QStringList before = panels(context->session());
        const LoginResult result = logIn(*context, name, typed);
        QVERIFY(result.outcome != LoginResult::Outcome::LoggedIn);
        QCOMPARE(result.message, message);
        QVERIFY(!context->session().loggedIn());
        QCOMPARE(panels(context->session()), before);
    }

    void unreadableYearChangesNothing()
    {
        const auto context = m_folder->context();
        // The folder holds no data for this year, so the users cannot be read. That must give an
        // outcome of its own, even though the name and password are right for the folder's year.
        context->session().setStartYear(QStringLiteral("2030-2031"));
        const LoginResult result = logIn(*context, QStringLiteral("Omar"), QStringLiteral("Pass"));
        QCOMPARE(result.outcome, LoginResult::Outcome::Unreadable);
        QVERIFY(!context->session().loggedIn());
        QCOMPARE(context->session().panel(Session::User), QString());
    }

    void panelListsUsersInStoredOrderWithoutChoosing()
    {
        const auto context = m_folder->context();
        LoginPanel panel(*context, nullptr);
        QCOMPARE(panel.objectName(), QStringLiteral("login"));
        auto *users = panel.findChild<QComboBox *>(QStringLiteral("Combo1"));
        QStringList names;
        for (int i = 0; i < users->count(); ++i)
            names << users->itemText(i);
        QCOMPARE(names, (QStringList{TestFolder::kUser, QStringLiteral("سعاد"), QStringLiteral("Omar")}));
        // An index of -1 means that no user is preselected; the user has to choose a name first.
        QCOMPARE(users->currentIndex(), -1);
        QVERIFY(panel.findChild<QLineEdit *>(QStringLiteral("Text1"))->text().isEmpty());
        QVERIFY(prompterOf(*context).shown.isEmpty());
    }

    void panelButtonWithoutUser()
    {
        const auto context = m_folder->context();
        LoginPanel panel(*context, nullptr);
        // The password is filled in so that the missing user is the one reason left for the
        // refusal.
        panel.findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("Pass"));
        QTest::mouseClick(panel.findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        const auto shown = prompterOf(*context).last();
        QCOMPARE(shown.text, kMissing);
        QCOMPARE(shown.icon, Prompter::Icon::Error);
        QCOMPARE(shown.caption, QStringLiteral("Qalvor6"));
        QVERIFY(!context->session().loggedIn());
    }

    void panelEnterInEmptyPasswordDoesNothing()
    {
        const auto context = m_folder->context();
        LoginPanel panel(*context, nullptr);
        auto *password = panel.findChild<QLineEdit *>(QStringLiteral("Text1"));
        QTest::keyClick(password, Qt::Key_Return);
        // logIn would answer kMissing here, as neither a user nor a password is given. An empty
        // list of messages shows that Return in an empty box stops before that.
        QVERIFY(prompterOf(*context).shown.isEmpty());
    }

    void panelMismatchEmptiesThePassword()
    {
        const auto context = m_folder->context();
        LoginPanel panel(*context, nullptr);
        panel.show();
        auto *users = panel.findChild<QComboBox *>(QStringLiteral("Combo1"));
        auto *password = panel.findChild<QLineEdit *>(QStringLiteral("Text1"));
        users->setCurrentIndex(2);
        typeInto(password, QStringLiteral("wrong"));
        QTest::keyClick(password, Qt::Key_Return);
        QCOMPARE(prompterOf(*context).last().text, kMismatch);
        QCOMPARE(prompterOf(*context).last().icon, Prompter::Icon::Error);
        // After a mismatch the password is emptied but the chosen user stays, so just the password
        // has to be typed again.
        QVERIFY(password->text().isEmpty());
        QCOMPARE(users->currentText(), QStringLiteral("Omar"));
        QVERIFY(!context->session().loggedIn());
        QVERIFY(panel.isVisible());
    }

    void panelEnterLogsInAndCloses()
    {
        const auto context = m_folder->context();
        // The panel deletes itself after a successful login, so it must live on the heap. The
        // QPointer turns null when that happens and can be tested safely, which the plain pointer
        // cannot.
        auto *panel = new LoginPanel(*context, nullptr);
        const QPointer<LoginPanel> alive(panel);
        panel->show();
        panel->findChild<QComboBox *>(QStringLiteral("Combo1"))->setCurrentIndex(1);
        auto *password = panel->findChild<QLineEdit *>(QStringLiteral("Text1"));
        typeInto(password, QStringLiteral("كلمة 1"));
        QTest::keyClick(password, Qt::Key_Enter);
        QVERIFY(prompterOf(*context).shown.isEmpty());
        QVERIFY(context->session().loggedIn());
        QCOMPARE(context->session().panel(Session::User), QStringLiteral("سعاد"));
        QVERIFY(panel->isHidden());
        // The panel is hidden at once but deleted later from the event loop, so this check keeps
        // processing events until the pointer is null.
        QTRY_VERIFY(alive.isNull());
    }

    void panelOpensOnTheUserList()
    {
        const auto context = m_folder->context();
        LoginPanel panel(*context, nullptr);
        panel.show();
        panel.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        QCOMPARE(QApplication::focusWidget(), panel.findChild<QComboBox *>(QStringLiteral("Combo1")));
    }

    // Reaching a name in the closed list, with the arrow keys or by typing its first letters, leaves the
    // focus on the list (the rest of a typed name never lands in the password box): Tab then goes to
    // the password, the password typed there is the one checked. Choosing in the open list moves on.
    void focusMovesAsTheUserMovesIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("arrow keys") << QString() << QStringLiteral("سعاد") << QStringLiteral("كلمة 1");
        QTest::newRow("first letters") << QStringLiteral("Omar") << QStringLiteral("Omar") << QStringLiteral("Pass");
    }
    void focusMovesAsTheUserMovesIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, user);
        QFETCH(QString, password);
        const auto context = m_folder->context();
        // A successful login closes and deletes the panel.
        auto *panel = new LoginPanel(*context, nullptr);
        const QPointer<LoginPanel> alive(panel);
        panel->show();
        panel->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(panel));
        auto *users = panel->findChild<QComboBox *>(QStringLiteral("Combo1"));
        auto *passwordBox = panel->findChild<QLineEdit *>(QStringLiteral("Text1"));
        // An empty typed text selects the arrow keys. From no choice, -1, the first Down goes to
        // index 0 and the second to index 1, the user expected in that row.
        if (typed.isEmpty()) {
            QTest::keyClick(users, Qt::Key_Down);
            QTest::keyClick(users, Qt::Key_Down);
        } else {
            QTest::keyClicks(users, typed);
        }
        QCOMPARE(users->currentText(), user);
        QCOMPARE(QApplication::focusWidget(), users);
        QVERIFY(passwordBox->text().isEmpty());
        QTest::keyClick(users, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), passwordBox);
        typeInto(passwordBox, password);
        QTest::keyClick(passwordBox, Qt::Key_Return);
        QVERIFY(prompterOf(*context).shown.isEmpty());
        QCOMPARE(context->session().panel(Session::User), user);
        QTRY_VERIFY(alive.isNull());
        // The same context serves the second panel, so the session is set back to logged out
        // first.
        context->session().setLoggedIn(false);

        LoginPanel again(*context, nullptr);
        again.show();
        again.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&again));
        auto *list = again.findChild<QComboBox *>(QStringLiteral("Combo1"));
        list->showPopup();
        QTRY_VERIFY(list->view()->isVisible());
        // With the list open, the keys go to its popup view and not to the combo box. Return there
        // makes the choice, after which the focus must move on to the password; it may do so with
        // a delay, hence the retrying check.
        QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget(), again.findChild<QLineEdit *>(QStringLiteral("Text1")));
    }

    void starClosesWithoutLogin()
    {
        const auto context = m_folder->context();
        auto *panel = new LoginPanel(*context, nullptr);
        const QPointer<LoginPanel> alive(panel);
        panel->show();
        QTest::mouseClick(panel->findChild<QToolButton *>(QStringLiteral("Label3")), Qt::LeftButton);
        QVERIFY(panel->isHidden());
        QVERIFY(!context->session().loggedIn());
        QTRY_VERIFY(alive.isNull());
    }

    void panelOverUnreadableYearSaysSo()
    {
        const auto context = m_folder->context();
        // The year is changed before the panel is built, because the panel reads the users while
        // it is constructed: the empty list and the message are there as soon as it exists.
        context->session().setStartYear(QStringLiteral("2030-2031"));
        LoginPanel panel(*context, nullptr);
        QCOMPARE(panel.findChild<QComboBox *>(QStringLiteral("Combo1"))->count(), 0);
        QCOMPARE(prompterOf(*context).last().text, usersUnreadableMessage());
        QCOMPARE(prompterOf(*context).last().icon, Prompter::Icon::Error);
    }

    void cleanupTestCase() { m_folder.reset(); }

private:
    // Held by pointer so that the folder is made in initTestCase and removed in cleanupTestCase,
    // after the tests' own contexts are gone.
    std::unique_ptr<TestFolder> m_folder;
};

QALVOR_TEST(LoginTest)
#include "login_test.moc"
