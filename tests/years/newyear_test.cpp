/*
 * Checks the opening of a new school year from the past one: the warning about open balances, the
 * proposed year and dates, the refusals, the tables carried over and the opening entries. Most of
 * these tests hand openNewYear a choice and three balances, then compare its outcome, the
 * messages, the year list and the files with what was noted beforehand. The last tests stop the
 * opening at each of its steps, by a reported failure or by a thrown crash, and expect either the
 * past year or the new one to be whole. The year's connection is closed before the files are
 * listed, so that both listings are taken in the same state.
 */
#include "archivesfixture.h"

#include "core/database.h"
#include "core/displaytext.h"
#include "core/money.h"
#include "core/pendingwork.h"
#include "core/settingsstorage.h"
#include "core/userstorage.h"
#include "core/yeardatabase.h"
#include "core/yearfiles.h"
#include "core/yearliststorage.h"
#include "ledger/codestorage.h"
#include "support/testregistry.h"
#include "years/interruptedwork.h"
#include "years/newyear.h"
#include "years/newyeartexts.h"
#include "years/yearerasure.h"
#include "years/yearstexts.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace qalvor;
using namespace qalvor::years;
using qalvor::test::ArchivesFixture;
using Icon = Prompter::Icon;

namespace {

const QString kPast = QStringLiteral("2012-2013");
const QString kNext = QStringLiteral("2013-2014");

// The third field is the year the program expects and stays kNext here. Passing another year
// therefore sets up the case where the office is asked about it.
NewYearChoice choiceOf(const QString &year = kNext, const QDate &first = QDate(2013, 10, 1))
{
    return {kPast, year, kNext, first};
}

// The results of Money::read are dereferenced unchecked, so a test must pass texts that read as
// amounts.
CarriedBalances balances(const char *capital = "5000", const char *bank = "1200.5", const char *cash = "730")
{
    return {*Money::read(capital), *Money::read(bank), *Money::read(cash)};
}

// Every row of a table in stored order, its columns joined by "|".
QStringList rowsOf(const QString &path, const QString &table)
{
    const auto db = Database::open(path);
    // Without ORDER BY, SQLite promises no row order, and the lists are compared position by
    // position. The table name goes straight into the statement, so pass fixed names.
    QSqlQuery query = db->run(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i)
            cells << query.value(i).toString();
        rows << cells.join(u'|');
    }
    return rows;
}

// A past year with codes of every kind, two users and counters well on.
void fillPastYear(ArchivesFixture &f)
{
    const Database &db = f.context().year().cont1();
    using ledger::CodeRow;
    // Codes 8 and 9 are both deposits to the bank. The opening's deposit line is expected to carry
    // 9, so the pair shows which one is taken.
    for (const CodeRow &code : {CodeRow{0, 5, "دفع رسوم", "حساب التلاميذ", ""}, CodeRow{0, 7, "رأس مال", "البنك", "رأس المال"},
                                CodeRow{0, 8, "ايداع أول", "البنك", "ايداع"}, CodeRow{0, 9, "ايداع ثان", "البنك", "ايداع"}})
        ledger::storeCode(db, std::nullopt, code);
    addUser(db, "second", "hash-of-second", Rights{true, false, true, false, true, false, true, false});
    // The values that matter later are ord = 341, the number the opening's first journal entry
    // takes, and the two dates, which the new year replaces.
    db.run("UPDATE Tseries SET num = 120, mtr = 14, nes = 1000003, rec = 77, ord = 341, cca = '55', pou = '12.5', "
           "dat = '2012-10-01', dtf = '2013-09-30'");
    db.run("UPDATE Tcoffdevoirs SET cof0 = '2', tex9 = 'ممتاز جدا'");
}

} // namespace

