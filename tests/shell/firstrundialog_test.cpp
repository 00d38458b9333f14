#include "core/database.h"
#include "core/installation.h"
#include "core/password.h"
#include "shell/firstruncheck.h"
#include "shell/widgets/firstrundialog.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;
using namespace qalvor::shell;

class FirstRunDialogTest : public QObject {
    Q_OBJECT

    static void fill(FirstRunDialog &dialog, const QString &user, const QString &password, const QString &repeat)
    {
        dialog.findChild<QLineEdit *>("institution")->setText(QStringLiteral("مدرسة الأمل"));
        dialog.findChild<QLineEdit *>("firstUser")->setText(user);
        dialog.findChild<QLineEdit *>("password")->setText(password);
        dialog.findChild<QLineEdit *>("repeat")->setText(repeat);
        dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }

    static QString problemText(const FirstRunDialog &dialog)
    {
        return dialog.findChild<QLabel *>(QStringLiteral("problem"))->text();
    }

private slots:
    void refusesWithoutWritingAnything_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("field");
        QTest::newRow("passwords differ") << "admin" << "secret" << "secreT" << "كلمتا السر غير متطابقتين" << "repeat";
        QTest::newRow("no user") << "" << "secret" << "secret" << "ادخل اسم المستخدم" << "firstUser";
        QTest::newRow("blank user, no password") << "  " << "" << "" << "ادخل اسم المستخدم" << "firstUser";
        QTest::newRow("user with blanks") << " admin" << "secret" << "secret"
                                          << "أدخل اسم المستخدم دون فراغات في أوله أو آخره" << "firstUser";
        QTest::newRow("blank password") << "admin" << "  " << "  " << "أدخل كلمة السر" << "password";
    }
    void refusesWithoutWritingAnything()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QFETCH(QString, message);
        QFETCH(QString, field);
        QTemporaryDir dir;
        FirstRunDialog dialog(dir.path(), QDate(2012, 10, 1));
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        fill(dialog, user, password, repeat);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!installation::isInstalled(dir.path()));
        QCOMPARE(problemText(dialog), message);
        QCOMPARE(QApplication::focusWidget()->objectName(), field);
        for (const QAbstractButton *button : dialog.findChild<QDialogButtonBox *>()->buttons())
            QVERIFY2(button->icon().isNull() && !button->text().contains(QLatin1Char('&')), qPrintable(button->text()));
        // The scripted installation refuses with the same checks.
        const auto problem = checkFirstUser(user, password, repeat);
        QVERIFY(problem);
        QCOMPARE(problem->message, message);
    }

    // An old refusal goes as soon as the installation is tried again; a refused installation says so
    // in Arabic.
    void anOldProblemIsCleared()
    {
        QTemporaryDir dir;
        FirstRunDialog dialog(dir.path(), QDate(2012, 10, 1));
        fill(dialog, QString(), QStringLiteral("secret"), QStringLiteral("secret"));
        QVERIFY(!problemText(dialog).isEmpty());
        QFile blocker(dir.filePath(QStringLiteral("ANNEES.mdb")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        fill(dialog, QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("secret"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(problemText(dialog), installationFailedMessage(dir.path()));
        QVERIFY(QFile::remove(blocker.fileName()));
        fill(dialog, QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("secret"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(problemText(dialog), QString());
    }

    // The refusal names the folder whole on one line of the window, left to right, its leading slash in
    // front, where the wrapped line left "/" alone at the end of the line above.
    void aRefusalShowsTheFolderWhole()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("school office/qalvor-data"));
        QVERIFY(QDir().mkpath(folder));
        QFile other(QDir(folder).filePath(QStringLiteral("notes.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        FirstRunDialog dialog(folder, QDate(2012, 10, 1));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        fill(dialog, QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("secret"));
        QCOMPARE(problemText(dialog), installationFailedMessage(folder));
        const QStringList lines = test::linesSeen(dialog.findChild<QLabel *>(QStringLiteral("problem")));
        QVERIFY2(lines.size() > 1, "the refusal does not wrap");
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), [&folder](const QString &line) { return line.contains(folder); }),
                 qPrintable(lines.join(u'\n')));
    }

    void installsWithTheFirstUser()
    {
        QTemporaryDir dir;
        FirstRunDialog dialog(dir.path(), QDate(2012, 10, 1));
        fill(dialog, QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("secret"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(installation::isInstalled(dir.path()));
        const auto db = Database::open(dir.filePath(QStringLiteral("2012-2013.mdb")));
        const auto user = db->firstRow(QStringLiteral("SELECT uti, mot FROM Tutilisateurs"));
        QVERIFY(user);
        QCOMPARE(user->value(0).toString(), QStringLiteral("admin"));
        QVERIFY(password::verify(user->value(1).toString(), QStringLiteral("secret")));
    }
};

QALVOR_TEST(FirstRunDialogTest)
#include "firstrundialog_test.moc"
