#include "core/displaytext.h"
#include "platform/widgets/entrytexts.h"
#include "platform/widgets/refusalhint.h"
#include "shellfixture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

using namespace qalvor;
using namespace qalvor::shell;

namespace {

// Every tab of the page shown once, so that the panels a tab builds when first shown are there.
void showEveryTab(QWidget *page)
{
    for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
    }
}

QString refusalShown(const QWidget *window)
{
    const auto *hint = window->findChild<QLabel *>(kRefusalHintName);
    return hint && hint->isVisible() ? hint->text() : QString();
}

// The controls of the window the shown refusal note covers, by name: it must hide none.
QStringList controlsUnderTheNote(const QWidget *window)
{
    const auto *hint = window->findChild<QLabel *>(kRefusalHintName);
    if (!hint || !hint->isVisible())
        return {};
    QStringList covered;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        const bool control = qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
            || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget)
            || qobject_cast<const QAbstractItemView *>(widget) || qobject_cast<const QPlainTextEdit *>(widget);
        if (control && widget->isVisible() && QRect(widget->mapTo(window, QPoint(0, 0)), widget->size()).intersects(hint->geometry()))
            covered << test::controlName(widget);
    }
    return covered;
}

struct Typing {
    const char *name;
    QString typed;
    QString shown;
    bool refused;
};

// What each amount box makes of what is typed; zero and an amount beyond the limit are taken here
// and judged by the box's save.
const QList<Typing> kTypings = {
    {"Arabic-Indic digits", QStringLiteral("٣٠٠"), QStringLiteral("300"), false},
    {"Arabic decimal mark", QStringLiteral("١٢٫٥"), QStringLiteral("12.5"), false},
    {"comma as the point", QStringLiteral("1250,75"), QStringLiteral("1250.75"), false},
    {"three decimals", QStringLiteral("300.125"), QStringLiteral("300.12"), true},
    {"three decimals, Arabic-Indic", QStringLiteral("٣٠٠٫١٢٥"), QStringLiteral("300.12"), true},
    {"minus", QStringLiteral("-5"), QStringLiteral("5"), true},
    {"letters", QStringLiteral("5o"), QStringLiteral("5"), true},
    {"zero", QStringLiteral("0"), QStringLiteral("0"), false},
    {"twenty digits", QStringLiteral("99999999999999999999"), QStringLiteral("99999999999999999999"), false},
};

} // namespace

// Every box of the program that takes an amount reads what is typed by the one amount filter, and
// says why it refuses a key in a note that hides no other control.
class AmountBoxesTest : public QObject {
    Q_OBJECT
private slots:
    void everyAmountBoxTakesTheSameKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("box");
        const struct {
            const char *key;
            const char *page;
            QStringList boxes;
        } pages[] = {
            // Fees: registration and monthly fees; teacher pay; expenses; bank; partners.
            {"caiss", "caisse", {"Text4", "Text5", "Text8", "Text10", "Text12", "Text11"}},
            // Staff pay. (The shares take the same keys but complement each other to 100.)
            {"dirc", "direction", {"Text10"}},
            // Hourly, monthly and percentage registers: rate or amount or hours, bonuses, arrears.
            {"prof", "professeurs", {"Text10", "Text11", "Text12", "Text15", "Text14", "Text13", "Text16", "Text17", "Text18"}},
            // The annual payment sheet's monthly fee.
            {"comp", "comptabilite", {"Text5"}},
            // A subject's coefficient.
            {"classe", "classes", {"Text3"}},
        };
        for (const auto &page : pages) {
            for (const QString &box : page.boxes)
                QTest::addRow("%s %s", page.page, qPrintable(box)) << page.key << page.page << box;
        }
    }
    void everyAmountBoxTakesTheSameKeys()
    {
        QFETCH(QString, key);
        QFETCH(QString, page);
        QFETCH(QString, box);
        test::TestFolder folder;
        const auto context = folder.context();
        test::setStartDate(*context, QStringLiteral("2012-09-15"));
        MainWindow window(*context);
        window.resize(1366, 768);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *opened = test::openWithEveryRight(window, *context, folder.year(), key);
        QVERIFY(opened);
        QCOMPARE(opened->objectName(), page);
        showEveryTab(opened);
        const QList<QLineEdit *> named = opened->findChildren<QLineEdit *>(box);
        QCOMPARE(named.size(), 1);
        QLineEdit *amount = named.first();
        // The box's own tabs brought forward, as the user opens them to reach it.
        for (QWidget *w = amount; w->parentWidget(); w = w->parentWidget()) {
            if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget()))
                stack->setCurrentWidget(w);
        }
        for (const Typing &typing : kTypings) {
            amount->clear();
            if (auto *hint = window.findChild<QLabel *>(kRefusalHintName))
                hint->hide();
            test::typeText(amount, typing.typed);
            QVERIFY2(amount->text() == typing.shown, typing.name);
            const QString refusal = typing.refused ? isolateNumbers(entrytexts::kAmountOnly) : QString();
            QVERIFY2(refusalShown(&window) == refusal, typing.name);
            // (A box of a panel still hidden, such as the payment's before a student is found, is not
            // where a user types.)
            if (amount->isVisible())
                QVERIFY2(controlsUnderTheNote(&window).isEmpty(), qPrintable(controlsUnderTheNote(&window).join(u' ')));
        }
    }
};

QALVOR_TEST(AmountBoxesTest)
#include "amountboxes_test.moc"