class NewYearTest : public QObject {
    Q_OBJECT
private slots:
    void warning_data()
    {
        QTest::addColumn<QStringList>("figures"); // teachers' dues, teachers' debts, profit, partners' debit, credit
        QTest::addColumn<QString>("line");        // the partners' line; "-" for no question at all
        QTest::newRow("nothing open") << QStringList{"0", "0", "0", "0", "0"} << "-";
        // A profit alone raises no question: with neither debit nor credit there are no partners
        // to settle with.
        QTest::newRow("profit, no partner") << QStringList{"0", "0", "900", "0", "0"} << "-";
        // Texts that do not read as numbers count as zero, so nothing is open here.
        QTest::newRow("not numbers") << QStringList{"", "x", "0", "abc", ""} << "-";
        // Where partners have a debit or a credit, the balance is profit + credit - debit. Below
        // zero it is a debt, marked D, above zero a due, marked C. Here 0 + 0 - 50 gives D50.
        QTest::newRow("no profit, debit") << QStringList{"0", "0", "0", "50", "0"} << "D50";
        // The loss adds to the debit: -100 - 30 = -130.
        QTest::newRow("loss and debit") << QStringList{"0", "0", "-100", "30", "0"} << "D130";
        QTest::newRow("profit over debit") << QStringList{"0", "0", "100", "30", "0"} << "C70";
        QTest::newRow("debit over profit") << QStringList{"0", "0", "30", "100", "0"} << "D70";
        // 100 - 100 = 0, so the partners' line goes and, with the teachers' figures at zero too,
        // so does the whole question.
        QTest::newRow("profit equals debit") << QStringList{"0", "0", "100", "100", "0"} << "-";
        // The credit covers part of the loss: -100 + 30 = -70, a debt in spite of the credit.
        QTest::newRow("loss and credit") << QStringList{"0", "0", "-100", "0", "30"} << "D70";
        QTest::newRow("credit over loss") << QStringList{"0", "0", "-30", "0", "100"} << "C70";
        QTest::newRow("profit and credit") << QStringList{"0", "0", "100", "0", "30"} << "C130";
        // An empty line, unlike "-", means that the question is asked but says nothing about the
        // partners.
        QTest::newRow("teachers' dues") << QStringList{"1200", "0", "0", "0", "0"} << "";
        QTest::newRow("teachers' debts and partners") << QStringList{"0", "40.5", "0", "50", "0"} << "D50";
    }
    void warning()
    {
        QFETCH(QStringList, figures);
        QFETCH(QString, line);
        using namespace newyeartexts;
        const QString text = openBalancesWarning({figures[0], figures[1], figures[2], figures[3], figures[4]});
        if (line == QLatin1String("-")) {
            QCOMPARE(text, QString());
            return;
        }
        const QString lf(QChar(10));
        QString expected = kWarningIntro + lf;
        // A teachers' line is expected for a figure other than 0, with the figure as it was passed
        // in. The whole text is compared at the end, so the order of dues, debts and partners is
        // checked as well.
        if (figures[0] != QLatin1String("0"))
            expected += lf + kTeachersDues + figures[0] + kToPay + lf;
        if (figures[1] != QLatin1String("0"))
            expected += lf + kTeachersDebts + figures[1] + kToSettle + lf;
        // The first letter picks the sentence and the rest is the amount: D130 becomes the
        // partners' debts with 130 to settle.
        if (!line.isEmpty())
            expected += lf + (line[0] == u'D' ? kPartnersDebts + line.mid(1) + kToSettle : kPartnersDues + line.mid(1) + kToPay) + lf;
        QCOMPARE(text, expected + lf + kWarningClose);
    }

    void proposals()
    {
        ArchivesFixture f;
        const QList<CalendarYear> calendar = readCalendar(f.context().year().cont1());
        QCOMPARE(expectedNextYear(calendar, kPast), kNext);
        // This year has no follower to offer, so the answer falls back to 2030-2031.
        QCOMPARE(expectedNextYear(calendar, "1999-2000"), QStringLiteral("2030-2031"));
        // The follower is the next entry in the list, not the next year by value. Here 2012-2013
        // stands last, so 2013-2014 is not found although it is present.
        QCOMPARE(expectedNextYear({{"2013-2014", 2013, 2014}, {"2012-2013", 2012, 2013}}, kPast), QStringLiteral("2030-2031"));
        QCOMPARE(proposedStart(QDate(2012, 10, 1), 2013), QDate(2013, 10, 1));
        QCOMPARE(lastDayOf(QDate(2013, 10, 1)), QDate(2014, 9, 30));
        // The last day is 364 days after the first, whatever the calendar. From 1 October 2013
        // that is 30 September 2014; from 1 October 2015 it is 29 September 2016, because 29
        // February 2016 lies between.
        QCOMPARE(lastDayOf(proposedStart(QDate(2012, 10, 1), 2015)), QDate(2016, 9, 29));
        // 2013 has no 29 February, so the day moves back to the 28th and not on to 1 March.
        QCOMPARE(proposedStart(QDate(2012, 2, 29), 2013), QDate(2013, 2, 28));
    }

