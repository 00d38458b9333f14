/*
 * Computes a subject's averages and total, then a student's general average and the appreciation
 * that goes with it. Each of these calculations exists twice: on 128-bit whole numbers, tried
 * first, and on ExactNumber, used when the first gives up. Both must give the same result, so a
 * change of rule has to be made in both. computeSubject starts from the typed tests and
 * subjectFromTestsAverage from a stored tests average; the SubjectFigures they return are what
 * generalAverage and computeGeneral work on.
 */
#include "students/marksrule.h"

#include "core/numberreading.h"
#include "students/coefficienttable.h"

namespace qalvor::students {
namespace {

constexpr int kSignificantDigits = 15;

// Counts the digits of the value rounded to a whole, not cut: 999.7 has 4, as it becomes 1000, and
// 0.4 has 0.
int wholeDigits(const ExactNumber &value)
{
    QString text = (value.isNegative() ? -value : value).roundedHalfEven(0).toText();
    return text == QLatin1String("0") ? 0 : int(text.size());
}

} // namespace

// A mark that does not count is left out of the average instead of pulling it down. Tests "12" and
// "0" average 6 over two marks; "12" and "0.0" average 12 over one, since only the exact text "0"
// is a zero that counts. counted is the same rule for the whole-number path.
std::optional<ExactNumber> countedMark(const QString &text)
{
    const auto value = ExactNumber::read(text);
    if (!value)
        return std::nullopt;
    if (*value > ExactNumber(0) || text == QLatin1String("0"))
        return value;
    return std::nullopt;
}

ExactNumber numberOrZero(const QString &text)
{
    return ExactNumber::read(text).value_or(ExactNumber(0));
}

ExactNumber roundedAverage(const ExactNumber &value)
{
    return value.roundedHalfEven(2);
}

// Zeros before the first other digit are not significant. 1234567890123.4567 has 17 digits, 13 of
// them whole, so 2 decimals are kept: 1234567890123.46. With more than 15 whole digits no decimals
// remain, but the whole part is not shortened.
QString shownNumber(const ExactNumber &value)
{
    const QString text = value.toText();
    int significant = 0;
    bool leading = true;
    for (const QChar c : text) {
        if (!c.isDigit() || (leading && c == u'0'))
            continue;
        leading = false;
        ++significant;
    }
    if (significant <= kSignificantDigits)
        return text;
    // Digits after the point: the total minus the whole part, less the digits beyond 15.
    const int decimals = qMax(0, kSignificantDigits - wholeDigits(value));
    return value.roundedHalfEven(decimals).toText();
}

// Entry 0 weighs the tests average and entries 1 to 3 the exams, the order in which the parts are
// filled; the entries from 4 on are the bounds of the appreciations.
PartWeights weightsOf(const CoefficientTable &table)
{
    return {numberOrZero(table.coff.at(0)), numberOrZero(table.coff.at(1)), numberOrZero(table.coff.at(2)),
            numberOrZero(table.coff.at(3))};
}

namespace {

using ExactParts = std::array<std::optional<ExactNumber>, 4>;

// A mark entry multiplies the rounded subject average by the coefficient and keeps the product as it
// is; the recomputation of all averages rounds the product of the exact average and the coefficient.
enum class Total { OfRoundedAverage, RoundedOfExactAverage };

// The subject average over the parts present and its total: the rational path, any numbers, any size.
SubjectFigures exactCombined(SubjectFigures figures, const ExactParts &parts, const PartWeights &weights,
                             const QString &coefficient, Total total)
{
    // An absent part adds neither to the sum nor to the weights, so the others share the whole
    // average. Tests average 12 with weight 1 and one exam of 15 with weight 2 give (12 + 30) / 3
    // = 14. When the weights present sum to 0 or less there is nothing to divide by, and the
    // figures go back with the tests average only.
    ExactNumber weighted;
    ExactNumber weightSum;
    for (int k = 0; k < 4; ++k) {
        if (parts.at(k)) {
            weighted = weighted + *parts.at(k) * weights.at(k);
            weightSum = weightSum + weights.at(k);
        }
    }
    if (weightSum <= ExactNumber(0))
        return figures;
    const ExactNumber average = *weighted.dividedBy(weightSum);
    figures.counts = true;
    figures.average = roundedAverage(average);
    figures.coefficient = numberOrZero(coefficient);
    figures.subjectAverage = shownNumber(figures.average);
    // The two rules can differ: with an exact average of 37/3 and coefficient 3, the rounded
    // average gives 12.33 × 3 = 36.99, the exact one 37.
    figures.total = shownNumber(total == Total::OfRoundedAverage ? figures.average * figures.coefficient
                                                                 : roundedAverage(average * figures.coefficient));
    return figures;
}

ExactParts exactExams(ExactParts parts, const std::array<QString, kExamCount> &exams)
{
    for (int k = 0; k < kExamCount; ++k)
        parts.at(k + 1) = countedMark(exams.at(k));
    return parts;
}

SubjectFigures exactSubject(const SubjectMarks &marks, const PartWeights &weights)
{
    SubjectFigures figures;
    int count = 0;
    ExactNumber sum;
    for (const QString &test : marks.tests) {
        if (const auto mark = countedMark(test)) {
            ++count;
            sum = sum + *mark;
        }
    }
    ExactParts parts;
    if (count > 0) {
        // Rounded before it is weighted: tests 10, 11 and 11 enter as 10.67, not as 32/3.
        const ExactNumber testsAverage = roundedAverage(*sum.dividedBy(ExactNumber(count)));
        figures.testsAverage = shownNumber(testsAverage);
        parts.at(0) = testsAverage;
    }
    return exactCombined(std::move(figures), exactExams(parts, marks.exams), weights, marks.coefficient,
                         Total::OfRoundedAverage);
}

SubjectFigures exactFromTestsAverage(const QString &testsAverage, const std::array<QString, kExamCount> &exams,
                                     const QString &coefficient, const PartWeights &weights)
{
    SubjectFigures figures;
    figures.testsAverage = testsAverage;
    ExactParts parts;
    parts.at(0) = countedMark(testsAverage);
    return exactCombined(std::move(figures), exactExams(parts, exams), weights, coefficient,
                         Total::RoundedOfExactAverage);
}

// Multiplies the rounded averages again rather than adding up the total texts, so the result does
// not depend on which total rule was used. Averages 12.33 with coefficient 3 and 15 with
// coefficient 1 give 51.99 / 4 = 12.9975, rounded to 13.
std::optional<ExactNumber> exactGeneralAverage(const QList<SubjectFigures> &subjects)
{
    ExactNumber totals;
    ExactNumber coefficients;
    for (const SubjectFigures &subject : subjects) {
        if (!subject.counts)
            continue;
        totals = totals + subject.average * subject.coefficient;
        coefficients = coefficients + subject.coefficient;
    }
    if (coefficients <= ExactNumber(0))
        return std::nullopt;
    return roundedAverage(*totals.dividedBy(coefficients));
}

// The whole-number path, the same rule on the same exact values: marks, weights and coefficients of at
// most 6 decimals below 10^9 are whole millionths, every sum and product stays within 128 bits, and a
// quotient is rounded half to even on its exact remainder. It is most of the work of a large school;
// any number outside that range sends the computation to the rational path.
using Wide = __int128;
constexpr int kFixedDecimals = 6;
constexpr qint64 kMillion = 1'000'000;
constexpr qint64 kMillionthsPerHundredth = kMillion / 100;
constexpr qint64 kFixedLimit = 1'000'000'000'000'000; // 10^9 in millionths, 10^13 in hundredths

// NoNumber is an answer, a text that is no mark, and the computation goes on without it. Outside
// means this path cannot tell, and the computation must move to ExactNumber; taking one for the
// other would drop a mark.
struct Fixed {
    enum class Kind { NoNumber, Value, Outside };
    Kind kind = Kind::NoNumber;
    qint64 millionths = 0;
};

Fixed fixedOf(const DecimalNumber &number)
{
    if (number.magnitude() > 9)
        return {Fixed::Kind::Outside, 0};
    const auto millionths = scaledWhole(number, kFixedDecimals);
    return millionths ? Fixed{Fixed::Kind::Value, *millionths} : Fixed{Fixed::Kind::Outside, 0};
}

// A typed text as the number reader reads it; the usual shape, digits with at most one point, is read
// here without building the reader's digits.
Fixed fixedOf(const QString &text)
{
    // "12.5" gives whole 12 and fraction 5 with one decimal; the padding below makes the fraction
    // 500000 and the result 12500000. A seventh decimal is passed over when it is 0 and is Outside
    // otherwise. At a sign, a blank, a letter or a second point the full text goes to readNumber,
    // and what was gathered so far is dropped.
    qint64 whole = 0;
    qint64 fraction = 0;
    int decimals = 0;
    bool point = false;
    bool anyDigit = false;
    for (const QChar c : text) {
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9') {
            const auto number = readNumber(text);
            return number ? fixedOf(*number) : Fixed{};
        }
        anyDigit = true;
        const int digit = c.unicode() - u'0';
        if (!point) {
            whole = whole * 10 + digit;
            // Leaves before the rest of the text is seen, so Outside does not prove a number:
            // "1234567890x" ends here too, and the rational path reads it anew.
            if (whole >= kFixedLimit / kMillion)
                return {Fixed::Kind::Outside, 0};
        } else if (decimals < kFixedDecimals) {
            fraction = fraction * 10 + digit;
            ++decimals;
        } else if (digit != 0) {
            return {Fixed::Kind::Outside, 0};
        }
    }
    if (!anyDigit)
        return {};
    for (int d = decimals; d < kFixedDecimals; ++d)
        fraction *= 10;
    return {Fixed::Kind::Value, whole * kMillion + fraction};
}

bool counted(const Fixed &mark, const QString &text)
{
    return mark.kind == Fixed::Kind::Value && (mark.millionths > 0 || text == QLatin1String("0"));
}

// Needs a denominator above 0. Division cuts toward zero and the remainder takes the numerator's
// sign, hence the change of sign and the step away from zero. 25 / 10 is a tie on the even 2 and
// stays 2; 35 / 10 goes from 3 to 4, and -35 / 10 from -3 to -4.
Wide roundedQuotient(Wide numerator, Wide denominator)
{
    Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    if (remainder < 0)
        remainder = -remainder;
    if (2 * remainder > denominator || (2 * remainder == denominator && (quotient & 1) != 0))
        quotient += numerator < 0 ? -1 : 1;
    return quotient;
}

bool withinLimit(Wide value)
{
    return value > -kFixedLimit && value < kFixedLimit;
}

// The shortest text of value / 10^decimals.
QString fixedText(Wide value, int decimals)
{
    // Writes from the last digit backwards. 1250 with 2 decimals skips the 0, writes 5, then the
    // point before 2 and 1: "12.5". The loop runs on after rest reaches 0 until one whole digit is
    // out, so 5 becomes "0.05" and 0 becomes "0" without a point.
    const bool negative = value < 0;
    unsigned __int128 rest = negative ? -static_cast<unsigned __int128>(value) : static_cast<unsigned __int128>(value);
    char buffer[48];
    int end = sizeof buffer;
    int written = 0;
    bool significant = false;
    while (rest != 0 || written <= decimals) {
        const char digit = char('0' + int(rest % 10));
        rest /= 10;
        if (written < decimals && !significant && digit == '0') {
            ++written; // a trailing zero of the decimals
            continue;
        }
        if (written == decimals && significant)
            buffer[--end] = '.';
        significant = true;
        buffer[--end] = digit;
        ++written;
    }
    if (negative)
        buffer[--end] = '-';
    return QString::fromLatin1(buffer + end, qsizetype(sizeof buffer) - end);
}

// Must count as shownNumber does, since fixedCombined uses it to find the totals that shownNumber
// would round.
int significantDigits(const QString &text)
{
    int count = 0;
    for (const QChar c : text) {
        if (c.isDigit() && (count > 0 || c != u'0'))
            ++count;
    }
    return count;
}

ExactNumber fromMillionths(qint64 millionths)
{
    if (millionths % kMillionthsPerHundredth == 0)
        return ExactNumber::fromCents(millionths / kMillionthsPerHundredth);
    return *ExactNumber(millionths).dividedBy(ExactNumber(kMillion));
}

std::optional<std::array<qint64, 4>> fixedWeights(const PartWeights &weights)
{
    std::array<qint64, 4> w{};
    for (int k = 0; k < 4; ++k) {
        const auto millionths = weights.at(k).scaledWhole(kFixedDecimals);
        if (!millionths || !withinLimit(*millionths))
            return std::nullopt;
        w.at(k) = *millionths;
    }
    return w;
}

// The value of each part present, in millionths.
using FixedParts = std::array<std::optional<qint64>, 4>;

// False when an exam lies outside the whole-number range.
bool fixedExams(FixedParts &parts, const std::array<QString, kExamCount> &exams)
{
    for (int k = 0; k < kExamCount; ++k) {
        const Fixed exam = fixedOf(exams.at(k));
        if (exam.kind == Fixed::Kind::Outside)
            return false;
        if (counted(exam, exams.at(k)))
            parts.at(k + 1) = exam.millionths;
    }
    return true;
}

std::optional<SubjectFigures> fixedCombined(SubjectFigures figures, const FixedParts &parts, const PartWeights &weights,
                                            const QString &coefficientText, Total totalRule)
{
    // An empty optional sends the subject to the rational path, while figures returned without an
    // average are a final answer. All four weights must fit, even that of an absent part.
    const auto w = fixedWeights(weights);
    if (!w)
        return std::nullopt;
    // weighted is in units of 10^-14 (millionths of a mark times millionths of a weight, times 100);
    // weightSum in millionths.
    Wide weighted = 0;
    Wide weightSum = 0;
    for (int k = 0; k < 4; ++k) {
        if (parts.at(k)) {
            // A part is at most 10^15 and a weight below it, so the four terms stay under 4 ×
            // 10^32, well inside the 128 bits.
            weighted += Wide(*parts.at(k)) * w->at(k) * 100;
            weightSum += w->at(k);
        }
    }
    if (weightSum <= 0)
        return figures;
    // The quotient is in hundredths. Marks 12 and 15 with weights 1 and 2 make weighted 4.2 ×
    // 10^15 and weightSum 3 × 10^6, and the division by 3 × 10^12 gives 1400, that is 14.
    const Wide average = roundedQuotient(weighted, weightSum * kMillion);
    // A coefficient that is no number has 0 millionths, which matches numberOrZero.
    const Fixed coefficient = fixedOf(coefficientText);
    if (!withinLimit(average) || coefficient.kind == Fixed::Kind::Outside)
        return std::nullopt;
    QString total;
    if (totalRule == Total::OfRoundedAverage) {
        // Hundredths times millionths: the product exactly, in units of 10^-8.
        total = fixedText(average * coefficient.millionths, 2 + kFixedDecimals);
    } else {
        // In hundredths: weighted × coefficient / (weightSum × 10^12), the product checked for room.
        Wide product = 0;
        if (__builtin_mul_overflow(weighted, Wide(coefficient.millionths), &product))
            return std::nullopt;
        // Divides once, from the exact sum: going through the average above would round twice and
        // could shift the last digit.
        total = fixedText(roundedQuotient(product, weightSum * kMillion * kMillion), 2);
    }
    // Such a total has to be shortened by shownNumber, on the rational path. The subject average
    // needs no such test: below the limit it has at most 15 digits.
    if (significantDigits(total) > kSignificantDigits)
        return std::nullopt;
    figures.counts = true;
    figures.average = ExactNumber::fromCents(qint64(average));
    figures.coefficient = fromMillionths(coefficient.millionths);
    figures.subjectAverage = fixedText(average, 2);
    figures.total = total;
    return figures;
}

std::optional<SubjectFigures> fixedSubject(const SubjectMarks &marks, const PartWeights &weights)
{
    int count = 0;
    Wide sum = 0;
    for (const QString &test : marks.tests) {
        const Fixed mark = fixedOf(test);
        if (mark.kind == Fixed::Kind::Outside)
            return std::nullopt;
        if (counted(mark, test)) {
            ++count;
            sum += mark.millionths;
        }
    }
    SubjectFigures figures;
    FixedParts parts;
    if (count > 0) {
        // From millionths to hundredths: tests 10, 11 and 11 sum to 32,000,000, and 3,200,000,000
        // / 3,000,000 rounds to 1067. The part is then turned back into millionths, 10,670,000.
        const Wide testsAverage = roundedQuotient(sum * 100, Wide(count) * kMillion);
        figures.testsAverage = fixedText(testsAverage, 2);
        parts.at(0) = qint64(testsAverage) * (kMillion / 100);
    }
    if (!fixedExams(parts, marks.exams))
        return std::nullopt;
    return fixedCombined(std::move(figures), parts, weights, marks.coefficient, Total::OfRoundedAverage);
}

std::optional<SubjectFigures> fixedFromTestsAverage(const QString &testsAverage,
                                                    const std::array<QString, kExamCount> &exams,
                                                    const QString &coefficient, const PartWeights &weights)
{
    const Fixed stored = fixedOf(testsAverage);
    if (stored.kind == Fixed::Kind::Outside)
        return std::nullopt;
    SubjectFigures figures;
    figures.testsAverage = testsAverage;
    FixedParts parts;
    if (counted(stored, testsAverage))
        parts.at(0) = stored.millionths;
    if (!fixedExams(parts, exams))
        return std::nullopt;
    return fixedCombined(std::move(figures), parts, weights, coefficient, Total::RoundedOfExactAverage);
}

// Bounds that are not numbers are passed over as the rational path does; a bound outside the range
// sends the appreciation there.
std::optional<Appreciation> fixedAppreciation(Wide hundredths, const CoefficientTable &table)
{
    // Taken first because the ranges leave out their lower end: with a last bound of 0, an average
    // of 0 would match none.
    if (hundredths == 0)
        return Appreciation{table.mens.at(kRangeCount - 1), table.mens.at(2 * kRangeCount - 1)};
    const Wide average = hundredths * kMillionthsPerHundredth;
    // The bounds run downwards, each the lower end of one step and the upper end of the next, and
    // the upper end belongs to the step. Steps 6 and 7 share range 1, 8 and 9 range 2, and so on.
    // With bounds 16, 15 and 13 in entries 5 to 7, an average of 16, 15.5 or 14 falls in range 1.
    // The two texts of a range lie kRangeCount entries apart.
    for (int i = 5; i <= 15; ++i) {
        const Fixed lower = fixedOf(table.coff.at(i));
        const Fixed upper = fixedOf(table.coff.at(i - 1));
        // Stops instead of passing on: the rational path might find the average in this very step,
        // before the later ones.
        if (lower.kind == Fixed::Kind::Outside || upper.kind == Fixed::Kind::Outside)
            return std::nullopt;
        if (lower.kind != Fixed::Kind::Value || upper.kind != Fixed::Kind::Value
            || !(lower.millionths < average && average <= upper.millionths))
            continue;
        const int range = (i - 4) / 2;
        return Appreciation{table.mens.at(range), table.mens.at(range + kRangeCount)};
    }
    return Appreciation{};
}

// The rounded general average in hundredths (Average), no average since the coefficients sum to 0 or
// less (None), or a figure beyond the whole-number range that the rational path must take (Outside).
enum class FixedOutcome { Average, None, Outside };
// The average may be read only with the outcome Average; with the others it may be untouched or
// too large. The figures of a subject may come from either path, as both leave them in
// ExactNumber.
FixedOutcome fixedGeneralAverage(const QList<SubjectFigures> &subjects, Wide &average)
{
    // totals in units of 10^-8 (hundredths times millionths), coefficients in millionths.
    Wide totals = 0;
    Wide coefficients = 0;
    for (const SubjectFigures &subject : subjects) {
        if (!subject.counts)
            continue;
        const auto hundredths = subject.average.scaledWhole(2);
        const auto coefficient = subject.coefficient.scaledWhole(kFixedDecimals);
        if (!hundredths || !coefficient || !withinLimit(*hundredths) || !withinLimit(*coefficient))
            return FixedOutcome::Outside;
        totals += Wide(*hundredths) * *coefficient;
        coefficients += *coefficient;
    }
    if (coefficients <= 0)
        return FixedOutcome::None;
    average = roundedQuotient(totals, coefficients);
    return withinLimit(average) ? FixedOutcome::Average : FixedOutcome::Outside;
}

} // namespace

