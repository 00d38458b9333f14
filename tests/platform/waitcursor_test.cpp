#include "platform/widgets/printwait.h"
#include "platform/widgets/qtprompter.h"
#include "platform/widgets/waitcursor.h"
#include "support/testfolder.h"
#include "support/testregistry.h"

#include <QApplication>
#include <QProgressBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

using namespace qalvor;
using qalvor::test::TestFolder;

namespace {

int shownCursor()
{
    return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : -1;
}

} // namespace

class WaitCursorTest : public QObject {
    Q_OBJECT
private slots:
    // The wait cursor while the work runs, the arrow over a message it shows, and nothing left behind.
    void waitWhileWorkingArrowWhileAsking()
    {
        int asking = -1;
        {
            const WaitCursor busy;
            QCOMPARE(shownCursor(), int(Qt::WaitCursor));
            QTimer::singleShot(0, [&asking] {
                asking = shownCursor();
                if (QWidget *box = QApplication::activeModalWidget())
                    box->close();
            });
            QtPrompter prompter;
            prompter.information(QStringLiteral("تمت العملية بنجاح"));
            QCOMPARE(shownCursor(), int(Qt::WaitCursor));
        }
        QCOMPARE(asking, int(Qt::ArrowCursor));
        QCOMPARE(shownCursor(), -1);
        // With no work running, asking changes no cursor.
        {
            const ArrowWhileAsking arrow;
            QCOMPARE(shownCursor(), -1);
        }
    }

    // A print opens its report under the wait cursor once its wait has run.
    void printOpensUnderTheWaitCursor()
    {
        TestFolder folder;
        const auto context = folder.context();
        QProgressBar bar;
        PrintWait wait(&bar, *context, {});
        int opening = -1;
        QVERIFY(wait.start([&opening] { opening = shownCursor(); }));
        QCOMPARE(opening, int(Qt::WaitCursor));
        QCOMPARE(shownCursor(), -1);
    }
};

QALVOR_TEST(WaitCursorTest)
#include "waitcursor_test.moc"
