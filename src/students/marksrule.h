#pragma once

#include "core/exactnumber.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

// The one marks rule of the school, used by a student's marks, the class marks grid, the report cards
// and the recomputation of all averages: which texts are marks, the tests average, the subject
// average over the parts present, the total, the general average and its appreciation. Marks stay the
// texts typed; every figure is computed exactly and rounded to 2 decimals, half to even.
namespace qalvor::students {

struct CoefficientTable;

constexpr int kTestCount = 10;
constexpr int kExamCount = 3;

// The weights of the tests average and of exams 1 to 3 in a subject average.
using PartWeights = std::array<ExactNumber, 4>;

// The value of a mark text when it counts as a mark: a text that reads wholly as a number above 0,
// or exactly "0". "0.0", "00", " 0", an empty text, a blank, a word and "12abc" are no marks.
std::optional<ExactNumber> countedMark(const QString &text);
// A weight or a coefficient as the rule reads it: its number, 0 when the text is not one.
ExactNumber numberOrZero(const QString &text);
// Rounded to 2 decimals, a half going to the even digit, on the exact value.
ExactNumber roundedAverage(const ExactNumber &value);
// A figure as it is shown and stored: shortest form ("14", "10.5"), at most 15 significant digits.
QString shownNumber(const ExactNumber &value);

// The weights of a table: coff(0) to coff(3).
PartWeights weightsOf(const CoefficientTable &table);

struct SubjectMarks {
    std::array<QString, kTestCount> tests;
    std::array<QString, kExamCount> exams;
    QString coefficient;
};

struct SubjectFigures {
    QString testsAverage;   // empty when no test counts
    QString subjectAverage; // empty when no part with a weight is present
    QString total;          // see computeSubject; empty with the average
    bool counts = false;    // has a subject average, so it enters the general average
    ExactNumber coefficient;
    ExactNumber average;    // the rounded subject average
};

// The figures of a typed mark, as both mark entries store them: the total is the rounded subject
// average times the coefficient, not rounded (12.33 under the coefficient 1.5 gives 18.495).
SubjectFigures computeSubject(const SubjectMarks &marks, const PartWeights &weights);
// The recomputation of all averages, from a tests average already stored rather than from the tests;
// the figures carry that tests average unchanged. Its total is the subject average before its rounding
// times the coefficient, rounded: 12.5 and 13 weighted 1 and 2 under the coefficient 3 give the average
// 12.83 and the total 38.5, where a mark entry stores 38.49. The general average is the same for both.
SubjectFigures subjectFromTestsAverage(const QString &testsAverage, const std::array<QString, kExamCount> &exams,
                                       const QString &coefficient, const PartWeights &weights);

struct Appreciation {
    QString arabic;
    QString french;
    bool operator==(const Appreciation &) const = default;
};

struct GeneralFigures {
    QString average; // empty when no subject counts, or their coefficients sum to 0 or less
    Appreciation appreciation;
};

// The general average over the subjects that count, weighted by their coefficients, and its
// appreciation from the table.
GeneralFigures computeGeneral(const QList<SubjectFigures> &subjects, const CoefficientTable &table);
// The general average alone; none when no subject counts or their coefficients sum to 0 or less.
std::optional<QString> generalAverage(const QList<SubjectFigures> &subjects);

// The appreciation of a general average: 0 takes the lowest range; otherwise the first stretch of the
// descending chain of bounds with lower < average <= upper. No stretch (or bounds that are not
// numbers): both texts empty.
Appreciation appreciationOf(const ExactNumber &average, const CoefficientTable &table);

} // namespace qalvor::students
