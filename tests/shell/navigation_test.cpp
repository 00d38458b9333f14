/*
 * Tests the rules behind the toolbar without creating a window. The decision tests fill a bare
 * Session and compare the action and page that decide() returns for a key. The others work on a
 * temporary year database, which some of them change, to check that logging in, the start date
 * check and the loading of the window's state follow what is stored. Together they cover the path
 * of a right from its database column through the login into a session panel and on to the
 * decision.
 */
#include "core/database.h"
#include "core/session.h"
#include "core/userstorage.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "shell/login.h"
#include "shell/navigation.h"
#include "shellfixture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QFile>
#include <QTest>

using namespace qalvor;
using namespace qalvor::shell;
using namespace qalvor::shell::navigation;
using qalvor::test::TestFolder;

// Allows Action to be the type of a QTest data column, which is stored as a QVariant. The macro
// must stand outside any namespace and before the first use of the type.
Q_DECLARE_METATYPE(qalvor::shell::navigation::Action)

class NavigationTest : public QObject {
    Q_OBJECT
private slots:
    // Each page key against its own right panel: only the exact text "1" grants.
    void pageKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("panel");
        QTest::addColumn<QString>("page");
        // One row for each page key, with the number of its right panel and the name of the page
        // it opens.
        const struct {
            const char *key;
            int panel;
            const char *page;
        } keys[] = {
            {"dirc", 1, "direction"},  {"part", 2, "partenaires"},   {"classe", 3, "classes"},
            {"etud", 4, "etudiants"},  {"prof", 5, "professeurs"},   {"caiss", 6, "caisse"},
            {"comp", 7, "comptabilite"}, {"arch", 8, "archives"},
        };
        for (const auto &k : keys)
            QTest::newRow(k.key) << QString::fromLatin1(k.key) << k.panel << QString::fromLatin1(k.page);
    }
    void pageKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, panel);
        QFETCH(QString, page);
        Session session;
        session.setLoggedIn(true);
        // The panel's text is compared as it is, with no trimming and no conversion to a number,
        // so "01" and "1 " are refused although both could be read as 1.
        for (const QString &text : {QString(), QStringLiteral("0"), QStringLiteral("1 "), QStringLiteral(" 1"),
                                    QStringLiteral("01"), QStringLiteral("true")}) {
            session.setPanel(panel, text);
            QCOMPARE(decide(key, session).action, Action::Deny);
        }
        session.setPanel(panel, QStringLiteral("1"));
        const Decision granted = decide(key, session);
        QCOMPARE(granted.action, Action::OpenPage);
        QCOMPARE(granted.page, page);

        // Every other right does not open this page.
        Session others;
        // The reverse case: for "classe", panel 3 holds "0" and the other seven hold "1", and the
        // page is still refused.
        for (int n = 1; n <= 8; ++n)
            others.setPanel(n, n == panel ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(decide(key, others).action, Action::Deny);
    }

    // What the users tab shows as granted is what opens the page after logging in, whatever the file
    // holds.
    void usersTabAndNavigationAgree_data()
    {
        // The value is kept as a QVariant so that it is bound to the query as a number or as text,
        // just as the row gives it.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("granted");
        QTest::newRow("number 1") << QVariant(1) << true;
        QTest::newRow("text 1") << QVariant("1") << true;
        QTest::newRow("number 0") << QVariant(0) << false;
        // The column's numeric affinity stores " 01 " as the number 1; a no-break space stays text.
        QTest::newRow("blanks and zero, stored as 1") << QVariant(" 01 ") << true;
        QTest::newRow("no-break space after") << QVariant(QString("1") + QChar(0xA0)) << false;
        QTest::newRow("text") << QVariant("true") << false;
    }
    // Stores one value in the user's Dir column and reads it back along two paths: the users list,
    // where it is the first right, and a real login followed by a decision for "dirc". Both must
    // agree with the expected column.
    void usersTabAndNavigationAgree()
    {
        QFETCH(QVariant, stored);
        QFETCH(bool, granted);
        const TestFolder folder;
        auto context = folder.context();
        const Database &db = context->year().cont1();
        db.run("UPDATE Tutilisateurs SET Dir = ? WHERE uti = ?", {stored, TestFolder::kUser});
        QCOMPARE(listUsers(context->year()).first().rights[0], granted);
        // The login succeeds in every row, also without the right; a missing right shows only when
        // the key is pressed.
        QCOMPARE(logIn(*context, TestFolder::kUser, TestFolder::kPassword).outcome, LoginResult::Outcome::LoggedIn);
        QCOMPARE(decide("dirc", context->session()).action, granted ? Action::OpenPage : Action::Deny);
    }

    // A year without its settings row says so at login, not that the users cannot be read.
    void aMissingSettingsRowIsNamedAtLogin()
    {
        // The name and password are correct, so the missing row is the only reason for the
        // failure.
        const TestFolder folder;
        auto context = folder.context();
        context->year().cont1().run("DELETE FROM Tseries");
        const LoginResult result = logIn(*context, TestFolder::kUser, TestFolder::kPassword);
        QCOMPARE(result.outcome, LoginResult::Outcome::Unreadable);
        // Only the part that names the settings row is compared, which leaves the rest of the
        // message free to change.
        QVERIFY2(result.message.contains(QStringLiteral("سطر إعدادات المؤسسة")), qPrintable(result.message));
        // A login that fails on the settings must not leave the session marked as logged in.
        QVERIFY(!context->session().loggedIn());
    }

    void otherKeys_data()
    {
        // These keys do not depend on the eight rights. Of them only "entrer" is listed with a
        // different action for each login state; "sort" asks its question in both.
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("page");
        QTest::newRow("entrer, nobody logged in") << "entrer" << false << Action::ShowLogin << QString();
        QTest::newRow("entrer, logged in") << "entrer" << true << Action::Nothing << QString();
        QTest::newRow("con, nobody logged in") << "con" << false << Action::OpenPage << "contact";
        // The decision has nothing left to do for this key, since the window closes the open page
        // on the click itself.
        QTest::newRow("ferm") << "ferm" << true << Action::Nothing << QString();
        QTest::newRow("sort") << "sort" << true << Action::AskLogOut << QString();
        QTest::newRow("sort, nobody logged in") << "sort" << false << Action::AskLogOut << QString();
        QTest::newRow("rech") << "rech" << true << Action::Deny << QString();
        QTest::newRow("prog") << "prog" << true << Action::Deny << QString();
    }
    void otherKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, loggedIn);
        QFETCH(Action, action);
        QFETCH(QString, page);
        Session session;
        // Every right is granted, so the refusals of "rech" and "prog" show that no right opens
        // them.
        for (int n = 1; n <= 8; ++n)
            session.setPanel(n, QStringLiteral("1"));
        session.setLoggedIn(loggedIn);
        const Decision decision = decide(key, session);
        QCOMPARE(decision.action, action);
        QCOMPARE(decision.page, page);
    }

    void everyButtonHasItsKey()
    {
        QStringList keys;
        for (const ToolbarButton &button : toolbarButtons())
            keys << button.key;
        // The lists are compared in order, so a moved button fails the test just as a missing or
        // additional one does.
        QCOMPARE(keys, (QStringList{"entrer", "dirc", "part", "classe", "etud", "prof", "caiss", "comp", "rech", "arch",
                                    "prog", "con", "ferm", "sort"}));
    }

    // needsStartDate() takes the name of a page and not the key that opens it: "classes", not
    // "classe".
    void startDateGate()
    {
        QVERIFY(!needsStartDate(QStringLiteral("direction")));
        QVERIFY(!needsStartDate(QStringLiteral("contact")));
        QVERIFY(!needsStartDate(QStringLiteral("archives")));
        for (const char *page : {"classes", "etudiants", "professeurs", "caisse", "comptabilite", "partenaires"})
            QVERIFY(needsStartDate(QString::fromLatin1(page)));

        const TestFolder folder;
        const auto context = folder.context();
        QVERIFY(!startDateSet(*context)); // a fresh year holds "Rien"
        test::setStartDate(*context, QStringLiteral("2012-09-15"));
        QVERIFY(startDateSet(*context));

        // A year that cannot be read refuses the page too.
        context->year().close();
        QVERIFY(QFile::remove(folder.file(folder.year() + ".mdb")));
        QVERIFY(!startDateSet(*context));
    }

    void mainWindowLoad()
    {
        const TestFolder folder;
        const auto context = folder.context();
        Session &session = context->session();
        // Values left over from earlier use are put in first, to show that loading overwrites the
        // year kind and takes back a right instead of keeping what it finds.
        session.setPanel(Session::YearKind, QStringLiteral("ارشيف"));
        session.setPanel(Session::RightClasses, QStringLiteral("1"));
        loadMainWindowState(*context);
        QCOMPARE(session.panel(Session::YearKind), QStringLiteral("السنة الدراسية"));
        QCOMPARE(session.panel(Session::Institution), QStringLiteral("مدرسة النجاح"));
        QCOMPARE(session.panel(Session::UserCaption), QStringLiteral("المستخدم"));
        QCOMPARE(session.panel(Session::InstitutionCaption), QStringLiteral("المؤسسة"));
        QCOMPARE(session.panel(Session::RightClasses), QString());
        QVERIFY(!session.loggedIn());

        // The window opens all the same when the year cannot be read.
        const auto broken = folder.context();
        // Points the second context at a year that the folder does not hold. The institution comes
        // from the year's database and stays empty, while the year kind is filled in without it.
        broken->session().setStartYear(QStringLiteral("2030-2031"));
        loadMainWindowState(*broken);
        QCOMPARE(broken->session().panel(Session::Institution), QString());
        QCOMPARE(broken->session().panel(Session::YearKind), QStringLiteral("السنة الدراسية"));
    }
};

QALVOR_TEST(NavigationTest)
#include "navigation_test.moc"
