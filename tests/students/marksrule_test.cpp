/*
 * Checks the arithmetic of marks in two ways: tables of cases worked out by hand, and random
 * input. The helpers turn texts into marks, weights and a coefficient table; the tests pass these
 * through the subject figures, then the general average and its appreciation. A second, plain
 * version of the rule in exact numbers serves as the reference, and its results must agree with
 * the tested functions to the last digit. The random tests use fixed seeds, so a failure comes
 * back on the next run. A change to the rounding or counting rules has to be made in the reference
 * as well.
 */
#include "students/coefficienttable.h"
#include "students/marksrule.h"
#include "support/testregistry.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace qalvor;
using namespace qalvor::students;

namespace {

// The text must be a readable number, because the result is dereferenced without a check.
ExactNumber number(const QString &text)
{
    return *ExactNumber::read(text);
}

// Position 0 weighs the tests average and positions 1 to 3 weigh the exams, so exam k, counted
// from 0, uses weight k + 1.
PartWeights weights(const QStringList &texts)
{
    return {number(texts.at(0)), number(texts.at(1)), number(texts.at(2)), number(texts.at(3))};
}

// Lists may be shorter than the slots; the rest stay empty and do not count. At most ten tests and
// three exams fit.
SubjectMarks marksOf(const QStringList &tests, const QStringList &exams, const QString &coefficient = "1")
{
    SubjectMarks marks;
    for (int i = 0; i < tests.size(); ++i)
        marks.tests.at(i) = tests.at(i);
    for (int i = 0; i < exams.size(); ++i)
        marks.exams.at(i) = exams.at(i);
    marks.coefficient = coefficient;
    return marks;
}

// Bounds coff(4)..coff(15) and the texts "ar1".."ar6", "fr1".."fr6".
CoefficientTable tableWith(const QStringList &bounds)
{
    CoefficientTable table;
    for (int i = 0; i < 4; ++i)
        table.coff.at(i) = "1";
    // The bounds come in pairs, upper then lower: range r, counted from 0, has its upper bound at
    // 4 + 2r and its lower at 5 + 2r.
    for (int i = 0; i < 12; ++i)
        table.coff.at(4 + i) = bounds.at(i);
    // One list holds both languages, with the second language of range r six places after the
    // first.
    for (int r = 0; r < 6; ++r) {
        table.mens.at(r) = "ar" + QString::number(r + 1);
        table.mens.at(6 + r) = "fr" + QString::number(r + 1);
    }
    return table;
}

// Six ranges in which each lower bound is the next upper one, so they cover everything above 0 up
// to 20 without a gap: 20-16, 16-14, 14-12, 12-10, 10-8 and 8-0.
const QStringList kChained = {"20", "16", "16", "14", "14", "12", "12", "10", "10", "8", "8", "0"};

// A single test of weight 1 with exams of weight 0 makes the subject average equal to the given
// one, rounded to two decimals. An empty average gives a subject that does not count.
SubjectFigures subjectWithAverage(const QString &average, const QString &coefficient)
{
    return computeSubject(marksOf({average}, {}, coefficient), weights({"1", "0", "0", "0"}));
}


// The rule written out plainly with exact numbers, the oracle of the random comparison below: the
// subject average over the tests average (when there is one) and the counted exams. A mark entry's
// total is the rounded average times the coefficient; the recomputation's the exact average times the
// coefficient, rounded.
SubjectFigures plainCombined(SubjectFigures figures, const std::optional<ExactNumber> &testsAverage,
                             const SubjectMarks &marks, const PartWeights &w, bool roundedTotal = false)
{
    ExactNumber weighted;
    ExactNumber weightSum;
    // A missing tests average adds neither value nor weight, so the exams alone decide.
    if (testsAverage) {
        weighted = *testsAverage * w.at(0);
        weightSum = w.at(0);
    }
    for (int k = 0; k < kExamCount; ++k) {
        // An exam that does not count leaves its weight out too; a blank exam is therefore not the
        // same as a zero.
        if (const auto exam = countedMark(marks.exams.at(k))) {
            weighted = weighted + *exam * w.at(k + 1);
            weightSum = weightSum + w.at(k + 1);
        }
    }
    // Covers nothing counted, weights of 0 and negative sums alike: the subject does not count,
    // yet a tests average already set is still returned. It also keeps the division below away
    // from 0.
    if (weightSum <= ExactNumber(0))
        return figures;
    const ExactNumber average = *weighted.dividedBy(weightSum);
    figures.counts = true;
    // The rounded value is kept for the general average; the exact one is used below only for the
    // recomputation's total.
    figures.average = average.roundedHalfEven(2);
    // A coefficient that is not a number becomes 0, so the subject still counts but its total is
    // 0.
    figures.coefficient = numberOrZero(marks.coefficient);
    figures.subjectAverage = shownNumber(figures.average);
    figures.total = shownNumber(roundedTotal ? (average * figures.coefficient).roundedHalfEven(2)
                                             : figures.average * figures.coefficient);
    return figures;
}

SubjectFigures plainSubject(const SubjectMarks &marks, const PartWeights &w)
{
    SubjectFigures figures;
    QList<ExactNumber> tests;
    for (const QString &test : marks.tests) {
        if (const auto mark = countedMark(test))
            tests << *mark;
    }
    std::optional<ExactNumber> average;
    if (!tests.isEmpty()) {
        ExactNumber sum;
        for (const ExactNumber &mark : tests)
            sum = sum + mark;
        // The tests average is rounded before it meets the exams, and this order shows in the
        // result: 12.25 and 12 give 12.12, not 12.125.
        average = (*sum.dividedBy(ExactNumber(tests.size()))).roundedHalfEven(2);
        figures.testsAverage = shownNumber(*average);
    }
    return plainCombined(std::move(figures), average, marks, w);
}

// The same from a stored tests average, taken as it stands when it counts as a mark.
SubjectFigures plainFromTestsAverage(const QString &testsAverage, const SubjectMarks &marks, const PartWeights &w)
{
    SubjectFigures figures;
    // The stored text is returned as it stands, even when it is no mark and so stays out of the
    // average.
    figures.testsAverage = testsAverage;
    // Unlike a fresh tests average, the stored one enters unrounded: 12.125 keeps its third
    // decimal.
    return plainCombined(std::move(figures), countedMark(testsAverage), marks, w, true);
}

GeneralFigures plainGeneral(const QList<SubjectFigures> &subjects, const CoefficientTable &table)
{
    ExactNumber totals;
    ExactNumber coefficients;
    for (const SubjectFigures &subject : subjects) {
        if (subject.counts) {
            // Multiplies the rounded subject average again instead of reading the total's text,
            // which the recomputation may have rounded differently. For 10.75 with coefficient 3
            // and 12 with 2: (32.25 + 24) / 5 = 11.25.
            totals = totals + subject.average * subject.coefficient;
            coefficients = coefficients + subject.coefficient;
        }
    }
    // Without a positive sum of coefficients there is neither an average nor an appreciation.
    if (coefficients <= ExactNumber(0))
        return {};
    const ExactNumber average = (*totals.dividedBy(coefficients)).roundedHalfEven(2);
    Appreciation appreciation;
    // Zero needs its own case: lower bounds lie outside their range, so an average of 0 would
    // match nothing in a table that ends at 0.
    if (average.isZero())
        appreciation = {table.mens.at(kRangeCount - 1), table.mens.at(2 * kRangeCount - 1)};
    // Each bound is compared with the one before it, so the steps between ranges are tried too.
    // Odd i is a range itself; even i is the gap between a lower bound and the next upper one, and
    // (i - 4) / 2 gives that gap to the range below. With bounds 16 and 15 at places 5 and 6, 15.5
    // matches at i = 6 and takes range 1, the second. The first match wins.
    for (int i = 5; i <= 15 && !average.isZero(); ++i) {
        const auto lower = ExactNumber::read(table.coff.at(i));
        const auto upper = ExactNumber::read(table.coff.at(i - 1));
        // A bound that is not a number rules out both pairs it belongs to, so an average near it
        // may get no appreciation.
        if (lower && upper && *lower < average && average <= *upper) {
            appreciation = {table.mens.at((i - 4) / 2), table.mens.at((i - 4) / 2 + kRangeCount)};
            break;
        }
    }
    return {shownNumber(average), appreciation};
}

// Numbers of every shape the rule meets: ordinary marks, ties, many decimals, signs and blanks, huge
// values, and texts that are no numbers.
QString anyNumberText(QRandomGenerator &random)
{
    const auto digits = [&random](int count) {
        QString text;
        for (int i = 0; i < count; ++i)
            text += QChar(u'0' + random.bounded(10));
        return text;
    };
    // Half of the draws fall to the default, an ordinary mark from 0 to 20 in hundredths; the
    // other half are spread over the unusual shapes.
    switch (random.bounded(16)) {
    case 0:
        return {};
    case 1:
        return "0";
    case 2:
        // Texts at the edge of being a mark: zeros written in other ways, blanks, words, letters
        // after digits and lone signs.
        return QStringList{"00", "0.0", "غائب", " ", ".", "12abc", "1e3", "-"}.at(random.bounded(8));
    case 3:
        return QString::number(random.bounded(21)) + "." + digits(1 + random.bounded(9));
    case 4:
        // One to twenty digits, long enough to go past what a 64-bit integer holds.
        return QString::number(random.bounded(1, 10)) + digits(random.bounded(20));
    case 5:
        return QStringList{" ", "+", "-", " -", "\t"}.at(random.bounded(5)) + QString::number(random.bounded(21))
            + QStringList{"", " ", "."}.at(random.bounded(3));
    case 6:
        return "." + digits(1 + random.bounded(8));
    case 7:
        return QString::number(random.bounded(21)) + ".";
    default:
        return ExactNumber::fromCents(random.bounded(2001)).toText();
    }
}

// Weights of 0 and below reach the branches where nothing counts, and fractions such as 1/3 or 1/7
// have no finite decimal form, so inexact arithmetic would show.
ExactNumber anyWeight(QRandomGenerator &random)
{
    switch (random.bounded(6)) {
    case 0:
        return ExactNumber(random.bounded(-3, 4));
    case 1:
        // The upper limit is excluded, so the divisor runs from 1 to 7 and is never 0.
        return *ExactNumber(1).dividedBy(ExactNumber(random.bounded(1, 8)));
    case 2:
        return numberOrZero(anyNumberText(random));
    default:
        return ExactNumber(random.bounded(4));
    }
}

} // namespace

