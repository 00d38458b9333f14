#include "core/database.h"
#include "core/installation.h"
#include "core/password.h"
#include "shell/widgets/firstrundialog.h"
#include "support/testregistry.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace qalvor;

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

private slots:
    void refusesWithoutWritingAnything_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("repeat");
        QTest::newRow("passwords differ") << "admin" << "secret" << "secreT";
        QTest::newRow("no user") << "" << "secret" << "secret";
        QTest::newRow("user with blanks") << " admin" << "secret" << "secret";
        QTest::newRow("blank password") << "admin" << "  " << "  ";
    }
    void refusesWithoutWritingAnything()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(QString, repeat);
        QTemporaryDir dir;
        FirstRunDialog dialog(dir.path(), QDate(2012, 10, 1));
        fill(dialog, user, password, repeat);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!installation::isInstalled(dir.path()));
        bool problemShown = false;
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            problemShown = problemShown || (label->textFormat() == Qt::PlainText && !label->text().isEmpty());
        QVERIFY(problemShown);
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
