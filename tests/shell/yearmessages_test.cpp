/*
 * Sends messages that carry a year, a date or an amount through the scripted prompter and checks
 * that the shown text keeps the number inside direction isolates. A data row gives the message and
 * the number expected in it. The test shows the message once as an error and once as a yes/no
 * question, then runs two checks on what the prompter recorded: one looks for the expected number
 * in its isolate, the other scans the whole text for a number left outside.
 */
#include "administration/administrationtexts.h"
#include "ledger/posting.h"
#include "ledger/ledgertexts.h"
#include "core/displaytext.h"
#include "shell/shelltexts.h"
#include "support/scriptedprompter.h"
#include "support/testregistry.h"

#include <QDate>
#include <QTest>

using namespace qalvor;

namespace {

const QString kLri(QChar(0x2066));
const QString kPdi(QChar(0x2069));

ledger::Counters yearCounters()
{
    ledger::Counters counters;
    counters.dat = QStringLiteral("2012-09-15");
    counters.dtf = QStringLiteral("2013-09-14");
    counters.ann = QStringLiteral("2012-2013");
    return counters;
}

// True when every year, date or amount of several parts in the text stands inside an isolate.
bool everyNumberIsolated(const QString &text)
{
    // Number of isolates open at this point. The scan ends one character early because a digit is
    // judged with its successor: in a bare 15/09/2012 the 5 is followed by a slash, so the result
    // is false.
    int depth = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == kLri.at(0))
            ++depth;
        else if (c == kPdi.at(0))
            --depth;
        else if (depth == 0 && c.isDigit() && QStringView(u"-/.:").contains(text.at(i + 1)))
            return false;
    }
    return true;
}

} // namespace

// Every message the program builds with a year, a date or an amount in it reaches the user with that
// number kept left to right ("2012-2013", never "2013-2012"), in message boxes and questions alike.
class YearMessagesTest : public QObject {
    Q_OBJECT
private slots:
    void yearsStayLeftToRight_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("number");
        const ledger::Counters counters = yearCounters();
        const QDate today(2013, 3, 1);
        // 1 September 2012 falls before the year's first day, 15 September, and 1 October 2013 in
        // the next row after its last, 14 September 2013.
        QTest::newRow("posting before the year") << ledger::dateRefusal(QDate(2012, 9, 1), today, counters) << "2012-2013";
        QTest::newRow("posting after the year") << ledger::dateRefusal(QDate(2013, 10, 1), today, counters) << "2012-2013";
        QTest::newRow("reversal before the year") << ledger::texts::kTodayBeforeYear + counters.ann << "2012-2013";
        QTest::newRow("reversal after the year") << ledger::texts::kTodayAfterYear + counters.ann << "2012-2013";
        QTest::newRow("start date before the year") << administration::texts::kStartBeforeYear + counters.ann << "2012-2013";
        QTest::newRow("start date after the year") << administration::texts::kStartAfterYear + counters.ann << "2012-2013";
        // The year is already isolated when it reaches the prompter, and must still be directly
        // enclosed by its pair of marks afterwards.
        QTest::newRow("year file unreadable") << shell::texts::kYearUnreadable.arg(leftToRight(counters.ann), QStringLiteral("x"))
                                              << "2012-2013";
        QTest::newRow("amount to delete") << ledger::texts::kConfirmAmountDelete + QStringLiteral("1500.50") << "1500.50";
        QTest::newRow("negative balance") << QStringLiteral("الرصيد -250 دج") << "-250";
        QTest::newRow("date") << QStringLiteral("تاريخ التسجيل 15/09/2012") << "15/09/2012";
    }
    void yearsStayLeftToRight()
    {
        QFETCH(QString, message);
        QFETCH(QString, number);
        ScriptedPrompter prompter;
        prompter.error(message);
        prompter.yesNoAnswers = {true};
        prompter.askYesNo(message, Prompter::Icon::Question, Prompter::Answer::No);
        for (const auto &shown : prompter.shown) {
            // Covers what the scan cannot see: -250 has no separator after a digit, so this check
            // is the one that requires the minus sign inside the isolate.
            QVERIFY2(shown.text.contains(kLri + number + kPdi), qPrintable(shown.text));
            QVERIFY2(everyNumberIsolated(shown.text), qPrintable(shown.text));
        }
    }
};

QALVOR_TEST(YearMessagesTest)
#include "yearmessages_test.moc"
