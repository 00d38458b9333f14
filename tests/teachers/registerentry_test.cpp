/*
 * Tests the saving and deleting of lines in the three teacher registers: hourly, monthly and
 * percentage. A save passes through field, limit and date checks, then a clash or duplicate test,
 * and ends by adding a line, rewriting one line or rewriting a group, as the edit state says.
 * Cases work on a fresh year, compare the returned outcome and then the stored rows, since a
 * refused action must leave the table as it was. The day counted as today is passed in, so results
 * do not depend on the clock.
 */
#include "core/database.h"
#include "core/settingsstorage.h"
#include "core/typedamount.h"
#include "support/testregistry.h"
#include "teachers/registerentry.h"
#include "teachersfixture.h"

#include <QTest>

using namespace qalvor;
using namespace qalvor::teachers::registers;
using qalvor::test::teachers::kToday;
using qalvor::test::teachers::kYearStart;
using qalvor::test::teachers::Year;

namespace {

const QString kT1 = QStringLiteral("0000001");
const QString kT2 = QStringLiteral("0000002");
// These names differ from the one the fixture writes on its own lines, أستاذ and the serial, so a
// stored line shows whether a save rewrote its name.
const Teacher kFirst{kT1, QStringLiteral("أحمد")};
const Teacher kSecond{kT2, QStringLiteral("زينب")};

// A valid lesson unless arguments say otherwise: the month name stays empty because an hourly line
// takes its month from the date, and bonus and arrears are 0 because an empty one is refused.
Entry hourly(const QString &from, const QString &to, const QString &cla = QStringLiteral("A"),
             const QString &rate = QStringLiteral("100"), const QDate &date = QDate(2013, 3, 15))
{
    return {date, from, to, QString(), cla, rate, QStringLiteral("0"), QStringLiteral("0")};
}

// Serves percentage entries as well; there the value is the number of teaching hours instead of an
// amount.
Entry monthly(const QString &month, const QString &cla = QStringLiteral("A"), const QString &value = QStringLiteral("3000"),
              const QDate &date = QDate(2013, 3, 15))
{
    return {date, QString(), QString(), month, cla, value, QStringLiteral("0"), QStringLiteral("0")};
}

// A key without a selection means that this one line is rewritten or deleted.
EditState editing(qint64 aut)
{
    return {aut, std::nullopt};
}

// A selection widens the action from the clicked line to the teacher's lines of that kind that
// hold the same value in the column.
EditState allOf(qint64 clicked, Column column, const QVariant &value)
{
    return {clicked, Selection{column, value}};
}

const QString kJanuary = QStringLiteral("يناير");
const QString kOctober = QStringLiteral("اكتوبر");

} // namespace