class MarksRuleTest : public QObject {
    Q_OBJECT
private slots:
    void countedMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // empty: no mark
        // Only the exact text "0" is a mark of zero; 0.0, 00 and a zero after a blank do not
        // count, though all have the value 0.
        QTest::newRow("zero alone") << "0" << "0";
        QTest::newRow("zero with a point") << "0.0" << "";
        QTest::newRow("double zero") << "00" << "";
        QTest::newRow("blank and zero") << " 0" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("blank") << " " << "";
        QTest::newRow("word") << "غائب" << "";
        QTest::newRow("digits then letters") << "12abc" << "";
        QTest::newRow("comma") << "12,5" << "";
        QTest::newRow("exponent") << "1e3" << "";
        QTest::newRow("negative") << "-3" << "";
        QTest::newRow("whole") << "12" << "12";
        QTest::newRow("decimal") << "12.50" << "12.5";
        QTest::newRow("blanks around") << " 12 " << "12";
        QTest::newRow("point first") << ".5" << "0.5";
        // The list stops at 20, but the counting rule itself sets no upper limit: the large
        // figures further down are counted as well.
        QTest::newRow("twenty") << "20" << "20";
    }

    void countedMarks()
    {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const auto mark = countedMark(text);
        // An empty expected value means that the text is no mark, which is different from a mark
        // of 0.
        QCOMPARE(mark.has_value(), !value.isEmpty());
        if (mark)
            QCOMPARE(mark->toText(), value);
    }

    void subjects_data()
    {
        QTest::addColumn<QStringList>("tests");
        QTest::addColumn<QStringList>("exams");
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QStringList>("weights");
        QTest::addColumn<QStringList>("figures"); // tests average, subject average, total

        const QStringList w1111{"1", "1", "1", "1"};
        // The word is left out and the zero counts: (12 + 15 + 0) / 3 = 9. With weights 1, 1 and 2
        // for the tests, exam 1 and exam 3, the average is (9 + 14 + 20) / 4 = 10.75, and 10.75
        // times 3 is 32.25.
        QTest::newRow("tests, two exams, a word and a zero")
            << QStringList{"12", "15", "0", "abc"} << QStringList{"14", "", "10"} << "3" << QStringList{"1", "1", "2", "2"}
            << QStringList{"9", "10.75", "32.25"};
        // With no tests, the exams weigh 1 and 2: (12 + 30) / 3 = 14.
        QTest::newRow("exams only") << QStringList{} << QStringList{"12", "", "15"} << "1"
                                    << QStringList{"1", "1", "1", "2"} << QStringList{"", "14", "14"};
        QTest::newRow("nothing counted") << QStringList{"", " ", "0.0", "00"} << QStringList{"x", "", ""} << "2" << w1111
                                         << QStringList{"", "", ""};
        QTest::newRow("a zero counts") << QStringList{"0"} << QStringList{} << "2" << w1111 << QStringList{"0", "0", "0"};
        // The tests give (0 + 12) / 2 = 6, and the exam of 0 halves that to 3.
        QTest::newRow("zero lowers the average") << QStringList{"0", "12"} << QStringList{"0"} << "1" << w1111
                                                 << QStringList{"6", "3", "3"};
        // The mean 10.285 lies halfway, and the even last digit 8 is kept; the 12.375 below goes
        // up to 12.38 by the same rule.
        QTest::newRow("tie rounds to even, down") << QStringList{"10.28", "10.29"} << QStringList{} << "1" << w1111
                                                  << QStringList{"10.28", "10.28", "10.28"};
        QTest::newRow("12.125 to 12.12") << QStringList{"12.25", "12"} << QStringList{} << "1" << w1111
                                         << QStringList{"12.12", "12.12", "12.12"};
        QTest::newRow("12.375 to 12.38") << QStringList{"12.75", "12"} << QStringList{} << "1" << w1111
                                         << QStringList{"12.38", "12.38", "12.38"};
        // Shows that the order of rounding matters: (12.12 + 12.13) / 2 = 12.125 rounds to 12.12,
        // while the unrounded 12.125 would give 12.1275 and so 12.13.
        QTest::newRow("rounded tests average enters") << QStringList{"12.25", "12"} << QStringList{"12.13"} << "1"
                                                      << w1111 << QStringList{"12.12", "12.12", "12.12"};
        // A mark entry's total keeps all its decimals: 12.33 times 1.5 is 18.495.
        QTest::newRow("total not rounded") << QStringList{"12.33"} << QStringList{} << "1.5" << w1111
                                           << QStringList{"12.33", "12.33", "18.495"};
        // (12.5 + 2 times 13) / 3 = 12.8333..., shown as 12.83; the total is taken from 12.83 and
        // is therefore 38.49, not 38.5.
        QTest::newRow("total of the rounded average") << QStringList{"12.5"} << QStringList{"13"} << "3"
                                                      << QStringList{"1", "2", "1", "1"}
                                                      << QStringList{"12.5", "12.83", "38.49"};
        // Both parts that hold marks weigh 0, so there is no subject average, yet the tests
        // average is still shown.
        QTest::newRow("only parts of weight 0") << QStringList{"12"} << QStringList{"", "13"} << "2"
                                                << QStringList{"0", "1", "0", "1"} << QStringList{"12", "", ""};
        QTest::newRow("weight 0 leaves its part out") << QStringList{"12"} << QStringList{"16"} << "2"
                                                      << QStringList{"0", "1", "1", "1"} << QStringList{"12", "16", "32"};
        QTest::newRow("coefficient not a number") << QStringList{"12"} << QStringList{} << "x" << w1111
                                                  << QStringList{"12", "12", "0"};
        QTest::newRow("ten tests") << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"} << QStringList{}
                                   << "1" << w1111 << QStringList{"5.5", "5.5", "5.5"};
        // 31 / 3 becomes 10.33, so three times that gives 30.99 and not 31.
        QTest::newRow("third of a mark") << QStringList{"10", "10", "11"} << QStringList{} << "3" << w1111
                                         << QStringList{"10.33", "10.33", "30.99"};
    }

    void subjects()
    {
        QFETCH(QStringList, tests);
        QFETCH(QStringList, exams);
        QFETCH(QString, coefficient);
        QFETCH(QStringList, weights);
        QFETCH(QStringList, figures);
        // The fetched list named weights hides the helper of the same name, hence the leading
        // colons.
        const SubjectFigures result = computeSubject(marksOf(tests, exams, coefficient), ::weights(weights));
        QCOMPARE((QStringList{result.testsAverage, result.subjectAverage, result.total}), figures);
        // A subject counts exactly when it shows a subject average.
        QCOMPARE(result.counts, !figures.at(1).isEmpty());
    }

    // A tests average of 12.5 and an exam 1 of 13 weighted 1 and 2, coefficient 3: both give the
    // average 12.83; a mark entry's total is 12.83 times 3, the recomputation's 12.8333... times 3,
    // rounded. Figures as large as the whole-number path allows, and beyond it, take the same rules.
    void totalsOfTheEntryAndTheRecomputation_data()
    {
        QTest::addColumn<QString>("testsAverage");
        QTest::addColumn<QString>("exam");
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QStringList>("figures"); // average, entry's total, recomputation's total
        QTest::newRow("the example") << "12.5" << "13" << "3" << QStringList{"12.83", "38.49", "38.5"};
        QTest::newRow("coefficient with a decimal") << "12.5" << "13" << "1.5" << QStringList{"12.83", "19.245", "19.25"};
        // Alone, the tests average 12.125 shows as 12.12 on both paths. The entry multiplies 12.12
        // by 3, while the recomputation takes 12.125 times 3 = 36.375 and rounds it to the even
        // 36.38.
        QTest::newRow("a half of a hundredth, to even") << "12.125" << "" << "3" << QStringList{"12.12", "36.36", "36.38"};
        // The exact average is 123456815.5 / 3, so times 999 it is 41111119561.5; the entry
        // multiplies the rounded 41152271.83 instead.
        QTest::newRow("large figures") << "123456789.5" << "13" << "999"
                                       << QStringList{"41152271.83", "41111119558.17", "41111119561.5"};
        QTest::newRow("beyond the whole-number path") << "12.5" << "13" << "1000000000"
                                                      << QStringList{"12.83", "12830000000", "12833333333.33"};
    }
    void totalsOfTheEntryAndTheRecomputation()
    {
        QFETCH(QString, testsAverage);
        QFETCH(QString, exam);
        QFETCH(QString, coefficient);
        QFETCH(QStringList, figures);
        const PartWeights w = weights({"1", "2", "1", "1"});
        // One test is its own average, so both paths start from the same figure; the entry rounds
        // it first and the recomputation does not.
        const SubjectFigures entered = computeSubject(marksOf({testsAverage}, {exam}, coefficient), w);
        const SubjectFigures recomputed = subjectFromTestsAverage(testsAverage, {exam, "", ""}, coefficient, w);
        QCOMPARE((QStringList{entered.subjectAverage, entered.total, recomputed.total}), figures);
        // The paths may differ in the total only, never in the subject average shown.
        QCOMPARE(recomputed.subjectAverage, entered.subjectAverage);
    }

    void generalAverages_data()
    {
        QTest::addColumn<QStringList>("averages");
        QTest::addColumn<QStringList>("coefficients");
        QTest::addColumn<QStringList>("general"); // average, Arabic, French

        QTest::newRow("weighted by coefficients") << QStringList{"10.75", "12"} << QStringList{"3", "2"}
                                                  << QStringList{"11.25", "ar4", "fr4"};
        QTest::newRow("no subject") << QStringList{} << QStringList{} << QStringList{"", "", ""};
        QTest::newRow("no subject counts") << QStringList{""} << QStringList{"2"} << QStringList{"", "", ""};
        QTest::newRow("all coefficients 0") << QStringList{"12", "14"} << QStringList{"0", "0"}
                                            << QStringList{"", "", ""};
        QTest::newRow("every mark 0") << QStringList{"0", "0"} << QStringList{"1", "2"} << QStringList{"0", "ar6", "fr6"};
        // The mean 12.005 rounds to 12 before the range is looked up, and 12 is the upper bound of
        // the fourth range; the unrounded value would fall in the third.
        QTest::newRow("rounded half to even") << QStringList{"12", "12.01"} << QStringList{"1", "1"}
                                              << QStringList{"12", "ar4", "fr4"};
        // The coefficient 5 of the subject without an average stays out of the divisor, otherwise
        // 15 would shrink to 2.5.
        QTest::newRow("subject without average left out") << QStringList{"15", ""} << QStringList{"1", "5"}
                                                          << QStringList{"15", "ar2", "fr2"};
    }

    void generalAverages()
    {
        QFETCH(QStringList, averages);
        QFETCH(QStringList, coefficients);
        QFETCH(QStringList, general);
        QList<SubjectFigures> subjects;
        for (int i = 0; i < averages.size(); ++i)
            subjects << subjectWithAverage(averages.at(i), coefficients.at(i));
        const GeneralFigures result = computeGeneral(subjects, tableWith(kChained));
        QCOMPARE((QStringList{result.average, result.appreciation.arabic, result.appreciation.french}), general);
    }

    // The upper bound of a range is inside it, the lower bound is not.
    void appreciationBoundaries_data()
    {
        QTest::addColumn<QStringList>("bounds");
        QTest::addColumn<QString>("average");
        QTest::addColumn<QString>("arabic");
        QTest::newRow("top bound") << kChained << "20" << "ar1";
        QTest::newRow("above the top") << kChained << "20.01" << "";
        QTest::newRow("just above a shared bound") << kChained << "16.01" << "ar1";
        QTest::newRow("shared bound takes the lower range") << kChained << "16" << "ar2";
        QTest::newRow("middle") << kChained << "11" << "ar4";
        QTest::newRow("just above the bottom") << kChained << "0.01" << "ar6";
        QTest::newRow("zero takes the lowest range") << kChained << "0" << "ar6";
        // The last range ends at 5 here, so 4 lies below every range and gets no text; only 0 has
        // a case of its own.
        QTest::newRow("below the bottom") << QStringList{"20", "16", "16", "14", "14", "12", "12", "10", "10", "8", "8", "5"}
                                          << "4" << "";
        // 15.5 lies between 16 and 15, inside no range, and takes the lower neighbour.
        QTest::newRow("gap between ranges") << QStringList{"20", "16", "15", "14", "14", "12", "12", "10", "10", "8", "8", "0"}
                                            << "15.5" << "ar2";
        // 17 would lie between 20 and the unreadable bound, so no pair can be tested for it.
        QTest::newRow("bound not a number") << QStringList{"20", "x", "16", "14", "14", "12", "12", "10", "10", "8", "8", "0"}
                                            << "17" << "";
    }

    void appreciationBoundaries()
    {
        QFETCH(QStringList, bounds);
        QFETCH(QString, average);
        QFETCH(QString, arabic);
        const Appreciation result = appreciationOf(number(average), tableWith(bounds));
        QCOMPARE(result.arabic, arabic);
        // The expected second text is built from the number after "ar", so ar4 asks for fr4: both
        // languages must come from the same range.
        QCOMPARE(result.french, arabic.isEmpty() ? QString() : "fr" + arabic.mid(2));
    }

    void shownNumbers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << "14.00" << "14";
        QTest::newRow("trailing zero") << "10.50" << "10.5";
        QTest::newRow("zero") << "0.0" << "0";
        QTest::newRow("fifteen digits kept") << "123456789.123456" << "123456789.123456";
        // Shown numbers keep fifteen significant digits. The sixteenth here is a lone 5, a tie,
        // and the even 6 before it stays.
        QTest::newRow("sixteenth digit rounded") << "123456789.1234565" << "123456789.123456";
        // Digits are counted from the first one that is not zero, so the fifteen kept end in 345
        // followed by 6789, which rounds up to 346.
        QTest::newRow("leading zeros do not count") << "0.1234567890123456789" << "0.123456789012346";
    }

    void shownNumbers()
    {
        QFETCH(QString, value);
        QFETCH(QString, shown);
        QCOMPARE(shownNumber(number(value)), shown);
    }

    // For any marks: the order of the tests and the scale of the weights change nothing, and every
    // average lies between the smallest and the largest of what it averages.
    void propertiesHoldForAnyMarks()
    {
        // The fixed seed gives the same marks on every run.
        QRandomGenerator random(20121001);
        const auto markText = [&random]() -> QString {
            switch (random.bounded(6)) {
            case 0:
                return {};
            case 1:
                return "0";
            case 2:
                return "غائب";
            default:
                return ExactNumber::fromCents(random.bounded(2001)).toText();
            }
        };
        for (int round = 0; round < 500; ++round) {
            QList<SubjectFigures> subjects;
            QList<ExactNumber> averages;
            for (int s = 0; s < 4; ++s) {
                SubjectMarks marks;
                for (QString &test : marks.tests)
                    test = markText();
                for (QString &exam : marks.exams)
                    exam = markText();
                // Coefficients start at 1, so a subject that counts always adds to the divisor;
                // the check on the empty general average below relies on this.
                marks.coefficient = QString::number(1 + random.bounded(5));
                const PartWeights w{ExactNumber(random.bounded(4)), ExactNumber(random.bounded(4)),
                                    ExactNumber(random.bounded(4)), ExactNumber(random.bounded(4))};
                const SubjectFigures figures = computeSubject(marks, w);

                SubjectMarks shuffled = marks;
                // Only the tests are shuffled. Exams cannot be, because each has its own weight.
                std::shuffle(shuffled.tests.begin(), shuffled.tests.end(), random);
                const SubjectFigures permuted = computeSubject(shuffled, w);
                QCOMPARE(permuted.subjectAverage, figures.subjectAverage);
                QCOMPARE(permuted.testsAverage, figures.testsAverage);

                // From 0.01 to 10, never 0: a scale of 0 would wipe out all the weights, and the
                // subject would no longer count.
                const ExactNumber scale = ExactNumber::fromCents(1 + random.bounded(1000));
                const SubjectFigures scaled
                    = computeSubject(marks, {w.at(0) * scale, w.at(1) * scale, w.at(2) * scale, w.at(3) * scale});
                QCOMPARE(scaled.subjectAverage, figures.subjectAverage);
                QCOMPARE(scaled.total, figures.total);

                QList<ExactNumber> tests;
                for (const QString &test : marks.tests) {
                    if (const auto mark = countedMark(test))
                        tests << *mark;
                }
                // Rounding cannot push the average outside its marks, since they have at most two
                // decimals themselves and so lie on the grid it is rounded to.
                if (!tests.isEmpty()) {
                    const ExactNumber t = number(figures.testsAverage);
                    QVERIFY(*std::min_element(tests.begin(), tests.end()) <= t);
                    QVERIFY(t <= *std::max_element(tests.begin(), tests.end()));
                }
                if (figures.counts) {
                    QList<ExactNumber> parts;
                    // Only parts with a weight belong to the limits; a mark of weight 0 may lie
                    // far from the average without being wrong.
                    if (!tests.isEmpty() && !w.at(0).isZero())
                        parts << number(figures.testsAverage);
                    for (int k = 0; k < kExamCount; ++k) {
                        if (const auto exam = countedMark(marks.exams.at(k)); exam && !w.at(k + 1).isZero())
                            parts << *exam;
                    }
                    QVERIFY(*std::min_element(parts.begin(), parts.end()) <= figures.average);
                    QVERIFY(figures.average <= *std::max_element(parts.begin(), parts.end()));
                    averages << figures.average;
                }
                subjects << figures;
            }
            const GeneralFigures general = computeGeneral(subjects, tableWith(kChained));
            QCOMPARE(general.average.isEmpty(), averages.isEmpty());
            if (!averages.isEmpty()) {
                const ExactNumber g = number(general.average);
                QVERIFY(*std::min_element(averages.begin(), averages.end()) <= g);
                QVERIFY(g <= *std::max_element(averages.begin(), averages.end()));
                // Every average lies from 0 to 20 here, and the chained ranges with the case for
                // zero cover all of that, so there must be a text.
                QVERIFY(!general.appreciation.arabic.isEmpty());
            }
        }
    }

    // Whatever the marks, weights, coefficients and bounds, the figures are those of the rule computed
    // plainly with exact numbers, to the last digit.
    void figuresEqualThePlainExactRule()
    {
        QRandomGenerator random(20130601);
        for (int round = 0; round < 3000; ++round) {
            const PartWeights w{anyWeight(random), anyWeight(random), anyWeight(random), anyWeight(random)};
            CoefficientTable table = tableWith(kChained);
            for (int i = 0; i < 16; ++i) {
                // About one bound in eight becomes any text, so ranges may be unreadable, reversed
                // or overlapping, and both versions still have to choose the same one.
                if (random.bounded(8) == 0)
                    table.coff.at(i) = anyNumberText(random);
            }
            QList<SubjectFigures> subjects;
            for (int s = 0; s < 1 + random.bounded(12); ++s) {
                SubjectMarks marks;
                // A third of the tests are left blank on purpose, on top of the blanks the
                // generator makes, so the number of counted tests varies.
                for (QString &test : marks.tests)
                    test = random.bounded(3) == 0 ? QString() : anyNumberText(random);
                for (QString &exam : marks.exams)
                    exam = anyNumberText(random);
                // Half are ordinary coefficients from 1 to 7; the rest may be zero, negative, huge
                // or no number at all.
                marks.coefficient = random.bounded(2) == 0 ? QString::number(random.bounded(1, 8)) : anyNumberText(random);
                const SubjectFigures figures = computeSubject(marks, w);
                const SubjectFigures plain = plainSubject(marks, w);
                const QStringList seen{figures.testsAverage, figures.subjectAverage, figures.total};
                const QStringList expected{plain.testsAverage, plain.subjectAverage, plain.total};
                QCOMPARE(seen, expected);
                QCOMPARE(figures.counts, plain.counts);
                if (plain.counts) {
                    // The values are compared as well as the texts, because the general average is
                    // computed from the values, and the shown text keeps only fifteen digits.
                    QCOMPARE(figures.average.toText(), plain.average.toText());
                    QCOMPARE(figures.coefficient.toText(), plain.coefficient.toText());
                }
                subjects << figures;
                // From a stored tests average of any shape, as the recomputation of all averages reads it.
                const QString stored = anyNumberText(random);
                const SubjectFigures fromStored = subjectFromTestsAverage(stored, marks.exams, marks.coefficient, w);
                const SubjectFigures plainStored = plainFromTestsAverage(stored, marks, w);
                // The stored text itself is expected back as the tests average, whatever its
                // shape.
                QCOMPARE((QStringList{fromStored.testsAverage, fromStored.subjectAverage, fromStored.total}),
                         (QStringList{stored, plainStored.subjectAverage, plainStored.total}));
                QCOMPARE(fromStored.counts, plainStored.counts);
                if (plainStored.counts)
                    QCOMPARE(fromStored.average.toText(), plainStored.average.toText());
            }
            // Figures built by hand, as the annual cards do, with averages of any shape.
            if (random.bounded(4) == 0) {
                // Only the flag, the average and the coefficient are set, and the average may have
                // many decimals, so the general average must not depend on the texts or on an
                // average already rounded.
                SubjectFigures byHand;
                byHand.counts = true;
                byHand.average = numberOrZero(anyNumberText(random));
                byHand.coefficient = anyWeight(random);
                subjects << byHand;
            }
            const GeneralFigures general = computeGeneral(subjects, table);
            const GeneralFigures plain = plainGeneral(subjects, table);
            QCOMPARE(general.average, plain.average);
            QCOMPARE(general.appreciation, plain.appreciation);
            // The function that gives only the average reports its absence by having no value,
            // where the full figures hold an empty text; the fallback word makes the two
            // comparable.
            QCOMPARE(generalAverage(subjects).value_or("none"), plain.average.isEmpty() ? "none" : plain.average);
        }
    }
};

// As this class too is declared in a source file, its moc output is included below it.
QALVOR_TEST(MarksRuleTest)
#include "marksrule_test.moc"
