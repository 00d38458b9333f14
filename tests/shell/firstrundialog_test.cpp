#include "core/database.h"
#include "core/displaytext.h"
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

    // What the refusal says, as it reads.
    static QString problemText(const FirstRunDialog &dialog)
    {
        return withoutDisplayMarks(dialog.findChild<QLabel *>(QStringLiteral("problem"))->text());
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
        QCOMPARE(problemText(dialog), withoutDisplayMarks(installationFailedMessage(dir.path())));
        QVERIFY(QFile::remove(blocker.fileName()));
        fill(dialog, QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("secret"));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(problemText(dialog), QString());
    }

    // The refusal names the folder left to right, on lines of its own, with every letter of it inside the
    // window: whole on one line where it fits, else wrapped only just before a slash, never with "/" alone
    // at the end of a line.
    void aRefusalShowsTheFolderWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("short") << QStringLiteral("school office/qalvor-data") << true;
        QTest::newRow("longer than the window") << QStringLiteral("office_records_for_the_school_year_2012-2013/"
                                                                  "kept_by_the_secretary/school office/qalvor-data")
                                                << false;
    }
    void aRefusalShowsTheFolderWhole()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString folder = dir.filePath(name);
        QVERIFY(QDir().mkpath(folder));
        QFile other(QDir(folder).filePath(QStringLiteral("notes.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        FirstRunDialog dialog(folder, QDate(2012, 10, 1));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        fill(dialog, QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("secret"));
        QCOMPARE(problemText(dialog), withoutDisplayMarks(installationFailedMessage(folder)));
        // The window makes room for the refusal as the event loop goes on.
        QCoreApplication::processEvents();
        auto *problem = dialog.findChild<QLabel *>(QStringLiteral("problem"));
        QVERIFY2(test::linesSeen(problem).size() > 1, "the refusal does not wrap");
        QVERIFY(dialog.width() <= 460);
        const QStringList outside = test::paintedOutside(problem);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
        const QStringList lines = test::leftToRightLinesSeen(problem);
        QCOMPARE(lines.join(QString()), folder);
        QTEST(lines.size() == 1, "oneLine");
        for (qsizetype at = 1; at < lines.size(); ++at)
            QVERIFY2(lines.at(at).startsWith(u'/') && !lines.at(at - 1).endsWith(u'/'), qPrintable(lines.join(u'\n')));
        // No sign of the sentence stands beside the folder ("./tmp/…" read as a path of its own).
        const QStringList seen = test::linesSeen(problem);
        for (const QString &line : lines)
            QVERIFY2(seen.contains(line), qPrintable(seen.join(u'\n')));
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
