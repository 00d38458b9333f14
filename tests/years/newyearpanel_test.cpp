/*
 * Drives the panel that opens a new year through its real widgets, over a fixture's folder and
 * with scripted answers to its questions. Each test builds its own fixture, host and panel, calls
 * start with five figures, and reads or works the controls it finds by object name once start has
 * returned true. The second test goes on to press the button, which must reach the callback, the
 * prompter and the session's working year.
 */
#include "archivesfixture.h"

#include "core/money.h"
#include "support/testregistry.h"
#include "support/widgetdriver.h"
#include "years/newyeartexts.h"
#include "years/widgets/newyearpanel.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;
using qalvor::test::control;

class NewYearPanelTest : public QObject {
    Q_OBJECT
private slots:
    // No to the warning keeps the panel hidden; nothing open shows it with the calendar and the past year.
    void startsAfterTheWarning()
    {
        ArchivesFixture f;
        QWidget host;
        NewYearPanel panel(f.context(), [] { return CarriedBalances{}; }, {}, &host);
        // A child widget counts as visible only while its parents are shown, so without this the
        // panel would look hidden even after a start that succeeded.
        host.show();
        // One No is scripted, for the start with "1200"; the start with zeros alone must succeed
        // without it.
        f.prompter().yesNoAnswers = {false};
        QVERIFY(!panel.start({"1200", "0", "0", "0", "0"}));
        QVERIFY(!panel.isVisible());
        QVERIFY(panel.start({"0", "0", "0", "0", "0"}));
        QVERIFY(panel.isVisible());
        QCOMPARE(control<QLabel>(&panel, "Label26")->text(), QStringLiteral("2012-2013"));
        auto *years = control<QComboBox>(&panel, "Combo8");
        // The list is filled but nothing is chosen in it, while DT4 already holds 1 October 2012.
        QCOMPARE(years->currentIndex(), -1);
        QCOMPARE(years->itemText(0), QStringLiteral("2011-2012"));
        QCOMPARE(control<QDateEdit>(&panel, "DT4")->date(), QDate(2012, 10, 1));
    }

    // Choosing the expected year proposes its dates; the confirmation opens it with no question.
    void opensTheChosenYear()
    {
        ArchivesFixture f;
        QWidget host;
        host.resize(1366, 768);
        bool opened = false;
        NewYearPanel panel(f.context(), [] { return CarriedBalances{Money::fromCents(1000), {}, Money::fromCents(500)}; },
                           [&] { opened = true; }, &host);
        host.show();
        QVERIFY(panel.start({"0", "0", "0", "0", "0"}));
        auto *years = control<QComboBox>(&panel, "Combo8");
        years->setCurrentIndex(years->findText("2015-2016"));
        // Changing the index from code does not emit activated, which Qt keeps for a user's
        // choice, so the test emits it itself.
        emit years->activated(years->currentIndex());
        QCOMPARE(control<QDateEdit>(&panel, "DT4")->date(), QDate(2015, 10, 1));
        QCOMPARE(control<QDateEdit>(&panel, "DT5")->date(), QDate(2016, 9, 29));
        // A second choice must replace the dates of the first: DT4 goes from 1 October 2015 to 1
        // October 2013, and this later year is the one opened.
        years->setCurrentIndex(years->findText("2013-2014"));
        emit years->activated(years->currentIndex());
        QCOMPARE(control<QDateEdit>(&panel, "DT4")->date(), QDate(2013, 10, 1));
        if (qEnvironmentVariableIsSet("QALVOR_SHOTS"))
            host.grab().save(qEnvironmentVariable("QALVOR_SHOTS") + "/newyearpanel.png");
        QTest::mouseClick(control<QPushButton>(&panel, "Command9"), Qt::LeftButton);
        QVERIFY(opened);
        QCOMPARE(f.prompter().texts(), QStringList{newyeartexts::kNewYearOpened});
        QVERIFY(!control<QLabel>(&panel, "Label47")->isVisible());
        QCOMPARE(f.context().session().workingYear(), QStringLiteral("2013-2014"));
    }
};

QALVOR_TEST(NewYearPanelTest)
#include "newyearpanel_test.moc"