// The fallback starts again from the typed texts, so nothing half computed is carried over.
SubjectFigures computeSubject(const SubjectMarks &marks, const PartWeights &weights)
{
    if (auto figures = fixedSubject(marks, weights))
        return std::move(*figures);
    return exactSubject(marks, weights);
}

SubjectFigures subjectFromTestsAverage(const QString &testsAverage, const std::array<QString, kExamCount> &exams,
                                       const QString &coefficient, const PartWeights &weights)
{
    if (auto figures = fixedFromTestsAverage(testsAverage, exams, coefficient, weights))
        return std::move(*figures);
    return exactFromTestsAverage(testsAverage, exams, coefficient, weights);
}

std::optional<QString> generalAverage(const QList<SubjectFigures> &subjects)
{
    Wide hundredths = 0;
    switch (fixedGeneralAverage(subjects, hundredths)) {
    case FixedOutcome::Average:
        // Below the limit the text has at most 15 digits, so it needs no shortening and equals
        // what shownNumber would give.
        return fixedText(hundredths, 2);
    case FixedOutcome::None:
        return std::nullopt;
    case FixedOutcome::Outside:
        break;
    }
    const auto average = exactGeneralAverage(subjects);
    return average ? std::optional<QString>(shownNumber(*average)) : std::nullopt;
}