class RegisterEntryTest : public QObject {
    Q_OBJECT
private slots:
    void lessonHours_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Zero can stand for a refusal because no accepted lesson is that short.
        QTest::addColumn<int>("hours"); // 0: refused
        // An end of 00 counts as 24, so 22 to 00 gives 24 - 22 = 2 and 08 to 00 gives 16.
        QTest::newRow("midnight ends the day") << "22" << "00" << 2;
        QTest::newRow("longest day") << "08" << "00" << 16;
        QTest::newRow("morning to night") << "08" << "23" << 15;
        QTest::newRow("one hour") << "13" << "14" << 1;
        QTest::newRow("same hour") << "10" << "10" << 0;
        QTest::newRow("end before start") << "14" << "13" << 0;
        // Midnight is accepted only as an end: as a start it is refused even when the end is a
        // later hour.
        QTest::newRow("midnight as start") << "00" << "23" << 0;
        QTest::newRow("midnight to midnight") << "00" << "00" << 0;
        QTest::newRow("not an hour of the lists") << "07" << "09" << 0;
        QTest::newRow("empty") << "" << "09" << 0;
    }
    void lessonHours()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, hours);
        // The empty result of a refused pair becomes 0 here, to fit the hours column.
        QCOMPARE(teachers::registers::lessonHours(from, to).value_or(0), hours);
    }

    // Each check in its order: the first that fails refuses the save with its message, writing nothing.
    void checksInTheirOrder_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("cla");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("bonus");
        QTest::addColumn<QString>("arrears");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("outcome");
        // Kinds and outcomes travel through the data table as plain integers and are cast back in
        // the test.
        const int h = int(Kind::Hourly), m = int(Kind::Monthly), p = int(Kind::Percentage);
        const QDate d(2013, 3, 15);
        // All the other fields are good, so the missing teacher alone causes the refusal.
        QTest::newRow("h: no teacher, all filled") << h << false << "08" << "10" << "" << "A" << "1" << "0" << "0" << d << int(Outcome::NoTeacher);
        // From here each hourly row fills one more box and leaves the later ones empty. The
        // outcome moves along with it, from start to end, class, rate, bonus and arrears, which
        // proves the order of the checks.
        QTest::newRow("h: no from") << h << true << "" << "" << "" << "" << "" << "" << "" << d << int(Outcome::NoFrom);
        QTest::newRow("h: no to") << h << true << "08" << "" << "" << "" << "" << "" << "" << d << int(Outcome::NoTo);
        QTest::newRow("h: no class") << h << true << "08" << "10" << "" << "" << "" << "" << "" << d << int(Outcome::NoClass);
        QTest::newRow("h: no rate") << h << true << "08" << "10" << "" << "A" << "" << "" << "" << d << int(Outcome::NoValue);
        QTest::newRow("h: no bonus") << h << true << "08" << "10" << "" << "A" << "1" << "" << "" << d << int(Outcome::NoBonus);
        QTest::newRow("h: no arrears") << h << true << "08" << "10" << "" << "A" << "1" << "0" << "" << d << int(Outcome::NoArrears);
        // The hours are also reversed here, 10 to 08, yet the date is what gets reported: both
        // date limits are tested before the hours are compared.
        QTest::newRow("h: day before the year") << h << true << "10" << "08" << "" << "A" << "1" << "0" << "0" << kYearStart.addDays(-1) << int(Outcome::BeforeYearStart);
        QTest::newRow("h: tomorrow") << h << true << "10" << "08" << "" << "A" << "1" << "0" << "0" << kToday.addDays(1) << int(Outcome::AfterToday);
        QTest::newRow("h: end before start") << h << true << "10" << "08" << "" << "A" << "1" << "0" << "0" << kToday << int(Outcome::EndBeforeStart);
        // The first day of the year is itself allowed; the day before it is not.
        QTest::newRow("h: first day of the year") << h << true << "08" << "10" << "" << "A" << "1" << "0" << "0" << kYearStart << int(Outcome::Done);
        QTest::newRow("m: no month") << m << true << "" << "" << "" << "" << "" << "" << "" << d << int(Outcome::NoMonth);
        QTest::newRow("m: no class") << m << true << "" << "" << kJanuary << "" << "" << "" << "" << d << int(Outcome::NoClass);
        QTest::newRow("m: no amount") << m << true << "" << "" << kJanuary << "B" << "" << "" << "" << d << int(Outcome::NoValue);
        QTest::newRow("m: tomorrow") << m << true << "" << "" << kJanuary << "B" << "5" << "0" << "0" << kToday.addDays(1) << int(Outcome::AfterToday);
        // Today is the last day allowed, and tomorrow is refused in the row above.
        QTest::newRow("m: today") << m << true << "" << "" << kJanuary << "B" << "5" << "0" << "0" << kToday << int(Outcome::Done);
        QTest::newRow("p: no teacher") << p << false << "" << "" << kJanuary << "B" << "5" << "0" << "0" << d << int(Outcome::NoTeacher);
        // An empty hours box is refused, whereas a typed 0 is a valid number of hours, as the zero
        // hours row shows.
        QTest::newRow("p: no hours") << p << true << "" << "" << kJanuary << "B" << "" << "0" << "0" << d << int(Outcome::NoValue);
        QTest::newRow("p: no arrears") << p << true << "" << "" << kJanuary << "B" << "0" << "0" << "" << d << int(Outcome::NoArrears);
        QTest::newRow("p: before the year") << p << true << "" << "" << kJanuary << "B" << "0" << "0" << "0" << kYearStart.addDays(-1) << int(Outcome::BeforeYearStart);
        QTest::newRow("p: zero hours") << p << true << "" << "" << kJanuary << "B" << "0" << "0" << "0" << d << int(Outcome::Done);
        // An amount beyond what the program takes is refused by its own box, in the boxes' order.
        const QString huge = QStringLiteral("99999999999999999999");
        // Bonus and arrears are empty in this row, yet the rate is reported: a box is tested for
        // its limit before the next box is tested for being empty.
        QTest::newRow("h: rate beyond the limit") << h << true << "08" << "10" << "" << "A" << huge << "" << "" << d << int(Outcome::ValueBeyond);
        // One thousand million is just over the largest accepted amount, 999999999.99, which the
        // last row saves in all three boxes.
        QTest::newRow("m: amount beyond the limit") << m << true << "" << "" << kJanuary << "B" << "1000000000" << "0" << "0" << d << int(Outcome::ValueBeyond);
        QTest::newRow("m: bonus beyond the limit") << m << true << "" << "" << kJanuary << "B" << "5" << huge << "0" << d << int(Outcome::BonusBeyond);
        QTest::newRow("p: arrears beyond the limit") << p << true << "" << "" << kJanuary << "B" << "5" << "0" << huge << d << int(Outcome::ArrearsBeyond);
        QTest::newRow("m: largest amount") << m << true << "" << "" << kJanuary << "B" << "999999999.99" << "999999999.99" << "999999999.99" << d << int(Outcome::Done);
    }
    void checksInTheirOrder()
    {
        QFETCH(int, kind);
        QFETCH(bool, opened);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, month);
        QFETCH(QString, cla);
        QFETCH(QString, value);
        QFETCH(QString, bonus);
        QFETCH(QString, arrears);
        QFETCH(QDate, date);
        QFETCH(int, outcome);
        const Year year;
        // A default Teacher stands for the state in which nobody has been opened.
        const Teacher teacher = opened ? kFirst : Teacher{};
        const Outcome saved = saveLine(year.context->year(), Kind(kind), teacher, {}, {date, from, to, month, cla, value, bonus, arrears}, kToday);
        QCOMPARE(int(saved), outcome);
        // The year starts without lines, so a count of 0 proves that the refusal wrote nothing.
        QCOMPARE(year.lines().size(), saved == Outcome::Done ? 1 : 0);
    }

    void theMessagesOfEachKind()
    {
        // One outcome can need different words by kind: the value box holds an amount on the
        // hourly tab and teaching hours on the percentage tab.
        QCOMPARE(messageFor(Kind::Hourly, Outcome::NoValue), QStringLiteral("ادخل المبلغ"));
        QCOMPARE(messageFor(Kind::Percentage, Outcome::NoValue), QStringLiteral("ادخل عدد ساعات التدريس"));
        QCOMPARE(messageFor(Kind::Monthly, Outcome::BonusBeyond), amountBeyondLimit());
        QCOMPARE(messageFor(Kind::Monthly, Outcome::MonthTaken), QStringLiteral("تم حجز نصيب هذا القسم من هذا الشهر"));
        QCOMPARE(messageFor(Kind::Percentage, Outcome::MonthTaken),
                 QStringLiteral("تم حجز عدد ساعات التدريس لهذا القسم في هذا الشهر"));
        // Gone has no text for this kind, so a caller gets an empty string to deal with.
        QCOMPARE(messageFor(Kind::Hourly, Outcome::Gone), QString());
    }

    // The school year's last day plays no part: only the start and the machine's date bound an entry.
    void aDateAfterTheYearsEndIsAccepted()
    {
        const Year year;
        SettingsRow settings = readSettings(year.db);
        // The year's end is moved back to 31 January 2013, so the default lesson of 15 March falls
        // after it and must still be saved.
        writeInstitutionSettings(year.db, {settings.eco, settings.ann, settings.pou, settings.dat, QStringLiteral("2013-01-31")});
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, {}, hourly("08", "10"), kToday), Outcome::Done);
    }

    void anHourlyLineStoresItsFields()
    {
        const Year year;
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, {}, {QDate(2013, 3, 15), "08", "10", "", "A", "150.5", "20", "0.5"}, kToday),
                 Outcome::Done);
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, {}, {QDate(2012, 10, 2), "22", "00", "", "B", "0150", "0", "0"}, kToday),
                 Outcome::Done);
        // Fields read in this order: key, serial, name, kind, from, to, hours, class, rate, total,
        // date, month name, bonus, arrears, month number. The total is rate times hours, 150.5 x 2
        // = 301, without bonus or arrears. A rate is kept as typed, so 0150 keeps its leading zero
        // while its total is 300. The month number follows the date: 3 for March and 10 for
        // October.
        QCOMPARE(year.lines(), (QStringList{"1|0000001|أحمد|h|08|10|2|A|150.5|301|2013-03-15||20|0.5|3",
                                            "2|0000001|أحمد|h|22|00|2|B|0150|300|2012-10-02||0|0|10"}));
    }

    void monthlyAndPercentageLinesStoreTheirFields()
    {
        const Year year;
        QCOMPARE(saveLine(year.context->year(), Kind::Monthly, kFirst, {}, {QDate(2012, 11, 5), "", "", kJanuary, "C", "3000.5", "1", "2"}, kToday),
                 Outcome::Done);
        QCOMPARE(saveLine(year.context->year(), Kind::Percentage, kFirst, {}, {QDate(2012, 11, 5), "", "", kOctober, "A", "12.50", "20", "0"}, kToday),
                 Outcome::Done);
        // Both entries are dated in November, but the month number follows the chosen month name:
        // 1 for يناير and 10 for اكتوبر. A monthly line counts as 1 with its amount as the total.
        // A percentage line has no amount and a total of 0, and its hours are normalized, 12.50 to
        // 12.5.
        QCOMPARE(year.lines(), (QStringList{"1|0000001|أحمد|m|||1|C|3000.5|3000.5|2012-11-05|يناير|1|2|1",
                                            "2|0000001|أحمد|p|||12.5|A||0|2012-11-05|اكتوبر|20|0|10"}));
    }

    // Hours clash only when both are the same on the same day; the first row in reading order that
    // clashes decides the message, the teacher's own line before another's on each row.
    void clashesOfAnHourlyLine_data()
    {
        QTest::addColumn<QStringList>("stored"); // "ser|cla|he1|he2|month", in the order written
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("outcome");
        QTest::newRow("same teacher, other class") << QStringList{"1|B|08|10|3"} << "08" << "10" << int(Outcome::TeacherHourTaken);
        QTest::newRow("same teacher, same class") << QStringList{"1|A|08|10|3"} << "08" << "10" << int(Outcome::TeacherHourTaken);
        // Two teachers may teach at the same hour, but not the same class; with another class the
        // same hours are accepted.
        QTest::newRow("other teacher, same class") << QStringList{"2|A|08|10|3"} << "08" << "10" << int(Outcome::ClassHourTaken);
        QTest::newRow("other teacher, other class") << QStringList{"2|B|08|10|3"} << "08" << "10" << int(Outcome::Done);
        // Lessons of 08 to 10 and 09 to 11 overlap, yet both are kept, because only an equal pair
        // of hours counts as a clash.
        QTest::newRow("overlapping hours") << QStringList{"1|A|08|10|3"} << "09" << "11" << int(Outcome::Done);
        // This row and the next store the same two clashing lines in opposite order, so the
        // outcome depends only on which is read first.
        QTest::newRow("class line first") << QStringList{"2|A|08|10|3", "1|B|08|10|3"} << "08" << "10" << int(Outcome::ClassHourTaken);
        QTest::newRow("own line first") << QStringList{"1|B|08|10|3", "2|A|08|10|3"} << "08" << "10" << int(Outcome::TeacherHourTaken);
        // Reading order is by month number before the order written.
        QTest::newRow("own line of an earlier month number") << QStringList{"2|A|08|10|3", "1|B|08|10|1"} << "08" << "10" << int(Outcome::TeacherHourTaken);
    }
    void clashesOfAnHourlyLine()
    {
        QFETCH(QStringList, stored);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, outcome);
        const Year year;
        for (const QString &row : stored) {
            const QStringList f = row.split(u'|');
            // A one-digit serial from the data row is filled up to seven digits, 1 becoming
            // 0000001, to match the teachers declared above.
            const qint64 aut = year.line(QStringLiteral("000000") + f[0], QStringLiteral("h"), QDate(2013, 3, 15), f[1],
                                         "100", "2", f[2], f[3]);
            // The month number is set apart from the date. All lines stay on 15 March, so they
            // still clash, while their reading order can be changed.
            year.db.run(QStringLiteral("UPDATE Tpresences SET mois = ? WHERE aut = ?"), {f[4].toInt(), aut});
        }
        const QStringList before = year.lines();
        QCOMPARE(int(saveLine(year.context->year(), Kind::Hourly, kFirst, {}, hourly(from, to), kToday)), outcome);
        // A refused save leaves the count as it was; an accepted one adds exactly one line.
        QCOMPARE(year.lines().size(), before.size() + (outcome == int(Outcome::Done) ? 1 : 0));
    }

    void aSecondSaveOfTheSameLessonIsRefused()
    {
        const Year year;
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, {}, hourly("08", "10"), kToday), Outcome::Done);
        // Without a key the same entry is a new line, so it meets the first one as the teacher's
        // own clash.
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, {}, hourly("08", "10"), kToday), Outcome::TeacherHourTaken);
        QCOMPARE(year.lines().size(), 1);
    }

    // Monthly and percentage lines carry no hours, so they never clash with a lesson.
    void otherKindsNeverClashWithALesson()
    {
        const Year year;
        year.line(kT1, QStringLiteral("m"), QDate(2013, 3, 15), "A", "3000", "1", "", "", kJanuary);
        year.line(kT2, QStringLiteral("p"), QDate(2013, 3, 15), "A", "", "4", "", "", kJanuary);
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, {}, hourly("08", "10"), kToday), Outcome::Done);
    }

    void editingLeavesTheEditedLineOutOfTheClash()
    {
        const Year year;
        const qint64 aut = year.line(kT1, QStringLiteral("h"), QDate(2013, 3, 15), "A", "100", "2", "08", "10");
        const qint64 other = year.line(kT1, QStringLiteral("h"), QDate(2013, 3, 15), "A", "100", "2", "10", "12");
        // The hours are unchanged, so the line would clash with itself if its own key were not
        // left out of the test.
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, editing(aut), hourly("08", "10", "A", "120"), kToday), Outcome::Done);
        // Rewriting one line recomputes the total, 120 x 2 = 240, and writes the opened teacher's
        // name over the one the fixture stored.
        QCOMPARE(year.lineText(aut), QStringLiteral("1|0000001|أحمد|h|08|10|2|A|120|240|2013-03-15||0|0|3"));
        // Leaving out the edited line does not hide the others: 10 to 12 already belongs to the
        // second lesson.
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, editing(aut), hourly("10", "12"), kToday), Outcome::TeacherHourTaken);
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, editing(other), hourly("10", "12", "B"), kToday), Outcome::Done);
        // Edits rewrite in place, so there are still only the two lines from the start.
        QCOMPARE(year.lines().size(), 2);
    }

    // One monthly (percentage) line per teacher, class and month name; the date, amount and hours do
    // not count, and apply-to-all mode runs no such test.
    void oneLinePerClassAndMonth_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("monthly") << int(Kind::Monthly);
        QTest::newRow("percentage") << int(Kind::Percentage);
    }
    void oneLinePerClassAndMonth()
    {
        QFETCH(int, kind);
        const Kind k = Kind(kind);
        const QString cas = kindCode(k);
        const Year year;
        const qint64 january = year.line(kT1, cas, QDate(2012, 12, 1), "A", "3000", "1", "", "", kJanuary);
        const qint64 october = year.line(kT1, cas, QDate(2012, 12, 1), "A", "3000", "1", "", "", kOctober);
        // This line is of the opposite kind, in class B for January; it must not block the save of
        // class B further down.
        year.line(kT1, k == Kind::Monthly ? QStringLiteral("p") : QStringLiteral("m"), QDate(2012, 12, 1), "B", "1", "1", "", "", kJanuary);
        const Outcome taken = Outcome::MonthTaken;
        // The amount and the date both differ from the stored line, but teacher, class and month
        // name are equal, and that is enough to refuse.
        QCOMPARE(saveLine(year.context->year(), k, kFirst, {}, monthly(kJanuary, "A", "10", QDate(2013, 2, 2)), kToday), taken);
        QCOMPARE(saveLine(year.context->year(), k, kSecond, {}, monthly(kJanuary, "A"), kToday), Outcome::Done);
        QCOMPARE(saveLine(year.context->year(), k, kFirst, {}, monthly(QStringLiteral("فبراير"), "A"), kToday), Outcome::Done);
        // The other kind's line of class B and January is no duplicate.
        QCOMPARE(saveLine(year.context->year(), k, kFirst, {}, monthly(kJanuary, "B"), kToday), Outcome::Done);
        // Rewriting a line into its own class and month is accepted, into another line's refused.
        QCOMPARE(saveLine(year.context->year(), k, kFirst, editing(january), monthly(kJanuary, "A", "3500"), kToday), Outcome::Done);
        // Leaving out the edited October line is no help here, because the January line of the
        // same class is another row.
        QCOMPARE(saveLine(year.context->year(), k, kFirst, editing(october), monthly(kJanuary, "A"), kToday), taken);
        // Moving the class of every line of class A to B leaves two lines of B for January.
        QCOMPARE(saveLine(year.context->year(), k, kFirst, allOf(january, Column::Class, QStringLiteral("A")), monthly(kJanuary, "B"), kToday),
                 Outcome::Done);
        // One of the two is the class B line saved above, the other the January line moved from A.
        // An ordinary save would have refused that pair.
        QCOMPARE(year.db.value("SELECT count(*) FROM Tpresences WHERE ser = ? AND cas = ? AND cla = 'B' AND moi = ?",
                               {kT1, cas, kJanuary}).toInt(), 2);
    }

    // Apply-to-all on a rate gives the new rate to exactly the teacher's hourly lines that hold the
    // clicked text, each with its own hours; nothing else of them changes.
    void applyToAllOnTheRate()
    {
        const Year year;
        // The first two lines should change. The others each miss one condition: a different text
        // for the rate, a different rate, another teacher, another kind.
        const qint64 a = year.line(kT1, "h", QDate(2013, 1, 10), "A", "150", "2", "08", "10", "", "5", "1");
        const qint64 b = year.line(kT1, "h", QDate(2012, 11, 3), "B", "150", "3", "10", "13");
        // The number equals 150, but the stored text is 150.0, and the selection compares text.
        const qint64 c = year.line(kT1, "h", QDate(2013, 1, 10), "A", "150.0", "1", "13", "14");
        const qint64 d = year.line(kT1, "h", QDate(2013, 1, 10), "A", "200", "1", "14", "15");
        const qint64 e = year.line(kT2, "h", QDate(2013, 1, 10), "A", "150", "1", "15", "16");
        const qint64 f = year.line(kT1, "m", QDate(2013, 1, 10), "A", "150", "1", "", "", kJanuary);
        QStringList untouched;
        for (const qint64 aut : {c, d, e, f})
            untouched << year.lineText(aut);
        // The entry also carries other hours, class C and another date. They have to be valid for
        // the save to pass, but only the column of the selection is written.
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, allOf(a, Column::Amount, QStringLiteral("150")),
                          hourly("16", "17", "C", "200", QDate(2013, 2, 2)), kToday),
                 Outcome::Done);
        // The new total uses the line's own hours, 200 x 2 = 400 here and 200 x 3 = 600 below. The
        // name stays as the fixture wrote it, unlike in the rewrite of a single line.
        QCOMPARE(year.lineText(a), QStringLiteral("1|0000001|أستاذ 0000001|h|08|10|2|A|200|400|2013-01-10||5|1|1"));
        QCOMPARE(year.lineText(b), QStringLiteral("2|0000001|أستاذ 0000001|h|10|13|3|B|200|600|2012-11-03||0|0|11"));
        QStringList after;
        for (const qint64 aut : {c, d, e, f})
            after << year.lineText(aut);
        QCOMPARE(after, untouched);
    }

    // Apply-to-all on a date moves the teacher's lines of that date, with no clash check, so two
    // lines may end with the same date and hours; an hourly line takes the new date's month.
    void applyToAllOnTheDate()
    {
        const Year year;
        const qint64 a = year.line(kT1, "h", QDate(2013, 1, 10), "A", "100", "2", "08", "10");
        const qint64 b = year.line(kT1, "h", QDate(2013, 1, 10), "B", "100", "1", "10", "11");
        year.line(kT1, "h", QDate(2012, 11, 3), "A", "100", "2", "08", "10");
        const qint64 p = year.line(kT1, "p", QDate(2013, 1, 10), "A", "", "4", "", "", kJanuary);
        // Any of the lines can be the clicked one: the choice rests on the date in the selection,
        // so the line with key a moves as well.
        QCOMPARE(saveLine(year.context->year(), Kind::Hourly, kFirst, allOf(b, Column::Date, QDate(2013, 1, 10)),
                          hourly("08", "09", "C", "7", QDate(2012, 11, 3)), kToday),
                 Outcome::Done);
        // Two moved lines join the one already on 3 November. The line with key a now has the same
        // teacher, class, date and hours as that one, which an ordinary save would refuse.
        QCOMPARE(year.db.value("SELECT count(*) FROM Tpresences WHERE cas = 'h' AND dat = '2012-11-03' AND mois = 11").toInt(), 3);
        // The total stays at 100 although 2 hours at 100 would make 200: moving the date
        // recomputes nothing but the month number.
        QCOMPARE(year.lineText(a), QStringLiteral("1|0000001|أستاذ 0000001|h|08|10|2|A|100|100|2012-11-03||0|0|11"));
        // A percentage line keeps the month it was entered for when its date moves.
        QCOMPARE(saveLine(year.context->year(), Kind::Percentage, kFirst, allOf(p, Column::Date, QDate(2013, 1, 10)),
                          monthly(kOctober, "B", "9", QDate(2012, 12, 24)), kToday),
                 Outcome::Done);
        QCOMPARE(year.lineText(p), QStringLiteral("4|0000001|أستاذ 0000001|p|||4|A||0|2012-12-24|يناير|0|0|1"));
    }

    void applyToAllOnTheMonthsAmountAndTheHours()
    {
        const Year year;
        const qint64 m1 = year.line(kT1, "m", QDate(2013, 1, 10), "A", "3000", "1", "", "", kJanuary, "50", "0");
        const qint64 m2 = year.line(kT1, "m", QDate(2012, 12, 1), "B", "3000", "1", "", "", kOctober);
        const qint64 p1 = year.line(kT1, "p", QDate(2013, 1, 10), "A", "", "12.5", "", "", kJanuary);
        const qint64 p2 = year.line(kT1, "p", QDate(2013, 1, 10), "B", "", "12", "", "", kJanuary);
        // Both lines hold 3000, so both change, although their class, month and date differ.
        QCOMPARE(saveLine(year.context->year(), Kind::Monthly, kFirst, allOf(m1, Column::Amount, QStringLiteral("3000")),
                          monthly(kOctober, "C", "3500.25"), kToday),
                 Outcome::Done);
        QCOMPARE(year.lineText(m1), QStringLiteral("1|0000001|أستاذ 0000001|m|||1|A|3500.25|3500.25|2013-01-10|يناير|50|0|1"));
        // The month number 12 stays, even beside the name اكتوبر: a new amount replaces the amount
        // and the total and leaves the month fields alone.
        QCOMPARE(year.lineText(m2), QStringLiteral("2|0000001|أستاذ 0000001|m|||1|B|3500.25|3500.25|2012-12-01|اكتوبر|0|0|12"));
        QCOMPARE(saveLine(year.context->year(), Kind::Percentage, kFirst, allOf(p1, Column::Hours, QStringLiteral("12.5")),
                          monthly(kOctober, "C", "8.50"), kToday),
                 Outcome::Done);
        // The typed 8.50 is stored as 8.5, just as when a new percentage line is saved. The second
        // line holds 12, not 12.5, and keeps its hours.
        QCOMPARE(year.lineText(p1), QStringLiteral("3|0000001|أستاذ 0000001|p|||8.5|A||0|2013-01-10|يناير|0|0|1"));
        QCOMPARE(year.lineText(p2), QStringLiteral("4|0000001|أستاذ 0000001|p|||12|B||0|2013-01-10|يناير|0|0|1"));
    }

    // A chosen key reaches only a line of the opened teacher and of the tab's own kind: a key left from
    // another tab or another teacher rewrites and deletes nothing.
    void aForeignKeyChangesNothing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("ownerCas");
        QTest::addColumn<QString>("ownerSer");
        // The kind passed to the call is the tab's; the two owner columns describe the line that
        // the key really belongs to.
        QTest::newRow("monthly key on the hourly tab") << int(Kind::Hourly) << "m" << kT1;
        QTest::newRow("hourly key on the monthly tab") << int(Kind::Monthly) << "h" << kT1;
        QTest::newRow("percentage key on the monthly tab") << int(Kind::Monthly) << "p" << kT1;
        QTest::newRow("other teacher's hourly key") << int(Kind::Hourly) << "h" << kT2;
        QTest::newRow("other teacher's percentage key") << int(Kind::Percentage) << "p" << kT2;
    }
    void aForeignKeyChangesNothing()
    {
        QFETCH(int, kind);
        QFETCH(QString, ownerCas);
        QFETCH(QString, ownerSer);
        const Year year;
        // Lesson hours are stored only when the owner line is hourly; the other kinds carry none.
        const qint64 aut = year.line(ownerSer, ownerCas, QDate(2013, 1, 10), "A", "100", "2",
                                     ownerCas == QLatin1String("h") ? "08" : "", ownerCas == QLatin1String("h") ? "10" : "", kJanuary);
        const QStringList before = year.lines();
        // The entry is valid and differs from the stored line in class and in hours or month, so
        // no field check, clash or duplicate can refuse it first. Only the ownership of the key is
        // left to decide.
        const Entry entry = Kind(kind) == Kind::Hourly ? hourly("12", "14", "B", "999") : monthly(kOctober, "B", "999");
        QCOMPARE(saveLine(year.context->year(), Kind(kind), kFirst, editing(aut), entry, kToday), Outcome::Gone);
        QCOMPARE(deleteLines(year.context->year(), Kind(kind), kFirst, editing(aut), kToday), Outcome::Gone);
        // Neither the save nor the delete may touch the line, so the whole table is compared once
        // after both.
        QCOMPARE(year.lines(), before);
    }

    void deletingOneLineOrEverySelectedLine()
    {
        const Year year;
        // Two of these lines match the later selection of monthly lines in class A. The rest
        // differ in class, teacher or kind and have to survive it.
        const qint64 a = year.line(kT1, "m", QDate(2013, 1, 10), "A", "3000", "1", "", "", kJanuary);
        year.line(kT1, "m", QDate(2013, 1, 11), "A", "3000", "1", "", "", kOctober);
        const qint64 c = year.line(kT1, "m", QDate(2013, 1, 12), "B", "3000", "1", "", "", kOctober);
        year.line(kT2, "m", QDate(2013, 1, 10), "A", "3000", "1", "", "", kJanuary);
        year.line(kT1, "h", QDate(2013, 1, 10), "A", "3000", "1", "08", "09");
        // An empty edit state is told apart from a key that finds nothing: the first gives
        // NoneChosen, the second Gone.
        QCOMPARE(deleteLines(year.context->year(), Kind::Monthly, kFirst, {}, kToday), Outcome::NoneChosen);
        QCOMPARE(deleteLines(year.context->year(), Kind::Monthly, kFirst, allOf(a, Column::Class, QStringLiteral("A")), kToday), Outcome::Done);
        // What is left is the teacher's class B line, the other teacher's monthly line and the
        // hourly line.
        QCOMPARE(year.db.value("SELECT group_concat(ser || cas || cla, ',') FROM Tpresences").toString(),
                 QStringLiteral("0000001mB,0000002mA,0000001hA"));
        QCOMPARE(deleteLines(year.context->year(), Kind::Monthly, kFirst, editing(c), kToday), Outcome::Done);
        // The key was valid a moment ago; repeating the delete finds no row and reports that
        // instead of success.
        QCOMPARE(deleteLines(year.context->year(), Kind::Monthly, kFirst, editing(c), kToday), Outcome::Gone);
        // A selection that holds no line deletes nothing and is still done.
        QCOMPARE(deleteLines(year.context->year(), Kind::Monthly, kFirst, allOf(a, Column::Amount, QStringLiteral("1")), kToday), Outcome::Done);
        // The other teacher's line and the hourly line remain, since no call above could reach
        // them.
        QCOMPARE(year.lines().size(), 2);
    }

    void nothingIsDeletedBeforeTheYearBegins()
    {
        const Year year;
        const qint64 a = year.line(kT1, "h", QDate(2013, 1, 10), "A", "100", "2", "08", "10");
        // Here the limit applies to the current day, not to the date of the line, which lies well
        // inside the year.
        QCOMPARE(deleteLines(year.context->year(), Kind::Hourly, kFirst, editing(a), kYearStart.addDays(-1)), Outcome::TodayBeforeStart);
        QCOMPARE(deleteLines(year.context->year(), Kind::Hourly, kFirst, allOf(a, Column::Class, QStringLiteral("A")), kYearStart.addDays(-1)),
                 Outcome::TodayBeforeStart);
        QCOMPARE(year.lines().size(), 1);
        // The first day of the year is enough for the delete to go through, although the line is
        // dated later than that day.
        QCOMPARE(deleteLines(year.context->year(), Kind::Hourly, kFirst, editing(a), kYearStart), Outcome::Done);
        QVERIFY(year.lines().isEmpty());
    }
};

QALVOR_TEST(RegisterEntryTest)
#include "registerentry_test.moc"
