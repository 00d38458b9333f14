#include "cashfixture.h"

#include "fees/feestexts.h"
#include "shell/widgets/pagefactory.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using qalvor::test::CashFixture;
using qalvor::test::control;
using qalvor::test::gridRows;
using qalvor::test::prompterOf;
namespace texts = qalvor::fees::texts;

namespace {

const QString kClass = QStringLiteral("الأولى");
const QString kOctober = QStringLiteral("اكتوبر");

// The cash desk opened on its students' tab, over a year with two students sharing a phone.
struct FeesPage {
    CashFixture f;
    std::unique_ptr<QWidget> page;

    explicit FeesPage(QSize size = {1366, 740})
    {
        const Database &db = f.db();
        db.run(QStringLiteral("INSERT INTO Tclasses (cla, num, act) VALUES (?, 1, '1')"), {kClass});
        db.run(QStringLiteral("INSERT INTO Tetudiants (ser, cla, num, nom, tel, act) VALUES "
                              "('0000123', ?, '2', 'أحمد سالم', '0611', '1'), ('0000124', ?, '3', 'سعيد', '0611', '1')"),
               {kClass, kClass});
        Session &session = f.context->session();
        session.setPanel(Session::RightCashDesk, QStringLiteral("1"));
        session.setPanel(Session::RightAccounting, QStringLiteral("1"));
        session.setPanel(Session::User, QStringLiteral("admin"));
        session.setLoggedIn(true);
        page.reset(shell::createPage(QStringLiteral("caisse"), *f.context, nullptr));
        page->resize(size);
        page->show();
    }
    template <class T>
    T *at(const char *name) { return control<T>(page.get(), name); }
    ScriptedPrompter &prompter() { return prompterOf(*f.context); }

    void find(const QString &serial)
    {
        at<QLineEdit>("Text3")->setText(serial);
        QTest::keyClick(at<QLineEdit>("Text3"), Qt::Key_Return);
    }
    void choose(const QString &state)
    {
        auto *combo = at<QComboBox>("Combo2");
        combo->setCurrentIndex(combo->findText(state));
        emit combo->activated(combo->currentIndex());
    }
    void addLine(const QString &registration, const QString &month, const QString &rec, const QString &moi,
                 const QString &mon, const QString &pay, const QString &res)
    {
        f.db().run(QStringLiteral("INSERT INTO Tcompteetudiants (ser, cla, num, nom, fra, man, cas, rec, moi, mon, pay, res, mois, dat) "
                                  "VALUES ('0000123', ?, '2', 'أحمد سالم', ?, ?, ?, ?, ?, ?, ?, ?, 10, '2012-10-01')"),
                   {kClass, registration, month, texts::kComplete, rec, moi, mon, pay, res});
    }
};

} // namespace

class FeesTabTest : public QObject {
    Q_OBJECT
private slots:
    void lookupAndAccountRefusals()
    {
        FeesPage p;
        QPushButton *show = p.at<QPushButton>("Command5");
        show->click();
        QCOMPARE(p.prompter().last().text, texts::kEnterSerial);
        p.at<QLineEdit>("Text3")->setText(QStringLiteral("123"));
        show->click();
        QCOMPARE(p.prompter().last().text, texts::kPressEnter);
        p.find(QStringLiteral("999"));
        QCOMPARE(p.prompter().last().text, texts::kSerialNotStored);
        QCOMPARE(p.prompter().last().icon, Prompter::Icon::Warning);
        QVERIFY(p.at<QLineEdit>("Text3")->text().isEmpty());

        p.at<QLineEdit>("Text17")->setText(QStringLiteral("0611"));
        QTest::keyClick(p.at<QLineEdit>("Text17"), Qt::Key_Return);
        auto *hits = p.at<QTableWidget>("grd01");
        QVERIFY(hits->isVisible());
        QCOMPARE(hits->rowCount(), 2);
        test::clickGridCell(hits, 1, 1);
        QCOMPARE(p.at<QLineEdit>("Text3")->text(), QStringLiteral("0000124"));
        QCOMPARE(p.at<QTableWidget>("grd1")->item(0, 3)->text(), QStringLiteral("سعيد"));
        show->click();
        QVERIFY(p.at<QWidget>("Picture6")->isVisible());
    }

    // A student with saved lines: the fees come from the class, the state from his last line, the
    // debts from his lines; months are added by the amount typed, checked against what is owed.
    void accountAndPendingLines()
    {
        FeesPage p;
        p.addLine("1000", "500", "7", kOctober, "500", "300", "200");
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        QCOMPARE(p.at<QComboBox>("Combo2")->currentText(), texts::kComplete);
        QCOMPARE(p.at<QLineEdit>("Text4")->text(), QStringLiteral("1000"));
        QCOMPARE(gridRows(p.at<QTableWidget>("grd5")), QStringList{kOctober + QStringLiteral("|200")});
        QVERIFY(!p.at<QPushButton>("Command9")->isEnabled()); // saved lines: no "pay all"

        auto *months = p.at<QTableWidget>("grd2");
        p.prompter().inputAnswers = {QStringLiteral("250")};
        test::clickGridCell(months, 1, 0);
        QCOMPARE(p.prompter().last().text, texts::kAlreadyPaid);
        p.prompter().inputAnswers = {QStringLiteral("200"), QStringLiteral("1000")};
        test::clickGridCell(months, 1, 1);
        test::clickGridCell(months, 0, 0);
        QCOMPARE(gridRows(p.at<QTableWidget>("grd3")),
                 QStringList({kOctober + QStringLiteral("|0|200|-200|10"), texts::kRegistration + QStringLiteral("|1000|1000|0|10")}));
        QCOMPARE(p.at<QLabel>("Label2")->text(), QStringLiteral("1200"));
        QCOMPARE(p.at<QLabel>("Label75")->text(), kOctober + u'+' + texts::kRegistration);

        p.prompter().yesNoAnswers = {true};
        test::clickGridCell(p.at<QTableWidget>("grd3"), 0, 0);
        QCOMPARE(p.at<QLabel>("Label2")->text(), QStringLiteral("1000"));
        p.at<QPushButton>("Command7")->click();
        QCOMPARE(p.at<QLabel>("Label2")->text(), QString());
    }

