#include "core/prompter.h"
#include "platform/widgets/progressramp.h"
#include "support/scriptedprompter.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QProgressBar>
#include <QTest>

using namespace qalvor;
using qalvor::test::prompterOf;
using qalvor::test::TestFolder;

class ProgressRampTest : public QObject {
    Q_OBJECT
private slots:
    // The popup shows over a full bar; once it is dismissed the bar is empty again, where a second
    // popup would start it.
    void barIsFullUnderThePopupAndEmptyAfter()
    {
        TestFolder folder;
        const auto context = folder.context();
        QProgressBar bar;
        bar.setRange(0, 100);
        ProgressRamp ramp(&bar, *context);
        int underThePopup = -1;
        prompterOf(*context).whileShown = [&] { underThePopup = bar.value(); };
        ramp.start([&] { context->prompter().information(QStringLiteral("تمت العملية بنجاح")); });
        QCOMPARE(underThePopup, 96);
        QVERIFY(!ramp.isRunning());
        QCOMPARE(bar.value(), 0);
    }
};

QALVOR_TEST(ProgressRampTest)
#include "progressramp_test.moc"
