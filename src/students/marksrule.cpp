#include "students/marksrule.h"

#include "students/coefficienttable.h"

namespace qalvor::students {
namespace {

constexpr int kSignificantDigits = 15;

int wholeDigits(const ExactNumber &value)
{
    QString text = (value.isNegative() ? -value : value).roundedHalfEven(0).toText();
    return text == QLatin1String("0") ? 0 : int(text.size());
}

} // namespace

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

PartWeights weightsOf(const CoefficientTable &table)
{
    return {numberOrZero(table.coff.at(0)), numberOrZero(table.coff.at(1)), numberOrZero(table.coff.at(2)),
            numberOrZero(table.coff.at(3))};
}

SubjectFigures computeSubject(const SubjectMarks &marks, const PartWeights &weights)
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
    ExactNumber weighted;
    ExactNumber weightSum;
    if (count > 0) {
        const ExactNumber testsAverage = roundedAverage(*sum.dividedBy(ExactNumber(count)));
        figures.testsAverage = shownNumber(testsAverage);
        weighted = testsAverage * weights.at(0);
        weightSum = weights.at(0);
    }
    for (int k = 0; k < kExamCount; ++k) {
        if (const auto exam = countedMark(marks.exams.at(k))) {
            weighted = weighted + *exam * weights.at(k + 1);
            weightSum = weightSum + weights.at(k + 1);
        }
    }
    if (weightSum <= ExactNumber(0))
        return figures;
    figures.counts = true;
    figures.average = roundedAverage(*weighted.dividedBy(weightSum));
    figures.coefficient = numberOrZero(marks.coefficient);
    figures.subjectAverage = shownNumber(figures.average);
    figures.total = shownNumber(figures.average * figures.coefficient);
    return figures;
}

GeneralFigures computeGeneral(const QList<SubjectFigures> &subjects, const CoefficientTable &table)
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
        return {};
    const ExactNumber average = roundedAverage(*totals.dividedBy(coefficients));
    return {shownNumber(average), appreciationOf(average, table)};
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