GeneralFigures computeGeneral(const QList<SubjectFigures> &subjects, const CoefficientTable &table)
{
    Wide hundredths = 0;
    switch (fixedGeneralAverage(subjects, hundredths)) {
    case FixedOutcome::Average: {
        // Only the appreciation may need the other path here, when a bound does not fit; the
        // average itself stands.
        const auto appreciation = fixedAppreciation(hundredths, table);
        return {fixedText(hundredths, 2),
                appreciation ? *appreciation : appreciationOf(ExactNumber::fromCents(qint64(hundredths)), table)};
    }
    case FixedOutcome::None:
        return {};
    case FixedOutcome::Outside:
        break;
    }
    const auto average = exactGeneralAverage(subjects);
    if (!average)
        return {};
    return {shownNumber(*average), appreciationOf(*average, table)};
}

Appreciation appreciationOf(const ExactNumber &average, const CoefficientTable &table)
{
    if (average.isZero())
        return {table.mens.at(kRangeCount - 1), table.mens.at(2 * kRangeCount - 1)};
    for (int i = 5; i <= 15; ++i) {
        const auto lower = ExactNumber::read(table.coff.at(i));
        const auto upper = ExactNumber::read(table.coff.at(i - 1));
        if (!lower || !upper || !(*lower < average && average <= *upper))
            continue;
        const int range = (i - 4) / 2;
        return {table.mens.at(range), table.mens.at(range + kRangeCount)};
    }
    return {};
}

} // namespace qalvor::students
