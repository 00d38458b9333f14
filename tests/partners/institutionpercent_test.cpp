#include "accounting/widgets/comptabilitepage.h"
#include "core/session.h"
#include "partners/widgets/partenairespage.h"
#include "partnersfixture.h"
#include "shell/widgets/pagefactory.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace qalvor;
using qalvor::test::control;
using qalvor::test::partners::EvenSchool;

namespace {

template <class T>
T *child(QWidget *page, const char *name)
{
    return control<T>(page, name);
}

QString text(QWidget *page, const char *label)
{
    return child<QLabel>(page, label)->text();
}

void choose(QWidget *page, const char *box, const QString &item)
{
    auto *combo = child<QComboBox>(page, box);
    const int index = combo->findText(item);
    QVERIFY(index >= 0);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// The partners page: its percent, the one its class row of A shows, November's profit and the
// profit of the twelve months.
QStringList partnersFigures(AppContext &context)
{
    PartenairesPage page(context, nullptr);
    page.show();
    QStringList figures{text(&page, "Label3")};
    choose(&page, "Combo1", QStringLiteral("نوفمبر"));
    child<QPushButton>(&page, "Command15")->click();
    const QStringList classA = test::gridRows(child<QTableWidget>(&page, "grd13")).value(0).split(u'|');
    figures << classA.value(5) << text(&page, "Label8");
    child<QTabWidget>(&page, "SSTab1")->setCurrentIndex(0);
    for (int month = 0; month < 12; ++month)
        QTest::mouseClick(child<QCheckBox>(&page, qPrintable(QStringLiteral("Check31(%1)").arg(month))), Qt::LeftButton);
    child<QPushButton>(&page, "Command3")->click();
    return figures << text(&page, "Label8");
}

// The accounting page: its percent, the net revenue of every class in November, and the income
// statement's profit and percentage teachers' dues over the school year the page opens on.
QStringList accountingFigures(AppContext &context)
{
    ComptabilitePage page(context);
    page.resize(1366, 680);
    page.show();
    QStringList figures{text(&page, "Label2")};
    choose(&page, "Combo6", QStringLiteral("نوفمبر"));
    child<QPushButton>(&page, "Command6")->click();
    figures << text(&page, "Label37");
    child<QPushButton>(&page, "Command31")->click();
    return figures << text(&page, "Label7") << text(&page, "Label5");
}

// The cash desk's teachers' tab: its percent and teacher 0000001's percentage dues for the year.
QStringList cashDeskFigures(AppContext &context)
{
    const std::unique_ptr<QWidget> page(shell::createPage(QStringLiteral("caisse"), context, nullptr));
    page->resize(1366, 740);
    page->show();
    child<QTabWidget>(page.get(), "SSTab1")->setCurrentWidget(child<QWidget>(page.get(), "Picture10"));
    auto *serial = child<QLineEdit>(page.get(), "Text7");
    serial->setText(QStringLiteral("1"));
    QTest::keyClick(serial, Qt::Key_Return);
    child<QPushButton>(page.get(), "Command14")->click();
    return {text(page.get(), "Label18"), text(page.get(), "Label13")};
}

} // namespace

class InstitutionPercentTest : public QObject {
    Q_OBJECT
private slots:
    // However the stored percent reads, the partners page, the accounting page and the cash desk
    // split the class remainders at one percent, the one they show: the partners' November equals
    // the accounting page's November, their twelve months the income statement's year, and the
    // percentage teacher is due what the income statement leaves to percentage teachers.
    void onePercentOnEveryPage_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("november");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("due");
        QTest::newRow("never saved") << "" << "0" << "360" << "670" << "1300";
        QTest::newRow("no number") << "abc" << "0" << "360" << "670" << "1300";
        QTest::newRow("as the institution tab saves it") << "30" << "30" << "630" << "1060" << "910";
        QTest::newRow("Arabic-Indic digits") << "٣٠" << "30" << "630" << "1060" << "910";
    }
    void onePercentOnEveryPage()
    {
        QFETCH(QString, stored);
        QFETCH(QString, percent);
        QFETCH(QString, november);
        QFETCH(QString, year);
        QFETCH(QString, due);
        const EvenSchool school(stored);
        Session &session = school.context->session();
        for (const Session::Panel right : {Session::RightPartners, Session::RightCashDesk, Session::RightAccounting})
            session.setPanel(right, QStringLiteral("1"));
        session.setPanel(Session::User, QStringLiteral("admin"));
        session.setLoggedIn(true);

        QCOMPARE(partnersFigures(*school.context), (QStringList{percent, percent, november, year}));
        QCOMPARE(accountingFigures(*school.context), (QStringList{percent, november, year, due}));
        QCOMPARE(cashDeskFigures(*school.context), (QStringList{percent, due}));
    }
};

QALVOR_TEST(InstitutionPercentTest)
#include "institutionpercent_test.moc"
