#pragma once

#include "core/appcontext.h"

#include <QTemporaryDir>

#include <memory>

namespace qalvor::test {

// A played school year whose grids meet long names and large figures: twelve classes ("قسم 10" and
// beyond), the last renamed to a name longer than any class column and one of its students deleted, a
// register line for each class and month, and fees of millions with decimals, so that class sums and
// shares run to eight digits and more. Played once per test process; each school is a copy of its own,
// seen on the last day of the play with every right, in the played year or in the next one, opened on
// it with every class, teacher and student brought over.
struct GridSchool {
    static inline const QString kLongClass = QStringLiteral("قسم 12 للسنة الثالثة ثانوي شعبة العلوم التجريبية");
    enum class Year { Played, Next };

    QTemporaryDir folder;
    std::unique_ptr<AppContext> context;

    explicit GridSchool(Year year = Year::Played);
};

} // namespace qalvor::test
