/*
 * Checks the arithmetic of two animations, the page slide and the banner, by calling step()
 * directly, with no window or timer. The slide is followed from start to end. The banner is
 * rebuilt for each row and compared after a given number of steps.
 */
#include "shell/bannersteps.h"
#include "shell/slidein.h"
#include "support/testregistry.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::shell;

class StepsTest : public QObject {
    Q_OBJECT
private slots:
    void slideIn()
    {
        SlideIn slide;
        QCOMPARE(slide.left(), 15000);
        QList<int> lefts;
        int steps = 0;
        while (!slide.done()) {
            const bool ended = slide.step();
            ++steps;
            lefts << slide.left();
            QCOMPARE(ended, slide.done());
        }
        // Seven steps of 2000 lead from 15000 to 1000. An eighth full step would give -1000, so
        // the slide ends at 100 instead.
        QCOMPARE(lefts, (QList<int>{13000, 11000, 9000, 7000, 5000, 3000, 1000, 100}));
        QCOMPARE(steps, 8);
        // step() returned true on the step that ended the slide; a further call returns false and
        // moves nothing.
        QVERIFY(!slide.step());
        QCOMPARE(slide.left(), 100);
    }

    // The banner's state after a given number of steps.
    void banner_data()
    {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("counter");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("closed");
        QTest::newRow("start") << 0 << 15000 << 0 << false << 16 << false;
        QTest::newRow("first step") << 1 << 14800 << 0 << false << 16 << false;
        // Entry moves 200 a step: 15000 - 70 * 200 = 1000, and step 71 reaches 800, where the text
        // appears.
        QTest::newRow("last entry step without text") << 70 << 1000 << 0 << false << 16 << false;
        QTest::newRow("arrival shows the text") << 71 << 800 << 1 << true << 250 << false;
        // While blinking, the text shows on odd counters and hides on even ones.
        QTest::newRow("blink off") << 72 << 800 << 2 << false << 250 << false;
        QTest::newRow("blink on") << 73 << 800 << 3 << true << 250 << false;
        QTest::newRow("last blink") << 77 << 800 << 7 << true << 250 << false;
        // The counter jumps from 7 to 9 here, so closing at 15 takes six more steps: 78 + 6 = 84.
        QTest::newRow("held for good") << 78 << 800 << 9 << true << 500 << false;
        QTest::newRow("holding") << 83 << 800 << 14 << true << 500 << false;
        QTest::newRow("closes at 15") << 84 << 800 << 15 << true << 500 << true;
        QTest::newRow("stays closed") << 90 << 800 << 15 << true << 500 << true;
    }
    void banner()
    {
        QFETCH(int, steps);
        QFETCH(int, left);
        QFETCH(int, counter);
        QFETCH(bool, visible);
        QFETCH(int, interval);
        QFETCH(bool, closed);
        BannerSteps banner;
        for (int i = 0; i < steps; ++i)
            banner.step();
        QCOMPARE(banner.left(), left);
        QCOMPARE(banner.counter(), counter);
        QCOMPARE(banner.textVisible(), visible);
        QCOMPARE(banner.intervalMs(), interval);
        QCOMPARE(banner.closed(), closed);
    }
};

QALVOR_TEST(StepsTest)
#include "steps_test.moc"
