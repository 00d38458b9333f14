#include "core/session.h"
#include "pagetabs.h"
#include "shell/widgets/mainwindow.h"
#include "shellfixture.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QMap>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <algorithm>

using namespace qalvor;
using namespace qalvor::shell;

namespace {

// The pages the walk opens, by the toolbar key that opens them. A new page is one line here.
const QList<QPair<QString, QString>> kPages = {
    {"dirc", "direction"}, {"classe", "classes"}, {"etud", "etudiants"}, {"prof", "professeurs"}, {"caiss", "caisse"},
    {"comp", "comptabilite"}, {"part", "partenaires"}, {"arch", "archives"},
    {"con", "contact"},
};

// Rows left out, each with its reason; a row goes once its page passes.
const QMap<QString, QString> kLeftOut = {
};
// Rows whose page is still wider than its screen, each with its reason; their other checks still run.
const QMap<QString, QString> kStillTooWide = {
};
// Offscreen the institution's name box keeps a height of two lines that its row does not give it; on a
// real screen (checked at 1366x768) the box and the year list below it stand apart.
const QStringList kOffscreenOnly = {QStringLiteral("/Shape1/Text1 overlaps Combo1")};

// Panels a page shows only once the user has chosen something, by page: each with the button that
// shows it, or none where the choice needs rows the empty school lacks (a class, a student) and the
// panel is shown as that choice would show it.
const QMap<QString, QList<QPair<QString, QString>>> kShownOnChoice = {
    {QStringLiteral("etudiants"),
     {{QStringLiteral("Picture4"), QStringLiteral("Command1")},
      {QStringLiteral("Picture6"), QString()},
      {QStringLiteral("SSTab3"), QString()}}},
    // The fee corner's payment panel as a student's account shows it, with the bar a save shows.
    {QStringLiteral("caisse"), {{QStringLiteral("ProgressBar2"), QString()}, {QStringLiteral("Picture6"), QString()}}},
};

// Widgets whose children are the widget's own parts, placed by Qt (scroll bars, viewports, arrows).
bool keepsItsOwnParts(const QWidget *widget)
{
    return qobject_cast<const QAbstractScrollArea *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTabBar *>(widget);
}

bool shown(const QWidget *widget)
{
    return widget->isVisible() && widget->width() > 0 && widget->height() > 0;
}

// Every visible control lies inside its parent and overlaps no visible sibling.
void walk(const QWidget *parent, const QString &where, QStringList &faults)
{
    if (keepsItsOwnParts(parent))
        return;
    QList<const QWidget *> children;
    for (const QObject *object : parent->children()) {
        const auto *child = qobject_cast<const QWidget *>(object);
        if (child && !child->isWindow() && shown(child))
            children << child;
    }
    // A stack shows one page at a time over the others' places.
    const bool stacked = qobject_cast<const QStackedWidget *>(parent) != nullptr;
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QWidget *child = children.at(i);
        const QString name = child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className())
                                                            : child->objectName();
        if (!parent->rect().contains(child->geometry()))
            faults << QStringLiteral("%1/%2 outside its parent").arg(where, name);
        for (qsizetype j = i + 1; j < children.size() && !stacked; ++j) {
            if (child->geometry().intersects(children.at(j)->geometry()))
                faults << QStringLiteral("%1/%2 overlaps %3").arg(where, name, children.at(j)->objectName());
        }
        walk(child, where + u'/' + name, faults);
    }
}

