#include "platform/widgets/skin.h"
#include "platform/widgets/tabstrip.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QFile>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace qalvor;

namespace {

// A desktop style that centres the tabs of a strip, as some do.
class CentredTabs : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *data) const override
    {
        if (hint == SH_TabBar_Alignment)
            return Qt::AlignCenter;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

class TabStripTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_style = QApplication::style()->name();
        QApplication::setStyle(new CentredTabs(QStyleFactory::create(m_style)));
    }
    void cleanupTestCase() { QApplication::setStyle(QStyleFactory::create(m_style)); }

    // A page's tabs stand as drawn: the first at the left, the last flush with the right edge, whatever
    // the desktop style does, whether the data folder has its skin or not, and for a strip inside
    // another strip too.
    void tabsStandAsDrawn_data()
    {
        QTest::addColumn<bool>("skin");
        QTest::newRow("skinned") << true;
        QTest::newRow("no skin file") << false;
    }
    void tabsStandAsDrawn()
    {
        QFETCH(bool, skin);
        test::TestFolder folder;
        if (!skin)
            QVERIFY(QFile::remove(folder.file(QStringLiteral("green.skn"))));
        const auto context = folder.context();
        QWidget page;
        auto *outer = new QTabWidget(&page);
        auto *inner = new QTabWidget;
        for (QTabWidget *tabs : {outer, inner}) {
            for (const char *caption : {"first", "second", "third"})
                tabs->addTab(new QWidget, QString::fromLatin1(caption));
        }
        outer->addTab(inner, QStringLiteral("strip"));
        for (QTabWidget *tabs : {inner, outer})
            placeTabsAsDrawn(tabs);
        applySkin(&page, *context);
        outer->setGeometry(0, 0, 900, 500);
        outer->setCurrentWidget(inner);
        page.resize(900, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        for (QTabWidget *tabs : {outer, inner}) {
            const QTabBar *bar = tabs->tabBar();
            const int last = bar->count() - 1;
            QVERIFY(bar->tabRect(0).left() < bar->tabRect(last).left());
            const int rightEdge = bar->mapTo(tabs, bar->tabRect(last).topRight()).x();
            QVERIFY2(rightEdge >= tabs->width() - 8, qPrintable(QStringLiteral("%1 of %2").arg(rightEdge).arg(tabs->width())));
        }
    }

private:
    QString m_style;
};

QALVOR_TEST(TabStripTest)
#include "tabstrip_test.moc"