    // The checks refuse in their order, each with its message, before anything is written.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QString>("message");
        using namespace newyeartexts;
        QTest::newRow("no year") << "" << QDate(2012, 10, 1) << kEnterNewYear;
        // The date is out of range too; getting the message about the same year proves that the
        // years are compared first.
        QTest::newRow("the past year, before dates") << kPast << QDate(1990, 1, 1) << kSameYear;
        // The last day before 2013, the first calendar year in the name, and so just outside the
        // range.
        QTest::newRow("start before") << kNext << QDate(2012, 12, 31) << kStartBefore + leftToRight(kNext);
        QTest::newRow("start after") << kNext << QDate(2015, 1, 1) << kStartAfter + leftToRight(kNext);
        // The date fits this year, so the refusal can come from the year itself, which the year
        // list already holds.
        QTest::newRow("archived year") << "2011-2012" << QDate(2011, 10, 1) << kNewYearLive;
        // The date fits the name, but the calendar has no entry for the year, and the refusal
        // comes as a start that is too late.
        QTest::newRow("not in the calendar") << "2040-2041" << QDate(2040, 10, 1) << kStartAfter + leftToRight("2040-2041");
    }
    void checksInOrder()
    {
        QFETCH(QString, year);
        QFETCH(QDate, first);
        QFETCH(QString, message);
        ArchivesFixture f;
        f.context().year().close();
        const auto files = f.files();
        bool waited = false;
        // The last argument is called when the long work begins. A refusal has to come before
        // that, so waited must stay false.
        QCOMPARE(openNewYear(f.context(), choiceOf(year, first), balances(), [&] { waited = true; }), NewYearOutcome::Refused);
        QCOMPARE(f.prompter().texts(), QStringList{message});
        QCOMPARE(f.prompter().last().icon, Icon::Error);
        QVERIFY(!waited);
        // Closed again because the call may have opened the year; the two listings must be taken
        // in the same state.
        f.context().year().close();
        QCOMPARE(f.files(), files);
    }

    // The checks the files need: each refuses with nothing written.
    void filesChecked_data()
    {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        using namespace newyeartexts;
        QTest::newRow("year template") << "ANNEEVIDE.mdb" << kTemplateMissing.arg(leftToRight("ANNEEVIDE.mdb"));
        QTest::newRow("cards template") << "CARTESVIDES.mdb" << kTemplateMissing.arg(leftToRight("CARTESVIDES.mdb"));
        // The past year's file is to be renamed to this name, so a file already there must stop
        // the opening and not be overwritten.
        QTest::newRow("archived name taken") << "R2012-2013.mdb" << texts::kFileTaken.arg(leftToRight("R2012-2013.mdb"));
        QTest::newRow("no coefficients row") << "coefficients" << kPastRowsMissing;
        QTest::newRow("an archived year shown") << "viewing" << texts::kArchiveMode;
    }
    void filesChecked()
    {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        ArchivesFixture f;
        // The situation is a file name or a plain word. A name starting with R is created, from
        // any file at hand since its content is not looked at here, while the other file names are
        // removed.
        if (situation.endsWith(".mdb") && situation.startsWith(u'R'))
            QVERIFY(QFile::copy(f.file("C2012-2013.mdb"), f.file(situation)));
        else if (situation.endsWith(".mdb"))
            QVERIFY(QFile::remove(f.file(situation)));
        // Needs the open connection, so it comes before the year is closed below.
        if (situation == QLatin1String("coefficients"))
            f.context().year().cont1().run("DELETE FROM Tcoffdevoirs");
        NewYearChoice choice = choiceOf();
        // The choice now starts from an archived year, while the session's working year is still
        // 2012-2013.
        if (situation == QLatin1String("viewing"))
            choice.pastYear = "2011-2012";
        f.context().year().close();
        const auto files = f.files();
        QCOMPARE(openNewYear(f.context(), choice, balances()), NewYearOutcome::Refused);
        QCOMPARE(f.prompter().texts(), QStringList{message});
        f.context().year().close();
        QCOMPARE(f.files(), files);
    }

    // The other-year question names the three years; No writes nothing.
    void otherYearAsked()
    {
        ArchivesFixture f;
        // The queued No answers the one question the opening asks here. The outcome is then
        // Declined, not Refused, because the office stopped it and no check did.
        f.prompter().yesNoAnswers = {false};
        f.context().year().close();
        const auto files = f.files();
        QCOMPARE(openNewYear(f.context(), choiceOf("2014-2015", QDate(2014, 10, 1)), balances()), NewYearOutcome::Declined);
        using namespace newyeartexts;
        QCOMPARE(f.prompter().texts(), QStringList{kOtherYear1 + leftToRight(kPast) + kOtherYear2 + leftToRight("2014-2015")
                                                   + kOtherYear3 + leftToRight(kNext) + kOtherYear4});
        f.context().year().close();
        QCOMPARE(f.files(), files);
    }

    // The new year: carried tables row for row, the opening entries, the year list and the files.
    void opening()
    {
        ArchivesFixture f;
        fillPastYear(f);
        const QString pastPath = f.file("2012-2013.mdb");
        // These rows must be read now: once the year is opened, the past file no longer exists
        // under this name.
        const QStringList codes = rowsOf(pastPath, "Tcodes");
        const QStringList users = rowsOf(pastPath, "Tutilisateurs");
        const QStringList coefficients = rowsOf(pastPath, "Tcoffdevoirs");
        const QStringList settings = rowsOf(pastPath, "Tseries");
        f.context().year().close();
        const QByteArray pastBytes = test::bytesOf(pastPath);

        QCOMPARE(openNewYear(f.context(), choiceOf(), balances()), NewYearOutcome::Opened);
        QCOMPARE(f.prompter().texts(), QStringList{newyeartexts::kNewYearOpened});
        QCOMPARE(f.prompter().last().icon, Icon::Information);
        QCOMPARE(f.context().session().workingYear(), kNext);
        QCOMPARE(f.context().session().panel(Session::Year), kNext);

        QVERIFY(!QFile::exists(pastPath));
        // The past year moves to its R name with its bytes unchanged, so the opening may write
        // nothing into it. Its cards file keeps the old name.
        QCOMPARE(test::bytesOf(f.file("R2012-2013.mdb")), pastBytes);
        QVERIFY(QFile::exists(f.file("C2012-2013.mdb")));
        QVERIFY(QFile::exists(f.file("C2013-2014.mdb")));
        QVERIFY(!yearfiles::pendingWork(f.folder()));
        // The 1 passes from the past year to the new one, which is added at the end; the other
        // rows keep their place.
        QCOMPARE(f.yearListState(),
                 QStringList({"2012-2013|0|0", "2010-2011|0|0", "2011-2012|0|0", "2013-2014|1|0"}));

        const QString next = f.file("2013-2014.mdb");
        QCOMPARE(rowsOf(next, "Tcodes"), codes);
        QCOMPARE(rowsOf(next, "Tutilisateurs"), users);
        QCOMPARE(rowsOf(next, "Tcoffdevoirs"), coefficients);
        // Every setting and counter carried, the year and its dates new, then the opening's cash and
        // four operation numbers.
        QStringList carried = settings.first().split(u'|');
        // The cash balance handed in, 730, replaces the carried value.
        carried[5] = "730";
        // Four operations were numbered from 341 to 344, so the next free number is 341 + 4 = 345.
        carried[6] = "345";
        carried[9] = kNext;
        carried[11] = "2013-10-01";
        carried[12] = "2014-09-30";
        QCOMPARE(rowsOf(next, "Tseries"), QStringList{carried.join(u'|')});

        const QString capital = QStringLiteral("رأس مال من السنةالدراسية ") + kPast;
        const QString bankText = QStringLiteral("رصيد البنك من السنة الدراسية ") + kPast;
        const QString cashText = QStringLiteral("رصيد الصندوق من السنةالدراسية ") + kPast;
        // The time comes from the context's clock, the source the expected entries are compared
        // against.
        const QString time = f.context().now().time().toString("HH:mm:ss");
        const QString day = "2013-10-01";
        // Three balances make four rows, because the capital is entered once for the bank and once
        // more on its way back into the cash box. The first three rows carry the amount 0, and
        // just the last one shows money, the 730 of cash.
        QCOMPARE(rowsOf(next, "Tcaisse"),
                 QStringList({"1|1|7|رأس مال|" + capital + "|0|خارج|" + day + "|" + time + "||البنك|1",
                              "2|2|9|ايداع ثان|" + bankText + "|0|خارج|" + day + "|" + time + "||البنك|1",
                              "3|3|||" + capital + "|0|داخل|" + day + "|" + time + "|||1",
                              "4|4|0000|التوزيع|" + cashText + "|730|داخل|" + day + "|" + time + "||التوزيع|1"}));
        const auto journal = Database::open(next);
        QSqlQuery lines = journal->run("SELECT ord, dem, com, cre, deb, dec, dat, ger FROM Tjournal ORDER BY rowid");
        QStringList got;
        while (lines.next()) {
            QStringList cells;
            for (int i = 0; i < 8; ++i)
                cells << lines.value(i).toString();
            got << cells.join(u'|');
        }
        // An operation is two journal lines under one number. The amount stands in cre on the
        // first line and in deb on the second, with 0 in the other column, so both lines can be
        // built from one call.
        const auto pair = [&](int ord, const QString &debit, const QString &credit, const QString &amount, const QString &text) {
            return QStringList{QString::number(ord) + "|من حـ|" + debit + "|" + amount + "|0|" + text + "|" + day + "|",
                               QString::number(ord) + "|إلى حـ|" + credit + "|0|" + amount + "|" + text + "|" + day + "|"};
        };
        QCOMPARE(got, pair(341, "البنك", "رأس المال", "5000", capital) + pair(342, "البنك", "الصندوق", "1200.5", bankText)
                          + pair(343, "رأس المال", "البنك", "5000", capital) + pair(344, "الصندوق", "الصندوق", "730", capital));
        // The cash of 730 has no row in Tbank. The three rows are the capital in, the bank balance
        // and the capital out again: 5000 + 1200.5 - 5000 = 1200.5, which leaves the bank with the
        // balance carried over.
        QCOMPARE(rowsOf(next, "Tbank").size(), 3);
        QSqlQuery bank = journal->run("SELECT aut, dec, Mod, mon, dat, ger, act FROM Tbank ORDER BY rowid");
        QStringList bankRows;
        while (bank.next())
            bankRows << QStringList{bank.value(0).toString(), bank.value(1).toString(), bank.value(2).toString(),
                                    bank.value(3).toString(), bank.value(4).toString(), bank.value(5).toString(),
                                    bank.value(6).toString()}
                            .join(u'|');
        QCOMPARE(bankRows, QStringList({"1|" + capital + "|رأس المال|5000|" + day + "||1",
                                        "2|" + bankText + "|ايداع|1200.5|" + day + "||1",
                                        "3|" + capital + "|سحب|5000|" + day + "||1"}));

        // The new year is the working year: a user logs in with the password he had.
        QCOMPARE(f.context().year().cont1().path(), next);
        QVERIFY(userMatching(f.context().year().cont1(), test::TestFolder::kUser, test::TestFolder::kPassword));
    }

    // A name that was erased is taken up again: its row comes back, its erased file and erasure go.
    void erasedNameTakenUp()
    {
        ArchivesFixture f;
        f.addArchivedYear(kNext);
        // Erasing leaves 2013-2014_1.txt in the folder. That file is the trace the opening has to
        // remove when it takes the name again.
        QCOMPARE(eraseYear(f.context(), kNext), Erasure::Erased);
        QVERIFY(QFile::exists(f.file("2013-2014_1.txt")));
        f.prompter().clear();
        QCOMPARE(openNewYear(f.context(), choiceOf(), balances("0", "0", "0")), NewYearOutcome::Opened);
        QVERIFY(!QFile::exists(f.file("2013-2014_1.txt")));
        // 2013-2014 appears once: its erased row is used again and no second one is added beside
        // it.
        QCOMPARE(f.yearListState(),
                 QStringList({"2012-2013|0|0", "2010-2011|0|0", "2011-2012|0|0", "2013-2014|1|0"}));
        // Balances of zero still write all four opening entries.
        QCOMPARE(rowsOf(f.file("2013-2014.mdb"), "Tcaisse").size(), 4);
        // The cards start from the empty template, not from those of the erased year.
        QCOMPARE(rowsOf(f.file("C2013-2014.mdb"), "Tcartes"), rowsOf(f.file("CARTESVIDES.mdb"), "Tcartes"));
    }

    // A failure at a step before the year list names the new year leaves the past year in use and
    // every file as it was; after it, the opening is finished.
    void failureAtEachStep_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<bool>("opened");
        QTest::newRow("templates copied") << int(NewYearStep::TemplatesCopied) << false;
        QTest::newRow("database built") << int(NewYearStep::DatabaseBuilt) << false;
        QTest::newRow("past archived") << int(NewYearStep::PastArchived) << false;
        // The turning point: from the moment the year list names the new year, a fault no longer
        // undoes the opening but is followed by its completion.
        QTest::newRow("year list written") << int(NewYearStep::YearListWritten) << true;
        QTest::newRow("files swapped") << int(NewYearStep::FilesSwapped) << true;
    }
    void failureAtEachStep()
    {
        QFETCH(int, step);
        QFETCH(bool, opened);
        ArchivesFixture f;
        f.context().year().close();
        const auto files = f.files();
        const QStringList list = f.yearListState();
        // The callback runs as a step is reached, and returning false makes the opening fail
        // there. The empty argument before it means that nobody is told about the wait.
        const auto outcome = openNewYear(f.context(), choiceOf(), balances(), {},
                                         [step](NewYearStep at) { return int(at) != step; });
        // Undone or completed, the opening must settle its own pending record within the call.
        QVERIFY(!yearfiles::pendingWork(f.folder()));
        if (opened) {
            QCOMPARE(outcome, NewYearOutcome::Opened);
            QVERIFY(QFile::exists(f.file("R2012-2013.mdb")) && QFile::exists(f.file("2013-2014.mdb")));
            QVERIFY(!QFile::exists(f.file("2012-2013.mdb")));
            return;
        }
        QCOMPARE(outcome, NewYearOutcome::Failed);
        QCOMPARE(f.prompter().last().icon, Icon::Error);
        QVERIFY(f.prompter().last().text.startsWith(newyeartexts::kNewYearFailed.arg(leftToRight(kNext), leftToRight(kPast))));
        // The session must not have moved to a year that was taken back.
        QCOMPARE(f.context().session().workingYear(), kPast);
        f.context().year().close();
        QCOMPARE(f.files(), files);
        QCOMPARE(f.yearListState(), list);
    }

    // A crash at any step: the next start finds the past year whole, or the new year whole.
    void crashAtEachStep_data() { failureAtEachStep_data(); }
    void crashAtEachStep()
    {
        QFETCH(int, step);
        QFETCH(bool, opened);
        ArchivesFixture f;
        f.context().year().close();
        const auto files = f.files();
        // Thrown out of the callback, this leaves openNewYear in the middle of its work, without
        // the orderly failure that returning false would bring.
        struct Crash {};
        try {
            openNewYear(f.context(), choiceOf(), balances(), {}, [step](NewYearStep at) {
                if (int(at) == step)
                    throw Crash{};
                return true;
            });
            // Reached if the opening swallowed the exception or never came to the step; either way
            // no crash would have been tested.
            QFAIL("no crash");
        } catch (const Crash &) {
        }
        // Unlike a reported failure, a crash leaves the record behind, and finishInterruptedWork
        // depends on it to choose between going back and going on.
        QVERIFY(yearfiles::pendingWork(f.folder()));
        f.context().year().close();
        finishInterruptedWork(f.folder());
        QVERIFY(!yearfiles::pendingWork(f.folder()));
        if (!opened) {
            // Before the turning point, the next start must restore every file, including the
            // names.
            QCOMPARE(f.files(), files);
            return;
        }
        const auto now = f.files();
        QCOMPARE(now.value("R2012-2013.mdb"), files.value("2012-2013.mdb"));
        QVERIFY(!now.contains("2012-2013.mdb"));
        QCOMPARE(rowsOf(f.file("2013-2014.mdb"), "Tcaisse").size(), 4);
        QVERIFY(QFile::exists(f.file("C2013-2014.mdb")));
        // Working files carry names that start with a dot. None may outlast the recovery except
        // the lock file.
        for (const QString &name : now.keys())
            QVERIFY2(!name.startsWith(u'.') || name == QLatin1String(".qalvor-lock"), qPrintable(name));
    }
};

QALVOR_TEST(NewYearTest)
#include "newyear_test.moc"
