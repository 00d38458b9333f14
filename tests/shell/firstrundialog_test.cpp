#include "core/database.h"
#include "core/displaytext.h"
#include "core/installation.h"
#include "core/password.h"
#include "shell/firstruncheck.h"
#include "shell/widgets/firstrundialog.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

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

    // The folder made `length` characters long with folders of 20 letters below it, or as it is for 0.
    static QString lengthened(QString folder, int length)
    {
        while (length - folder.size() > 20)
            folder += u'/' + QString(19, u'x');
        return folder + QString(qMax(0, length - int(folder.size())), u'x');
    }

    static QList<QSize> boxSizes(const FirstRunDialog &dialog)
    {
        QList<QSize> sizes;
        for (const QLineEdit *box : dialog.findChildren<QLineEdit *>())
            sizes << box->size();
        return sizes;
    }

    // The letters, digits and signs of a text, in no order: what a reader must find painted somewhere.
    static QString lettersOf(QString text)
    {
        text.removeIf([](QChar ch) { return ch.isSpace(); });
        std::sort(text.begin(), text.end());
        return text;
    }

    static QString paintedLetters(QWidget *widget)
    {
        QString painted;
        for (const test::PaintedRun &run : test::paintedRuns(widget))
            painted += run.text;
        return lettersOf(withoutDisplayMarks(painted));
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

    // The refusal names the folder left to right, on lines of its own, with every letter of the refusal
    // painted inside the window: the folder whole on one line where it fits, else wrapped only just
    // before a slash, never with "/" alone at the end of a line. The window grows for the refusal as far
    // as the screen has room and the rest scrolls; its boxes keep their size and Tab its round. Ctrl+C
    // copies the refusal, or the folder chosen in it, as it reads.
    void aRefusalShowsTheFolderWhole_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("oneLine");
        QTest::addColumn<bool>("scrolls");
        const QString records = QStringLiteral("office_records_for_the_school_year_2012-2013/kept_by_the_secretary/"
                                               "papers kept in the second floor cupboard/copy_one/qalvor-data");
        QTest::newRow("short") << QStringLiteral("school office/qalvor-data") << 0 << true << false;
        QTest::newRow("longer than the window") << QStringLiteral("office_records_for_the_school_year_2012-2013/"
                                                                  "kept_by_the_secretary/school office/qalvor-data")
                                                << 0 << false << false;
        QTest::newRow("60 characters") << QStringLiteral("school office/qalvor-data") << 60 << true << false;
        QTest::newRow("250 characters") << records << 250 << false << false;
        QTest::newRow("more than the screen holds") << (records + u'/').repeated(12) << 0 << false << true;
    }
    void aRefusalShowsTheFolderWhole()
    {
        QFETCH(QString, name);
        QFETCH(int, length);
        QTemporaryDir dir;
        const QString folder = lengthened(dir.filePath(name), length);
        QVERIFY(length == 0 || folder.size() == length);
        QVERIFY(QDir().mkpath(folder));
        QFile other(QDir(folder).filePath(QStringLiteral("notes.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        FirstRunDialog dialog(folder, QDate(2012, 10, 1));
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        const QList<QSize> boxes = boxSizes(dialog);
        const QStringList tabs = test::tabRound(&dialog);
        fill(dialog, QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("secret"));
        const QString message = withoutDisplayMarks(installationFailedMessage(folder));
        QCOMPARE(problemText(dialog), message);
        // The window makes room for the refusal as the event loop goes on.
        QCoreApplication::processEvents();
        auto *problem = dialog.findChild<QLabel *>(QStringLiteral("problem"));
        QVERIFY2(test::linesSeen(problem).size() > 1, "the refusal does not wrap");
        QVERIFY(dialog.width() <= 460);
        QCOMPARE(boxSizes(dialog), boxes);
        QCOMPARE(test::tabRound(&dialog), tabs);
        QVERIFY(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
        const QStringList outside = test::paintedOutside(problem);
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(u'\n')));
        QCOMPARE(paintedLetters(problem), lettersOf(message));
        // All of the refusal in view inside the window, or what is not scrolls into it.
        const auto *area = dialog.findChild<QScrollArea *>(QStringLiteral("problemArea"));
        QVERIFY(dialog.rect().contains(QRect(area->mapTo(&dialog, QPoint(0, 0)), area->size())));
        QTEST(!area->viewport()->rect().contains(problem->geometry()), "scrolls");
        QTEST(area->verticalScrollBar()->maximum() > 0, "scrolls");

        const QStringList lines = test::leftToRightLinesSeen(problem);
        QCOMPARE(lines.join(QString()), folder);
        QTEST(lines.size() == 1, "oneLine");
        for (qsizetype at = 1; at < lines.size(); ++at)
            QVERIFY2(lines.at(at).startsWith(u'/') && !lines.at(at - 1).endsWith(u'/'), qPrintable(lines.join(u'\n')));
        // No sign of the sentence stands beside the folder ("./tmp/…" read as a path of its own).
        const QStringList seen = test::linesSeen(problem);
        for (const QString &line : lines)
            QVERIFY2(seen.contains(line), qPrintable(seen.join(u'\n')));

        QPushButton *ok = dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        QTest::keyClick(ok, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), message);
        const QString shown = problem->text();
        const qsizetype start = shown.indexOf(QChar(0x2066));
        problem->setSelection(int(start), int(shown.indexOf(QChar(0x2069), start) + 1 - start));
        QTest::keyClick(problem, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), folder);
    }

    // The refusal takes the focus when the mouse chooses in it; Enter there still installs, once the
    // folder is fit for it.
    void enterFromTheRefusalInstalls()
    {
        QTemporaryDir dir;
        QFile other(dir.filePath(QStringLiteral("notes.txt")));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        FirstRunDialog dialog(dir.path(), QDate(2012, 10, 1));
        dialog.show();
        dialog.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        fill(dialog, QStringLiteral("admin"), QStringLiteral("secret"), QStringLiteral("secret"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCoreApplication::processEvents();
        QVERIFY(QFile::remove(other.fileName()));
        auto *problem = dialog.findChild<QLabel *>(QStringLiteral("problem"));
        QTest::mouseClick(problem, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(problem));
        QTest::keyClick(problem, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(installation::isInstalled(dir.path()));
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
