/*
 * Runs openNewYear with no window and checks what it tells and when. The lambdas given as balances
 * reader and progress callback note each call in local variables, which are compared afterwards
 * with the outcome and the prompter's messages. One test follows an opening that succeeds through
 * its six phases; the other makes the reader throw and checks that the folder, the year list and
 * the working year are unchanged.
 */
#include "archivesfixture.h"

#include "core/database.h"
#include "core/money.h"
#include "core/session.h"
#include "core/yeardatabase.h"
#include "support/testregistry.h"
#include "years/newyear.h"
#include "years/newyeartexts.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;

namespace {

const NewYearChoice kChoice{QStringLiteral("2012-2013"), QStringLiteral("2013-2014"), QStringLiteral("2013-2014"),
                            QDate(2013, 10, 1)};

} // namespace

class NewYearPhasesTest : public QObject {
    Q_OBJECT
private slots:
    // The phases are told in their order, the last before the outcome is; the closing figures are
    // read once, after the checks passed.
    void phasesInOrder()
    {
        ArchivesFixture f;
        QList<NewYearPhase> told;
        int reads = 0;
        bool readAfterChecks = false;
        const auto balances = [&] {
            ++reads;
            // Judged during the read, because the list grows to six phases later: by now Balances
            // must have been told and nothing after it.
            readAfterChecks = told == QList<NewYearPhase>{NewYearPhase::Balances};
            return CarriedBalances{Money::fromCents(100), Money::fromCents(200), Money::fromCents(300)};
        };
        bool toldFirst = false;
        const auto progress = [&](NewYearPhase phase) {
            told << phase;
            // Each call overwrites the flag, so the last one decides. Earlier phases set it to
            // true; Finished does so only while the prompter has no text yet.
            toldFirst = phase != NewYearPhase::Finished || f.prompter().texts().isEmpty();
        };
        QCOMPARE(openNewYear(f.context(), kChoice, balances, {}, {}, progress), NewYearOutcome::Opened);
        QCOMPARE(reads, 1);
        QVERIFY(readAfterChecks);
        QVERIFY(toldFirst);
        QCOMPARE(told, QList<NewYearPhase>({NewYearPhase::Balances, NewYearPhase::Building, NewYearPhase::Booking,
                                           NewYearPhase::Archiving, NewYearPhase::Listing, NewYearPhase::Finished}));
        QCOMPARE(f.prompter().texts(), QStringList{newyeartexts::kNewYearOpened});
    }

    // Closing figures that cannot be read refuse the opening before anything is written.
    void unreadableBalancesRefuse()
    {
        ArchivesFixture f;
        // The year is closed before the folder is recorded and again before it is compared, so
        // that both readings are of files this context does not hold open.
        f.context().year().close();
        const auto before = f.files();
        const auto yearList = f.yearListState();
        QList<NewYearPhase> told;
        // The return type is written out because a lambda that only throws would be deduced to
        // return void and could not serve as the reader.
        const auto balances = []() -> CarriedBalances { throw DatabaseError(QStringLiteral("unreadable")); };
        QCOMPARE(openNewYear(f.context(), kChoice, balances, {}, {}, [&](NewYearPhase phase) { told << phase; }),
                 NewYearOutcome::Refused);
        QCOMPARE(f.prompter().texts(), QStringList{newyeartexts::kBalancesUnread});
        QCOMPARE(f.prompter().last().icon, Prompter::Icon::Error);
        // Finished is told on a refusal too, so a window that follows the phases goes away then as
        // well; Building is never reached.
        QCOMPARE(told, QList<NewYearPhase>({NewYearPhase::Balances, NewYearPhase::Finished}));
        QCOMPARE(f.context().session().workingYear(), kChoice.pastYear);
        f.context().year().close();
        QCOMPARE(f.yearListState(), yearList);
        QCOMPARE(f.files(), before);
    }
};

QALVOR_TEST(NewYearPhasesTest)
#include "newyearphases_test.moc"
