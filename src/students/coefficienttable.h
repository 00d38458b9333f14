#pragma once

#include <QString>

#include <array>

// The year's coefficient and appreciation table, as its panel holds it: every value is the text typed
// (or stored), converted to a number only where a computation reads it.
namespace qalvor::students {

constexpr int kRangeCount = 6;

struct CoefficientTable {
    // coff(0) to coff(3): the weights of the tests average and of exams 1 to 3; coff(4) to coff(15):
    // the upper and the lower bound of ranges 1 to 6 (range k: upper coff(2k+2), lower coff(2k+3)).
    std::array<QString, 16> coff;
    // mens(0) to mens(5): the Arabic appreciations of ranges 1 to 6; mens(6) to mens(11): the French.
    std::array<QString, 12> mens;

    bool operator==(const CoefficientTable &) const = default;
};

// Checks the boxes before a save, in the order the office learnt them: empty boxes first, then the
// lower bounds of ranges 1 to 5, each of which is first copied into the upper bound of the next range
// (so the ranges chain) and must lie strictly below the upper bound of its own range. A refused lower
// bound is emptied. Gives the message of the first fault, or an empty text when the table passes.
QString checkCoefficientTable(CoefficientTable &table);

} // namespace qalvor::students
