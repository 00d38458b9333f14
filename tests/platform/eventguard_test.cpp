/*
 * Checks that an exception thrown while a button's click is handled ends as one error message,
 * with later clicks still delivered. Each data row picks which exception the click handler throws
 * and the text a scripted prompter must then have received. The running application has to be a
 * GuardedApplication, since the prompter is installed on it.
 */
#include "core/database.h"
#include "platform/widgets/eventguard.h"
#include "support/scriptedprompter.h"
#include "support/testregistry.h"

#include <QPushButton>
#include <QTest>

#include <stdexcept>

using namespace qalvor;

class EventGuardTest : public QObject {
    Q_OBJECT
private slots:
    // An action that throws is told with the shared failure message; the program and the page go on.
    void anActionThatThrowsIsToldAndThePageStaysUsable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a sum beyond the range of money") << "overflow" << unexpectedFailureText();
        QTest::newRow("a database failure with its own words")
            << "database" << QStringLiteral("قاعدة البيانات مستعملة من طرف برنامج آخر، أعد المحاولة بعد غلقه.");
        QTest::newRow("a database failure without words") << "bare database" << unexpectedFailureText();
    }
    void anActionThatThrowsIsToldAndThePageStaysUsable()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        auto *app = dynamic_cast<GuardedApplication *>(QCoreApplication::instance());
        QVERIFY(app);
        ScriptedPrompter prompter;
        app->setPrompter(&prompter);
        QPushButton button("x");
        int clicks = 0;
        connect(&button, &QPushButton::clicked, &button, [&] {
            // The first click raises the count to 1 and throws; the second raises it to 2 and
            // returns, which proves the button still works.
            if (++clicks > 1)
                return;
            if (kind == "overflow")
                throw std::overflow_error("amount beyond the range of money: sum");
            if (kind == "database")
                throw DatabaseError(DatabaseError::Reason::Locked, "busy", shown);
            throw DatabaseError("no words");
        });
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        // Comes before the comparisons because a failing QCOMPARE returns at once, which would
        // leave the application pointing at a destroyed local prompter.
        app->setPrompter(nullptr);
        QCOMPARE(prompter.texts(), QStringList{shown});
        QCOMPARE(prompter.last().icon, Prompter::Icon::Error);
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
    }
};

QALVOR_TEST(EventGuardTest)
#include "eventguard_test.moc"