    void statesWithoutFeesCloseTheMonths()
    {
        FeesPage p;
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        QCOMPARE(p.at<QComboBox>("Combo2")->currentIndex(), -1);
        p.choose(texts::kExempt);
        QCOMPARE(p.at<QTableWidget>("grd3")->rowCount(), 13);
        QVERIFY(!p.at<QTableWidget>("grd2")->isEnabled());
        QVERIFY(!p.at<QPushButton>("Command9")->isEnabled());
        QCOMPARE(p.at<QLineEdit>("Text4")->text(), QStringLiteral("0"));
        p.choose(texts::kComplete);
        QVERIFY(p.at<QLineEdit>("Text4")->text().isEmpty());
        QCOMPARE(p.at<QTableWidget>("grd3")->rowCount(), 0);
        QVERIFY(p.at<QPushButton>("Command9")->isEnabled());
        p.at<QLineEdit>("Text4")->setText(QStringLiteral("1000"));
        p.at<QLineEdit>("Text5")->setText(QStringLiteral("500"));
        p.at<QPushButton>("Command8")->click();
        p.at<QPushButton>("Command9")->click();
        QCOMPARE(p.at<QTableWidget>("grd3")->rowCount(), 13);
        QCOMPARE(p.at<QLabel>("Label2")->text(), QStringLiteral("7000"));
    }

    void receiptsOfPeriodAndListFile()
    {
        FeesPage p;
        p.f.db().run(QStringLiteral("INSERT INTO Trecus (aut, rec, ser, cla, num, nom, mon, mois, dat, cas) VALUES "
                                    "(1, '10', '0000123', ?, '2', 'a', '500', 'm', '2012-10-01', ?), "
                                    "(2, '9', '0000124', ?, '3', 'b', '300', 'm', '2012-10-01', ?)"),
                     {kClass, texts::kComplete, kClass, texts::kExempt});
        p.at<QTabWidget>("SSTab2")->setCurrentIndex(0);
        p.at<QTabWidget>("SSTab3")->setCurrentIndex(1);
        p.at<QPushButton>("Command11")->click();
        QCOMPARE(gridRows(p.at<QTableWidget>("grd7"), 1), QStringList{QStringLiteral("10|500|0000123|01/10/2012|حذف|1")});
        QCOMPARE(p.at<QLabel>("Label6")->text(), QStringLiteral("800"));
        QCOMPARE(p.at<QLabel>("Label8")->text(), QStringLiteral("1"));
        QString opened;
        p.f.context->setOpener([&opened](const QString &path) { opened = path; });
        p.at<QPushButton>("Command43")->click();
        QCOMPARE(opened, p.f.folder.file(QStringLiteral("Recus/Recus.txt")));
    }

    // The tab with a long account and a full pending grid at the office's two screen sizes.
    void screens_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1366x768") << QSize(1366, 740);
        QTest::newRow("1024x680") << QSize(1024, 650);
    }
    void screens()
    {
        QFETCH(QSize, size);
        FeesPage p(size);
        for (int i = 0; i < 40; ++i)
            p.addLine("1000", "500", QString::number(i + 1), kOctober, "500", "10", "490");
        p.find(QStringLiteral("123"));
        p.at<QPushButton>("Command5")->click();
        p.at<QPushButton>("Command7")->click();
        auto *months = p.at<QTableWidget>("grd2");
        for (int row = 0; row < 13; ++row) {
            p.prompter().inputAnswers = {QStringLiteral("0")};
            test::clickGridCell(months, row, 0);
        }
        QCOMPARE(p.at<QTableWidget>("grd3")->rowCount(), 13);
        for (const char *name : {"Command5", "Command6", "Command7", "Command8", "Command9", "Command10", "Command44"}) {
            auto *button = p.at<QPushButton>(name);
            const QRect shown = button->visibleRegion().boundingRect();
            QVERIFY2(shown.size() == button->size(), name);
        }
        if (!qEnvironmentVariableIsEmpty("QALVOR_SCREENSHOTS"))
            p.page->grab().save(QStringLiteral("%1/fees-%2x%3.png").arg(qEnvironmentVariable("QALVOR_SCREENSHOTS")).arg(size.width()).arg(size.height()));
    }
};

QALVOR_TEST(FeesTabTest)
#include "feestab_test.moc"