// With QALVOR_SCREENSHOTS naming a folder, the window as each tab shows it is saved there to be looked at.
void screenshot(QWidget *page, const QString &shown)
{
    const QString folder = qEnvironmentVariable("QALVOR_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QWidget *window = page->window();
    window->grab().save(QStringLiteral("%1/%2-%3-%4x%5.png")
                            .arg(folder, page->objectName(), shown)
                            .arg(window->width())
                            .arg(window->height()));
}

// Walks the page once per tab of each of its tab strips.
void walkEveryTab(QWidget *page, const QString &where, QStringList &faults)
{
    walk(page, where, faults);
    test::forEveryTab(page, [page, &where, &faults](QTabWidget *tabs, int i) {
        walk(tabs->widget(i), where + QStringLiteral("/tab%1").arg(i), faults);
        screenshot(page, tabs->objectName() + u'-' + QString::number(i));
    });
}

// Brings a panel forward as the user's choice would (its tab current, the panel shown) and walks it.
void walkShownOnChoice(QWidget *page, const QString &name, const QString &button, QStringList &faults)
{
    auto *panel = page->findChild<QWidget *>(name);
    if (!panel) {
        faults << QStringLiteral("%1 has no %2").arg(page->objectName(), name);
        return;
    }
    test::bringForward(panel, page);
    if (button.isEmpty())
        panel->show();
    else if (auto *shows = page->findChild<QAbstractButton *>(button))
        shows->click();
    else
        faults << QStringLiteral("%1 has no %2").arg(page->objectName(), button);
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    walkEveryTab(panel, page->objectName() + u'/' + name, faults);
    screenshot(page, name);
}

} // namespace

// Every page keeps its controls whole and apart on the screens the office uses.
class PageLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void controlsStayInsideAndApart_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QSize>("screen");
        for (const QSize &screen : {QSize(1366, 768), QSize(1024, 680)}) {
            for (const auto &[key, page] : kPages)
                QTest::addRow("%s at %dx%d", qPrintable(page), screen.width(), screen.height()) << key << page << screen;
        }
    }
    void controlsStayInsideAndApart()
    {
        QFETCH(QString, key);
        QFETCH(QString, page);
        QFETCH(QSize, screen);
        if (const QString tag = QString::fromLatin1(QTest::currentDataTag()); kLeftOut.contains(tag))
            QSKIP(qPrintable(kLeftOut.value(tag)));
        test::TestFolder folder;
        const auto context = folder.context();
        test::setStartDate(*context, QStringLiteral("2012-09-15"));
        MainWindow window(*context);
        Session &session = context->session();
        session.setPanel(Session::Year, folder.year());
        for (int n = 1; n <= 8; ++n)
            session.setPanel(n, QStringLiteral("1"));
        session.setPanel(Session::User, QStringLiteral("someone"));
        session.setLoggedIn(true);
        window.resize(screen);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.findChild<QAction *>(key)->trigger();
        for (int i = 0; i < 20 && window.isSliding(); ++i)
            window.slideStep();
        QWidget *opened = window.currentPage();
        QVERIFY(opened);
        QCOMPARE(opened->objectName(), page);
        QCoreApplication::processEvents();
        QStringList faults;
        if (!opened->parentWidget()->rect().contains(opened->geometry()))
            faults << page + QStringLiteral(" outside the window");
        walkEveryTab(opened, page, faults);
        for (const auto &[panel, button] : kShownOnChoice.value(page))
            walkShownOnChoice(opened, panel, button, faults);
        // Every tab and panel has been shown: the page's least width is now the widest one's.
        const int needed = opened->minimumSizeHint().width();
        if (needed > opened->width() && !kStillTooWide.contains(QString::fromLatin1(QTest::currentDataTag())))
            faults << QStringLiteral("%1 needs %2 pixels across where the window gives it %3").arg(page).arg(needed).arg(opened->width());
        if (window.width() > screen.width())
            faults << QStringLiteral("the window is %1 pixels wide on a screen of %2").arg(window.width()).arg(screen.width());
        faults.removeDuplicates();
        faults.removeIf([](const QString &fault) {
            return std::any_of(kOffscreenOnly.begin(), kOffscreenOnly.end(),
                               [&fault](const QString &known) { return fault.endsWith(known); });
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QALVOR_TEST(PageLayoutTest)
#include "pagelayout_test.moc"
